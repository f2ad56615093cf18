#pragma once
// One of the 14 standard PDF fonts, named and never embedded.
#include "pdf/docfonts/docfont.h"

class TDocFontStandard : public TDocFont {
public:
  using TDocFont::TDocFont;

  // The Type1 font dictionary, with WinAnsiEncoding unless the font is Symbol or
  // ZapfDingbats, which have encodings of their own.
  std::uint64_t objSpecs(TObjects& objects) override;
};
