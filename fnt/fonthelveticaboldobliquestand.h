/*
 * Declares a final face built without arguments, whose copy is owned by the caller.
 */
#pragma once
// The standard font Helvetica-BoldOblique.
#include "fnt/fontstandard.h"

class TFontHelveticaBoldObliqueStandard final : public TFontStandard {
public:
  TFontHelveticaBoldObliqueStandard();
  std::unique_ptr<TFont> copy() const override;
};
