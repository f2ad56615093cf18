/*
 * Passes one constant face record to the TFontStandard constructor; copy() goes through copyOf
 * with this class's type.
 */
#include "fnt/fontcourierboldstand.h"

namespace {
const SStandardFace kFace = {"courier-bold-normal-standard", "Courier-Bold", true, false, 0, 106, 801, -250, 562, 439, nullptr};
}

TFontCourierBoldStandard::TFontCourierBoldStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontCourierBoldStandard::copy() const { return copyOf<TFontCourierBoldStandard>(); }
