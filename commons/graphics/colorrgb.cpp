/*
 * Reads RGB colours from hex digits, rgb() and rgba() text or CSS names, writes them as PDF
 * operands or hex text, and converts them to grey or CMYK. Alpha doubles as the mark for "not
 * drawn": it stays unset until a text has been read successfully, and enabled() tests nothing
 * else. Conversions of drawn colours format a text that the target class parses again, so they are
 * limited to three decimals.
 */
#include "commons/graphics/colorrgb.h"

#include "commons/graphics/colorcmyk.h"
#include "commons/graphics/colorgray.h"
#include "commons/graphics/colortext.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "commons/textutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

// A component times 255, truncated toward zero, as the two-digit hex of printf.
std::string hexByte(float v) {
  // 0.5 gives 127.5, cut to 127, written "7f".
  double x = std::trunc(static_cast<double>(aN(v)) * 255.0);
  // Only a not-a-number value differs from itself; it becomes 0 because casting it to an integer
  // is undefined.
  if (!(x == x)) x = 0;
  // Limiting to the 32-bit range keeps the cast below defined for huge or infinite components. The
  // result has at most eight hex digits, which fit the buffer.
  x = std::clamp(x, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(static_cast<std::int32_t>(x)));
  return buf;
}

}  // namespace

// The "none" test ignores case and leaves every component unset, which is how the initial colour
// of SColor is made.
TRGBA::TRGBA(const std::string& text)
    : TSpace(ColorSpace::Rgb, text), red_(kNoNumber), green_(kNoNumber), blue_(kNoNumber), alpha_(kNoNumber) {
  if (text.empty() || asciiLower(text) == "none") return;
  if (text[0] == '#') {
    readHex(text.substr(1));
  } else if (text.compare(0, 3, "rgb") == 0) {
    readFunctions(text);
  } else {
    // Callers pass only known names; an unknown one reads as -1, all bits set: white.
    std::int32_t rgb = getColorByName(asciiLower(text));
    // Each shift brings one byte of 0xRRGGBB to the bottom: coral, 0xff7f50, gives red 255 / 255 =
    // 1 and green 127 / 255, about 0.498.
    red_ = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    green_ = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    blue_ = static_cast<float>(rgb & 0xFF) / 255.0f;
    alpha_ = 1.0f;
  }
}

void TRGBA::readHex(const std::string& digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 6 && n != 8) return;
  // All digits are checked before a component is written, so a bad one leaves the whole colour
  // unset. It is logged and not thrown, unlike a bad digit in TCMYK.
  for (char c : digits) {
    if (colorHexDigit(c) < 0) {
      g_exclamation("Invalid color value '#%s'", digits);
      return;
    }
  }
  // The fourth byte is alpha, opaque unless eight digits replace it.
  int bytes[4] = {0, 0, 0, 255};
  // A single digit stands for itself doubled: "#f80" gives 255, 136 and 0.
  if (n == 3) {
    for (int i = 0; i < 3; ++i) bytes[i] = colorHexDigit(digits[static_cast<std::size_t>(i)]) * 17;
  } else {
    for (std::size_t i = 0; i < n / 2; ++i) bytes[i] = colorHexDigit(digits[2 * i]) * 16 + colorHexDigit(digits[2 * i + 1]);
  }
  red_ = static_cast<float>(bytes[0]) / 255.0f;
  green_ = static_cast<float>(bytes[1]) / 255.0f;
  blue_ = static_cast<float>(bytes[2]) / 255.0f;
  alpha_ = static_cast<float>(bytes[3]) / 255.0f;
}

void TRGBA::readFunctions(const std::string& text) {
  // Alpha is not set here, so "rgb" without a bracketed list gives zeros that are not drawn.
  red_ = green_ = blue_ = 0.0f;
  forEachColorFunction(ColorFunction::Rgb, text, [this](const std::string& name, const std::string& args) {
    std::vector<std::string> parts = colorParts(args);
    // Alpha is read only from rgba with exactly four parts; other counts fall through to the
    // three-component reading with alpha 1.
    if (asciiLower(name) == "rgba" && parts.size() == 4) {
      red_ = colorNumber(parts[0]);
      green_ = colorNumber(parts[1]);
      blue_ = colorNumber(parts[2]);
      alpha_ = colorNumber(parts[3]);
      return;
    }
    // Parts beyond blue are ignored.
    float* fields[3] = {&red_, &green_, &blue_};
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) *fields[i] = colorNumber(parts[i]);
    alpha_ = 1.0f;
  });
  // Components are on the 0..1 scale, so a 255 in the text is limited to 1.
  red_ = colorClamp(red_);
  green_ = colorClamp(green_);
  blue_ = colorClamp(blue_);
  alpha_ = colorClamp(alpha_);
}

