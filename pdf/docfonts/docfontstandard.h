#pragma once
// One of the 14 standard PDF fonts, named and never embedded.
#include "pdf/docfonts/docfont.h"

class TDocFontStandard : public TDocFont {
public:
  using TDocFont::TDocFont;

  void initFont(std::int32_t key, const TFont& font) override;
  // Characters the font's encoding cannot hold are written as "?": the first one met
  // is named in a warning, once per font.
  std::uint32_t toSubsets(std::string_view text) override;
  // The Type1 font dictionary, with WinAnsiEncoding unless the font is Symbol or
  // ZapfDingbats, which have encodings of their own.
  std::uint64_t objSpecs(TObjects& objects) override;

private:
  std::string familyName_;
  bool winAnsi_ = true;
  bool warned_ = false;
};
