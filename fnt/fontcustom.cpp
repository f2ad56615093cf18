/*
 * Reads a TrueType file into an SFace, with its metrics scaled to thousandths of the em, and
 * answers the font's queries from it. parse() fills a fresh face table by table, in an order that
 * matters: scale, weight and glyph count are read before the steps that use them. Once accepted,
 * the face is const and shared between a font and its copies, while the subset state belongs to
 * each object alone. Tables are reached through seekTable, which throws TException for one that is
 * missing, empty or outside the file.
 */
#include "fnt/fontcustom.h"

#include "fnt/fontface.h"

#include <algorithm>
#include <cmath>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/strformat.h"

namespace {

using SFace = TFontCustom::SFace;
using SWidths = TFontCustom::SWidths;

// Every font not yet parsed shares this one default face, so the getters can read face_ without a
// null check.
const std::shared_ptr<const SFace>& emptyFace() {
  static const std::shared_ptr<const SFace> face = std::make_shared<const SFace>();
  return face;
}

// The pair is ordered: first fills the high 32 bits and second the low 32, so (65, 86) becomes
// 0x0000004100000056 and (86, 65) is another key.
std::uint64_t kernKey(std::uint32_t first, std::uint32_t second) { return (std::uint64_t{first} << 32) | second; }

// An optional table: missing, empty or outside the file, it counts as missing (and
// one outside the file as empty from then on).
bool seekOptionalTable(SFace& f, const std::string& tag, SSfntSpan& table) {
  try {
    table = seekTable(f, tag, 0);
    return true;
  } catch (const TException&) {
    auto it = f.tables.find(tag);
    if (it != f.tables.end() && !liesInFile(f, it->second)) it->second.length = 0;
    return false;
  }
}

// Fills f.tables from the directory: a 12-byte header, then records of 16 bytes, so record 2
// starts at 12 + 16 * 2 = 44. Offsets and lengths are stored unchecked; seekTable tests them when
// a table is used.
void readDirectory(SFace& f) {
  const SSfntSpan file(f.file->data(), f.file->size());
  const std::uint32_t version = file.u32(0);
  if (version == 0x4F54544F) throw TException("PostScript outlines are not supported");  // "OTTO"
  if (version != 0x00010000 && version != 0x74727565)                                    // "true"
    throw TException(strFormat("Not a TrueType font: Version %08x", version));
  const std::size_t numTables = file.u16(4);
  for (std::size_t i = 0; i < numTables; ++i) {
    const std::size_t at = 12 + 16 * i;
    // A directory cut short ends the loop and keeps the records read so far; a required table lost
    // this way fails later in seekTable.
    if (!file.has(at, 16)) break;
    STable t;
    t.tag.assign(reinterpret_cast<const char*>(file.data() + at), 4);
    t.checksum = {file.u16(at + 4), file.u16(at + 6)};
    t.offset = file.u32(at + 8);
    t.length = file.u32(at + 12);
    // A repeated tag overwrites the earlier record, so the last one counts.
    f.tables[t.tag] = t;
  }
}

// Drops NUL, the space and the PDF delimiters: "My Font (Bold)" becomes "MyFontBold". The length
// 12 is given because the literal starts with a NUL, where a plain C string would end.
std::string cleanName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (std::string_view("\0 %()/<>[]{}", 12).find(c) == std::string_view::npos) out += c;
  return out;
}

