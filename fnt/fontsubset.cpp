// The font programs built from a TrueType font for embedding: the simple subset, the
// CID subset and the whole font rebuilt from its tables.
#include <algorithm>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/strformat.h"
#include "fnt/fontcustom.h"
#include "fnt/fontface.h"

// State of one subset build, set up by _startSubset. glyphList and newIndex are inverse to each
// other, newIndex[glyphList[i]] == i, so only _addToSubset should extend them.
struct TFontCustom::SSubset {
  std::int16_t locFormat = 0;
  std::uint16_t numberOfHMetrics = 0;
  std::uint16_t numGlyphs = 0;
  SSfntSpan glyf;
  SSfntSpan hmtx;
  // Byte offsets, one more than there are glyphs: glyph g runs from positions[g] up to positions[g
  // + 1], and equal offsets mean a glyph without data.
  std::vector<std::uint32_t> positions;  // from "loca"
  // Source glyphs in output order, and each source glyph's new index (-1: not taken).
  std::vector<std::uint32_t> glyphList;
  std::vector<std::int32_t> newIndex;
};

namespace {

constexpr const char* kNoUnicodeMap =
    "'%s' doeS not have cmap for Unicode (platform 3, encoding 1, format 4, or platform 0, any encoding, format 4)";

// Big-endian, as sfnt tables are; the caller makes sure that both bytes lie inside b.
void putU16(TBytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

void putU32(TBytes& b, std::size_t at, std::uint32_t v) {
  putU16(b, at, static_cast<std::uint16_t>(v >> 16));
  putU16(b, at + 2, static_cast<std::uint16_t>(v));
}

void addU16(TBytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}

void addU32(TBytes& b, std::uint32_t v) {
  addU16(b, static_cast<std::uint16_t>(v >> 16));
  addU16(b, static_cast<std::uint16_t>(v));
}

// Whether the character map has a subtable a subset reads: format 4 of a (0, any) or
// (3,1) record; with format12 also format 12 of a (0, any) or (3,10) record.
bool hasUnicodeSubtable(const SSfntSpan& cmap, bool format12) {
  for (std::size_t i = 0; i < cmap.u16(2); ++i) {
    const std::size_t r = 4 + 8 * i;
    // A record count larger than the table has room for just ends the scan.
    if (!cmap.has(r, 8)) break;
    const std::uint16_t platform = cmap.u16(r), encoding = cmap.u16(r + 2);
    const std::uint16_t format = cmapFormat(cmap, cmap.u32(r + 4));
    if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1))) return true;
    if (format12 && format == 12 && (platform == 0 || (platform == 3 && encoding == 10))) return true;
  }
  return false;
}

TBytes copyOf(const SSfntSpan& span) { return TBytes(span.data(), span.data() + span.size()); }

// Largest power of two not above n (n >= 1), and its base-2 logarithm.
std::pair<std::uint32_t, std::uint16_t> floorPower(std::uint32_t n) {
  std::uint32_t power = 1;
  std::uint16_t log2 = 0;
  // For n = 6 the loop stops at power 4 and log2 2, since 8 is above 6.
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  return {power, log2};
}

