/*
 * Declares the immutable CMYK colour object, built from text or from ready components, with PDF
 * output and conversions behind the TSpace interface.
 */
#pragma once
// CMYK colours with alpha, components 0..1.
#include "commons/graphics/color.h"

#include <string>

class TCMYK final : public TSpace {
public:
  // "@cmyk", "@ccmmyykk" (a digit that is not hexadecimal raises EConvertError) or cmyk(...).
  explicit TCMYK(const std::string& text);
  TCMYK(float cyan, float magenta, float yellow, float key, float alpha);
  TCMYK(const TCMYK& other) = default;
  TCMYK(const TCMYK& other, float alpha);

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

  float cyan() const { return cyan_; }
  // Returns the same component as magenta().
  float magneta() const { return magenta_; }
  float magenta() const { return magenta_; }
  float yellow() const { return yellow_; }
  float key() const { return key_; }

private:
  // The text constructor limits these to 0..1, but the component constructor stores what it is
  // given. An unset key_ means the colour is not drawn.
  float cyan_;
  float magenta_;
  float yellow_;
  float key_;
  float alpha_;
};
