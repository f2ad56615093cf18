/*
 * Supplies the bold Times metrics to TFontStandard, which refers to them for as long as the font
 * lives.
 */
#include "fnt/fonttimesboldstand.h"

namespace {
const SStandardFace kFace = {"times-bold-normal-standard", "Times-Bold", true, false, -16, 165, 677, -215, 662, 456, &kTimesBoldWidths};
}

TFontTimesBoldStandard::TFontTimesBoldStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontTimesBoldStandard::copy() const { return copyOf<TFontTimesBoldStandard>(); }
