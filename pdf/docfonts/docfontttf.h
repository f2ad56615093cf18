#pragma once
// A TrueType font embedded as a simple font: one-byte codes that are positions in the
// font's character list. The first 128 positions are the ASCII codes themselves; every
// further character takes the next position in the order of first use.
#include <array>
#include <cstdint>
#include <vector>

#include "pdf/docfonts/docfont.h"

class TDocFontTTF : public TDocFont {
public:
  // One-byte codes: the list holds at most this many characters.
  static constexpr std::size_t kMaxCodes = 256;

  explicit TDocFontTTF(TPDFDocument* document);

  // The base's work, then the units 0 to 127 in order.
  void initFont(std::int32_t key, const TFont& font) override;
  // The sum of the text's codes (its code, for one character), wrapping at 32 bits. A
  // character beyond the list's room is code 0, and the document's log says once that
  // the face needs the cid subset.
  std::uint32_t toSubsets(std::string_view text) override;
  // Font dictionary, Widths, font descriptor, ToUnicode map and the subset, numbered in
  // that order; returns the dictionary's number.
  std::uint64_t objSpecs(TObjects& objects) override;

  const std::vector<std::uint16_t>& charList() const { return chars_; }
  // The code of one UTF-16 unit (a surrogate too), registering it when new; what
  // toSubsets gives a text of that unit alone.
  std::uint32_t unitPosition(char16_t unit) { return _position(unit); }

private:
  std::uint32_t _position(char16_t unit);

  std::vector<std::uint16_t> chars_;
  // Position of each unit from 128 on; 0 while it has none (positions 0..127 are ASCII).
  std::vector<std::uint8_t> positions_;
  bool warnedFull_ = false;
};
