#pragma once
// The text font of a paint state: "Tf" is written when the size is set after a change.
#include <cstdint>

#include "commons/graphics/font.h"

namespace graphics {

class TCanvas;

class TFontC final {
public:
  explicit TFontC(TCanvas* canvas) : canvas_(canvas) {}
  TFontC(const TFontC&) = delete;
  TFontC& operator=(const TFontC&) = delete;
  virtual ~TFontC() = default;

  virtual std::int32_t fontKey() const { return fontKey_; }
  // A new key forgets the size, so that the next size is written even when unchanged.
  virtual void fontKey(std::int32_t k);
  virtual float size() const { return size_; }
  // "/Fk s Tf" for a changed size; an unset size changes nothing.
  virtual void size(float s);

  bool opEquals(const SFont& f) const { return fontKey_ == f.fontKey() && size_ == f.size(); }

private:
  TCanvas* canvas_;
  std::int32_t fontKey_ = 0;
  float size_ = -1.0f;
};

}  // namespace graphics
