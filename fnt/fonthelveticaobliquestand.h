/*
 * Declares a final, argument-free face whose copies belong to the caller.
 */
#pragma once
// The standard font Helvetica-Oblique.
#include "fnt/fontstandard.h"

class TFontHelveticaObliqueStandard final : public TFontStandard {
public:
  TFontHelveticaObliqueStandard();
  std::unique_ptr<TFont> copy() const override;
};
