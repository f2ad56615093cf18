#pragma once
// Lengths of the view styles as the layout reads them: a value without a number (empty,
// "auto", "inline", "none", or digits that make no number) is not set.
#include "commons/unit.h"

namespace viewlength {

// Points; the no-number value when not set. Percent gives the fraction, "f" the number.
float pt(const SUnit& u);
// The bare number (a percentage as written); the no-number value when not set.
float number(const SUnit& u);
// Whether the value gives a number.
bool isSet(const SUnit& u);
Unit unitOf(const SUnit& u);

}  // namespace viewlength
