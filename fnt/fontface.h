#pragma once
// What the TrueType reader keeps of a font, shared by the reader and the subsetter.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/nonumber.h"
#include "fnt/fontcustom.h"
#include "fnt/sfnt.h"

struct TFontCustom::SFace {
  std::shared_ptr<const TBytes> file = std::make_shared<const TBytes>();
  std::map<std::string, STable> tables;
  bool embeddable = true;
  std::string postscriptName;
  std::string familyName;
  std::string displayName;  // used in messages
  std::uint16_t unitsPerEm = 0;
  float scale = 0;
  std::array<float, 4> bbox{};
  float typoAscender = kNoNumber;
  float hheaAscender = kNoNumber;
  float typoDescender = kNoNumber;
  float hheaDescender = kNoNumber;
  float capHeight = kNoNumber;
  float typoLineGap = kNoNumber;
  float hheaLineGap = kNoNumber;
  float hheaAdvancedWidthMax = kNoNumber;
  float xHeight = kNoNumber;
  float strikeoutSize = 0;
  float strikeoutPos = 0;
  bool useTypoMetrics = false;
  int stemV = 0;
  std::uint16_t numberOfHMetrics = 0;
  std::uint16_t weightClass = 500;
  bool bold = false;
  float italicAngle = kNoNumber;
  float underlinePosition = kNoNumber;
  float underlineThickness = kNoNumber;
  std::uint16_t numGlyphs = 0;
  int flags = 0;
  bool sipset = false;
  bool smpset = false;
  // The character map, ascending codes.
  TCodeMap codeMap;
  // The codes of each glyph below numGlyphs: glyphCodes[glyphCodeStart[g] ..
  // glyphCodeStart[g + 1]), ascending.
  std::vector<std::uint32_t> glyphCodeStart;
  std::vector<std::uint32_t> glyphCodes;
  bool hasKernData = false;
  std::unordered_map<std::uint64_t, int> kerning;  // (first << 32 | second) -> em units
  std::uint32_t maxCode = 0;
  std::shared_ptr<const SWidths> widths = std::make_shared<const SWidths>();
  std::int16_t indexToLocFormat = 0;

  std::size_t codeCount(std::uint32_t glyph) const {
    return glyph + 1 < glyphCodeStart.size() ? glyphCodeStart[glyph + 1] - glyphCodeStart[glyph] : 0;
  }
};

// The table's bytes from `offset` on; throws when the font has no such table, when it
// is empty or when it does not lie inside the file.
SSfntSpan seekTable(const TFontCustom::SFace& f, const std::string& tag, std::uint32_t offset);
bool liesInFile(const TFontCustom::SFace& f, const STable& t);
// Slots of a width table or CID map: planes 0 to 2 as far as the highest code needs.
std::size_t widthSlots(std::uint32_t maxCode);
// The width table of a character map: advance widths of "hmtx" times the scale.
std::shared_ptr<const TFontCustom::SWidths> buildFontWidths(const TFontCustom::SFace& f, const TCodeMap& map,
                                                            float scale);