// Takes for each wanted name ID the first non-empty text in Windows Unicode US English or Mac
// Roman English. It also sets displayName, which the error texts of the later readers show, so it
// runs right after the directory.
void readName(SFace& f) {
  const SSfntSpan t = seekTable(f, "name", 0);
  const std::uint16_t format = t.u16(0);
  if (format != 0) throw TException(strFormat("Unknown name table format '%d'", format));
  const std::size_t count = t.u16(2);
  const std::size_t strings = t.u16(4);
  std::string slots[7];  // name IDs 1, 2, 3, 4 and 6
  int filled = 0;
  for (std::size_t i = 0; i < count && filled < 5; ++i) {
    const std::size_t r = 6 + 12 * i;
    if (!t.has(r, 12)) break;
    const std::uint16_t platform = t.u16(r);
    const std::uint16_t encoding = t.u16(r + 2);
    const std::uint16_t language = t.u16(r + 4);
    const std::uint16_t id = t.u16(r + 6);
    const std::uint16_t length = t.u16(r + 8);
    // A string's offset counts from the storage area, whose own offset counts from the start of
    // the table.
    const std::size_t at = strings + t.u16(r + 10);
    if ((id < 1 || id > 4) && id != 6) continue;
    if (!slots[id].empty()) continue;
    std::string text;
    if (platform == 3 && encoding == 1 && language == 1033) {
      if (length % 2 != 0) throw TException("PostScript name is UFT-16BE string of odd length");
      text = utf16beToUtf8(t.sub(at, length).bytes());
    } else if (platform == 1 && encoding == 0 && language == 0) {
      text = macRomanToUtf8(t.sub(at, length).bytes());
    } else {
      continue;
    }
    // An empty text does not take the slot, so a later record can still supply the name.
    if (text.empty()) continue;
    slots[id] = std::move(text);
    ++filled;
  }
  // Name 6 is used as it stands; the full name, then the family name, replace it only after
  // cleaning, since they may hold spaces.
  std::string ps = slots[6];
  if (ps.empty() && !slots[4].empty()) ps = cleanName(slots[4]);
  if (ps.empty() && !slots[1].empty()) ps = cleanName(slots[1]);
  if (ps.empty()) throw TException("Could not find PostScript font name");
  f.postscriptName = ps;
  f.familyName = slots[1].empty() ? ps : slots[1];
  f.displayName = ps;
}

// Sets the scale that the later readers multiply by, so it must run before them. With 2048 units
// per em the scale is 0.48828125, and 1229 units become about 600.
void readHead(SFace& f) {
  const SSfntSpan t = seekTable(f, "head", 0);
  if (t.u32(12) != 0x5F0F3CF5) throw TException("Incorrect magic number");
  f.unitsPerEm = t.u16(18);
  // Every metric is scaled by 1000 / units per em.
  if (f.unitsPerEm == 0) throw TException(strFormat("Truetype font '%s' has 0 units per em", f.displayName));
  f.scale = 1000.0f / static_cast<float>(f.unitsPerEm);
  for (std::size_t i = 0; i < 4; ++i) f.bbox[i] = static_cast<float>(t.s16(36 + 2 * i)) * f.scale;
  f.indexToLocFormat = t.s16(50);
  const std::uint16_t glyphDataFormat = t.u16(52);
  if (glyphDataFormat != 0) throw TException(strFormat("Unknown glyph data format '%u'", glyphDataFormat));
}

void readHhea(SFace& f) {
  const SSfntSpan t = seekTable(f, "hhea", 0);
  f.hheaAscender = static_cast<float>(t.s16(4)) * f.scale;
  f.hheaDescender = static_cast<float>(t.s16(6)) * f.scale;
  f.hheaLineGap = static_cast<float>(t.s16(8)) * f.scale;
  f.hheaAdvancedWidthMax = static_cast<float>(t.s16(10)) * f.scale;
  const std::uint16_t metricDataFormat = t.u16(32);
  if (metricDataFormat != 0)
    throw TException(strFormat("Unknown horizontal metric data format '%u'", metricDataFormat));
  f.numberOfHMetrics = t.u16(34);
  // buildFontWidths falls back to record numberOfHMetrics - 1, which would wrap around at 0.
  if (f.numberOfHMetrics == 0) throw TException("Number of horizontal metrics is 0");
}

