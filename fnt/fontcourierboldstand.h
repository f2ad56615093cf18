/*
 * A final TFontStandard whose face data stays in the source file.
 */
#pragma once
// The standard font Courier-Bold.
#include "fnt/fontstandard.h"

class TFontCourierBoldStandard final : public TFontStandard {
public:
  TFontCourierBoldStandard();
  std::unique_ptr<TFont> copy() const override;
};
