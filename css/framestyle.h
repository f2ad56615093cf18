#pragma once
// The page frame's style, and the table of contents that is laid out as a frame.
#include "commons/tags.h"
#include "css/blockstyle.h"

class TFrameStyle : public TBlockStyle, public IFonts {
public:
  TFrameStyle(TCSSPath* owner, Tag tag) : TBlockStyle(owner, tag) {}

  TStyle* style() override { return this; }
  TFrameStyle* asFrameStyle() override { return this; }
  TStyleDescs getDescription() const override;
};

class TTocStyle : public TFrameStyle {
public:
  explicit TTocStyle(TCSSPath* owner) : TFrameStyle(owner, Tag::Toc) {}
};
