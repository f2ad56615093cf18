/*
 * Builds, edits and reads font files as plain byte strings, so that a test can hand the parser
 * exactly the bytes it wants. The big-endian put, get and add helpers carry everything else: split
 * and join turn a file into tables and back, the table builders append their fields in file order,
 * and SSynthFont::build puts such tables together and ends in join. SFontView goes the other way
 * and finds glyphs and character maps in the finished bytes without using TFontCustom. Offsets and
 * counts are taken as they stand, so the readers need complete tables.
 */
#include "tests/fnt/sfntedit.h"
#include "tests/support/systemfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "commons/errors.h"

namespace fnttest {

// Copies the whole stream buffer, so zero bytes and line ends arrive unchanged.
std::string fileBytes(const std::string& path) {
  std::ifstream in(requireSystemFile(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The font is owned before parse runs, so it is freed when parse throws.
std::unique_ptr<TFontCustom> parseFont(const std::string& bytes) {
  auto f = std::make_unique<TFontCustom>();
  f->parse(TBuffer(bytes.data(), bytes.size()));  // borrowed: parse keeps its own copy
  return f;
}

// Turns only a TException into text; any other exception passes through to the test.
std::string parseError(const std::string& bytes) {
  try {
    parseFont(bytes);
    return "";
  } catch (const TException& e) {
    return e.what();
  }
}

// Overwrites in place with the high byte first, so 0x1234 is stored as 0x12, 0x34. The string must
// already reach at + 1, since nothing is appended here.
void putU16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v >> 8);
  s[at + 1] = static_cast<char>(v);
}
void putU32(std::string& s, std::size_t at, std::uint32_t v) {
  putU16(s, at, static_cast<std::uint16_t>(v >> 16));
  putU16(s, at + 2, static_cast<std::uint16_t>(v));
}
// Each byte goes through uint8_t because char may be signed: 0xF3 would otherwise widen to a
// negative number and spoil the high byte.
std::uint16_t getU16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(s[at]) << 8) | static_cast<std::uint8_t>(s[at + 1]));
}
// The first half is widened to 32 bits before the shift, which keeps a set top bit out of signed
// arithmetic.
std::uint32_t getU32(const std::string& s, std::size_t at) {
  return (std::uint32_t{getU16(s, at)} << 16) | getU16(s, at + 2);
}
void addU16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v);
}
void addU32(std::string& s, std::uint32_t v) {
  addU16(s, static_cast<std::uint16_t>(v >> 16));
  addU16(s, static_cast<std::uint16_t>(v));
}

// Each directory record has 16 bytes after a 12-byte header, so record 1 starts at 28; its offset
// is at byte 8 and its length at byte 12. The stored checksum is dropped, as join computes a new
// one. An offset past the end makes substr throw, while a length past the end is cut short.
SSfnt SSfnt::split(const std::string& bytes) {
  SSfnt f;
  f.version = getU32(bytes, 0);
  const std::uint16_t n = getU16(bytes, 4);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = 12 + 16 * i;
    f.tables.emplace_back(bytes.substr(r, 4), bytes.substr(getU32(bytes, r + 8), getU32(bytes, r + 12)));
  }
  return f;
}

// The directory and the table data grow in two strings, because each record needs the final offset
// of its data while the directory is still being written.
std::string SSfnt::join() const {
  std::string out;
  addU32(out, version);
  const auto n = static_cast<std::uint16_t>(tables.size());
  // Finds the largest power of two not above n for the directory's search fields. With 10 tables
  // power is 8 and log2 is 3, so the fields become 128, 3 and 160 - 128 = 32.
  std::uint16_t power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  addU16(out, n);
  addU16(out, static_cast<std::uint16_t>(16 * power));
  addU16(out, log2);
  addU16(out, static_cast<std::uint16_t>(16 * n - 16 * power));
  std::size_t offset = 12 + 16 * tables.size();
  std::string body;
  for (const auto& [tag, data] : tables) {
    std::string padded = data;
    // Rounds up to a multiple of 4, so 5 bytes become 8. The sum below reads whole words and the
    // next table must start aligned, yet the directory records the unpadded length.
    padded.resize((padded.size() + 3) & ~std::size_t{3}, '\0');
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < padded.size(); i += 4) sum += getU32(padded, i);
    // A tag must have exactly four characters, or every later directory field shifts.
    out += tag;
    addU32(out, sum);
    addU32(out, static_cast<std::uint32_t>(offset + body.size()));
    addU32(out, static_cast<std::uint32_t>(data.size()));
    body += padded;
  }
  return out + body;
}

