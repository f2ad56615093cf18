#include "commons/graphics/colornone.h"

#include <memory>

TNone::TNone(const std::string& text) : TSpace(kColorSpaceNone, text) {}

TNone::TNone(ColorSpace cs, const std::string& text) : TSpace(cs, text) {}

TSpacePtr TNone::copy() const { return std::make_shared<TNone>(*this); }

TSpacePtr TNone::dimmer(float) const { return copy(); }

TSpacePtr TNone::copyWithAlpha(float) const { return copy(); }

bool TNone::equals(const TSpace& other) const {
  return &other == this || dynamic_cast<const TNone*>(&other) != nullptr;
}

TSpacePtr TNone::convert(ColorSpace) const { return std::make_shared<TNone>(kColorSpaceNone, "none"); }