TRGBA::TRGBA(float red, float green, float blue, float alpha)
    : TSpace(ColorSpace::Rgb, std::string()), red_(red), green_(green), blue_(blue), alpha_(alpha) {}

// The source text is copied as well, so text() does not reflect the new alpha.
TRGBA::TRGBA(const TRGBA& other, float alpha) : TRGBA(other) { alpha_ = alpha; }

std::string TRGBA::toOUT() const { return colorOperand(red_) + " " + colorOperand(green_) + " " + colorOperand(blue_); }

std::string TRGBA::toPDF() const { return toOUT() + " rg"; }

// Always includes alpha, so an opaque red reads "#ff0000ff"; readHex accepts this eight-digit
// form.
std::string TRGBA::toStr() const { return "#" + hexByte(red_) + hexByte(green_) + hexByte(blue_) + hexByte(alpha_); }

bool TRGBA::enabled() const { return !isNoNumber(alpha_); }

TSpacePtr TRGBA::copy() const { return std::make_shared<TRGBA>(*this); }

// Scales the light of each component and keeps alpha, so an undrawn colour stays undrawn.
TSpacePtr TRGBA::dimmer(float factor) const {
  const float f = colorDimFactor(factor);
  return std::make_shared<TRGBA>(red_ * f, green_ * f, blue_ * f, alpha_);
}

TSpacePtr TRGBA::copyWithAlpha(float alpha) const { return std::make_shared<TRGBA>(*this, alpha); }

bool TRGBA::equals(const TSpace& other) const {
  // The class is final: its type alone tells whether the other is one.
  const TRGBA* o = typeid(other) == typeid(TRGBA) ? static_cast<const TRGBA*>(&other) : nullptr;
  if (!o) return false;
  if (aN(red_) != aN(o->red_) || aN(green_) != aN(o->green_) || aN(blue_) != aN(o->blue_)) return false;
  return colorSameUnset(alpha_, o->alpha_);
}

TSpacePtr TRGBA::convert(ColorSpace cs) const {
  if (cs == ColorSpace::Gray) {
    // A colour that is not drawn stays one that is not drawn.
    if (!enabled()) return std::make_shared<TGray>(kNoNumber, kNoNumber);
    // A plain mean without weights for brightness: 1, 0.5 and 0 give 0.5. Alpha is carried over.
    const float g = (red_ + green_ + blue_) / 3.0f;
    return std::make_shared<TGray>("gray(" + colorFloat(g) + ", " + colorFloat(alpha_) + ")");
  }
  if (cs == ColorSpace::Cmyk) {
    if (!enabled()) return std::make_shared<TCMYK>(kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber);
    // The key is the darkness shared by all three components, and the inks supply the rest
    // relative to what the key leaves. For 0.8, 0.4, 0.2 the key is 0.2, cyan 0, magenta (0.6 -
    // 0.2) / 0.8 = 0.5 and yellow 0.75.
    const float k = std::min({1.0f - red_, 1.0f - green_, 1.0f - blue_});
    // Black must be handled first, since 1 - k would be a zero divisor below.
    if (k == 1.0f) return std::make_shared<TCMYK>("cmyk(1, 1, 1, 1, 1)");
    const float c = (1.0f - red_ - k) / (1.0f - k);
    const float m = (1.0f - green_ - k) / (1.0f - k);
    const float y = (1.0f - blue_ - k) / (1.0f - k);
    return std::make_shared<TCMYK>("cmyk(" + colorFloat(c) + ", " + colorFloat(m) + ", " + colorFloat(y) + ", " +
                                   colorFloat(k) + ", " + colorFloat(alpha_) + ")");
  }
  return copy();
}