// A format-4 subtable over (code, glyph) entries in ascending code order: one segment
// per run in which code and glyph both rise by one, then the final 0xFFFF segment. The
// glyph list after the offsets is read by nobody; it is left out when it would push the
// 16-bit length past 65,535, and a map whose segments alone do not fit is refused.
bool cmapFormat4(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries, TBytes& out) {
  struct SRange {
    std::uint32_t start, end, glyph;
  };
  std::vector<SRange> ranges;
  for (const auto& [code, glyph] : entries) {
    // The entries (65, 3), (66, 4), (68, 5) give a run from 65 to 66 starting at glyph 3 and,
    // because 67 is absent, a second run at 68.
    if (!ranges.empty() && code == ranges.back().end + 1 && glyph == ranges.back().glyph + (code - ranges.back().start))
      ranges.back().end = code;
    else
      ranges.push_back({code, code, glyph});
  }
  const std::size_t segCount = ranges.size() + 1;
  // 16 bytes of fixed fields, 8 for each segment's end, start, delta and offset, and 2 for each
  // listed glyph and the closing zero. Two entries in one run make 2 segments and 16 + 16 + 6 = 38
  // bytes.
  std::size_t length = 16 + 8 * segCount + 2 * (entries.size() + 1);
  const bool withGlyphs = length <= 0xFFFF;
  if (!withGlyphs) length = 16 + 8 * segCount;
  // Up to 8,189 segments fit, the final one included: 16 + 8 * 8,189 is 65,528.
  if (length > 0xFFFF) return false;
  const auto [power, log2] = floorPower(static_cast<std::uint32_t>(segCount));
  addU16(out, 4);
  addU16(out, static_cast<std::uint16_t>(length));
  addU16(out, 0);
  addU16(out, static_cast<std::uint16_t>(2 * segCount));
  // Binary search fields: with 3 segments power is 2, so they are 4, 1 and 6 - 4 = 2.
  addU16(out, static_cast<std::uint16_t>(2 * power));
  addU16(out, log2);
  addU16(out, static_cast<std::uint16_t>(2 * segCount - 2 * power));
  for (const SRange& r : ranges) addU16(out, static_cast<std::uint16_t>(r.end));
  addU16(out, 0xFFFF);
  addU16(out, 0);
  for (const SRange& r : ranges) addU16(out, static_cast<std::uint16_t>(r.start));
  addU16(out, 0xFFFF);
  // The delta counts modulo 65,536: start 65 with glyph 3 stores 65,474, and 65 + 65,474 wraps
  // round to 3.
  for (const SRange& r : ranges) addU16(out, static_cast<std::uint16_t>(r.glyph - r.start));
  // The final segment's delta: 0xFFFF + 1 wraps to glyph 0, the missing glyph.
  addU16(out, 1);
  // A zero range offset tells a reader to use the delta alone.
  for (std::size_t i = 0; i < segCount; ++i) addU16(out, 0);
  if (withGlyphs) {
    for (const auto& entry : entries) addU16(out, static_cast<std::uint16_t>(entry.second));
    addU16(out, 0);
  }
  return true;
}

}  // namespace

// Appends to the table of that tag, so adding a tag twice joins the bytes. A count of 0 still
// creates the entry, and _buildTTF then writes a directory record of length 0.
void TFontCustom::_addOTable(const std::string& tag, const std::uint8_t* bytes, std::size_t count) {
  TBytes& t = outTables_[tag];
  if (count > 0) t.insert(t.end(), bytes, bytes + count);
}

// Returns the advance in the high half and the left side bearing in the low half. Glyphs from
// numberOfHMetrics on store only a bearing and share the last advance: with 3 metrics, glyph 5
// takes its advance at byte 8 and its bearing at 12 + 4 = 16.
std::uint32_t TFontCustom::_getHmetric(const SSubset& s, std::uint32_t glyph) const {
  const std::uint32_t n = s.numberOfHMetrics;
  if (glyph < n) return s.hmtx.u32(4 * std::size_t{glyph});
  // Without full metrics n - 1 would wrap round, so the advance is 0.
  const std::uint32_t advance = n == 0 ? 0 : s.hmtx.u16(4 * std::size_t{n - 1});
  return (advance << 16) | s.hmtx.u16(4 * std::size_t{n} + 2 * std::size_t{glyph - n});
}

// An empty result means an unknown format and nothing else, since a known one gives at least one
// position; _startSubset relies on this. Format 0 stores half of each offset, so a stored 50
// becomes byte 100.
std::vector<std::uint32_t> TFontCustom::_getLOCA(std::int16_t format, std::uint16_t numGlyphs) const {
  std::vector<std::uint32_t> positions;
  if (format != 0 && format != 1) return positions;
  const SSfntSpan loca = _seekTable("loca", 0);
  positions.resize(std::size_t{numGlyphs} + 1);
  for (std::size_t i = 0; i < positions.size(); ++i)
    positions[i] = format == 0 ? 2 * std::uint32_t{loca.u16(2 * i)} : loca.u32(4 * i);
  return positions;
}

std::array<std::uint16_t, 2> TFontCustom::_calcChecksum(const TBuffer& buffer) {
  const std::uint32_t sum = sfntChecksum(buffer.ptr(), buffer.size());
  return {static_cast<std::uint16_t>(sum >> 16), static_cast<std::uint16_t>(sum)};
}

