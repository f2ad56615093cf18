/*
 * Adds just a constructor and copy() to what TFontStandard already does.
 */
#pragma once
// The standard font Courier-BoldOblique.
#include "fnt/fontstandard.h"

class TFontCourierBoldObliqueStandard final : public TFontStandard {
public:
  TFontCourierBoldObliqueStandard();
  std::unique_ptr<TFont> copy() const override;
};