// A font without this table is still accepted; the fields set below then keep their defaults.
void readOS2(SFace& f) {
  SSfntSpan t;
  if (!seekOptionalTable(f, "OS/2", t)) return;
  f.weightClass = t.u16(4);
  const std::uint16_t fsType = t.u16(8);
  // Restricted licence, no subsetting, bitmap embedding only.
  if (fsType == 2 || (fsType & 0x0300) != 0) f.embeddable = false;
  f.strikeoutSize = static_cast<float>(t.s16(26)) * f.scale;
  f.strikeoutPos = static_cast<float>(t.s16(28)) * f.scale;
  const std::uint16_t fsSelection = t.u16(62);
  f.useTypoMetrics = (fsSelection & 0x80) != 0;
  // A zero leaves the field at its default instead of being stored as a metric.
  if (const std::int16_t v = t.s16(68); v != 0) f.typoAscender = static_cast<float>(v) * f.scale;
  if (const std::int16_t v = t.s16(70); v != 0) f.typoDescender = static_cast<float>(v) * f.scale;
  if (const std::int16_t v = t.s16(72); v != 0) f.typoLineGap = static_cast<float>(v) * f.scale;
  // Estimates the stem from the weight: 400 gives (400 / 65)^2 = 37.9, cut to 37, so 87; 700 gives
  // 50 + 115 = 165.
  const float q = static_cast<float>(f.weightClass) / 65.0f;
  f.stemV = 50 + static_cast<int>(q * q);
  f.bold = (fsSelection & 0x20) != 0;
}

void readPost(SFace& f) {
  const SSfntSpan t = seekTable(f, "post", 0);
  // The angle is 16.16 fixed point, a signed upper half plus a fraction that is not negative:
  // -12.5 is stored as -13 and 32768, and -13 + 0.5 gives it back.
  f.italicAngle = static_cast<float>(t.s16(4)) + static_cast<float>(t.u16(6)) / 65536.0f;
  f.underlinePosition = static_cast<float>(t.s16(8)) * f.scale;
  f.underlineThickness = static_cast<float>(t.s16(10)) * f.scale;
  const bool fixedPitch = t.u32(12) != 0;
  // PDF descriptor flags: 4 symbolic, 64 italic, 262144 force bold, 1 fixed pitch. A fixed-pitch
  // italic of weight 700 gets 4 + 64 + 262144 + 1 = 262213. The weight comes from readOS2, which
  // therefore runs first.
  f.flags = 4;
  if (f.italicAngle != 0) f.flags += 64;
  if (f.weightClass >= 600) f.flags += 262144;
  if (fixedPitch) f.flags += 1;
}

// The top of a glyph's outline, from its header in "glyf".
float glyphTop(const SFace& f, std::uint32_t code) {
  // kNoNumber marks a character the font lacks, so the caller can choose a fallback. The short
  // form of "loca" stores half the offset, hence the doubling: an entry of 150 means byte 300 of
  // "glyf". The top, yMax, lies 8 bytes into the glyph header.
  std::uint32_t glyph;
  if (!findGlyph(f.codeMap, code, glyph) || glyph >= f.numGlyphs) return kNoNumber;
  const SSfntSpan loca = seekTable(f, "loca", 0);
  std::uint32_t offset = 0;
  if (f.indexToLocFormat == 1)
    offset = loca.u32(4 * std::size_t{glyph});
  else if (f.indexToLocFormat == 0)
    offset = 2 * std::uint32_t{loca.u16(2 * std::size_t{glyph})};
  const SSfntSpan glyf = seekTable(f, "glyf", 0);
  return static_cast<float>(glyf.s16(std::size_t{offset} + 8)) * f.scale;
}