namespace {

// Lays the tables out after the offset table and their directory, in the order of their
// tags' bytes, each padded to 4 bytes, and sets checkSumAdjustment so the whole file
// sums to 0xB1B0AFBA; "head" enters every sum with checkSumAdjustment 0.
std::unique_ptr<TBuffer> assembleFont(const std::map<std::string, SSfntSpan>& tables) {
  if (tables.empty()) throw TException("No tables made for font");
  const auto numTables = static_cast<std::uint32_t>(tables.size());
  std::size_t total = 12 + 16 * std::size_t{numTables};
  for (const auto& [tag, bytes] : tables) total += (bytes.size() + 3) & ~std::size_t{3};
  TBytes head;
  // checkSumAdjustment takes bytes 8 to 11, so a shorter "head" is written as it stands and gets
  // no adjustment.
  if (auto it = tables.find("head"); it != tables.end() && it->second.size() >= 12) {
    head = copyOf(it->second);
    putU32(head, 8, 0);
  }
  // Both passes below must take their bytes from here, or the directory would describe another
  // "head" than the one written.
  const auto bytesOf = [&](const std::string& tag, const SSfntSpan& span) {
    return tag == "head" && !head.empty() ? SSfntSpan(head.data(), head.size()) : span;
  };
  auto out = std::make_unique<TBuffer>();
  out->_reserveMem(total);
  // The directory's search fields: 9 tables give power 8, hence 128, 3 and 144 - 128 = 16.
  const auto [power, log2] = floorPower(numTables);
  out->addUint(0x00010000);
  out->addUshort(static_cast<std::uint16_t>(numTables));
  out->addUshort(static_cast<std::uint16_t>(16 * power));
  out->addUshort(log2);
  out->addUshort(static_cast<std::uint16_t>(16 * numTables - 16 * power));
  std::size_t offset = 12 + 16 * std::size_t{numTables};
  std::size_t headOffset = 0;
  for (const auto& [tag, span] : tables) {
    const SSfntSpan bytes = bytesOf(tag, span);
    // Four bytes are read whatever the tag's length, hence the space in "cvt ".
    out->addBytes(tag.data(), 4);
    out->addUint(sfntChecksum(bytes.data(), bytes.size()));
    out->addUint(static_cast<std::uint32_t>(offset));
    out->addUint(static_cast<std::uint32_t>(bytes.size()));
    if (tag == "head") headOffset = offset;
    // The directory keeps the true length while the offset moves by the padded one, in step with
    // the zeros written in the second pass: 5 bytes move it by 8.
    offset += (bytes.size() + 3) & ~std::size_t{3};
  }
  static const std::uint8_t zeros[3] = {0, 0, 0};
  for (const auto& [tag, span] : tables) {
    const SSfntSpan bytes = bytesOf(tag, span);
    if (!bytes.empty()) out->addBytes(bytes.data(), bytes.size());
    if (bytes.size() % 4 != 0) out->addBytes(zeros, 4 - bytes.size() % 4);
  }
  // Possible only once every table is written, as the sum covers the whole file. The unsigned
  // subtraction wraps when the sum is the larger number.
  if (!head.empty()) out->spliceUint32(headOffset + 8, 0xB1B0AFBAu - sfntChecksum(out->ptr(), out->size()));
  return out;
}

}  // namespace

// The spans point into outTables_, so it is cleared only after the bytes have been copied out.
std::unique_ptr<TBuffer> TFontCustom::_buildTTF() {
  std::map<std::string, SSfntSpan> tables;
  for (const auto& [tag, bytes] : outTables_) tables.emplace(tag, SSfntSpan(bytes.data(), bytes.size()));
  std::unique_ptr<TBuffer> out = assembleFont(tables);
  outTables_.clear();
  return out;
}

