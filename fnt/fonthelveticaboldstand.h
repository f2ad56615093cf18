/*
 * Declares a final face that needs no arguments and hands out caller-owned copies.
 */
#pragma once
// The standard font Helvetica-Bold.
#include "fnt/fontstandard.h"

class TFontHelveticaBoldStandard final : public TFontStandard {
public:
  TFontHelveticaBoldStandard();
  std::unique_ptr<TFont> copy() const override;
};