// Chooses and decodes one character map, then derives the reverse index from glyph to codes and
// the two heights. It uses numGlyphs, indexToLocFormat and typoAscender, so "maxp", "head" and
// "OS/2" must be read first.
void readCmap(SFace& f) {
  const SSfntSpan t = seekTable(f, "cmap", 0);
  const std::size_t count = t.u16(2);
  std::int64_t format4 = -1;
  std::int64_t format12 = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t r = 4 + 8 * i;
    if (!t.has(r, 8)) break;
    const std::uint16_t platform = t.u16(r);
    const std::uint16_t encoding = t.u16(r + 2);
    const std::uint32_t offset = t.u32(r + 4);
    // The first format 4 table is remembered while the search goes on, because a format 12 table
    // can reach beyond the Basic Multilingual Plane and wins wherever it stands.
    if (platform == 0 || (platform == 3 && encoding == 1)) {
      if (format4 < 0 && cmapFormat(t, offset) == 4) format4 = offset;
    } else if (platform == 3 && encoding == 10 && cmapFormat(t, offset) == 12) {
      format12 = offset;
      break;
    }
  }
  f.sipset = false;
  f.smpset = false;
  if (format12 >= 0)
    decodeCmap12(t, static_cast<std::uint32_t>(format12), f.codeMap, f.sipset, f.smpset);
  else if (format4 >= 0)
    decodeCmap4(t, static_cast<std::uint32_t>(format4), f.codeMap);
  else
    throw TException(strFormat("'%s' does not have cmap for Unicode (platform 3, encoding 1, format 4, "
                               "or platform 0, any encoding, format 4)",
                               f.displayName));
  // Relies on the map being in ascending code order.
  f.maxCode = f.codeMap.empty() ? 0 : f.codeMap.back().code;

  // Counting sort by glyph: the codes of glyph g end up in glyphCodes from glyphCodeStart[g] up to
  // glyphCodeStart[g + 1]. With 3 glyphs and the map 65->1, 66->2, 97->1, the counts 0,0,2,1 add
  // up to starts 0,0,2,3, and glyphCodes becomes 65,97,66.
  f.glyphCodeStart.assign(std::size_t{f.numGlyphs} + 1, 0);
  for (const SCmapEntry& e : f.codeMap)
    if (e.glyph < f.numGlyphs) ++f.glyphCodeStart[e.glyph + 1];
  for (std::size_t g = 0; g < f.numGlyphs; ++g) f.glyphCodeStart[g + 1] += f.glyphCodeStart[g];
  f.glyphCodes.resize(f.glyphCodeStart.back());
  // Running write positions, kept apart because glyphCodeStart must go on holding the range
  // starts.
  std::vector<std::uint32_t> fill(f.glyphCodeStart.begin(), f.glyphCodeStart.end() - 1);
  for (const SCmapEntry& e : f.codeMap)
    if (e.glyph < f.numGlyphs) f.glyphCodes[fill[e.glyph]++] = e.code;

  // Without an 'x' in the font xHeight stays kNoNumber; only capHeight gets a substitute.
  f.xHeight = glyphTop(f, 'x');
  f.capHeight = glyphTop(f, 'H');
  if (isNoNumber(f.capHeight)) f.capHeight = f.typoAscender;
}

// Reads the pairs of the first subtable and turns glyphs into character codes through the reverse
// index, so readCmap must have run. An unsupported version or format leaves the font without
// kerning and is no error.
void readKern(SFace& f) {
  SSfntSpan t;
  if (!seekOptionalTable(f, "kern", t)) return;
  if (t.u16(0) != 0) return;         // version
  if ((t.u16(8) >> 8) != 0) return;  // format, in the high byte of the coverage
  const std::size_t pairs = t.u16(10);
  f.hasKernData = true;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::size_t at = 18 + 6 * i;
    if (!t.has(at, 6)) break;
    const std::uint16_t left = t.u16(at);
    const std::uint16_t right = t.u16(at + 2);
    if (left == 32 || right == 32) continue;
    // Only a glyph with exactly one code can be turned back into a character without ambiguity;
    // other pairs are dropped.
    if (f.codeCount(left) != 1 || f.codeCount(right) != 1) continue;
    // The cast cuts toward zero: -37 units at 2048 per em are -18.07 and become -18. A repeated
    // pair replaces the earlier value.
    const int value = static_cast<int>(static_cast<float>(t.s16(at + 4)) * f.scale);
    f.kerning.insert_or_assign(kernKey(f.glyphCodes[f.glyphCodeStart[left]], f.glyphCodes[f.glyphCodeStart[right]]),
                               value);
  }
}

