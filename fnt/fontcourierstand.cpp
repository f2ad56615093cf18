/*
 * Feeds one file-local face record to the TFontStandard constructor and copies through copyOf with
 * its own type.
 */
#include "fnt/fontcourierstand.h"

namespace {
const SStandardFace kFace = {"courier-normal-normal-standard", "Courier", false, false, 0, 51, 805, -250, 562, 426, nullptr};
}

TFontCourierStandard::TFontCourierStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontCourierStandard::copy() const { return copyOf<TFontCourierStandard>(); }
