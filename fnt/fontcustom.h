#pragma once
// A font read from a TrueType file: names, metrics, the character map, widths and
// kerning, and the font programs built from it for embedding.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fnt/font.h"
#include "fnt/sfnt.h"

// One entry of the table directory.
struct STable {
  std::string tag;
  std::array<std::uint16_t, 2> checksum{};  // high half first
  std::uint32_t offset = 0;                 // from the start of the file
  std::uint32_t length = 0;
};

// A component glyph met while the CID subset follows composite glyphs.
struct KeyGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t marker = 1;
};

class TFontCustom : public TFont {
public:
  TFontCustom();
  ~TFontCustom() override;

  void initialize(const std::string& text) override;
  void parse(const TBuffer& buffer) override;
  std::unique_ptr<TFont> copy() const override;
  const std::string& postscriptName() const override;
  const std::string& fontStyleKey() const override { return styleKey_; }
  const std::string& familyName() const override;
  bool isFontBold() const override;
  bool isFontItalic() const override;
  bool isStandard() const override { return false; }
  std::uint16_t defaultWidth() const override { return widths_->defaultWidth; }
  std::uint16_t missingWidth() const override { return widths_->missingWidth; }
  int getSpaceIWidth() const override { return getCharWidth(32); }
  int maxSubsetUniChar() const override { return maxSubsetUniChar_; }
  int flags() const override;
  float italicAngle() const override;
  int stemV() const override;
  float underlinePosition() const override;
  float underlineThickness() const override;
  bool hasKernData() const override;
  int getKernSpace(std::uint32_t first, std::uint32_t second) const override;
  int getCharWidth(int code) const override {
    const std::vector<std::uint16_t>& t = widths_->table;
    return code >= 0 && static_cast<std::size_t>(code) < t.size() ? t[static_cast<std::size_t>(code)] : 0;
  }
  float typoAscender() const override;
  float hheaAscender() const override;
  float typoDescender() const override;
  float hheaDescender() const override;
  float capHeight() const override;
  float typoLineGap() const override;
  float hheaLineGap() const override;
  float xHeight() const override;
  float hheaAdvancedWidthMax() const override;
  float strikeoutSize() const override;
  float strikeoutPos() const override;
  bool useTypoMetrics() const override;
  float bbox(Box box) const override;
  TBytes getCid2GidMap(bool full) const override;
  // The whole font rebuilt from its tables, without "cmap"; throws when it cannot be.
  std::unique_ptr<TBuffer> repackage() override;
  // The subsets log a warning naming the font and answer null when they cannot be made.
  std::unique_ptr<TBuffer> makeSubsetCID(const std::vector<std::uint16_t>& codes) override;
  std::unique_ptr<TBuffer> makeSubset(const std::vector<std::uint16_t>& codes) override;
  bool isFontEmbedable() const override;
  float getSpaceWidth(float size) const override;
  bool sipset() const override;
  bool smpset() const override;
  bool isCIDFont() const override { return !sipset() && !smpset(); }

  // The table directory, and the glyph count and units per em as read.
  const std::map<std::string, STable>& tables() const;
  std::uint16_t numGlyphs() const;
  std::uint16_t unitsPerEm() const;
  std::uint16_t weightClass() const;

  // Advance widths by character code, two bytes a code; slot 0 holds their number.
  struct SWidths {
    std::vector<std::uint16_t> table;
    std::uint16_t defaultWidth = 0;
    std::uint16_t missingWidth = 0;
  };

  // What parse reads; shared read-only by copies.
  struct SFace;

private:
  TFontCustom(const TFontCustom& other);

  // The bytes of a table, from `offset` on; fails when the font has no such table, when
  // it is empty or when it does not lie inside the file.
  SSfntSpan _seekTable(const std::string& tag, std::uint32_t offset = 0) const;
  // The table's bytes, or an empty window when the font does not list it.
  SSfntSpan _tableOrEmpty(const std::string& tag) const;

  // Subsetting, one build at a time.
  struct SSubset;
  void _addOTable(const std::string& tag, const std::uint8_t* bytes, std::size_t count);
  void _addOTable(const std::string& tag, const TBytes& bytes) { _addOTable(tag, bytes.data(), bytes.size()); }
  // Advance width and left side bearing of a glyph, high half first.
  std::uint32_t _getHmetric(const SSubset& s, std::uint32_t glyph) const;
  // numGlyphs + 1 offsets into "glyf"; empty for an unknown format.
  std::vector<std::uint32_t> _getLOCA(std::int16_t format, std::uint16_t numGlyphs) const;
  // Follows the components of the listed glyphs, numbering and appending those not in the
  // list yet, depth first in file order.
  void _getGlyphs(SSubset& s, std::vector<KeyGlyph>& found) const;
  static std::array<std::uint16_t, 2> _calcChecksum(const TBuffer& buffer);
  std::unique_ptr<TBuffer> _buildTTF();

  void _startSubset(SSubset& s);
  // Fails unless the font gives subsets: the tables they copy, a known glyph offset
  // format, glyph 0, every glyph inside "glyf" with existing components, a Unicode map.
  void _checkSubsettable();
  void _addToSubset(SSubset& s, std::uint32_t glyph) const;
  // (offset in the glyph, component glyph) of each component of a composite glyph.
  std::vector<std::pair<std::size_t, std::uint32_t>> _components(const SSubset& s, std::uint32_t glyph) const;
  void _addGlyphTables(const SSubset& s);
  void _addCopiedTables();
  void _addPatchedTable(const std::string& tag, std::size_t at, std::uint16_t value);
  std::unique_ptr<TBuffer> _makeSubset(const std::vector<std::uint16_t>& codes);
  std::unique_ptr<TBuffer> _makeSubsetCID(const std::vector<std::uint16_t>& codes);
  [[noreturn]] void _fail(const std::string& what) const;

  std::string styleKey_;
  std::shared_ptr<const SFace> face_;
  // Widths as parsed, or in font units after a simple subset.
  std::shared_ptr<const SWidths> widths_;
  // Character code -> glyph of the last subset made.
  std::map<std::uint32_t, std::uint32_t> subsetCodeMap_;
  int maxSubsetUniChar_ = 0;
  std::map<std::string, TBytes> outTables_;
};
