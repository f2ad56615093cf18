/*
 * Builds the font by handing one constant face record to the TFontStandard constructor; copy()
 * answers a new object of this class.
 */
#include "fnt/fontcourierboldobliquestand.h"

namespace {
const SStandardFace kFace = {"courier-bold-italic-standard", "Courier-BoldOblique", true, true, -12, 106, 801, -250, 562, 439, nullptr};
}

TFontCourierBoldObliqueStandard::TFontCourierBoldObliqueStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontCourierBoldObliqueStandard::copy() const { return copyOf<TFontCourierBoldObliqueStandard>(); }
