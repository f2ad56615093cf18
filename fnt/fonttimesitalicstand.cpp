/*
 * Supplies the Times-Italic face as one constant record that the constructor hands to
 * TFontStandard; copy() delegates to copyOf.
 */
#include "fnt/fonttimesitalicstand.h"

namespace {
const SStandardFace kFace = {"times-normal-italic-standard", "Times-Italic", false, true, -16, 87, 694, -215, 662, 441, &kTimesItalicWidths};
}

TFontTimesItalicStandard::TFontTimesItalicStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontTimesItalicStandard::copy() const { return copyOf<TFontTimesItalicStandard>(); }
