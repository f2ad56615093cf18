/*
 * Fills a font's names and its width table from a face that must outlive it.
 */
#include "fnt/fontstandard.h"

TFontStandard::TFontStandard(const SStandardFace& face)
    : face_(face), styleKey_(face.styleKey), familyName_(face.familyName) {
  _initWidths();
}

void TFontStandard::_initWidths() {
  if (!face_.widths) return;
  for (std::size_t c = 0; c < widths_.size(); ++c) widths_[c] = (*face_.widths)[c];
}
