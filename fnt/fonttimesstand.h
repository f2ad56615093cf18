#pragma once
// The standard font Times-Roman.
#include "fnt/fontstandard.h"

class TFontTimesStandard final : public TFontStandard {
public:
  TFontTimesStandard();
  std::unique_ptr<TFont> copy() const override;
};
