/*
 * Supplies the bold italic Times metrics; a copy is a fresh font on the same face, without this
 * object's state.
 */
#include "fnt/fonttimesbolditalicstand.h"

namespace {
const SStandardFace kFace = {"times-bold-italic-standard", "Times-BoldItalic", true, true, -16, 165, 677, -215, 662, 452, &kTimesBoldItalicWidths};
}

TFontTimesBoldItalicStandard::TFontTimesBoldItalicStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontTimesBoldItalicStandard::copy() const { return copyOf<TFontTimesBoldItalicStandard>(); }
