#pragma once
// Pixels from one colour model into another: by the formulas the document uses for its
// own colours, or by colour profiles.
#include <string>

#include "outside/img/decoded.h"

namespace img {

// In place; a palette is converted instead of the pixels (they stay indexed).
void transformPixels(SPixels& pixels, Model target);

// From the pixels' embedded profile (sRGB, gray or a generic CMYK when there is none)
// into the output profile; false with the reason when the profiles do not fit.
bool convertByProfile(SPixels& pixels, const std::string& outputProfile, Model target, std::string& error);

// The model a profile describes; false when it is not one of the three.
bool profileModel(const std::string& profile, Model& model);

}  // namespace img