// Must come first in a build: it drops tables left from an earlier one, to which _addOTable would
// append, and sizes newIndex by the glyph count that the later range checks use.
void TFontCustom::_startSubset(SSubset& s) {
  outTables_.clear();
  // These are the "loca" format, the count of full metrics and the glyph count; _addGlyphTables
  // rewrites the same three fields for the subset.
  s.locFormat = _seekTable("head", 0).s16(50);
  s.numberOfHMetrics = _seekTable("hhea", 0).u16(34);
  s.numGlyphs = _seekTable("maxp", 0).u16(4);
  s.hmtx = _seekTable("hmtx", 0);
  s.glyf = _seekTable("glyf", 0);
  s.positions = _getLOCA(s.locFormat, s.numGlyphs);
  if (s.positions.empty()) _fail(strFormat("unknown glyph offset format %d", s.locFormat));
  s.newIndex.assign(s.numGlyphs, -1);
}

// A trial run that keeps no result and throws on the first problem. It walks the components of
// every glyph, not just those some text needs, so a broken glyph is found before it is asked for.
void TFontCustom::_checkSubsettable() {
  SSubset s;
  _startSubset(s);
  // Fails for a font of no glyphs, since glyph 0 is then beyond the count.
  _addToSubset(s, 0);
  for (std::uint32_t glyph = 0; glyph < s.numGlyphs; ++glyph) _components(s, glyph);
  // The tables the subsets patch hold the fields patched.
  for (const auto& [tag, at] : {std::pair<const char*, std::size_t>{"head", 50}, {"hhea", 34}, {"maxp", 4}})
    if (!_seekTable(tag, 0).has(at, 2)) _fail(strFormat("table '%s' is too short", tag));
  _seekTable("name", 0);
  outTables_.clear();
  if (!hasUnicodeSubtable(_seekTable("cmap", 0), true)) throw TException(strFormat(kNoUnicodeMap, face_->displayName));
}

// Gives a glyph the next free index on first sight and leaves it alone afterwards, so an index
// stays fixed: adding 0, 36, 0, 40 to an empty subset numbers the three glyphs 0, 1 and 2. The
// range check must precede the lookup in newIndex.
void TFontCustom::_addToSubset(SSubset& s, std::uint32_t glyph) const {
  if (glyph >= s.numGlyphs) _fail(strFormat("glyph %u is beyond the glyph count %u", glyph, s.numGlyphs));
  if (s.newIndex[glyph] >= 0) return;
  s.newIndex[glyph] = static_cast<std::int32_t>(s.glyphList.size());
  s.glyphList.push_back(glyph);
}

// For a composite glyph, lists each direct component with the byte position, counted from the
// glyph's start, where its number is stored; _addGlyphTables overwrites the number there. Simple
// and empty glyphs give an empty list. Deeper levels are left to the callers.
std::vector<std::pair<std::size_t, std::uint32_t>> TFontCustom::_components(const SSubset& s,
                                                                             std::uint32_t glyph) const {
  const std::uint32_t from = s.positions[glyph], to = s.positions[std::size_t{glyph} + 1];
  if (from > to || to > s.glyf.size()) _fail(strFormat("glyph %u lies outside 'glyf'", glyph));
  std::vector<std::pair<std::size_t, std::uint32_t>> out;
  const SSfntSpan g = s.glyf.sub(from, to - from);
  // A negative contour count marks a composite; a glyph without data has no count to read.
  if (g.size() < 3 || g.s16(0) >= 0) return out;
  // Components start after the contour count and the four bounds, five 16-bit values.
  std::size_t p = 10;
  for (;;) {
    if (!g.has(p, 4)) _fail(strFormat("components of glyph %u are cut short", glyph));
    const std::uint16_t flags = g.u16(p);
    const std::uint16_t component = g.u16(p + 2);
    if (component >= s.numGlyphs)
      _fail(strFormat("component %u of glyph %u is beyond the glyph count %u", component, glyph, s.numGlyphs));
    out.emplace_back(p + 2, component);
    // Flag 0x0001 makes the two arguments words instead of bytes; then comes one scale (0x0008),
    // two (0x0040) or a 2 by 2 matrix (0x0080). Flags 0x0029 take 4 + 4 + 2 = 10 bytes, so a
    // component at 10 is followed by one at 20.
    p += 4 + ((flags & 0x0001) ? 4 : 2);
    if (flags & 0x0008)
      p += 2;
    else if (flags & 0x0040)
      p += 4;
    else if (flags & 0x0080)
      p += 8;
    // The arguments and scales must lie inside the glyph too; stopping exactly at its end is
    // allowed.
    if (p > g.size()) _fail(strFormat("components of glyph %u are cut short", glyph));
    // 0x0020 says that another component follows.
    if (!(flags & 0x0020)) break;
  }
  return out;
}

