#pragma once
// Spot colours: only the text is kept, so a spot colour is never drawn.
#include "commons/graphics/color.h"

#include <cstdint>
#include <string>

class TSpot final : public TSpace {
public:
  explicit TSpot(const std::string& text);
  TSpot(const TSpot& other) = default;

  std::string toPDF() const override;
  std::string toOUT() const override;
  std::string toStr() const override;
  bool enabled() const override;
  // copy, dimmer, copyWithAlpha and convert all give a copy of the same spot colour,
  // so a colour value always holds a usable object.
  TSpacePtr copy() const override;
  TSpacePtr dimmer(float factor) const override;
  TSpacePtr copyWithAlpha(float alpha) const override;
  bool equals(const TSpace& other) const override;
  TSpacePtr convert(ColorSpace cs) const override;

  std::int32_t index() const { return index_; }
  float tint() const { return tint_; }

private:
  std::int32_t index_;
  float tint_;
};