// Tables only the subsetter copies must lie inside the file as well.
void checkCopiedTables(const SFace& f) {
  // An absent table passes here. The space in "cvt " belongs to the tag, as tags are four bytes
  // long.
  for (const char* tag : {"glyf", "loca", "cvt ", "fpgm", "prep", "gasp"}) {
    auto it = f.tables.find(tag);
    if (it != f.tables.end() && !liesInFile(f, it->second))
      throw TException(strFormat("Truetype font '%s', error reading table: '%s'", f.displayName, tag));
  }
}

}  // namespace

// The sum is made in 64 bits: in 32 bits an offset of 0xFFFFFFF0 plus a length of 0x20 would wrap
// to 0x10 and pass.
bool liesInFile(const SFace& f, const STable& t) { return std::uint64_t{t.offset} + t.length <= f.file->size(); }

// The offset counts from the start of the table, not of the file.
SSfntSpan seekTable(const SFace& f, const std::string& tag, std::uint32_t offset) {
  auto it = f.tables.find(tag);
  if (it == f.tables.end()) throw TException(strFormat("Unknown table name '%s'", tag));
  const STable& t = it->second;
  if (t.length == 0 || !liesInFile(f, t))
    throw TException(strFormat("Truetype font '%s', error reading table: '%s'", f.displayName, tag));
  return SSfntSpan(f.file->data() + t.offset, t.length).sub(offset, t.length);
}

// Slots of the width table: planes 0 to 2 as far as the highest code needs them.
std::size_t widthSlots(std::uint32_t maxCode) {
  // A highest code of 0x7A gives 65536 slots, 0x1F600 gives 131072. getCid2GidMap sizes its map by
  // the same rule, so both tables cover the same codes.
  if (maxCode < 0x10000) return 0x10000;
  if (maxCode < 0x20000) return 0x20000;
  return 0x30000;
}

// The width table of a character map: advance widths of "hmtx" times the scale.
std::shared_ptr<const SWidths> buildFontWidths(const SFace& f, const TCodeMap& map, float scale) {
  const SSfntSpan hmtx = seekTable(f, "hmtx", 0);
  const std::uint32_t metrics = f.numberOfHMetrics;
  // Glyphs past the last full record share its advance: with 3 records, glyph 10 reads record 2.
  // Advances of 0x8000 and above count as 0.
  const auto advance = [&](std::uint32_t glyph) -> std::uint32_t {
    const std::uint16_t a = hmtx.u16(4 * std::size_t{glyph < metrics ? glyph : metrics - 1});
    return a >= 0x8000 ? 0 : a;
  };
  auto w = std::make_shared<SWidths>();
  const std::uint32_t maxCode = map.empty() ? 0 : map.back().code;
  w->table.assign(widthSlots(maxCode), 0);
  // missingWidth stays in font units, while defaultWidth is scaled and cut, not rounded like the
  // table entries.
  w->missingWidth = static_cast<std::uint16_t>(advance(0));
  w->defaultWidth = static_cast<std::uint16_t>(static_cast<float>(w->missingWidth) * scale);
  std::uint32_t stored = 0;
  for (const SCmapEntry& e : map) {
    // Codes mapped to glyph 0 keep width 0, which callers read as "no such character". Code 0 is
    // skipped because slot 0 holds a count.
    if (e.glyph == 0 || e.glyph >= f.numGlyphs) continue;
    if (e.code == 0 || e.code == 0xFFFF || e.code > kMaxFontCode) continue;
    if (e.code >= w->table.size()) throw TException("Index of char is above array");
    // Rounded to the nearest: 1229 units at 2048 per em are 600.1 and become 600. The step through
    // int32 makes a value above 65535 wrap, where a direct cast from float would be undefined.
    const float v = std::round(static_cast<float>(advance(e.glyph)) * scale);
    w->table[e.code] = static_cast<std::uint16_t>(static_cast<std::int32_t>(v));
    ++stored;
  }
  // Slot 0 is no width: it tells how many widths were stored.
  w->table[0] = static_cast<std::uint16_t>(stored);
  return w;
}

