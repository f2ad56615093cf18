/*
 * Feeds TFontStandard the fixed names, style switches, metrics and bold width table of one slanted
 * bold face, adding no behaviour beyond a copy of its own type.
 */
#include "fnt/fonthelveticaboldobliquestand.h"

namespace {
const SStandardFace kFace = {"helvetica-bold-italic-standard", "Helvetica-BoldOblique", true, true, -12, 165, 728, -210, 715, 518, &kHelveticaBoldWidths};
}

TFontHelveticaBoldObliqueStandard::TFontHelveticaBoldObliqueStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontHelveticaBoldObliqueStandard::copy() const { return copyOf<TFontHelveticaBoldObliqueStandard>(); }
