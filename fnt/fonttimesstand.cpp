/*
 * Supplies the Times-Roman face as one constant record that the constructor hands to
 * TFontStandard; copy() delegates to copyOf.
 */
#include "fnt/fonttimesstand.h"

namespace {
const SStandardFace kFace = {"times-normal-normal-standard", "Times-Roman", false, false, -16, 87, 694, -215, 662, 441, &kTimesRomanWidths};
}

TFontTimesStandard::TFontTimesStandard() : TFontStandard(kFace) {}

std::unique_ptr<TFont> TFontTimesStandard::copy() const { return copyOf<TFontTimesStandard>(); }
