/*
 * Describes one upright bold face as constant data for TFontStandard, using the same bold width
 * table as its slanted counterpart.
 */
#include "fnt/fonthelveticaboldstand.h"

namespace {
const SStandardFace kFace = {"helvetica-bold-normal-standard", "Helvetica-Bold", true, false, 0, 140, 962, -228, 718, 532, &kHelveticaBoldWidths};
}

TFontHelveticaBoldStandard::TFontHelveticaBoldStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontHelveticaBoldStandard::copy() const { return copyOf<TFontHelveticaBoldStandard>(); }
