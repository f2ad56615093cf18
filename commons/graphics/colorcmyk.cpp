/*
 * Reads CMYK colours from "@" hex digits or cmyk() text, writes them as PDF operands and converts
 * them to RGB or grey. An unset key component marks a colour that is not drawn, and enabled() and
 * convert() both rely on it. Conversions of drawn colours go through text: the result is formatted
 * and given to the text constructor of the target class, which parses and limits it again.
 */
#include "commons/graphics/colorcmyk.h"

#include "commons/errors.h"
#include "commons/graphics/colorgray.h"
#include "commons/graphics/colorrgb.h"
#include "commons/graphics/colortext.h"
#include "commons/nonumber.h"
#include "commons/textutil.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Accepts any letter case; the length test spares other texts the lower-case copy.
bool isNoneText(const std::string& text) { return text.size() == 4 && asciiLower(text) == "none"; }

// The value of hex digits; a digit that is not hexadecimal is a conversion error for the caller.
int hexValue(const std::string& digits) {
  // Each digit shifts the earlier ones up by 16: "7f" gives 7 * 16 + 15 = 127. The callers pass
  // one or two digits, so the int cannot overflow.
  int v = 0;
  for (char c : digits) {
    const int d = colorHexDigit(c);
    if (d < 0) throw EConvertError("'$" + digits + "' is not a valid integer value");
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

// Components start unset, and every early return before alpha_ is assigned leaves a colour that is
// not drawn.
TCMYK::TCMYK(const std::string& text)
    : TSpace(ColorSpace::Cmyk, text),
      cyan_(kNoNumber),
      magenta_(kNoNumber),
      yellow_(kNoNumber),
      key_(kNoNumber),
      alpha_(kNoNumber) {
  if (text.empty() || isNoneText(text)) return;
  if (text[0] == '@') {
    const std::string digits = text.substr(1);
    float* fields[4] = {&cyan_, &magenta_, &yellow_, &key_};
    // Multiplying by 17 doubles the digit, as in short hex notation: "8" counts as "88", 136,
    // giving about 0.533, and "f" reaches exactly 1.
    if (digits.size() == 4) {
      for (std::size_t i = 0; i < 4; ++i) *fields[i] = static_cast<float>(hexValue(digits.substr(i, 1)) * 17) / 255.0f;
    } else if (digits.size() == 8) {
      for (std::size_t i = 0; i < 4; ++i) *fields[i] = static_cast<float>(hexValue(digits.substr(2 * i, 2))) / 255.0f;
    } else {
      // With any other number of digits the components stay unset and no error is raised.
      return;
    }
    alpha_ = 1.0f;
    return;
  }
  if (text.compare(0, 4, "cmyk") != 0) return;
  // The key is left out here, so it stays unset until a fourth part gives it: "cmyk(1, 0, 0)" is
  // not drawn, while "cmyk(1, 0, 0, 0)" is.
  cyan_ = magenta_ = yellow_ = 0.0f;
  alpha_ = 1.0f;
  forEachColorFunction(ColorFunction::Cmyk, text, [this](const std::string&, const std::string& args) {
    std::vector<std::string> parts = colorParts(args);
    // Parts beyond alpha are ignored.
    float* fields[5] = {&cyan_, &magenta_, &yellow_, &key_, &alpha_};
    // Missing parts keep their earlier value, so alpha stays 1 when four parts are given.
    for (std::size_t i = 0; i < parts.size() && i < 5; ++i) *fields[i] = colorNumber(parts[i]);
  });
  // Limiting comes after reading, so 1.5 becomes 1 and -0.2 becomes 0; an unset key passes through
  // unchanged.
  cyan_ = colorClamp(cyan_);
  magenta_ = colorClamp(magenta_);
  yellow_ = colorClamp(yellow_);
  key_ = colorClamp(key_);
  alpha_ = colorClamp(alpha_);
}

// Takes the components as they are, without limiting them; toOUT() limits them when writing.
TCMYK::TCMYK(float cyan, float magenta, float yellow, float key, float alpha)
    : TSpace(ColorSpace::Cmyk, std::string()), cyan_(cyan), magenta_(magenta), yellow_(yellow), key_(key), alpha_(alpha) {}

// The source text is copied too, so text() does not show the new alpha.
TCMYK::TCMYK(const TCMYK& other, float alpha) : TCMYK(other) { alpha_ = alpha; }

// Alpha is not among the operands; callers get it from alpha().
std::string TCMYK::toOUT() const {
  return colorOperand(cyan_) + " " + colorOperand(magenta_) + " " + colorOperand(yellow_) + " " + colorOperand(key_);
}

std::string TCMYK::toPDF() const { return toOUT() + " k"; }

std::string TCMYK::toStr() const {
  return "cmyk(" + colorFloat(cyan_) + ", " + colorFloat(magenta_) + ", " + colorFloat(yellow_) + ", " +
         colorFloat(key_) + ", " + colorFloat(alpha_) + ")";
}

bool TCMYK::enabled() const { return !isNoNumber(key_); }

TSpacePtr TCMYK::copy() const { return std::make_shared<TCMYK>(*this); }

TSpacePtr TCMYK::dimmer(float factor) const {
  const float f = colorDimFactor(factor);
  return std::make_shared<TCMYK>(cyan_ * f, magenta_ * f, yellow_ * f, key_, alpha_);
}

TSpacePtr TCMYK::copyWithAlpha(float alpha) const { return std::make_shared<TCMYK>(*this, alpha); }

bool TCMYK::equals(const TSpace& other) const {
  auto o = dynamic_cast<const TCMYK*>(&other);
  if (!o) return false;
  if (cyan_ != o->cyan_ || magenta_ != o->magenta_ || yellow_ != o->yellow_) return false;
  return colorSameUnset(key_, o->key_);
}

// Targets other than RGB and grey, CMYK included, get a copy.
TSpacePtr TCMYK::convert(ColorSpace cs) const {
  if (cs != ColorSpace::Rgb && cs != ColorSpace::Gray) return copy();
  if (!enabled()) {
    // A colour that is not drawn stays one that is not drawn.
    if (cs == ColorSpace::Rgb) return std::make_shared<TRGBA>(kNoNumber, kNoNumber, kNoNumber, kNoNumber);
    return std::make_shared<TGray>(kNoNumber, kNoNumber);
  }
  // Each ink and the key take away light in turn: cyan 0.2 with key 0.5 leaves 0.8 * 0.5 = 0.4
  // red. The two 255 factors cancel out.
  const float red = (1.0f - cyan_) * 255.0f * (1.0f - key_) / 255.0f;
  const float green = (1.0f - magenta_) * 255.0f * (1.0f - key_) / 255.0f;
  const float blue = (1.0f - yellow_) * 255.0f * (1.0f - key_) / 255.0f;
  if (cs == ColorSpace::Rgb)
    return std::make_shared<TRGBA>("rgba(" + colorFloat(red) + ", " + colorFloat(green) + ", " + colorFloat(blue) +
                                   ", 1)");
  // The mean is written as a whole percentage, cut and not rounded: 0.4, 0.5 and 0.5 average 46.67
  // and give "46%". A grey made from a percentage has no alpha set.
  const float percent = (red + green + blue) / 3.0f * 100.0f;
  // Components made by hand may lie anywhere: only a finite, bounded percentage is written.
  const double whole = std::isfinite(percent) ? std::clamp(std::trunc(static_cast<double>(percent)), -1e9, 1e9) : 0.0;
  return std::make_shared<TGray>(std::to_string(static_cast<long long>(whole)) + "%");
}
