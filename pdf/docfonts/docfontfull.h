#pragma once
// A whole TrueType font embedded as a composite font; it collects no characters.
#include "pdf/docfonts/docfont.h"

class TDocFontFull : public TDocFont {
public:
  using TDocFont::TDocFont;

  // The font file, Type0 font, CIDFont, ToUnicode map, CIDSystemInfo, font descriptor
  // and CIDToGIDMap, numbered in that order; returns the Type0 font's number.
  std::uint64_t objSpecs(TObjects& objects) override;
};
