/*
 * Hands TFontStandard the constants of the upright regular face, whose width table the slanted
 * regular face also uses.
 */
#include "fnt/fonthelveticastand.h"

namespace {
const SStandardFace kFace = {"helvetica-normal-normal-standard", "Helvetica", false, false, 0, 87, 728, -210, 715, 518, &kHelveticaWidths};
}

TFontHelveticaStandard::TFontHelveticaStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontHelveticaStandard::copy() const { return copyOf<TFontHelveticaStandard>(); }