// Each glyph is followed once, with a stack of its own: a glyph shared by many
// composites costs one walk, and a long chain cannot exhaust the call stack.
void TFontCustom::_getGlyphs(SSubset& s, std::vector<KeyGlyph>& found) const {
  struct SFrame {
    std::vector<std::pair<std::size_t, std::uint32_t>> components;
    std::size_t next = 0;
  };
  // Kept apart from newIndex, because a glyph can be numbered before its components are walked, as
  // every root is. Marking a glyph before its push also ends a cycle of components.
  std::vector<char> followed(s.numGlyphs, 0);
  std::vector<SFrame> stack;
  // A copy, because _addToSubset appends to s.glyphList during the walk.
  const std::vector<std::uint32_t> roots = s.glyphList;
  for (std::uint32_t root : roots) {
    if (followed[root]) continue;
    followed[root] = 1;
    stack.push_back({_components(s, root), 0});
    while (!stack.empty()) {
      SFrame& top = stack.back();
      if (top.next == top.components.size()) {
        stack.pop_back();
        continue;
      }
      // Copied out before the push below, which may move the frames and leave top dangling.
      const std::uint32_t c = top.components[top.next++].second;
      if (s.newIndex[c] < 0) {
        _addToSubset(s, c);
        found.push_back({c, 1});
      }
      if (!followed[c]) {
        followed[c] = 1;
        stack.push_back({_components(s, c), 0});
      }
    }
  }
}

// Writes outlines, offsets and metrics in output order. Every component must have its index by
// now: one left out would have its -1 written as glyph 0xFFFF.
void TFontCustom::_addGlyphTables(const SSubset& s) {
  TBytes glyf, loca, hmtx;
  std::vector<std::uint32_t> offsets;
  offsets.reserve(s.glyphList.size() + 1);
  for (std::uint32_t glyph : s.glyphList) {
    offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
    const std::uint32_t from = s.positions[glyph], to = s.positions[std::size_t{glyph} + 1];
    if (from > to || to > s.glyf.size()) _fail(strFormat("glyph %u lies outside 'glyf'", glyph));
    const std::size_t start = glyf.size();
    glyf.insert(glyf.end(), s.glyf.data() + from, s.glyf.data() + to);
    for (const auto& [at, component] : _components(s, glyph))
      putU16(glyf, start + at, static_cast<std::uint16_t>(s.newIndex[component]));
    // Padding keeps the offsets even, as the short "loca" needs to store halves: a first glyph of
    // 13 bytes puts the next at 16, stored as 8.
    glyf.resize((glyf.size() + 3) & ~std::size_t{3}, 0);
    addU32(hmtx, _getHmetric(s, glyph));
  }
  // The closing offset gives the last glyph its end.
  offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
  // 0x1FFFE is twice 0xFFFF, the largest offset whose half fits in 16 bits.
  const bool shortOffsets = offsets.back() <= 0x1FFFE;
  for (std::uint32_t o : offsets) {
    if (shortOffsets)
      addU16(loca, static_cast<std::uint16_t>(o / 2));
    else
      addU32(loca, o);
  }
  _addOTable("glyf", glyf);
  _addOTable("loca", loca);
  _addOTable("hmtx", hmtx);
  const auto count = static_cast<std::uint16_t>(s.glyphList.size());
  _addPatchedTable("head", 50, shortOffsets ? 0 : 1);
  // Each glyph got a full pair of advance and bearing, so the metric count equals the glyph count.
  _addPatchedTable("hhea", 34, count);
  _addPatchedTable("maxp", 4, count);

  // Version 3: no glyph names.
  const SSfntSpan post = _tableOrEmpty("post");
  TBytes p;
  if (!post.empty()) {
    addU32(p, 0x00030000);
    // Bytes 4 to 15 hold the italic angle, the underline and the fixed pitch flag; the rest of the
    // 32-byte header becomes 0.
    for (std::size_t i = 4; i < 16; ++i) p.push_back(post.u8(i));
    p.resize(32, 0);
  }
  _addOTable("post", p);
}

