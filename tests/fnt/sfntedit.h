#pragma once
// Test helpers: the system's real fonts, and fonts crafted from them by replacing,
// patching or dropping tables.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fnt/fontcustom.h"

namespace fnttest {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const std::string kDejaVuSerifItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf";
inline const std::string kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const std::string kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const std::string kLiberationSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
inline const std::string kLiberationSerifBoldItalic =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf";
inline const std::string kLiberationMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
inline const std::string kUrwOtf = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// The whole file; the test ends with a line naming the file and its package when it
// cannot be read.
std::string fileBytes(const std::string& path);

// A parsed font; throws what parse throws.
std::unique_ptr<TFontCustom> parseFont(const std::string& bytes);
// The parse's message, or "" when the font parses.
std::string parseError(const std::string& bytes);

void putU16(std::string& s, std::size_t at, std::uint16_t v);
void putU32(std::string& s, std::size_t at, std::uint32_t v);
std::uint16_t getU16(const std::string& s, std::size_t at);
std::uint32_t getU32(const std::string& s, std::size_t at);
void addU16(std::string& s, std::uint16_t v);
void addU32(std::string& s, std::uint32_t v);

// A font as its tables, in directory order; join() lays them out again (4-byte aligned,
// checksums recomputed).
struct SSfnt {
  std::uint32_t version = 0x00010000;
  std::vector<std::pair<std::string, std::string>> tables;

  static SSfnt split(const std::string& bytes);
  std::string join() const;
  bool has(const std::string& tag) const;
  std::string& table(const std::string& tag);  // added empty when missing
  void drop(const std::string& tag);
};

// A "cmap" table of (platform, encoding) records over the given subtables.
std::string cmapTable(const std::vector<std::pair<std::pair<std::uint16_t, std::uint16_t>, std::string>>& records);
// A format-4 subtable of segments (start, end, delta), each with idRangeOffset 0; the
// final 0xFFFF segment is added.
std::string cmap4(const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>>& segments);
// A "kern" table of one format-0 subtable of pairs (left glyph, right glyph, value).
std::string kernTable(const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>>& pairs,
                      std::uint16_t version = 0, std::uint16_t coverage = 1);
// A format-12 subtable of groups (start, end, start glyph).
std::string cmap12(const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>& groups);

// A small font made from nothing: glyphs, character maps, kerning and names.
struct SSynthGlyph {
  std::string data;  // the "glyf" bytes
  std::uint16_t advance = 500;
  std::int16_t lsb = 0;
};
// A closed contour through the points, all on the curve.
SSynthGlyph simpleGlyph(const std::vector<std::pair<std::int16_t, std::int16_t>>& points, std::uint16_t advance);
// Components (glyph, dx, dy) placed by word offsets.
SSynthGlyph compositeGlyph(const std::vector<std::tuple<std::uint16_t, std::int16_t, std::int16_t>>& components,
                           std::uint16_t advance);

struct SSynthFont {
  std::vector<SSynthGlyph> glyphs;
  std::vector<std::pair<std::uint32_t, std::uint16_t>> codes;  // code -> glyph
  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>> kerning;
  std::uint16_t unitsPerEm = 1000;
  std::uint16_t numberOfHMetrics = 0;  // 0: one per glyph
  bool longLoca = false;
  bool format12 = true;  // a (3,10) format-12 map beside the format-4 maps
  std::string family = "Morvik Synth";

  // The default: .notdef, space, A, B, acute, Aacute (A + acute), a composite of
  // Aacute and B, mapped from space, A, B, U+00B4, U+00C1, U+01FA and U+1D400.
  static SSynthFont standard();
  std::string build() const;
};

// What a built font holds, read back without the reader under test.
struct SFontView {
  struct SSubtable {
    std::uint16_t platform, encoding;
    std::uint32_t offset;  // in "cmap"
    std::uint16_t format;
    std::uint32_t lengthField;
    std::uint32_t size;  // up to the next subtable or the table's end
  };
  SSfnt sfnt;
  std::vector<std::string> tags;  // in directory order
  std::uint16_t numGlyphs = 0;
  std::int16_t locFormat = 0;
  std::vector<std::uint32_t> offsets;  // numGlyphs + 1 glyph offsets
  std::vector<SSubtable> subtables;

  static SFontView of(const std::string& bytes);
  const std::string& table(const std::string& tag) const;
  std::string glyph(std::uint32_t g) const;
  std::vector<std::uint16_t> components(std::uint32_t g) const;
  // The glyph of a code through the format-4 or format-6 subtable of a record.
  std::uint32_t glyphOf(std::uint16_t platform, std::uint16_t encoding, std::uint32_t code) const;
};

// The sum of all big-endian 32-bit words of a file.
std::uint32_t fileChecksum(const std::string& bytes);

// The offset and length of a table in a font file; (0, 0) when missing.
std::pair<std::uint32_t, std::uint32_t> tableRange(const std::string& bytes, const std::string& tag);

}  // namespace fnttest
