#pragma once
// The standard font Symbol.
#include "fnt/fontstandard.h"

class TFontSymbolStandard final : public TFontStandard {
public:
  TFontSymbolStandard();
  std::unique_ptr<TFont> copy() const override;
};
