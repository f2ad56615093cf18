#pragma once
// The standard font Times-Bold.
#include "fnt/fontstandard.h"

class TFontTimesBoldStandard final : public TFontStandard {
public:
  TFontTimesBoldStandard();
  std::unique_ptr<TFont> copy() const override;
};