// Members are initialised in the order of their declaration, so face_ has to be declared before
// widths_.
TFontCustom::TFontCustom() : face_(emptyFace()), widths_(face_->widths) {}
TFontCustom::~TFontCustom() = default;

// A copy shares the parsed values, which nothing changes, and none of the subset state.
TFontCustom::TFontCustom(const TFontCustom& other)
    : TFont(other), styleKey_(other.styleKey_), face_(other.face_), widths_(face_->widths) {}

void TFontCustom::initialize(const std::string& text) { styleKey_ = text; }

// All reading goes into a new face, so an exception from a reader leaves this font as it was.
void TFontCustom::parse(const TBuffer& buffer) {
  auto f = std::make_shared<SFace>();
  f->file = std::make_shared<const TBytes>(buffer.ptr(), buffer.ptr() + buffer.size());
  readDirectory(*f);
  readName(*f);
  readHead(*f);
  readHhea(*f);
  readOS2(*f);
  readPost(*f);
  // readCmap sizes its reverse index by this count and ignores glyphs at or above it.
  f->numGlyphs = seekTable(*f, "maxp", 0).u16(4);
  readCmap(*f);
  f->widths = buildFontWidths(*f, f->codeMap, f->scale);
  readKern(*f);
  checkCopiedTables(*f);
  // The check below works on this object, so the new face is installed first and the old one kept
  // for putting back.
  const std::shared_ptr<const SFace> before = face_;
  face_ = std::move(f);
  // A font that cannot be subset fails here, where a broken font falls back to a
  // standard one, not when the document is written.
  try {
    _checkSubsettable();
  } catch (...) {
    face_ = before;
    throw;
  }
  widths_ = face_->widths;
  // A subset map of the previous face would make getCid2GidMap(false) answer glyphs of the wrong
  // font.
  subsetCodeMap_.clear();
  maxSubsetUniChar_ = 0;
}

std::unique_ptr<TFont> TFontCustom::copy() const { return std::unique_ptr<TFont>(new TFontCustom(*this)); }

SSfntSpan TFontCustom::_seekTable(const std::string& tag, std::uint32_t offset) const {
  return seekTable(*face_, tag, offset);
}

// For tables a font may lack: missing or empty gives an empty span, but an entry outside the file
// still throws through _seekTable.
SSfntSpan TFontCustom::_tableOrEmpty(const std::string& tag) const {
  auto it = face_->tables.find(tag);
  if (it == face_->tables.end() || it->second.length == 0) return {};
  return _seekTable(tag, 0);
}

const std::string& TFontCustom::postscriptName() const { return face_->postscriptName; }
const std::string& TFontCustom::familyName() const { return face_->familyName; }
bool TFontCustom::isFontBold() const { return face_->bold; }
// Slant is judged by the angle in "post", whereas bold comes from a selection bit in "OS/2".
bool TFontCustom::isFontItalic() const { return face_->italicAngle != 0 && !isNoNumber(face_->italicAngle); }
int TFontCustom::flags() const { return face_->flags; }
float TFontCustom::italicAngle() const { return face_->italicAngle; }
int TFontCustom::stemV() const { return face_->stemV; }
float TFontCustom::underlinePosition() const { return face_->underlinePosition; }
float TFontCustom::underlineThickness() const { return face_->underlineThickness; }
bool TFontCustom::hasKernData() const { return face_->hasKernData; }

