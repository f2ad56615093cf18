/*
 * Declares a colour object that is never enabled and writes empty text, so callers can use it like
 * any other colour.
 */
#pragma once
// The absent colour: "none", "transparent", "auto" and texts that are no colour.
#include "commons/graphics/color.h"

#include <string>

class TNone final : public TSpace {
public:
  explicit TNone(const std::string& text);
  // Lets cs() report another space; convert() still returns an object of kColorSpaceNone.
  TNone(ColorSpace cs, const std::string& text);
  TNone(const TNone& other) = default;

  std::string toPDF() const override { return std::string(); }
  std::string toOUT() const override { return std::string(); }
  std::string toStr() const override { return std::string(); }
  bool enabled() const override { return false; }
  TSpacePtr copy() const override;
  TSpacePtr dimmer(float factor) const override;
  TSpacePtr copyWithAlpha(float alpha) const override;
  bool equals(const TSpace& other) const override;
  TSpacePtr convert(ColorSpace cs) const override;
};
