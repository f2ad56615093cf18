/*
 * Declares a font that adds only construction and copying to its base.
 */
#pragma once
// The standard font Times-BoldItalic.
#include "fnt/fontstandard.h"

class TFontTimesBoldItalicStandard final : public TFontStandard {
public:
  TFontTimesBoldItalicStandard();
  std::unique_ptr<TFont> copy() const override;
};