// Glyph instructions are copied unchanged, so the control values and programs they call on must
// come along whole.
void TFontCustom::_addCopiedTables() {
  for (const char* tag : {"cvt ", "fpgm", "prep", "gasp"}) _addOTable(tag, copyOf(_tableOrEmpty(tag)));
}

// A copy of the font's table with one 16-bit field set; a table too short for it
// fails the subset.
void TFontCustom::_addPatchedTable(const std::string& tag, std::size_t at, std::uint16_t value) {
  TBytes t = copyOf(_seekTable(tag, 0));
  if (t.size() < at + 2) _fail(strFormat("table '%s' is too short", tag));
  putU16(t, at, value);
  _addOTable(tag, t);
}

// Builds a font addressed by position in codes instead of by Unicode. Glyph 0 comes first, then
// the glyphs of the codes in list order, then components. If 65 and 66 have glyphs of their own,
// the codes 65, 66, 65 map positions 0, 1, 2 to new glyphs 1, 2, 1.
std::unique_ptr<TBuffer> TFontCustom::_makeSubset(const std::vector<std::uint16_t>& codes) {
  SSubset s;
  _startSubset(s);
  // The check below passes up to 32,762 codes, for which the length is 65,534.
  const std::size_t n = codes.size();
  // Format 6 holds one glyph per code within its 16-bit length.
  if (10 + 2 * n > 0xFFFF) _fail(strFormat("%u codes are too many for a simple font", static_cast<std::uint32_t>(n)));

  // The character map by rules of its own: the first format 12 of a (0, any) or (3,10)
  // record, else the last format 4 of a (0, any) or (3,1) record.
  const SSfntSpan cmap = _seekTable("cmap", 0);
  // -1 stands for not found; 64 bits hold it beside every 32-bit offset.
  std::int64_t format4 = -1, format12 = -1;
  for (std::size_t i = 0; i < cmap.u16(2); ++i) {
    const std::size_t r = 4 + 8 * i;
    if (!cmap.has(r, 8)) break;
    const std::uint16_t platform = cmap.u16(r), encoding = cmap.u16(r + 2);
    const std::uint32_t offset = cmap.u32(r + 4);
    const std::uint16_t format = cmapFormat(cmap, offset);
    if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10))) {
      format12 = offset;
      break;
    }
    if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1))) format4 = offset;
  }
  TCodeMap map;
  if (format12 >= 0) {
    bool sip = false, smp = false;
    decodeCmap12(cmap, static_cast<std::uint32_t>(format12), map, sip, smp);
  } else if (format4 >= 0) {
    decodeCmap4(cmap, static_cast<std::uint32_t>(format4), map);
  } else {
    throw TException(strFormat(kNoUnicodeMap, face_->displayName));
  }
  // Taken from the map chosen above and held locally until the font is built.
  std::shared_ptr<const SWidths> widths = buildFontWidths(*face_, map, 1.0f);

  std::map<std::uint32_t, std::uint32_t> subsetMap;
  // Added first so that the missing glyph keeps number 0.
  _addToSubset(s, 0);
  std::vector<std::uint32_t> glyphOfIndex;  // new glyph of each listed code
  glyphOfIndex.reserve(n);
  // A glyph the font does not have counts as unmapped, as in the widths.
  const auto mapped = [&](std::uint32_t code, std::uint32_t& glyph) {
    return findGlyph(map, code, glyph) && glyph < s.numGlyphs;
  };
  for (std::uint16_t code : codes) {
    std::uint32_t glyph = 0;
    // An unmapped code below 128 borrows the glyph of '?' or else of the space; other codes get
    // glyph 0. The reset is needed because a failed lookup can leave a number beyond the glyph
    // count.
    if (!mapped(code, glyph) && !(code < 128 && (mapped('?', glyph) || mapped(' ', glyph)))) glyph = 0;
    _addToSubset(s, glyph);
    subsetMap[code] = static_cast<std::uint32_t>(s.newIndex[glyph]);
    // One entry for each listed code, repeats included, whereas subsetMap holds a repeated code
    // once.
    glyphOfIndex.push_back(static_cast<std::uint32_t>(s.newIndex[glyph]));
  }
  // The size is read anew each round, so components appended here are visited in turn and nested
  // composites are followed to the end.
  for (std::size_t i = 0; i < s.glyphList.size(); ++i)
    for (const auto& [at, component] : _components(s, s.glyphList[i])) _addToSubset(s, component);

  TBytes name = copyOf(_seekTable("name", 0));
  for (std::size_t i = 0, count = SSfntSpan(name.data(), name.size()).u16(2); i < count; ++i) {
    const std::size_t r = 6 + 12 * i;
    if (r + 4 > name.size()) break;
    const SSfntSpan record(name.data() + r, 4);
    // Windows Unicode names are relabelled as symbol names, in line with the (3,0) record of the
    // new character map.
    if (record.u16(0) == 3 && record.u16(2) == 1) putU16(name, r + 2, 0);
  }
  _addOTable("name", name);

  TBytes os2 = copyOf(_tableOrEmpty("OS/2"));
  if (!os2.empty()) {
    // Only the fields that lie inside the table.
    const auto fits = [&](std::size_t at, std::size_t size) { return at + size <= os2.size(); };
    static const std::uint8_t panose[10] = {5, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    if (fits(32, 10)) std::copy(panose, panose + 10, os2.begin() + 32);
    // Clears the four words of Unicode ranges, at bytes 42, 46, 50 and 54.
    for (std::size_t at = 42; at < 58; at += 4)
      if (fits(at, 4)) putU32(os2, at, 0);
    // First and last character become 1 and n, the codes of the format 6 map.
    if (fits(64, 2)) putU16(os2, 64, 1);
    if (fits(66, 2)) putU16(os2, 66, static_cast<std::uint16_t>(n));
    // Bit 31 of the first code page word marks a symbol character set.
    if (fits(78, 4)) putU32(os2, 78, 0x80000000u);
    if (fits(82, 4)) putU32(os2, 82, 0);
    _addOTable("OS/2", os2);
  }
  _addCopiedTables();

  // (1,0) format 6: one-byte code k + 1 is the k-th code; (3,0) format 4: code k.
  TBytes table;
  addU16(table, 0);
  addU16(table, 2);
  addU16(table, 1);
  addU16(table, 0);
  // Offsets count from the start of the table: the first subtable follows 4 + 2 * 8 bytes, the
  // second another 10 + 2n. For 3 codes they are 20 and 36.
  addU32(table, 20);
  addU16(table, 3);
  addU16(table, 0);
  addU32(table, static_cast<std::uint32_t>(30 + 2 * n));
  addU16(table, 6);
  addU16(table, static_cast<std::uint16_t>(10 + 2 * n));
  addU16(table, 0);
  addU16(table, 1);
  addU16(table, static_cast<std::uint16_t>(n));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byIndex;
  for (std::size_t k = 0; k < n; ++k) {
    addU16(table, static_cast<std::uint16_t>(glyphOfIndex[k]));
    // k rises by one each round, which gives cmapFormat4 the ascending codes it needs.
    byIndex.emplace_back(static_cast<std::uint32_t>(k), glyphOfIndex[k]);
  }
  if (!cmapFormat4(byIndex, table)) _fail("its character map does not fit in a subtable");
  _addOTable("cmap", table);
  // Has to wait until the component loop above has numbered all the glyphs.
  _addGlyphTables(s);

  std::unique_ptr<TBuffer> out = _buildTTF();
  // The members change only now, so a build that throws leaves widths_ as it was.
  widths_ = std::move(widths);
  subsetCodeMap_ = std::move(subsetMap);
  return out;
}

