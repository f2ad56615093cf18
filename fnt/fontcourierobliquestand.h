/*
 * A TFontStandard built without arguments, which can copy itself through TFont.
 */
#pragma once
// The standard font Courier-Oblique.
#include "fnt/fontstandard.h"

class TFontCourierObliqueStandard final : public TFontStandard {
public:
  TFontCourierObliqueStandard();
  std::unique_ptr<TFont> copy() const override;
};
