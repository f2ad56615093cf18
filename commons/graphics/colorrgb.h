/*
 * Declares an immutable colour of red, green, blue and alpha behind the TSpace interface. It has
 * no setters: dimmer, copyWithAlpha and convert are const and hand their result back through a
 * TSpacePtr.
 */
#pragma once
// RGB colours with alpha, components 0..1.
#include "commons/graphics/color.h"

#include <string>

class TRGBA final : public TSpace {
public:
  // "#rgb", "#rrggbb", "#rrggbbaa", rgb(...), rgba(...) or a colour name.
  explicit TRGBA(const std::string& text);
  TRGBA(float red, float green, float blue, float alpha);
  TRGBA(const TRGBA& other) = default;
  TRGBA(const TRGBA& other, float alpha);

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

  float red() const { return red_; }
  float green() const { return green_; }
  float blue() const { return blue_; }

private:
  void readHex(const std::string& digits);
  void readFunctions(const std::string& text);

  // None of the four has an initializer here, so each constructor must set them all, even for a
  // text it can't read.
  float red_;
  float green_;
  float blue_;
  float alpha_;
};