// Unlike the simple subset this one keeps Unicode codes and numbers glyphs in source order: codes
// whose glyphs are 40 and 12 get new glyphs 2 and 1. An unmapped code is skipped without a
// substitute.
std::unique_ptr<TBuffer> TFontCustom::_makeSubsetCID(const std::vector<std::uint16_t>& codes) {
  SSubset s;
  _startSubset(s);
  if (!hasUnicodeSubtable(_seekTable("cmap", 0), false)) throw TException(strFormat(kNoUnicodeMap, face_->displayName));

  int maxCode = 0;
  std::vector<char> noted(s.numGlyphs, 0);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mapped;  // code -> source glyph
  // With no glyphs there is no element to mark; the empty list then fails below.
  if (s.numGlyphs > 0) noted[0] = 1;
  for (std::uint16_t code : codes) {
    // Counted before the lookup, so an unmapped code can still set the maximum.
    maxCode = std::max<int>(maxCode, code);
    std::uint32_t glyph;
    // A glyph the font does not have counts as unmapped, as in the widths.
    if (!findGlyph(face_->codeMap, code, glyph) || glyph >= s.numGlyphs) continue;
    noted[glyph] = 1;
    mapped.emplace_back(code, glyph);
  }
  // Numbered in ascending source order, glyph 0 first; components after them.
  for (std::uint32_t g = 0; g < s.numGlyphs; ++g)
    if (noted[g]) _addToSubset(s, g);
  if (s.glyphList.empty()) _fail("it has no glyphs");
  std::vector<KeyGlyph> found;
  // Runs after the numbering above, so components not mapped themselves take the indexes that
  // follow.
  _getGlyphs(s, found);

  std::map<std::uint32_t, std::uint32_t> subsetMap;
  for (const auto& [code, glyph] : mapped) subsetMap[code] = static_cast<std::uint32_t>(s.newIndex[glyph]);
  // Code 0 is dropped from both the written character map and the one kept in subsetCodeMap_.
  subsetMap.erase(0);

  _addOTable("name", copyOf(_seekTable("name", 0)));
  _addCopiedTables();
  TBytes table;
  addU16(table, 0);
  addU16(table, 1);
  addU16(table, 3);
  addU16(table, 1);
  // The single (3,1) record ends at 4 + 8 = 12, where its subtable starts.
  addU32(table, 12);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
  // The map iterates in ascending code order, as cmapFormat4 requires.
  for (const auto& [code, glyph] : subsetMap)
    if (code < 0xFFFF) entries.emplace_back(code, glyph);  // 0xFFFF is the final segment's
  if (!cmapFormat4(entries, table)) _fail("its character map does not fit in a subtable");
  _addOTable("cmap", table);
  _addGlyphTables(s);
  const SSfntSpan os2 = _tableOrEmpty("OS/2");
  if (!os2.empty()) _addOTable("OS/2", copyOf(os2));

  std::unique_ptr<TBuffer> out = _buildTTF();
  subsetCodeMap_ = std::move(subsetMap);
  maxSubsetUniChar_ = maxCode;
  return out;
}

