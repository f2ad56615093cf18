/*
 * Declares a final TFontStandard subclass that overrides copy() alone.
 */
#pragma once
// The standard font ZapfDingbats.
#include "fnt/fontstandard.h"

class TFontZapfDingbatsStandard final : public TFontStandard {
public:
  TFontZapfDingbatsStandard();
  std::unique_ptr<TFont> copy() const override;
};