bool SSfnt::has(const std::string& tag) const {
  return std::any_of(tables.begin(), tables.end(), [&](const auto& t) { return t.first == tag; });
}

// Gives the first table with the tag. The reference points into the vector, so a later call that
// adds a table can leave it dangling.
std::string& SSfnt::table(const std::string& tag) {
  for (auto& t : tables)
    if (t.first == tag) return t.second;
  tables.emplace_back(tag, "");
  return tables.back().second;
}

// Removes every table with the tag, not just the first, and does nothing when there is none.
void SSfnt::drop(const std::string& tag) {
  tables.erase(std::remove_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == tag; }),
               tables.end());
}

// Subtable offsets count from the start of the table: with two records the first subtable begins
// at 4 + 16 = 20. Records keep the order given, and equal subtables are stored once per record.
std::string cmapTable(const std::vector<std::pair<std::pair<std::uint16_t, std::uint16_t>, std::string>>& records) {
  std::string out;
  addU16(out, 0);
  addU16(out, static_cast<std::uint16_t>(records.size()));
  std::size_t offset = 4 + 8 * records.size();
  std::string body;
  for (const auto& [pe, sub] : records) {
    addU16(out, pe.first);
    addU16(out, pe.second);
    addU32(out, static_cast<std::uint32_t>(offset + body.size()));
    body += sub;
  }
  return out + body;
}

// Segments must come in ascending order, since they are written as given. The length is 16 + 8 * n
// with the closing segment counted: one segment makes n = 2 and 32 bytes.
std::string cmap4(const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>>& segments) {
  auto segs = segments;
  // Delta 1 sends 0xFFFF to glyph 0, because 0xFFFF + 1 wraps to 0 in 16 bits.
  segs.emplace_back(0xFFFF, 0xFFFF, 1);
  const auto n = static_cast<std::uint16_t>(segs.size());
  std::string out;
  addU16(out, 4);
  addU16(out, static_cast<std::uint16_t>(16 + 8 * n));
  addU16(out, 0);
  addU16(out, static_cast<std::uint16_t>(2 * n));
  // The three search fields stay 0; glyphOf scans the segments in turn and does not need them.
  addU16(out, 0);
  addU16(out, 0);
  addU16(out, 0);
  for (const auto& s : segs) addU16(out, std::get<1>(s));
  addU16(out, 0);
  for (const auto& s : segs) addU16(out, std::get<0>(s));
  for (const auto& s : segs) addU16(out, static_cast<std::uint16_t>(std::get<2>(s)));
  for (std::size_t i = 0; i < n; ++i) addU16(out, 0);
  return out;
}

std::string kernTable(const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>>& pairs,
                      std::uint16_t version, std::uint16_t coverage) {
  std::string t;
  addU16(t, version);
  addU16(t, 1);
  addU16(t, 0);
  // Counts the 14 bytes of subtable header and 6 per pair, but not the table's own first 4 bytes,
  // so one pair gives 20. Above 10920 pairs the 16-bit field would wrap.
  addU16(t, static_cast<std::uint16_t>(14 + 6 * pairs.size()));
  addU16(t, coverage);
  addU16(t, static_cast<std::uint16_t>(pairs.size()));
  addU16(t, 0);
  addU16(t, 0);
  addU16(t, 0);
  for (auto [l, r, v] : pairs) {
    addU16(t, l);
    addU16(t, r);
    addU16(t, static_cast<std::uint16_t>(v));
  }
  return t;
}