// Turns any standard exception of the build into a message and null. Half-made tables and the code
// map of an earlier subset are dropped, so the map is empty after a failure.
std::unique_ptr<TBuffer> TFontCustom::makeSubset(const std::vector<std::uint16_t>& codes) {
  try {
    return _makeSubset(codes);
  } catch (const std::exception& e) {
    outTables_.clear();
    subsetCodeMap_.clear();
    g_exclamation("%s", e.what());
    return nullptr;
  }
}

std::unique_ptr<TBuffer> TFontCustom::makeSubsetCID(const std::vector<std::uint16_t>& codes) {
  try {
    return _makeSubsetCID(codes);
  } catch (const std::exception& e) {
    outTables_.clear();
    subsetCodeMap_.clear();
    // Reset together with the code map, as the two describe the same subset.
    maxSubsetUniChar_ = 0;
    g_exclamation("%s", e.what());
    return nullptr;
  }
}

// The tables go out as the file holds them, without a copy in between.
std::unique_ptr<TBuffer> TFontCustom::repackage() {
  outTables_.clear();
  std::map<std::string, SSfntSpan> tables;
  // "cmap" is not listed, so the result has no character map; glyphs keep their source numbers.
  for (const char* tag :
       {"OS/2", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post", "cvt ", "fpgm", "gasp", "prep"}) {
    auto it = face_->tables.find(tag);
    if (it == face_->tables.end()) continue;
    const STable& t = it->second;
    // A table that is empty or reaches outside the file keeps its directory record, with length 0.
    const bool inFile = t.length != 0 && liesInFile(*face_, t);
    tables.emplace(tag, inFile ? SSfntSpan(face_->file->data() + t.offset, t.length) : SSfntSpan());
  }
  return assembleFont(tables);
}
