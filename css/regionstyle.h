#pragma once
// The style of a page region (body, before, after, start, end) and its columns.
#include <vector>

#include "commons/graphics/line.h"
#include "css/column.h"
#include "css/viewstyle.h"

class TRegionStyle : public TViewStyle {
public:
  TRegionStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TRegionStyle* asRegionStyle() override { return this; }
  TStyleDescs getDescription() const override;

  // A page region turns with its frame, the two sides a quarter turn against it; a
  // declared "reference-orientation" wins. Other kinds read it as the view style does.
  ReferenceOrientation referenceOrientation() override;
  SUnit left() override;    // "auto" unless declared
  SUnit top() override;     // "auto" unless declared
  SUnit width() override;   // "auto" unless declared
  SUnit height() override;  // "inline" unless declared

  // The size of an edge region: "auto" unless declared (then "1cm" without a word, and
  // the word "auto" stands for 15mm). Always "auto" for the other kinds.
  virtual SUnit extent();
  // Whether the region makes new pages when full: only a region or region-body, and
  // never a region-body placed straight in a page.
  virtual bool flow();
  // Points of the declared height of region-before and region-after; 0 otherwise.
  virtual float heightNVal();
  // The declared columns: "columns: 3" gives three of weight 1, "columns: 1 2 1" three
  // with a double middle one; always at least one column. Kept for the style's life.
  virtual const std::vector<css::SColumn>& columns();
  // Points between columns; 5mm unless declared with two columns or more. A word
  // without a number keeps the 5mm.
  virtual float columnGap();
  // The line between columns; not drawn with fewer than two columns. Kept for the
  // style's life and filled again after a reset.
  virtual SLine columnRule();
  // The height in points left for columns: the height without the top and bottom margins.
  virtual float columnHeight();
  // A second word of "next-column-vsync" gives the margin when asked before the margin.
  virtual bool nextColumnVSync();
  // Points; 0 unless declared, and for a word without a number.
  virtual float nextColumnVSyncMargin();
  bool showColumns();

private:
  bool isPageRegion() const;

  std::vector<css::SColumn> columns_;
  SLine columnRule_;
  ReferenceOrientation orientation_ = static_cast<ReferenceOrientation>(0);  // 0: not yet computed
};
