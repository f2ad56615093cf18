#pragma once
// The standard font Courier.
#include "fnt/fontstandard.h"

class TFontCourierStandard final : public TFontStandard {
public:
  TFontCourierStandard();
  std::unique_ptr<TFont> copy() const override;
};
