#pragma once
// The style of every element that occupies a box of its own.
#include "css/mixins.h"
#include "css/style.h"

class TBlockStyle : public TStyle,
                    public IMargins,
                    public IPaddings,
                    public ISpaces,
                    public IGraphics,
                    public IBorders,
                    public ITransforms {
public:
  TBlockStyle(TCSSPath* owner, Tag tag) : TStyle(owner, tag) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;
};
