#pragma once
// The page frame's style, and the table of contents that is laid out as a frame.
#include <cstdint>
#include <string>

#include "commons/tags.h"
#include "css/blockstyle.h"
#include "css/consts.h"

class TFrameStyle : public TBlockStyle, public IFonts {
public:
  TFrameStyle(TCSSPath* owner, Tag tag) : TBlockStyle(owner, tag) {}

  TStyle* style() override { return this; }
  TFrameStyle* asFrameStyle() override { return this; }
  TStyleDescs getDescription() const override;

  // 0 portrait, 1 landscape ("landscape", "l" or "L").
  virtual std::int32_t orientation();
  ReferenceOrientation referenceOrientation() override;
  // The paper in points: "width" ("height"), else the named "size", else A4; landscape
  // turns the paper. "auto" keeps A4.
  virtual float paperWidth();
  virtual float paperHeight();

  bool precedence();
  PageMode pageMode();
  // "even-page-blank", else "even-page": an odd page count is padded with a blank page.
  bool isEvenPageBlank();

private:
  float paperSide(const TStyleKey& key, const std::string& name, bool width);
};

class TTocStyle : public TFrameStyle {
public:
  explicit TTocStyle(TCSSPath* owner) : TFrameStyle(owner, Tag::Toc) {}
};
