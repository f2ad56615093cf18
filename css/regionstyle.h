#pragma once
// The style of a page region (body, before, after, start, end) and its columns.
#include <vector>

#include "css/column.h"
#include "css/viewstyle.h"

class TRegionStyle : public TViewStyle {
public:
  TRegionStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TRegionStyle* asRegionStyle() override { return this; }
  TStyleDescs getDescription() const override;

  // The declared columns: "columns: 3" gives three of weight 1, "columns: 1 2 1" three
  // with a double middle one; always at least one column. Kept for the style's life.
  virtual const std::vector<css::SColumn>& columns();

private:
  std::vector<css::SColumn> columns_;
};