// Takes character codes, not glyphs, and the order of the pair matters. The stored value is
// already in thousandths of the em.
int TFontCustom::getKernSpace(std::uint32_t first, std::uint32_t second) const {
  const auto& k = face_->kerning;
  if (k.empty()) return 0;
  auto it = k.find(kernKey(first, second));
  return it == k.end() ? 0 : it->second;
}

float TFontCustom::typoAscender() const { return face_->typoAscender; }
float TFontCustom::hheaAscender() const { return face_->hheaAscender; }
float TFontCustom::typoDescender() const { return face_->typoDescender; }
float TFontCustom::hheaDescender() const { return face_->hheaDescender; }
float TFontCustom::capHeight() const { return face_->capHeight; }
float TFontCustom::typoLineGap() const { return face_->typoLineGap; }
float TFontCustom::hheaLineGap() const { return face_->hheaLineGap; }
float TFontCustom::xHeight() const { return face_->xHeight; }
float TFontCustom::hheaAdvancedWidthMax() const { return face_->hheaAdvancedWidthMax; }
float TFontCustom::strikeoutSize() const { return face_->strikeoutSize; }
float TFontCustom::strikeoutPos() const { return face_->strikeoutPos; }
bool TFontCustom::useTypoMetrics() const { return face_->useTypoMetrics; }

float TFontCustom::bbox(Box box) const {
  // A negative box value turns into a huge index here, so the one comparison covers both ends.
  const auto i = static_cast<std::size_t>(box);
  return i < 4 ? face_->bbox[i] : 0.0f;
}

// The size follows the whole font's highest code even for a subset: 131072 bytes when that code is
// below 0x10000. Codes without an entry answer glyph 0.
TBytes TFontCustom::getCid2GidMap(bool full) const {
  const std::size_t slots = widthSlots(face_->maxCode);
  TBytes out(2 * slots, 0);
  // Code 65 with glyph 0x0123 puts 0x01 in byte 130 and 0x23 in byte 131. A code past the table
  // throws before anything is written.
  const auto put = [&](std::uint32_t code, std::uint32_t glyph) {
    if (code >= slots)
      throw TException(strFormat("Cid2Gidmap %u buffer overflow %u", code, static_cast<std::uint32_t>(2 * slots)));
    out[2 * std::size_t{code}] = static_cast<std::uint8_t>(glyph >> 8);
    out[2 * std::size_t{code} + 1] = static_cast<std::uint8_t>(glyph);
  };
  if (subsetCodeMap_.empty() || full) {
    for (const SCmapEntry& e : face_->codeMap) put(e.code, e.glyph);
  } else {
    for (const auto& [code, glyph] : subsetCodeMap_) put(code, glyph);
  }
  return out;
}

bool TFontCustom::isFontEmbedable() const { return face_->embeddable; }
// A space of 250 at size 12 measures 250 * 12 / 1000 = 3 points.
float TFontCustom::getSpaceWidth(float size) const {
  return static_cast<float>(getSpaceIWidth()) * size / 1000.0f;
}
bool TFontCustom::sipset() const { return face_->sipset; }
bool TFontCustom::smpset() const { return face_->smpset; }

// The reference points into the current face; do not keep it across a parse(), which replaces that
// face.
const std::map<std::string, STable>& TFontCustom::tables() const { return face_->tables; }
std::uint16_t TFontCustom::numGlyphs() const { return face_->numGlyphs; }
std::uint16_t TFontCustom::unitsPerEm() const { return face_->unitsPerEm; }
std::uint16_t TFontCustom::weightClass() const { return face_->weightClass; }

// Does not return: it throws with the font's name put before the reason.
void TFontCustom::_fail(const std::string& what) const {
  throw TException(strFormat("Truetype font '%s', %s", face_->displayName, what));
}
