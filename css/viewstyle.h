#pragma once
// The style of the elements that carry text and build views.
#include <string>
#include <vector>

#include "commons/graphics/textdecoration.h"
#include "css/blockstyle.h"
#include "css/consts.h"

class TViewStyle : public TBlockStyle, public IText, public IFormats, public IFonts {
public:
  TViewStyle(TCSSPath* owner, Tag tag) : TBlockStyle(owner, tag) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;

  // Inherited reading.
  Position position() override;
  ReferenceOrientation referenceOrientation() override;
  // "inline" without a declaration, and for "auto" when absolutely placed.
  SUnit height() override;
  FollowNext followNext() override;
  // Without a declaration 1 when following the next block, else 0; a number as written
  // (0 read as 1 when following); "avoid" 1, "avoid-more" 2, "no" -1.
  std::int32_t blockBreak() override;

  void font2Package(SFont2Package& record) override;
  // An integer above 0 from "hide-novar-match", else 0.
  std::int32_t hideNoVarMatch() override;
  // Empties the caches; a decoration once given stays.
  void reset() override;

  // The decoration declared on this style; asked again while it gives no kind.
  virtual STextDecoration textDecoration();
  // "vertical-align", else "valign"; top without either.
  virtual VerticalAlign verticalAlign();
  virtual std::string headingNumberFormat();
  // "header-number-space", else word 1 of "heading-number-format"; "auto" without either.
  virtual SUnit headingSpace();
  // True for a topic unless "use-topic-levels" says otherwise.
  virtual bool useTopicLevels();

  // Every word of every group of "stops" ("stops-line"), in order.
  std::vector<std::string> stops();
  std::vector<std::string> stopsLine();

private:
  STextDecoration decoration_;
};
