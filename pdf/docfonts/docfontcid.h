#pragma once
// A subset of a TrueType font embedded as a composite font: two-byte codes that are the
// text's UTF-16 units, mapped to the subset's glyphs by a CIDToGIDMap.
#include <bitset>
#include <cstdint>
#include <vector>

#include "pdf/docfonts/docfont.h"

class TDocFontCID : public TDocFont {
public:
  using TDocFont::TDocFont;

  // Characters every cid font embeds, whether the document shows them or not.
  static constexpr const char* kFixedChars = " 0123456789.,x+-/?\"#$\u20AC%&/=(){}[]\u2013\u25CF\u25CB\u25A0";

  // The base's work, then the fixed characters.
  void initFont(std::int32_t key, const TFont& font) override;
  // Adds the text's units to the set; the number of units in the set afterwards.
  std::uint32_t toSubsets(std::string_view text) override;
  // Type0 font, CIDFont, ToUnicode map, CIDSystemInfo, font descriptor, CIDToGIDMap and
  // the subset, numbered in that order; returns the Type0 font's number.
  std::uint64_t objSpecs(TObjects& objects) override;

  // The set's units in ascending order.
  std::vector<std::uint16_t> charSet() const;

private:
  std::bitset<0x10000> chars_;
  std::uint32_t count_ = 0;
};
