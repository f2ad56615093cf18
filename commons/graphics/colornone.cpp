#include "commons/graphics/colornone.h"

#include <memory>
#include <typeinfo>

TNone::TNone(const std::string& text) : TSpace(kColorSpaceNone, text) {}

TNone::TNone(ColorSpace cs, const std::string& text) : TSpace(cs, text) {}

TSpacePtr TNone::copy() const { return std::make_shared<TNone>(*this); }

TSpacePtr TNone::dimmer(float) const { return copy(); }

TSpacePtr TNone::copyWithAlpha(float) const { return copy(); }

// The class is final: its type alone tells whether the other is one.
bool TNone::equals(const TSpace& other) const { return typeid(other) == typeid(TNone); }

TSpacePtr TNone::convert(ColorSpace) const { return std::make_shared<TNone>(kColorSpaceNone, "none"); }
