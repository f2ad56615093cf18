#pragma once
// The standard font Helvetica.
#include "fnt/fontstandard.h"

class TFontHelveticaStandard final : public TFontStandard {
public:
  TFontHelveticaStandard();
  std::unique_ptr<TFont> copy() const override;
};
