/*
 * Describes the face in one constant record, which the TFontStandard constructor receives; copy()
 * names this class to copyOf.
 */
#include "fnt/fontcourierobliquestand.h"

namespace {
const SStandardFace kFace = {"courier-normal-italic-standard", "Courier-Oblique", false, true, -12, 51, 805, -250, 562, 426, nullptr};
}

TFontCourierObliqueStandard::TFontCourierObliqueStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontCourierObliqueStandard::copy() const { return copyOf<TFontCourierObliqueStandard>(); }
