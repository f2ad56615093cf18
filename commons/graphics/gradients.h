#pragma once
// The colour gradients of vector images: the image library appends one record per
// gradient to the document's list while it writes a form, and the document turns each
// into functions, a shading and a pattern (and, with transparency, a soft mask).
#include <cstdint>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"

// One colour stop: the colour and its position from 0 to 1.
struct SGradColor {
  SColor color;
  float offset = 0.0f;
};

struct SGradient {
  std::vector<SGradColor> stops;
  float startX = kNoNumber;
  float startY = kNoNumber;
  float endX = kNoNumber;
  float endY = kNoNumber;
  float endRadius = kNoNumber;
  float startRadius = kNoNumber;
  ColorSpace colorSpace = ColorSpace::Auto;
  std::int32_t type = 0;  // 2 linear (axial), 3 radial
  bool spare = false;
  // First entry: extend before the start; second: after the end. A missing entry is false.
  std::vector<bool> extend;
  bool hasOpacity = false;
  std::uint64_t shadingNum = 0;
  std::uint64_t patternNum = 0;
  bool noColorShading = false;
};

// The description a record is made from.
struct SGradientInfo : SGradient {
  // A record whose stop colours are converted into the space, which it then names.
  SGradient makeCopy(ColorSpace space) const;
};

// Shared with the image library, which appends through the virtual operations.
class TGradients {
public:
  TGradients() = default;
  virtual ~TGradients() = default;
  TGradients(const TGradients&) = default;
  TGradients& operator=(const TGradients&) = default;

  virtual void add(const SGradient& gradient) { items_.push_back(gradient); }
  virtual bool hasItems() const { return !items_.empty(); }
  virtual std::size_t count() const { return items_.size(); }
  virtual std::vector<SGradient>& items() { return items_; }
  virtual void clear() { items_.clear(); }

private:
  std::vector<SGradient> items_;
};
