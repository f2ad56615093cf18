/*
 * Hands the colour text to the TSpace base and starts with index 0 and an unset tint. Nothing in
 * the class sets the tint later, so enabled() stays false for each object and its copies.
 */
#include "commons/graphics/colorspot.h"

#include "commons/graphics/colortext.h"
#include "commons/nonumber.h"

#include <memory>

TSpot::TSpot(const std::string& text) : TSpace(ColorSpace::Spot, text), index_(0), tint_(kNoNumber) {}

std::string TSpot::toOUT() const { return "/CS" + std::to_string(index_) + " cs " + colorOperand(tint_); }

std::string TSpot::toPDF() const { return toOUT() + " scn"; }

std::string TSpot::toStr() const { return "SPOT"; }

bool TSpot::enabled() const { return !isNoNumber(tint_); }

TSpacePtr TSpot::copy() const { return std::make_shared<TSpot>(*this); }

TSpacePtr TSpot::dimmer(float) const { return copy(); }

TSpacePtr TSpot::copyWithAlpha(float) const { return copy(); }

// False even for the object itself.
bool TSpot::equals(const TSpace&) const { return false; }

TSpacePtr TSpot::convert(ColorSpace) const { return copy(); }
