/*
 * Reads grey levels from gray() text or a percentage, writes them as one PDF operand and converts
 * them to RGB or CMYK. An unset grey level means the colour is not drawn, whereas an unset alpha
 * is normal and is treated as opaque when converting to RGB.
 */
#include "commons/graphics/colorgray.h"

#include "commons/errors.h"
#include "commons/graphics/colorcmyk.h"
#include "commons/graphics/colorrgb.h"
#include "commons/graphics/colortext.h"
#include "commons/nonumber.h"
#include "commons/unit.h"

#include <cmath>
#include <memory>

// The grey level starts at 0, not unset, so a text that fits neither form gives a drawn black.
TGray::TGray(const std::string& text) : TSpace(ColorSpace::Gray, text), gray_(0.0f), alpha_(kNoNumber) {
  if (text.compare(0, 4, "gray") == 0) {
    forEachColorFunction(ColorFunction::Gray, text, [this](const std::string&, const std::string& args) {
      std::vector<std::string> parts = colorParts(args);
      // Parts beyond alpha are ignored.
      float* fields[2] = {&gray_, &alpha_};
      // A single part sets the grey level alone and leaves alpha unset. Empty brackets hold one
      // empty part, which reads as 0, black.
      for (std::size_t i = 0; i < parts.size() && i < 2; ++i) *fields[i] = colorNumber(parts[i]);
    });
    gray_ = colorClamp(gray_);
    alpha_ = colorClamp(alpha_);
  } else if (!text.empty() && text.back() == '%') {
    try {
      // The result of pc() is taken on the same 0..1 scale as gray_ and limited to it.
      const float g = SUnit(text).pc();
      // A percentage beyond the float range is no number at all: not drawn.
      gray_ = std::isfinite(g) ? colorClamp(g) : kNoNumber;
    } catch (const EConvertError&) {
      gray_ = kNoNumber;  // a colour never fails to construct
    }
  }
}

TGray::TGray(float gray, float alpha) : TSpace(ColorSpace::Gray, std::string()), gray_(gray), alpha_(alpha) {}

TGray::TGray(const TGray& other, float alpha) : TGray(other) { alpha_ = alpha; }

std::string TGray::toOUT() const { return colorOperand(gray_); }

std::string TGray::toPDF() const { return toOUT() + " g"; }

std::string TGray::toStr() const { return "gray(" + colorFloat(gray_ * 100.0f) + ", " + colorFloat(alpha_) + ")"; }

// Tests the grey level and not alpha, because "50%" has no alpha and must still be drawn.
bool TGray::enabled() const { return !isNoNumber(gray_); }

TSpacePtr TGray::copy() const { return std::make_shared<TGray>(*this); }

// Alpha is kept: grey 0.8 with factor 0.5 gives 0.4.
TSpacePtr TGray::dimmer(float factor) const { return std::make_shared<TGray>(gray_ * colorDimFactor(factor), alpha_); }

TSpacePtr TGray::copyWithAlpha(float alpha) const { return std::make_shared<TGray>(*this, alpha); }

bool TGray::equals(const TSpace& other) const {
  auto o = dynamic_cast<const TGray*>(&other);
  if (!o) return false;
  if (gray_ != o->gray_) return false;
  // Lets two greys without alpha compare equal.
  return colorSameUnset(alpha_, o->alpha_);
}

TSpacePtr TGray::convert(ColorSpace cs) const {
  if (cs == ColorSpace::Rgb) {
    if (!enabled()) return std::make_shared<TRGBA>(kNoNumber, kNoNumber, kNoNumber, kNoNumber);
    // A grey without alpha ("50%", "gray(0.5)") is drawn opaque; so is its RGB form.
    const float a = isNoNumber(alpha_) ? 1.0f : alpha_;
    const std::string g = colorFloat(gray_);
    return std::make_shared<TRGBA>("rgba(" + g + ", " + g + ", " + g + ", " + colorFloat(a) + ")");
  }
  if (cs == ColorSpace::Cmyk) {
    if (!enabled()) return std::make_shared<TCMYK>(kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber);
    // Grey becomes key alone: 0.75 gives key 0.25 and no cyan, magenta or yellow.
    const float k = 1.0f - gray_;
    // Only grey 0 gets here, and black is written with all four components full instead of key
    // alone.
    if (k == 1.0f) return std::make_shared<TCMYK>("cmyk(1, 1, 1, 1)");
    return std::make_shared<TCMYK>("cmyk(" + colorFloat(0.0f) + ", " + colorFloat(0.0f) + ", " + colorFloat(0.0f) +
                                   ", " + colorFloat(k) + ")");
  }
  return copy();
}
