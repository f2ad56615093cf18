/*
 * Supplies the ZapfDingbats face as one constant record with its own width table, handed to
 * TFontStandard; copy() delegates to copyOf.
 */
#include "fnt/fontzapfdingbatsstand.h"

namespace {
const SStandardFace kFace = {"zapfdingbats-normal-normal-standard", "ZapfDingbats", false, false, 0, 90, 820, -143, 820, 500, &kZapfDingbatsWidths};
}

TFontZapfDingbatsStandard::TFontZapfDingbatsStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontZapfDingbatsStandard::copy() const { return copyOf<TFontZapfDingbatsStandard>(); }
