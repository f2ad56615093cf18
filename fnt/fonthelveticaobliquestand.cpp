/*
 * Passes the constants of one slanted face of regular weight to TFontStandard; its widths are the
 * regular table, since slanting leaves advances unchanged.
 */
#include "fnt/fonthelveticaobliquestand.h"

namespace {
const SStandardFace kFace = {"helvetica-normal-italic-standard", "Helvetica-Oblique", false, true, -12, 87, 728, -207, 715, 518, &kHelveticaWidths};
}

TFontHelveticaObliqueStandard::TFontHelveticaObliqueStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontHelveticaObliqueStandard::copy() const { return copyOf<TFontHelveticaObliqueStandard>(); }
