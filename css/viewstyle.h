#pragma once
// The style of the elements that carry text and build views.
#include "css/blockstyle.h"

class TViewStyle : public TBlockStyle, public IText, public IFormats, public IFonts {
public:
  TViewStyle(TCSSPath* owner, Tag tag) : TBlockStyle(owner, tag) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;
};
