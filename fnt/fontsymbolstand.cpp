/*
 * Hands TFontStandard a file-local face for Symbol, of static lifetime because the base keeps a
 * reference to it.
 */
#include "fnt/fontsymbolstand.h"

namespace {
const SStandardFace kFace = {"symbol-normal-normal-standard", "Symbol", false, false, 0, 87, 1010, -293, 1010, 1010, &kSymbolWidths};
}

TFontSymbolStandard::TFontSymbolStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontSymbolStandard::copy() const { return copyOf<TFontSymbolStandard>(); }