// Codes, length and count take 32 bits here, so codes above 0xFFFF fit. The second 16-bit field is
// reserved, and the length is 16 plus 12 per group.
std::string cmap12(const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>& groups) {
  std::string out;
  addU16(out, 12);
  addU16(out, 0);
  addU32(out, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  addU32(out, 0);
  addU32(out, static_cast<std::uint32_t>(groups.size()));
  for (const auto& [s, e, g] : groups) {
    addU32(out, s);
    addU32(out, e);
    addU32(out, g);
  }
  return out;
}

SSynthGlyph simpleGlyph(const std::vector<std::pair<std::int16_t, std::int16_t>>& points, std::uint16_t advance) {
  SSynthGlyph g;
  g.advance = advance;
  // A glyph without points has no bytes at all, only an advance, which is how the space is made.
  if (points.empty()) return g;
  // Bounds start at the first point rather than at 0, so an outline lying wholly on one side of
  // the origin keeps its true extent.
  std::int16_t x0 = points[0].first, y0 = points[0].second, x1 = x0, y1 = y0;
  for (auto [x, y] : points) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  g.lsb = x0;
  std::string& d = g.data;
  addU16(d, 1);
  for (std::int16_t v : {x0, y0, x1, y1}) addU16(d, static_cast<std::uint16_t>(v));
  // The contour is stored by the index of its last point, so four points give 3.
  addU16(d, static_cast<std::uint16_t>(points.size() - 1));
  addU16(d, 0);  // no instructions
  // Flag 1 marks a point on the curve and sets none of the short or repeat bits, so each
  // coordinate below takes two bytes.
  for (std::size_t i = 0; i < points.size(); ++i) d += '\x01';
  std::int16_t px = 0, py = 0;
  for (auto [x, y] : points) {
    // Stores the step from the previous point: x values 50, 450, 450, 50 become 50, 400, 0, -400.
    // All x steps come before the first y step.
    addU16(d, static_cast<std::uint16_t>(x - px));
    px = x;
  }
  for (auto [x, y] : points) {
    addU16(d, static_cast<std::uint16_t>(y - py));
    py = y;
  }
  return g;
}

SSynthGlyph compositeGlyph(const std::vector<std::tuple<std::uint16_t, std::int16_t, std::int16_t>>& components,
                           std::uint16_t advance) {
  SSynthGlyph g;
  g.advance = advance;
  std::string& d = g.data;
  // As a signed number this is -1 contours, which marks a composite; SFontView::components tests
  // that sign.
  addU16(d, 0xFFFF);
  for (int i = 0; i < 4; ++i) addU16(d, 0);  // bounds are not checked by anyone here
  for (std::size_t i = 0; i < components.size(); ++i) {
    const auto [glyph, dx, dy] = components[i];
    // Bit 0 says the offsets are words, bit 1 that they are x and y distances, and 0x0020 that
    // another component follows. Of two components the first gets 0x0023 and the last 0x0003.
    addU16(d, static_cast<std::uint16_t>(0x0001 | 0x0002 | (i + 1 < components.size() ? 0x0020 : 0)));
    addU16(d, glyph);
    addU16(d, static_cast<std::uint16_t>(dx));
    addU16(d, static_cast<std::uint16_t>(dy));
  }
  return g;
}

// A glyph's index is its position here, and the composites, codes and kerning all refer to it by
// number, so inserting a glyph means renumbering them. Glyph 6 contains glyph 5, itself a
// composite, which gives nesting two levels deep.
SSynthFont SSynthFont::standard() {
  SSynthFont f;
  f.glyphs.push_back(simpleGlyph({{50, 0}, {450, 0}, {450, 700}, {50, 700}}, 500));
  f.glyphs.push_back(simpleGlyph({}, 250));
  f.glyphs.push_back(simpleGlyph({{0, 0}, {600, 0}, {300, 700}}, 600));
  f.glyphs.push_back(simpleGlyph({{60, 0}, {560, 0}, {560, 700}, {60, 700}}, 620));
  f.glyphs.push_back(simpleGlyph({{100, 750}, {250, 750}, {200, 850}}, 333));
  f.glyphs.push_back(compositeGlyph({{2, 0, 0}, {4, 150, 0}}, 600));
  f.glyphs.push_back(compositeGlyph({{5, 0, 0}, {3, 600, 0}}, 1220));
  f.codes = {{32, 1}, {'A', 2}, {'B', 3}, {0xB4, 4}, {0xC1, 5}, {0x1FA, 6}, {0x1D400, 3}};
  f.kerning = {{2, 5, -40}, {5, 2, -20}, {3, 2, -30}};
  return f;
}

namespace {

// Writes each name twice, in single bytes for platform 1 and in 16-bit units for platform 3. The 8
// records take 96 bytes, so the strings start at 102. The PostScript name stays fixed when the
// family changes.
std::string synthName(const std::string& family) {
  const std::string ps = "MorvikSynth-Regular";
  const std::vector<std::pair<std::uint16_t, std::string>> names = {{1, family}, {2, "Regular"}, {4, family + " Regular"}, {6, ps}};
  std::string records, strings;
  std::uint16_t count = 0;
  for (int platform : {1, 3}) {
    for (const auto& [id, text] : names) {
      std::string bytes;
      if (platform == 1) {
        bytes = text;
      } else {
        for (char c : text) addU16(bytes, static_cast<std::uint8_t>(c));
      }
      addU16(records, static_cast<std::uint16_t>(platform));
      addU16(records, platform == 1 ? 0 : 1);
      addU16(records, platform == 1 ? 0 : 1033);
      addU16(records, id);
      addU16(records, static_cast<std::uint16_t>(bytes.size()));
      // The offset is taken before the bytes are appended, and counts from the start of the string
      // area.
      addU16(records, static_cast<std::uint16_t>(strings.size()));
      strings += bytes;
      ++count;
    }
  }
  std::string out;
  addU16(out, 0);
  addU16(out, count);
  addU16(out, static_cast<std::uint16_t>(6 + records.size()));
  return out + records + strings;
}

}  // namespace

std::string SSynthFont::build() const {
  SSfnt f;
  const auto numGlyphs = static_cast<std::uint16_t>(glyphs.size());
  const std::uint16_t nhm = numberOfHMetrics ? numberOfHMetrics : numGlyphs;

  std::string glyf, loca, hmtx;
  // Runs once past the last glyph: loca needs a final entry for the end of the glyph data.
  for (std::size_t i = 0; i <= glyphs.size(); ++i) {
    if (longLoca)
      addU32(loca, static_cast<std::uint32_t>(glyf.size()));
    else
      addU16(loca, static_cast<std::uint16_t>(glyf.size() / 2));
    if (i == glyphs.size()) break;
    glyf += glyphs[i].data;
    // Short offsets are stored halved, so each glyph must end on an even byte. The three-point A
    // has 29 bytes and is padded to 30.
    if (glyf.size() % 2) glyf += '\0';
    // Glyphs from nhm on write just their side bearing and share the last advance. Seven glyphs
    // with nhm 3 give 3 * 4 + 4 * 2 = 20 bytes.
    if (i < nhm) addU16(hmtx, glyphs[i].advance);
    addU16(hmtx, static_cast<std::uint16_t>(glyphs[i].lsb));
  }

  std::string head;
  addU32(head, 0x00010000);
  addU32(head, 0x00010000);
  addU32(head, 0);
  addU32(head, 0x5F0F3CF5);
  addU16(head, 0x000B);
  addU16(head, unitsPerEm);
  head += std::string(16, '\0');
  for (std::int16_t v : {std::int16_t{0}, std::int16_t{-200}, std::int16_t{1200}, std::int16_t{900}})
    addU16(head, static_cast<std::uint16_t>(v));
  addU16(head, 0);
  addU16(head, 8);
  addU16(head, 2);
  // Lands at byte 50, where SFontView::of looks for the format; a field added or removed above
  // would move it.
  addU16(head, longLoca ? 1 : 0);
  addU16(head, 0);

  std::string hhea;
  addU32(hhea, 0x00010000);
  for (std::int16_t v : {std::int16_t{900}, std::int16_t{-200}, std::int16_t{90}, std::int16_t{1220}})
    addU16(hhea, static_cast<std::uint16_t>(v));
  hhea += std::string(20, '\0');
  addU16(hhea, 0);
  addU16(hhea, nhm);

  std::string maxp;
  addU32(maxp, 0x00010000);
  addU16(maxp, numGlyphs);
  maxp += std::string(26, '\0');
  putU16(maxp, 14, 2);  // maxComponentElements
  putU16(maxp, 16, 2);  // maxComponentDepth

  // Starts as 96 zero bytes and is patched by offset, so whatever is not set below stays 0.
  std::string os2(96, '\0');
  putU16(os2, 0, 4);
  putU16(os2, 2, 500);
  putU16(os2, 4, 400);
  putU16(os2, 6, 5);
  putU16(os2, 26, 50);
  putU16(os2, 28, 300);
  putU16(os2, 62, 0x0040);
  putU16(os2, 64, 32);
  // The field has 16 bits, so 0xFFFF stands for a font whose last code lies beyond them.
  putU16(os2, 66, 0xFFFF);
  putU16(os2, 68, 800);
  // This descender is signed, while the one at byte 76 is a positive distance, hence -200 here and
  // 200 there.
  putU16(os2, 70, static_cast<std::uint16_t>(-200));
  putU16(os2, 72, 90);
  putU16(os2, 74, 900);
  putU16(os2, 76, 200);
  putU16(os2, 86, 480);
  putU16(os2, 88, 700);

  std::string post(32, '\0');
  putU32(post, 0, 0x00030000);
  putU16(post, 8, static_cast<std::uint16_t>(-100));
  putU16(post, 10, 50);

  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>> segments;
  std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> groups;
  auto sorted = codes;
  // Both map formats need ascending codes, and build is const, so a copy is sorted.
  std::sort(sorted.begin(), sorted.end());
  for (auto [code, glyph] : sorted) {
    // The delta wraps in 16 bits: 'A' is 65 and maps to glyph 2, giving -63. Codes from 0xFFFF up
    // are left out, so U+1D400 appears in the format-12 groups alone.
    if (code < 0xFFFF) segments.emplace_back(code, code, static_cast<std::int16_t>(glyph - code));
    groups.emplace_back(code, code, glyph);
  }
  std::vector<std::pair<std::pair<std::uint16_t, std::uint16_t>, std::string>> maps = {{{0, 3}, cmap4(segments)},
                                                                                      {{3, 1}, cmap4(segments)}};
  if (format12) maps.push_back({{3, 10}, cmap12(groups)});

  f.tables = {{"OS/2", os2}, {"cmap", cmapTable(maps)}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
              {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", synthName(family)}, {"post", post}};
  // Without pairs the font has no kern table, rather than an empty one.
  if (!kerning.empty()) {
    f.tables.emplace_back("kern", kernTable(kerning));
  }
  return f.join();
}

// Needs maxp, head and loca to be present. The glyph count and offset format are read first,
// because they decide how loca is walked.
SFontView SFontView::of(const std::string& bytes) {
  SFontView v;
  v.sfnt = SSfnt::split(bytes);
  for (const auto& t : v.sfnt.tables) v.tags.push_back(t.first);
  v.numGlyphs = getU16(v.table("maxp"), 4);
  v.locFormat = static_cast<std::int16_t>(getU16(v.table("head"), 50));
  const std::string& loca = v.table("loca");
  // Takes one entry more than there are glyphs, so a glyph's size is the difference of two
  // neighbours. A short entry of 17 means byte 34.
  for (std::size_t i = 0; i <= v.numGlyphs; ++i)
    v.offsets.push_back(v.locFormat == 0 ? 2u * getU16(loca, 2 * i) : getU32(loca, 4 * i));
  const std::string& cmap = v.table("cmap");
  if (cmap.size() >= 4) {
    for (std::size_t i = 0; i < getU16(cmap, 2); ++i) {
      SSubtable s{};
      s.platform = getU16(cmap, 4 + 8 * i);
      s.encoding = getU16(cmap, 6 + 8 * i);
      s.offset = getU32(cmap, 8 + 8 * i);
      s.format = getU16(cmap, s.offset);
      // Format 12 keeps a 32-bit length at byte 4, formats 4 and 6 a 16-bit one at byte 2.
      s.lengthField = s.format >= 8 ? getU32(cmap, s.offset + 4) : getU16(cmap, s.offset + 2);
      v.subtables.push_back(s);
    }
    // A second pass, because the nearest following offset may belong to any record. Subtables at
    // 20 and 100 in a table of 160 bytes get sizes 80 and 60; records sharing an offset get the
    // same size.
    for (auto& s : v.subtables) {
      std::uint32_t next = static_cast<std::uint32_t>(cmap.size());
      for (const auto& o : v.subtables)
        if (o.offset > s.offset) next = std::min(next, o.offset);
      s.size = next - s.offset;
    }
  }
  return v;
}

// A missing table gives a lasting empty string, so the returned reference stays valid; unlike
// SSfnt::table, nothing is added.
const std::string& SFontView::table(const std::string& tag) const {
  for (const auto& t : sfnt.tables)
    if (t.first == tag) return t.second;
  static const std::string none;
  return none;
}

// Equal neighbouring offsets give an empty glyph, and an index past the last glyph throws. A
// padding byte counts as part of the glyph.
std::string SFontView::glyph(std::uint32_t g) const {
  return table("glyf").substr(offsets.at(g), offsets.at(g + 1) - offsets.at(g));
}

// Lists the direct components only: glyph 6 of the standard font gives 5 and 3, not the parts of
// 5. Simple and empty glyphs give an empty list.
std::vector<std::uint16_t> SFontView::components(std::uint32_t g) const {
  const std::string d = glyph(g);
  std::vector<std::uint16_t> out;
  if (d.size() < 10 || static_cast<std::int16_t>(getU16(d, 0)) >= 0) return out;
  for (std::size_t p = 10;;) {
    const std::uint16_t flags = getU16(d, p);
    out.push_back(getU16(d, p + 2));
    // Steps over flags and glyph index, then 4 or 2 bytes of offsets, then a scale of 2, 4 or 8
    // bytes if present. Flags 0x0023 make a step of 8.
    p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
    if (!(flags & 0x20)) break;
  }
  return out;
}

// The first record with this platform and encoding decides; one in another format, such as 12,
// gives 0.
std::uint32_t SFontView::glyphOf(std::uint16_t platform, std::uint16_t encoding, std::uint32_t code) const {
  const std::string& cmap = table("cmap");
  for (const SSubtable& s : subtables) {
    if (s.platform != platform || s.encoding != encoding) continue;
    const std::size_t o = s.offset;
    if (s.format == 6) {
      const std::uint16_t first = getU16(cmap, o + 6), count = getU16(cmap, o + 8);
      return code >= first && code < first + count ? getU16(cmap, o + 10 + 2 * (code - first)) : 0;
    }
    if (s.format == 4) {
      const std::size_t seg = getU16(cmap, o + 6) / 2;
      for (std::size_t i = 0; i < seg; ++i) {
        // Skips to the first segment whose end reaches the code; if that one starts later, the
        // code lies in a gap and has no glyph.
        if (getU16(cmap, o + 14 + 2 * i) < code) continue;
        const std::uint16_t start = getU16(cmap, o + 16 + 2 * seg + 2 * i);
        if (start > code) return 0;
        EXPECT_EQ(getU16(cmap, o + 16 + 6 * seg + 2 * i), 0) << "range offsets are all 0";
        // The stored delta is unsigned, so the mask undoes the wrap: 65 + 0xFFC1 is 65538, which
        // leaves glyph 2.
        return (code + getU16(cmap, o + 16 + 4 * seg + 2 * i)) & 0xFFFF;
      }
    }
    return 0;
  }
  return 0;
}

// Pads a copy with zeros to whole words, so 6 bytes are summed as 8; the sum wraps at 32 bits.
std::uint32_t fileChecksum(const std::string& bytes) {
  std::string padded = bytes;
  padded.resize((padded.size() + 3) & ~std::size_t{3}, '\0');
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < padded.size(); i += 4) sum += getU32(padded, i);
  return sum;
}

// Reads the directory alone, without copying tables, and returns the unpadded length. The tag is
// compared with four bytes, so it must have four characters.
std::pair<std::uint32_t, std::uint32_t> tableRange(const std::string& bytes, const std::string& tag) {
  const std::uint16_t n = getU16(bytes, 4);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = 12 + 16 * i;
    if (bytes.compare(r, 4, tag) == 0) return {getU32(bytes, r + 8), getU32(bytes, r + 12)};
  }
  return {0, 0};
}

}  // namespace fnttest
