#pragma once
// The style of a page region (body, before, after, start, end) and its columns.
#include "css/viewstyle.h"

class TRegionStyle : public TViewStyle {
public:
  TRegionStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TRegionStyle* asRegionStyle() override { return this; }
  TStyleDescs getDescription() const override;
};
