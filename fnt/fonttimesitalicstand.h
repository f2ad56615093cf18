/*
 * Declares a final TFontStandard subclass that overrides copy() alone.
 */
#pragma once
// The standard font Times-Italic.
#include "fnt/fontstandard.h"

class TFontTimesItalicStandard final : public TFontStandard {
public:
  TFontTimesItalicStandard();
  std::unique_ptr<TFont> copy() const override;
};
