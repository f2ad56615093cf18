/*
 * Declares the immutable grey colour object, made from text or from a level and an alpha, with its
 * PDF output and conversions.
 */
#pragma once
// Grey levels with alpha, 0 black to 1 white.
#include "commons/graphics/color.h"

#include <string>

class TGray final : public TSpace {
public:
  // gray(...) or a percentage ("50%").
  explicit TGray(const std::string& text);
  TGray(float gray, float alpha);
  TGray(const TGray& other) = default;
  TGray(const TGray& other, float alpha);

  std::string toPDF() const override;
  std::string toOUT() const override;
  std::string toStr() const override;
  float alpha() const override { return alpha_; }
  bool enabled() const override;
  TSpacePtr copy() const override;
  TSpacePtr dimmer(float factor) const override;
  TSpacePtr copyWithAlpha(float alpha) const override;
  bool equals(const TSpace& other) const override;
  TSpacePtr convert(ColorSpace cs) const override;

  float gray() const { return gray_; }

private:
  // An unset gray_ means not drawn; an unset alpha_ means that no alpha was given, and the colour
  // is still drawn.
  float gray_;
  float alpha_;
};
