// The subsetter: the simple and the CID subset and the rebuilt font, on real fonts and
// on crafted ones, read back table by table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "commons/errors.h"
#include "commons/log.h"
#include "tests/fnt/sfntedit.h"
#include "tests/support/testutil.h"

namespace {

using namespace fnttest;

// A failed subset is a null buffer and becomes an empty string here, so a test can check for
// emptiness instead of dereferencing null.
std::string bytesOf(const std::unique_ptr<TBuffer>& b) { return b ? b->to_string() : std::string(); }

// A source glyph as the subset holds it: its bytes padded with zeros to 4.
std::string padded(std::string glyph) {
  // Rounds the size up to a multiple of 4: 13 becomes 16 & ~3, which is 16, and 16 becomes 19 &
  // ~3, which is again 16.
  glyph.resize((glyph.size() + 3) & ~std::size_t{3}, '\0');
  return glyph;
}

// Reads the code's glyph in the source font. The map holds two bytes per code, high byte first, so
// code 0x41 is at bytes 130 and 131. A code past the end of the map counts as unmapped and gives
// 0.
std::uint32_t sourceGlyph(const TFont& f, std::uint32_t code) {
  const TBytes m = f.getCid2GidMap(true);
  // The cast widens before doubling, so a large code cannot wrap around and pass the bounds check.
  return 2 * std::size_t{code} + 1 < m.size() ? (m[2 * code] << 8) | m[2 * code + 1] : 0;
}

// Same layout as above, but for the map that a subset call fills: it gives the glyph's number
// inside the subset, and 0 for a code that was left out.
std::uint32_t cidGlyph(const TFont& f, std::uint32_t code) {
  const TBytes m = f.getCid2GidMap(false);
  return 2 * std::size_t{code} + 1 < m.size() ? (m[2 * code] << 8) | m[2 * code + 1] : 0;
}

// What every font built must be: checksum, sorted tags, true format-4 lengths.
void expectWellFormed(const std::string& bytes, const std::set<std::string>& tags) {
  // The header fields read below need these 12 bytes. A failed ASSERT leaves only this helper, so
  // callers test for an empty result themselves first where it matters.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes.size() % 4, 0u);
  // The adjustment field in head is chosen so that the 32-bit words of the whole file add up to
  // this constant; one changed byte anywhere breaks the sum.
  EXPECT_EQ(fileChecksum(bytes), 0xB1B0AFBAu);
  const SFontView v = SFontView::of(bytes);
  EXPECT_TRUE(std::is_sorted(v.tags.begin(), v.tags.end()));
  EXPECT_EQ(std::set<std::string>(v.tags.begin(), v.tags.end()), tags);
  const std::uint16_t n = getU16(bytes, 4);
  // Finds the largest power of two not above the table count. With 14 tables power is 8 and log2
  // is 3, so the search fields must be 128, 3 and 224 - 128 = 96.
  std::uint16_t power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  EXPECT_EQ(getU16(bytes, 6), 16 * power);
  EXPECT_EQ(getU16(bytes, 8), log2);
  EXPECT_EQ(getU16(bytes, 10), 16 * n - 16 * power);
  for (const auto& s : v.subtables) {
    EXPECT_EQ(s.lengthField, s.size) << "format " << s.format;
  }
  // Each table's checksum as the directory gives it; head with checkSumAdjustment 0.
  for (std::size_t i = 0; i < n; ++i) {
    // Works on a copy, so clearing the field does not disturb the view. The adjustment is computed
    // after the table checksums and therefore cannot be part of head's own.
    std::string t = v.sfnt.tables[i].second;
    if (v.sfnt.tables[i].first == "head") putU32(t, 8, 0);
    // Directory records are 16 bytes long after the 12-byte header, with the checksum 4 bytes in:
    // for table 2 that is byte 12 + 32 + 4 = 48.
    EXPECT_EQ(getU32(bytes, 12 + 16 * i + 4), fileChecksum(t)) << v.sfnt.tables[i].first;
  }
}

// Both kinds of subset write this same set, even when the source has no hinting tables. Kerning is
// not carried over.
const std::set<std::string> kSubsetTags = {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                           "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

// Collects the warnings logged while it lives.
class SWarnings {
public:
  // Swaps the global log for one that writes to a private directory, keeping the old one in saved_
  // so that it can be put back.
  SWarnings() : saved_(g_log) {
    g_log = std::make_shared<TLog>(dir_.path(), dir_ / "fnt.log", LogOut::File, true, true, false, false, false);
  }
  // The body runs before the members are destroyed, so the global log is switched back while the
  // directory still exists.
  ~SWarnings() { g_log = saved_; }
  std::string text() const { return readFile(dir_ / "fnt.log"); }

private:
  TempDir dir_;
  std::shared_ptr<TLog> saved_;
};

TEST(FontSubset, SingleA) {
  for (const std::string& path : {kLiberationSans, kDejaVuSans}) {
    SCOPED_TRACE(path);
    auto font = parseFont(fileBytes(path));
    const std::string sub = bytesOf(font->makeSubset({'A'}));
    ASSERT_FALSE(sub.empty());
    expectWellFormed(sub, kSubsetTags);
    const SFontView v = SFontView::of(sub);
    // Glyph 0 is added to each subset, so one character makes two glyphs.
    EXPECT_EQ(v.numGlyphs, 2);
    EXPECT_EQ(getU16(v.table("hhea"), 34), 2);
    // Each glyph has a full 4-byte entry of advance and side bearing, and hhea must count both as
    // such.
    EXPECT_EQ(v.table("hmtx").size(), 8u);
    ASSERT_EQ(v.subtables.size(), 2u);
    const auto& mac = v.subtables[0];
    // The cmap header takes 4 bytes and its two records 8 each, so the first subtable starts at
    // 20. Format 6 with one entry takes 12 bytes, which puts the second one at 32.
    EXPECT_EQ(std::tie(mac.platform, mac.encoding, mac.offset, mac.format), std::make_tuple(1, 0, 20u, 6));
    EXPECT_EQ(getU16(v.table("cmap"), 20 + 6), 1);  // firstCode
    EXPECT_EQ(getU16(v.table("cmap"), 20 + 8), 1);  // entryCount
    // The simple subset renumbers characters by their place in the list. The first one is code 1
    // in this map but code 0 in the (3,0) map below, and both lead to glyph 1.
    EXPECT_EQ(v.glyphOf(1, 0, 1), 1u);
    const auto& win = v.subtables[1];
    EXPECT_EQ(std::tie(win.platform, win.encoding, win.offset, win.format), std::make_tuple(3, 0, 32u, 4));
    const std::string& cmap = v.table("cmap");
    // The field holds twice the segment count: one segment for the character and the closing one
    // that format 4 requires.
    EXPECT_EQ(getU16(cmap, 32 + 6), 4);       // two segments
    EXPECT_EQ(getU16(cmap, 32 + 14), 0);      // the range ends at code 0
    EXPECT_EQ(getU16(cmap, 32 + 20), 0);      // and starts there
    EXPECT_EQ(v.glyphOf(3, 0, 0), 1u);
    EXPECT_EQ(v.glyphOf(3, 0, 1), 0u);
    // Version 3 of post carries no glyph names, so only the 32-byte header remains.
    EXPECT_EQ(getU32(v.table("post"), 0), 0x00030000u);
    EXPECT_EQ(v.table("post").size(), 32u);
    // The name records of (3,1) now say encoding 0; the OS/2 table is a symbol font's.
    const std::string& name = v.table("name");
    // Name records are 12 bytes each after a 6-byte header, with platform and encoding as their
    // first two fields.
    for (std::size_t i = 0; i < getU16(name, 2); ++i) EXPECT_FALSE(getU16(name, 6 + 12 * i) == 3 && getU16(name, 8 + 12 * i) == 1);
    const std::string& os2 = v.table("OS/2");
    // The ten PANOSE bytes. The length is passed because the string contains zeros.
    EXPECT_EQ(os2.substr(32, 10), std::string("\x05\x00\x01\x00\x01\x00\x00\x00\x00\x00", 10));
    // The four Unicode range fields are cleared, since the new codes no longer stand for Unicode
    // characters.
    EXPECT_EQ(os2.substr(42, 16), std::string(16, '\0'));
    EXPECT_EQ(getU16(os2, 64), 1);
    EXPECT_EQ(getU16(os2, 66), 1);
    // Bit 31 of the first code page field marks a symbol character set.
    EXPECT_EQ(getU32(os2, 78), 0x80000000u);
    EXPECT_EQ(getU32(os2, 82), 0u);
  }
}

TEST(FontSubset, CompositeGlyphsPullInTheirComponents) {
  auto font = parseFont(fileBytes(kDejaVuSans));
  const std::string src = fileBytes(kDejaVuSans);
  const SFontView source = SFontView::of(src);
  const std::uint32_t eacute = sourceGlyph(*font, 0xE9);
  const std::vector<std::uint16_t> parts = source.components(eacute);
  ASSERT_EQ(parts.size(), 2u);  // e and the acute

  const SFontView simple = SFontView::of(bytesOf(font->makeSubset({0xE9})));
  // Glyph 0, the composite itself and its two components.
  EXPECT_EQ(simple.numGlyphs, 4);
  // The references inside the composite must be rewritten to the new numbers, while the component
  // outlines keep their bytes apart from padding.
  EXPECT_EQ(simple.components(1), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_EQ(simple.glyph(2), padded(source.glyph(parts[0])));
  EXPECT_EQ(simple.glyph(3), padded(source.glyph(parts[1])));

  // Nested composites, depth first: the first character whose glyph's first component
  // is a composite of two glyphs.
  auto cidFont = parseFont(src);
  std::uint16_t nested = 0;
  std::vector<std::uint16_t> outer, inner;
  // Searches the font instead of naming a character, so the test does not depend on how one font
  // version builds a particular glyph.
  for (std::uint32_t c = 0x100; c < 0x2000 && nested == 0; ++c) {
    outer = source.components(sourceGlyph(*cidFont, c));
    if (outer.size() != 2) continue;
    inner = source.components(outer[0]);
    // The innermost parts must be simple and the outer second part must differ from both, so that
    // six separate glyphs result. A shared part would get a single number and the expected lists
    // would not hold.
    if (inner.size() == 2 && source.components(inner[0]).empty() && source.components(inner[1]).empty() &&
        source.components(outer[1]).empty() && outer[1] != inner[0] && outer[1] != inner[1])
      nested = static_cast<std::uint16_t>(c);
  }
  ASSERT_NE(nested, 0);
  const SFontView cid = SFontView::of(bytesOf(cidFont->makeSubsetCID({nested})));
  EXPECT_EQ(cid.numGlyphs, 6);
  // The first component's own parts, 3 and 4, are numbered before the second component, which
  // therefore becomes 5. A breadth-first walk would have given {2, 3} here.
  EXPECT_EQ(cid.components(1), (std::vector<std::uint16_t>{2, 5}));
  EXPECT_EQ(cid.components(2), (std::vector<std::uint16_t>{3, 4}));
  EXPECT_EQ(cid.glyph(3), padded(source.glyph(inner[0])));
  EXPECT_EQ(cid.glyph(4), padded(source.glyph(inner[1])));
  EXPECT_EQ(cid.glyph(5), padded(source.glyph(outer[1])));
}

TEST(FontSubset, UnmappedCodes) {
  // The crafted font maps neither "?" nor "C".
  struct SCase {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> extra;
    std::uint16_t code;
    // Number of the glyph in the source font whose outline must stand in for the missing
    // character.
    std::uint32_t expectedSource;
  } cases[] = {
      {"below 128 without a question mark: the space", {}, 'C', 1},
      {"below 128: the question mark", {{'?', 3}}, 'C', 3},
      {"128 or more: glyph 0", {{'?', 3}}, 0x100, 0},
      {"neither question mark nor space: glyph 0", {{0x20, 0}}, 'C', 0},
  };
  for (const SCase& c : cases) {
    SSynthFont s = SSynthFont::standard();
    for (auto e : c.extra) {
      // Any existing mapping goes first, so a code is not listed twice. A pair with glyph 0 then
      // only removes the mapping, which is how the last case takes the space away.
      s.codes.erase(std::remove_if(s.codes.begin(), s.codes.end(), [&](auto& x) { return x.first == e.first; }), s.codes.end());
      if (e.second != 0) s.codes.push_back(e);
    }
    const std::string bytes = s.build();
    const SFontView source = SFontView::of(bytes);
    auto font = parseFont(bytes);
    const SFontView v = SFontView::of(bytesOf(font->makeSubset({'A', c.code})));
    // The missing character is second in the list and so has code 1 in the (3,0) map.
    const std::uint32_t g = v.glyphOf(3, 0, 1);
    EXPECT_EQ(v.glyph(g), padded(source.glyph(c.expectedSource))) << c.what;
    EXPECT_EQ(v.numGlyphs, c.expectedSource == 0 ? 2 : 3) << c.what;
    // The CID subset leaves the code out.
    auto cidFont = parseFont(bytes);
    // Needs a newly parsed font because a subset call changes the font's maps and widths.
    const SFontView cid = SFontView::of(bytesOf(cidFont->makeSubsetCID({'A', c.code})));
    EXPECT_EQ(cid.numGlyphs, 2) << c.what;
    EXPECT_EQ(cid.glyphOf(3, 1, c.code), 0u) << c.what;
    EXPECT_EQ(cidGlyph(*cidFont, c.code), 0u) << c.what;
  }
}

// Glyph data of 0x1FFFC bytes keep short offsets; 0x20000 bytes need long ones.
TEST(FontSubset, ShortAndLongGlyphOffsets) {
  // Short offsets are stored halved in 16 bits and so reach 0xFFFF * 2 = 0x1FFFE. Glyphs are
  // padded to 4 bytes, which makes 0x1FFFC the largest total that fits.
  for (std::uint32_t total : {0x1FFFCu, 0x20000u, 0x20004u}) {
    {
      SSynthFont s = SSynthFont::standard();
      s.longLoca = true;  // the glyphs after B lie past 0x1FFFE
      const std::size_t notdef = (s.glyphs[0].data.size() + 3) & ~std::size_t{3};
      // The subset holds glyph 0 and B, so B is given whatever glyph 0's padded size leaves of the
      // total.
      s.glyphs[3].data.resize(total - notdef, '\0');  // trailing bytes after B's outline
      const std::string bytes = s.build();
      for (bool cid : {false, true}) {
        auto font = parseFont(bytes);
        const std::string sub = bytesOf(cid ? font->makeSubsetCID({'B'}) : font->makeSubset({'B'}));
        ASSERT_FALSE(sub.empty());
        const SFontView v = SFontView::of(sub);
        EXPECT_EQ(v.offsets.back(), total);
        EXPECT_EQ(v.locFormat, total <= 0x1FFFE ? 0 : 1) << std::hex << total;
        // Two glyphs need three offsets, the last marking the end: 6 bytes when short, 12 when
        // long.
        EXPECT_EQ(v.table("loca").size(), total <= 0x1FFFE ? 6u : 12u);
        EXPECT_EQ(v.glyph(1), s.glyphs[3].data);
        expectWellFormed(sub, kSubsetTags);
      }
    }
  }
}

TEST(FontSubset, MissingOptionalTablesAreWrittenEmpty) {
  auto font = parseFont(SSynthFont::standard().build());
  const SFontView v = SFontView::of(bytesOf(font->makeSubsetCID({'A'})));
  for (const char* tag : {"cvt ", "fpgm", "prep", "gasp"}) {
    EXPECT_TRUE(std::find(v.tags.begin(), v.tags.end(), tag) != v.tags.end()) << tag;
    // The tag must be in the directory although the table has no bytes; the crafted font has none
    // of the four.
    EXPECT_EQ(v.table(tag).size(), 0u) << tag;
  }
  auto real = parseFont(fileBytes(kLiberationSans));
  const SFontView r = SFontView::of(bytesOf(real->makeSubsetCID({'A'})));
  // The hinting program is copied unchanged when the source has one.
  EXPECT_EQ(r.table("fpgm"), SFontView::of(fileBytes(kLiberationSans)).table("fpgm"));
}

TEST(FontSubset, CidNumbering) {
  auto font = parseFont(fileBytes(kDejaVuSans));
  // Unsorted, with A listed twice and composites among them, so neither the order of the list nor
  // repeats may influence the numbering.
  const std::vector<std::uint16_t> codes = {'z', 0xE9, 'A', 0x416, 'm', 'A', 0x1FA, 0x2603};
  const std::string sub = bytesOf(font->makeSubsetCID(codes));
  ASSERT_FALSE(sub.empty());
  expectWellFormed(sub, kSubsetTags);
  const SFontView v = SFontView::of(sub);
  EXPECT_EQ(font->maxSubsetUniChar(), 0x2603);
  // The listed glyphs in ascending source order, glyph 0 first, then the components.
  std::set<std::uint32_t> sources = {0};
  for (std::uint16_t c : codes) sources.insert(sourceGlyph(*font, c));
  std::uint32_t expected = 0;
  // A glyph's position in the set is its expected number. Both the font's own map and the cmap in
  // the written file must give it.
  for (std::uint32_t g : sources) {
    for (std::uint16_t c : codes)
      if (sourceGlyph(*font, c) == g) {
        EXPECT_EQ(cidGlyph(*font, c), expected) << c;
        EXPECT_EQ(v.glyphOf(3, 1, c), expected) << c;
      }
    ++expected;
  }
  EXPECT_GT(v.numGlyphs, sources.size());  // composites add components
  EXPECT_EQ(cidGlyph(*font, 'B'), 0u);
  // Both maps are indexed by the original code, so they are equally long however few glyphs the
  // subset has.
  EXPECT_EQ(font->getCid2GidMap(false).size(), font->getCid2GidMap(true).size());
  EXPECT_EQ(getU16(v.table("maxp"), 4), v.numGlyphs);
  EXPECT_EQ(getU16(v.table("hhea"), 34), v.numGlyphs);
  EXPECT_EQ(v.table("hmtx").size(), 4u * v.numGlyphs);
  // Unlike the simple subset, this one keeps Unicode codes, so name and OS/2 stay as they are
  // instead of being turned into a symbol font's.
  EXPECT_EQ(v.table("name"), SFontView::of(fileBytes(kDejaVuSans)).table("name"));
  EXPECT_EQ(v.table("OS/2"), SFontView::of(fileBytes(kDejaVuSans)).table("OS/2"));
  ASSERT_EQ(v.subtables.size(), 1u);
  // One record only, so the subtable follows directly at 4 + 8 = 12.
  EXPECT_EQ(std::tie(v.subtables[0].platform, v.subtables[0].encoding, v.subtables[0].offset), std::make_tuple(3, 1, 12u));

  // A second subset replaces the first one's map.
  ASSERT_NE(font->makeSubsetCID({'q'}), nullptr);
  // A was in the first subset; without clearing the map it would still point to a glyph that the
  // new file numbers differently.
  EXPECT_EQ(cidGlyph(*font, 'A'), 0u);
  EXPECT_EQ(cidGlyph(*font, 'q'), 1u);
  EXPECT_EQ(font->maxSubsetUniChar(), 'q');
}

TEST(FontSubset, EmptyAndUnmappedLists) {
  const std::string src = fileBytes(kLiberationSans);
  const SFontView source = SFontView::of(src);
  // One list is empty, the other names two codes that the font does not map. Either way a valid
  // font with glyph 0 alone must come out.
  for (const std::vector<std::uint16_t>& codes : {std::vector<std::uint16_t>{}, std::vector<std::uint16_t>{0x378, 0xE0FF}}) {
    auto font = parseFont(src);
    const std::string cid = bytesOf(font->makeSubsetCID(codes));
    ASSERT_FALSE(cid.empty());
    expectWellFormed(cid, kSubsetTags);
    const SFontView v = SFontView::of(cid);
    EXPECT_EQ(v.numGlyphs, 1);
    EXPECT_EQ(v.glyph(0), padded(source.glyph(0)));
    // The largest code counts as requested even if it has no glyph, so the second list gives
    // 0xE0FF.
    EXPECT_EQ(font->maxSubsetUniChar(), codes.empty() ? 0 : 0xE0FF);
  }
  auto font = parseFont(src);
  const std::string simple = bytesOf(font->makeSubset({}));
  ASSERT_FALSE(simple.empty());
  expectWellFormed(simple, kSubsetTags);
  EXPECT_EQ(SFontView::of(simple).numGlyphs, 1);
}

TEST(FontSubset, SimpleSubsetLeavesWidthsInFontUnits) {
  auto registered = parseFont(fileBytes(kLiberationSans));
  std::unique_ptr<TFont> copy = registered->copy();
  // The advance is 1366 of 2048 units, and 1366 * 1000 / 2048 = 666.99 is reported as 667 per
  // thousand.
  EXPECT_EQ(copy->getCharWidth('A'), 667);
  EXPECT_EQ(copy->defaultWidth(), static_cast<std::uint16_t>(copy->missingWidth() * (1000.0f / 2048)));
  ASSERT_NE(copy->makeSubset({'A', 'B'}), nullptr);
  // The simple subset leaves the object answering in font units, so a caller who needs scaled
  // widths has to read them before this call or from another copy.
  EXPECT_EQ(copy->getCharWidth('A'), 1366);  // of 2048 units per em
  EXPECT_EQ(copy->defaultWidth(), copy->missingWidth());
  // The simple subset fills the code map too: B is second in the list and becomes glyph 2.
  EXPECT_EQ(cidGlyph(*copy, 'B'), 2u);
  // Subsetting the copy must not reach the font it was copied from, nor later copies of that font.
  EXPECT_EQ(registered->getCharWidth('A'), 667);
  EXPECT_EQ(registered->copy()->getCharWidth('A'), 667);
  EXPECT_EQ(copy->copy()->getCharWidth('A'), 667);  // a copy starts from the parsed values
}

TEST(FontSubset, Repackage) {
  for (const std::string& path : {kDejaVuSans, kLiberationMono}) {
    const std::string src = fileBytes(path);
    auto font = parseFont(src);
    const std::string full = bytesOf(font->repackage());
    const SFontView source = SFontView::of(src);
    std::set<std::string> tags;
    // There is no cmap in this list: the rebuilt font leaves it out. The others are expected only
    // where the source has them.
    for (const char* t : {"OS/2", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post", "cvt ", "fpgm", "gasp", "prep"})
      if (source.sfnt.has(t)) tags.insert(t);
    expectWellFormed(full, tags);
    const SFontView v = SFontView::of(full);
    for (const std::string& t : tags) {
      if (t == "head") continue;
      EXPECT_EQ(v.table(t), source.table(t)) << t;
    }
    std::string head = source.table("head");
    // The adjustment depends on the whole file and has to differ. Taking over the new value lets
    // every other byte of head be compared; the value itself was checked by the file checksum.
    putU32(head, 8, getU32(v.table("head"), 8));
    EXPECT_EQ(v.table("head"), head);
  }
  TFontCustom unparsed;
  // Without a parsed source there is nothing to rebuild from, and this is reported by an exception
  // rather than by null.
  EXPECT_THROW(unparsed.repackage(), TException);
}

// The closure as the algorithm states it: recursion that skips only glyphs in progress.
void referenceClosure(const SFontView& f, std::uint32_t g, std::vector<std::int32_t>& number, std::vector<char>& busy,
                      std::vector<std::uint32_t>& order) {
  busy[g] = 1;
  for (std::uint16_t c : f.components(g)) {
    // A component gets its number when first seen and keeps it; descending right afterwards is
    // what makes the order depth first.
    if (number[c] < 0) {
      number[c] = static_cast<std::int32_t>(order.size());
      order.push_back(c);
    }
    // Descends even into a component that already has a number, because the roots are numbered
    // before any walk begins. Only a glyph still on the current path is skipped, which ends
    // cycles.
    if (!busy[c]) referenceClosure(f, c, number, busy, order);
  }
  busy[g] = 0;
}

// Random composite graphs with shared and cyclic components number as the recursion does.
TEST(FontSubset, CidClosureMatchesTheRecursion) {
  // The fixed seed gives the same graphs on each run, and taking remainders avoids the library's
  // distributions, whose results vary between implementations.
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    SSynthFont s;
    const int n = 8 + static_cast<int>(random() % 7);
    s.glyphs.push_back(simpleGlyph({{0, 0}, {10, 0}, {0, 10}}, 100));
    for (int g = 1; g < n; ++g) {
      // About a third of the glyphs are simple. Their second point uses the glyph number, so each
      // outline is different.
      if (random() % 3 == 0) {
        s.glyphs.push_back(simpleGlyph({{0, 0}, {static_cast<std::int16_t>(g), 0}, {0, 10}}, 100));
        continue;
      }
      std::vector<std::tuple<std::uint16_t, std::int16_t, std::int16_t>> parts;
      // One or two components, drawn from all glyphs including the glyph itself and glyph 0, so
      // self-references and longer cycles can occur.
      for (std::uint32_t k = 0, count = 1 + random() % 2; k < count; ++k)
        parts.emplace_back(static_cast<std::uint16_t>(random() % n), 0, 0);
      s.glyphs.push_back(compositeGlyph(parts, 100));
    }
    // Only odd glyphs get a code. Even ones enter the subset solely as components, which exercises
    // the numbering after the roots.
    for (int g = 1; g < n; g += 2) s.codes.emplace_back(0x41 + g, static_cast<std::uint16_t>(g));
    s.kerning.clear();
    const std::string bytes = s.build();
    const SFontView source = SFontView::of(bytes);

    std::vector<std::int32_t> number(n, -1);
    std::vector<std::uint32_t> order;
    std::set<std::uint32_t> roots = {0};
    for (auto [code, glyph] : s.codes) roots.insert(glyph);
    // All roots receive their numbers before the first component does, in ascending source order.
    // Merging this loop with the walk below would put components between the roots.
    for (std::uint32_t r : roots) {
      number[r] = static_cast<std::int32_t>(order.size());
      order.push_back(r);
    }
    std::vector<char> busy(n, 0);
    for (std::uint32_t r : roots) referenceClosure(source, r, number, busy, order);

    auto font = parseFont(bytes);
    std::vector<std::uint16_t> codes;
    for (auto [code, glyph] : s.codes) codes.push_back(static_cast<std::uint16_t>(code));
    const SFontView v = SFontView::of(bytesOf(font->makeSubsetCID(codes)));
    ASSERT_EQ(v.numGlyphs, order.size()) << round;
    // The order list maps each new number back to its source glyph, so the rewritten references
    // can be checked glyph by glyph.
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::vector<std::uint16_t> expected;
      for (std::uint16_t c : source.components(order[i])) expected.push_back(static_cast<std::uint16_t>(number[c]));
      ASSERT_EQ(v.components(static_cast<std::uint32_t>(i)), expected) << round << " glyph " << i;
    }
  }
}

// A chain of composites far deeper than any call stack, and a lattice where every glyph
// is reached along 2^40 paths: each glyph is followed once.
TEST(FontSubset, DeepAndSharedComposites) {
  SSynthFont chain;
  chain.glyphs.push_back(simpleGlyph({{0, 0}, {10, 0}, {0, 10}}, 100));
  const int depth = 60000;
  // Each glyph refers to the next and the last one to glyph 0, so starting at glyph 1 reaches the
  // whole chain and adds nothing beyond it.
  for (int g = 1; g < depth; ++g) chain.glyphs.push_back(compositeGlyph({{static_cast<std::uint16_t>(g + 1 < depth ? g + 1 : 0), 0, 0}}, 100));
  chain.codes = {{'A', 1}};
  chain.kerning.clear();
  // Nearly 60,000 composites of at least 16 bytes each go far past what short offsets can reach.
  chain.longLoca = true;
  const std::string chainBytes = chain.build();
  auto font = parseFont(chainBytes);
  const std::string sub = bytesOf(font->makeSubsetCID({'A'}));
  ASSERT_FALSE(sub.empty());
  const SFontView v = SFontView::of(sub);
  EXPECT_EQ(v.numGlyphs, depth);
  EXPECT_EQ(v.components(1), (std::vector<std::uint16_t>{2}));
  EXPECT_EQ(v.components(depth - 1), (std::vector<std::uint16_t>{0}));
  auto simpleFont = parseFont(chainBytes);
  EXPECT_EQ(SFontView::of(bytesOf(simpleFont->makeSubset({'A'}))).numGlyphs, depth);

  SSynthFont lattice;
  lattice.glyphs.push_back(simpleGlyph({{0, 0}, {10, 0}, {0, 10}}, 100));
  const int levels = 40;
  for (int level = 0; level < levels; ++level)
    for (int k = 0; k < 2; ++k) {
      // Level n holds glyphs 2n + 1 and 2n + 2, and both refer to both glyphs of the next level:
      // glyphs 1 and 2 point to 3 and 4. The last level points to glyph 0.
      const auto next = static_cast<std::uint16_t>(level + 1 < levels ? 1 + 2 * (level + 1) : 0);
      lattice.glyphs.push_back(compositeGlyph({{next, 0, 0}, {static_cast<std::uint16_t>(next ? next + 1 : 0), 0, 0}}, 100));
    }
  lattice.codes = {{'A', 1}};
  lattice.kerning.clear();
  auto latticeFont = parseFont(lattice.build());
  // The 80 lattice glyphs and glyph 0 make 81, but nothing refers to glyph 2, which leaves 80.
  EXPECT_EQ(SFontView::of(bytesOf(latticeFont->makeSubsetCID({'A'}))).numGlyphs, 2 * levels);  // not glyph 2
}

// A format-4 map whose glyph list would pass 65,535 bytes leaves the list out; one whose
// segments alone would fails cleanly.
TEST(FontSubset, LongCharacterMaps) {
  SSynthFont s;
  s.format12 = false;
  s.kerning.clear();
  s.glyphs.push_back(simpleGlyph({{0, 0}, {10, 0}, {0, 10}}, 100));
  for (int g = 1; g <= 9000; ++g) {
    s.glyphs.push_back(simpleGlyph({}, static_cast<std::uint16_t>(g)));
    s.codes.emplace_back(2 * g, static_cast<std::uint16_t>(g));  // every other code: a segment each
  }
  const std::string bytes = s.build();
  std::vector<std::uint16_t> codes;
  for (int g = 1; g <= 7000; ++g) codes.push_back(static_cast<std::uint16_t>(2 * g));
  auto font = parseFont(bytes);
  const std::string sub = bytesOf(font->makeSubsetCID(codes));
  ASSERT_FALSE(sub.empty());
  expectWellFormed(sub, kSubsetTags);
  const SFontView v = SFontView::of(sub);
  // 7000 segments and the closing one take 8 bytes each after 16 fixed bytes, 56,024 in total. A
  // glyph list of 2 bytes per code would add 14,000 and pass the 16-bit length field.
  EXPECT_EQ(v.subtables[0].lengthField, 16 + 8 * 7001u);
  for (std::uint16_t c : {2, 4, 700, 14000}) EXPECT_EQ(v.glyphOf(3, 1, c), c / 2u);
  EXPECT_EQ(v.glyphOf(3, 1, 3), 0u);

  // With 8200 codes the segments alone need 16 + 8 * 8201 = 65,624 bytes, too many for the length
  // field, so the result must be null.
  for (int g = 7001; g <= 8200; ++g) codes.push_back(static_cast<std::uint16_t>(2 * g));
  SWarnings warnings;
  auto tooMany = parseFont(bytes);
  EXPECT_EQ(tooMany->makeSubsetCID(codes), nullptr);
  // The warning has to name the font, so a user can tell which one could not be subset.
  EXPECT_NE(warnings.text().find("'MorvikSynth-Regular'"), std::string::npos);

  // The simple subset: glyphs 1, 2, 3, then 3 and 1 in turn, one segment per code.
  const auto alternating = [](std::size_t n) {
    // The three codes lead to source glyphs 1, 2 and 3 and fix their numbers. After that the glyph
    // number switches between 3 and 1 and does not rise by one, so neighbouring codes cannot share
    // a segment.
    std::vector<std::uint16_t> out = {2, 4, 6};
    while (out.size() < n) out.push_back(out.size() % 2 ? 6 : 2);
    return out;
  };
  auto simple = parseFont(bytes);
  const std::string simpleSub = bytesOf(simple->makeSubset(alternating(7000)));
  ASSERT_FALSE(simpleSub.empty());
  expectWellFormed(simpleSub, kSubsetTags);
  const SFontView sv = SFontView::of(simpleSub);
  EXPECT_EQ(sv.glyphOf(3, 0, 2), 3u);
  // Position 6999 is odd and holds code 6, glyph 3; position 6998 is even and holds code 2, glyph
  // 1. The (1,0) map counts from 1, so its 7000 is position 6999.
  EXPECT_EQ(sv.glyphOf(3, 0, 6999), 3u);
  EXPECT_EQ(sv.glyphOf(3, 0, 6998), 1u);
  EXPECT_EQ(sv.glyphOf(1, 0, 7000), 3u);
  EXPECT_EQ(parseFont(bytes)->makeSubset(alternating(9000)), nullptr);
}

// A font that parses gives subsets: damaged glyph data, an unknown glyph offset format
// or no glyphs fail when the font is read (where a broken font falls back to a standard
// one), with the font named; nothing is read or written out of bounds.
TEST(FontSubset, FontsThatCannotBeSubsetFailWhenRead) {
  // Overwrites one short offset, which is stored halved. It suits only fonts with short offsets
  // and even values.
  const auto glyphAt = [](SSfnt& f, std::uint32_t g, std::uint32_t value) {
    std::string& loca = f.table("loca");
    putU16(loca, 2 * g, static_cast<std::uint16_t>(value / 2));
  };
  struct SCase {
    const char* what;
    std::function<void(SSfnt&)> edit;
    bool parses;
  } cases[] = {
      {"position past glyf", [&](SSfnt& f) { glyphAt(f, 3, static_cast<std::uint32_t>(f.table("glyf").size() + 8)); }, false},
      {"falling positions", [&](SSfnt& f) { glyphAt(f, 3, getU16(f.table("loca"), 2 * 2) * 2 - 2); }, false},
      {"unknown glyph offset format 2", [](SSfnt& f) { putU16(f.table("head"), 50, 2); }, false},
      {"unknown glyph offset format 7", [](SSfnt& f) { putU16(f.table("head"), 50, 7); }, false},
      {"component list cut short",
       [](SSfnt& f) {
         // Aacute (glyph 5) loses its last bytes.
         SSynthFont s = SSynthFont::standard();
         // The font is built again from the shorter glyph, so its offsets agree with the data and
         // the cut component list is the only damage.
         s.glyphs[5].data.resize(s.glyphs[5].data.size() - 4);
         f = SSfnt::split(s.build());
       },
       false},
      {"component beyond the glyph count",
       [](SSfnt& f) {
         SSynthFont s = SSynthFont::standard();
         s.glyphs[5] = compositeGlyph({{2, 0, 0}, {7, 0, 0}}, 600);
         f = SSfnt::split(s.build());
       },
       false},
      {"head too short", [](SSfnt& f) { f.table("head").resize(51); }, false},
      {"hhea too short", [](SSfnt& f) { f.table("hhea").resize(35); }, false},
      {"maxp too short: no glyphs", [](SSfnt& f) { f.table("maxp").resize(5); }, false},
      {"numGlyphs 0", [](SSfnt& f) { putU16(f.table("maxp"), 4, 0); }, false},
      // A code mapped to a glyph the font lacks is unmapped, as in the widths.
      {"mapped glyph beyond the glyph count",
       [](SSfnt& f) {
         SSynthFont s = SSynthFont::standard();
         // Glyph 9 does not exist in this font, but the font must still be read, with the code
         // treated as having no glyph.
         s.codes.emplace_back(0xC9, 9);
         f = SSfnt::split(s.build());
       },
       true},
  };
  for (const SCase& c : cases) {
    SSfnt f = SSfnt::split(SSynthFont::standard().build());
    c.edit(f);
    const std::string bytes = f.join();
    if (!c.parses) {
      // An empty text would mean that the font was read without an error.
      EXPECT_NE(parseError(bytes), "") << c.what;
      continue;
    }
    std::unique_ptr<TFontCustom> font = parseFont(bytes);
    const std::vector<std::uint16_t> codes = {'A', 'B', 0xC1, 0xC9};
    // The three calls run on one object in turn, so neither subset may spoil the source data that
    // the next call needs.
    EXPECT_NE(font->makeSubsetCID(codes), nullptr) << c.what;
    EXPECT_NE(font->makeSubset(codes), nullptr) << c.what;
    EXPECT_NE(font->repackage(), nullptr) << c.what;
  }
}

TEST(FontSubset, ShortOS2GetsOnlyTheFieldsInside) {
  // The sizes cut the table inside or right after the fields that the simple subset rewrites. Each
  // check below applies only if its field lies wholly inside.
  for (std::size_t size : {40u, 66u, 68u, 78u, 80u, 86u}) {
    SSfnt f = SSfnt::split(SSynthFont::standard().build());
    std::string& os2 = f.table("OS/2");
    os2.resize(size);
    // Copied before the font is joined and subset, to have the untouched bytes for comparison.
    const std::string before = os2;
    auto font = parseFont(f.join());
    const SFontView v = SFontView::of(bytesOf(font->makeSubset({'A'})));
    const std::string& out = v.table("OS/2");
    ASSERT_EQ(out.size(), size);
    EXPECT_EQ(out.substr(0, 32), before.substr(0, 32));
    if (size >= 42) {
      EXPECT_EQ(out[32], '\x05');
    }
    if (size >= 66) {
      EXPECT_EQ(getU16(out, 64), 1);
    }
    if (size >= 68) {
      EXPECT_EQ(getU16(out, 66), 1);
    }
    if (size >= 82) {
      EXPECT_EQ(getU32(out, 78), 0x80000000u);
    }
    // The code page field spans bytes 78 to 81, so at 80 bytes only half of it is there and
    // neither half may be written.
    if (size == 80) {
      EXPECT_EQ(out.substr(78), before.substr(78));  // a field cut off is left as it was
    }
  }
  SSfnt f = SSfnt::split(SSynthFont::standard().build());
  f.drop("OS/2");
  auto font = parseFont(f.join());
  const SFontView v = SFontView::of(bytesOf(font->makeSubset({'A'})));
  // A missing OS/2 is left out altogether, unlike the hinting tables, which are then written
  // empty.
  EXPECT_TRUE(std::find(v.tags.begin(), v.tags.end(), "OS/2") == v.tags.end());
}

}  // namespace
