// The TrueType reader on real fonts and on fonts crafted from them.
#include "fnt/fontcustom.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "tests/fnt/sfntedit.h"

namespace {

using namespace fnttest;

// The glyph of a code in the whole font's map.
std::uint32_t glyphOf(const TFont& f, std::uint32_t code) {
  const TBytes m = f.getCid2GidMap(true);
  // The map holds two bytes per code, high byte first, so code 65 lies at 130 and 131. Testing the
  // position of the low byte covers both, and a code past the end answers 0. The size_t keeps the
  // doubling from wrapping for very large codes.
  return 2 * std::size_t{code} + 1 < m.size() ? (m[2 * code] << 8) | m[2 * code + 1] : 0;
}

// One record of a name table. The bytes are stored as given, so they must already be in the
// encoding of the platform: utf16() for platform 3, Mac Roman for platform 1.
struct SNameRecord {
  std::uint16_t platform, encoding, language, id;
  std::string bytes;
};

// Builds a name table: a header of 6 bytes, 12 bytes for each record, then the strings one after
// another.
std::string nameTable(const std::vector<SNameRecord>& records, std::uint16_t format = 0) {
  std::string out, strings;
  addU16(out, format);
  addU16(out, static_cast<std::uint16_t>(records.size()));
  // Where the strings begin, counted from the start of the table: two records give 6 + 24 = 30.
  addU16(out, static_cast<std::uint16_t>(6 + 12 * records.size()));
  for (const auto& r : records) {
    addU16(out, r.platform);
    addU16(out, r.encoding);
    addU16(out, r.language);
    addU16(out, r.id);
    addU16(out, static_cast<std::uint16_t>(r.bytes.size()));
    // The offset counts from the start of the string area and must be taken before the bytes are
    // appended: the first record gets 0, the second the length of the first string.
    addU16(out, static_cast<std::uint16_t>(strings.size()));
    strings += r.bytes;
  }
  return out + strings;
}

// Writes each UTF-16 unit with addU16 and without a byte order mark; a character past U+FFFF stays
// a surrogate pair of two units.
std::string utf16(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) addU16(out, c);
  return out;
}

// Liberation Sans with its tables changed by `edit`.
std::string editedLiberation(const std::function<void(SSfnt&)>& edit) {
  // Each call splits the original file again, so the edits of one test don't pile up on those of
  // another.
  SSfnt f = SSfnt::split(fileBytes(kLiberationSans));
  edit(f);
  return f.join();
}

TEST(FontCustom, RealFontValues) {
  auto f = parseFont(fileBytes(kLiberationSans));
  EXPECT_EQ(f->postscriptName(), "LiberationSans");
  EXPECT_EQ(f->familyName(), "Liberation Sans");
  EXPECT_FALSE(f->isStandard());
  EXPECT_FALSE(f->isFontBold());
  EXPECT_FALSE(f->isFontItalic());
  EXPECT_TRUE(f->isFontEmbedable());
  EXPECT_EQ(f->getCharWidth('A'), 667);
  EXPECT_EQ(f->getSpaceIWidth(), 278);
  // Widths count in thousandths of the font size: 278 at size 10 is 278 * 10 / 1000 = 2.78.
  EXPECT_FLOAT_EQ(f->getSpaceWidth(10), 2.78f);
  // Parsing leaves the key empty; it is initialize() that sets it.
  EXPECT_EQ(f->fontStyleKey(), "");
  f->initialize("liberation sans-normal-normal");
  EXPECT_EQ(f->fontStyleKey(), "liberation sans-normal-normal");
  EXPECT_EQ(f->stemV(), 87);  // weight class 400
  auto bold = parseFont(fileBytes(kLiberationSansBold));
  EXPECT_TRUE(bold->isFontBold());
  EXPECT_EQ(bold->stemV(), 165);  // weight class 700
  // The flags are a sum of bits. 4 is in each of the three sums here; the monospaced face adds 1,
  // the italic one 64 and the bold ones 262144.
  EXPECT_EQ(bold->flags(), 4 + 262144);
  EXPECT_EQ(parseFont(fileBytes(kLiberationMono))->flags(), 4 + 1);
  EXPECT_EQ(parseFont(fileBytes(kLiberationSerifBoldItalic))->flags(), 4 + 64 + 262144);
}

TEST(FontCustom, UnmappedCodesHaveNoWidth) {
  auto f = parseFont(fileBytes(kLiberationSans));
  // Besides unassigned codes the list holds the edges of the lookup: the last code of the first
  // plane and the one after it, 0x30000 where the map ends, a negative code and the largest int.
  // None of them may index past the width table.
  for (int code : {0x0378, 0xE000, 0xFFFF, 0x10000, -1, 0x30000, 0x7FFFFFFF}) EXPECT_EQ(f->getCharWidth(code), 0) << code;
}

TEST(FontCustom, NoKerningTable) {
  auto f = parseFont(fileBytes(kLiberationMono));
  EXPECT_FALSE(f->hasKernData());
  for (std::uint32_t a = 32; a < 128; ++a)
    for (std::uint32_t b = 32; b < 128; ++b) ASSERT_EQ(f->getKernSpace(a, b), 0);
}

// A copy has a key of its own but answers with the same font data, and it must go on working when
// its source is gone. The fonts are therefore released oldest first, and each time the younger
// copy is asked again.
TEST(FontCustom, CopyIsIndependent) {
  auto registered = parseFont(fileBytes(kDejaVuSans));
  registered->initialize("dejavu sans-normal-normal");
  std::unique_ptr<TFont> c = registered->copy();
  c->initialize("other-bold-italic");
  EXPECT_EQ(registered->fontStyleKey(), "dejavu sans-normal-normal");
  EXPECT_EQ(c->fontStyleKey(), "other-bold-italic");
  const int width = registered->getCharWidth('W');
  const int kern = registered->getKernSpace('A', 'V');
  // The pair must have a kerning, or comparing it with the copy's answer below would prove
  // nothing.
  EXPECT_NE(kern, 0);
  std::unique_ptr<TFont> second = c->copy();
  EXPECT_EQ(second->fontStyleKey(), "other-bold-italic");
  registered.reset();
  EXPECT_EQ(c->getCharWidth('W'), width);
  EXPECT_EQ(c->getKernSpace('A', 'V'), kern);
  EXPECT_EQ(c->postscriptName(), "DejaVuSans");
  c.reset();
  EXPECT_EQ(second->getCharWidth('W'), width);
  EXPECT_EQ(second->familyName(), "DejaVu Sans");
}

TEST(FontCustom, CharacterMapChoice) {
  const std::string real = fileBytes(kLiberationSans);
  auto source = parseFont(real);
  const auto gA = static_cast<std::int16_t>(glyphOf(*source, 'A'));
  const auto gB = static_cast<std::int16_t>(glyphOf(*source, 'B'));
  // A format 4 segment stores what is added to the code to get the glyph: A is code 65 and glyph
  // 36 here, so the value is -29. It is negative, hence the signed 16-bit type.
  const std::string f4 = cmap4({{'A', 'A', static_cast<std::int16_t>(gA - 'A')}});

  // Platform 0 alone is read.
  auto p0 = parseFont(editedLiberation([&](SSfnt& f) { f.table("cmap") = cmapTable({{{0, 3}, f4}}); }));
  EXPECT_EQ(glyphOf(*p0, 'A'), static_cast<std::uint32_t>(gA));
  EXPECT_EQ(p0->getCharWidth('A'), 667);
  // The new map replaces the whole table, so B has lost its glyph and with it its width.
  EXPECT_EQ(p0->getCharWidth('B'), 0);

  // A (3,0) symbol map alone is no Unicode map.
  EXPECT_EQ(parseError(editedLiberation([&](SSfnt& f) { f.table("cmap") = cmapTable({{{3, 0}, f4}}); })),
            "'LiberationSans' does not have cmap for Unicode (platform 3, encoding 1, format 4, or platform 0, any "
            "encoding, format 4)");

  // Format 12 wins over format 4, and codes past U+FFFF get widths.
  const std::string f12 = cmap12({{'B', 'B', static_cast<std::uint32_t>(gB)}, {0x1D400, 0x1D402, static_cast<std::uint32_t>(gA)}});
  auto both = parseFont(editedLiberation([&](SSfnt& f) { f.table("cmap") = cmapTable({{{3, 1}, f4}, {{3, 10}, f12}}); }));
  // A stands only in the format 4 map. The two maps are not merged, so once format 12 is chosen A
  // has no width.
  EXPECT_EQ(both->getCharWidth('A'), 0);
  EXPECT_EQ(both->getCharWidth('B'), 667);
  EXPECT_EQ(both->getCharWidth(0x1D400), 667);
  // Glyphs count up along a group: 0x1D400 takes the glyph of A, so 0x1D402 takes the one two
  // further on.
  EXPECT_EQ(both->getCharWidth(0x1D402), 722);  // glyph of C
  EXPECT_TRUE(both->smpset());
  EXPECT_FALSE(both->isCIDFont());
  EXPECT_EQ(both->getCharWidth(0), 4);

  // The first format 4 of the (0, any) and (3,1) records is taken.
  const std::string f4b = cmap4({{'B', 'B', static_cast<std::int16_t>(gB - 'B')}});
  // Each map holds one character the other lacks, so the widths tell which was read. The order of
  // the records decides, not the platform number.
  auto first = parseFont(editedLiberation([&](SSfnt& f) { f.table("cmap") = cmapTable({{{3, 1}, f4b}, {{0, 3}, f4}}); }));
  EXPECT_EQ(first->getCharWidth('B'), 667);
  EXPECT_EQ(first->getCharWidth('A'), 0);
}

TEST(FontCustom, PlaneFlagsOfFormat12Groups) {
  // The end of a group decides, and both bounds of a range are left out: 0x10001 to 0x1FFFE sets
  // the first flag and 0x20001 to 0x2FFFE the second, while 0x10000, 0x1FFFF, 0x20000 and 0x2FFFF
  // set neither.
  struct SCase {
    std::uint32_t end;
    bool smp, sip;
  } cases[] = {{0xFFFF, false, false},   {0x10000, false, false}, {0x10001, true, false},
               {0x1FFFE, true, false},   {0x1FFFF, false, false}, {0x20000, false, false},
               {0x20001, false, true},   {0x2FFFE, false, true},  {0x2FFFF, false, false}};
  for (const SCase& c : cases) {
    auto f = parseFont(editedLiberation(
        [&](SSfnt& s) { s.table("cmap") = cmapTable({{{3, 10}, cmap12({{'A', 'A', 36}, {c.end, c.end, 36}})}}); }));
    EXPECT_EQ(f->smpset(), c.smp) << std::hex << c.end;
    EXPECT_EQ(f->sipset(), c.sip) << std::hex << c.end;
    EXPECT_EQ(f->isCIDFont(), !c.smp && !c.sip);
    // The width table reaches the highest code, whatever plane it ends in (0xFFFF gets none).
    if (c.end != 0xFFFF) {
      // Both groups lead to glyph 36, so the width at the far end has to equal that of A. A width
      // table that stopped short would answer 0.
      EXPECT_EQ(f->getCharWidth(static_cast<int>(c.end)), f->getCharWidth('A')) << std::hex << c.end;
    }
  }
}

TEST(FontCustom, Embedding) {
  // The values 2, 256 and 512 each forbid embedding, while 4 and 8 allow it. 0x0108 is 256
  // together with 8: the forbidding bit wins.
  struct SCase {
    std::uint16_t fsType;
    bool embeddable;
  } cases[] = {{0, true}, {2, false}, {4, true}, {8, true}, {256, false}, {512, false}, {0x0108, false}};
  for (const SCase& c : cases) {
    // The value is stored at byte 8 of the OS/2 table.
    auto f = parseFont(editedLiberation([&](SSfnt& s) { putU16(s.table("OS/2"), 8, c.fsType); }));
    EXPECT_EQ(f->isFontEmbedable(), c.embeddable) << c.fsType;
  }
}

TEST(FontCustom, WithoutOS2) {
  auto f = parseFont(fileBytes(kLiberationSansBold));
  EXPECT_TRUE(f->isFontBold());
  // A bold font is used so that the loss shows: without OS/2 it no longer counts as bold, and of
  // its flags 4 + 262144 the 4 is left.
  SSfnt s = SSfnt::split(fileBytes(kLiberationSansBold));
  s.drop("OS/2");
  auto plain = parseFont(s.join());
  // A missing table gives weight class 500, but stemV stays 0 instead of being worked out from
  // that weight.
  EXPECT_EQ(plain->weightClass(), 500);
  EXPECT_EQ(plain->stemV(), 0);
  EXPECT_FALSE(plain->useTypoMetrics());
  EXPECT_FALSE(plain->isFontBold());
  EXPECT_TRUE(plain->isFontEmbedable());
  EXPECT_EQ(plain->flags(), 4);
  // The typographic values are marked as no number, which a caller can tell from a real 0; the
  // strikeout size below is a plain 0. Code that uses these ascenders has to test for the mark.
  EXPECT_TRUE(isNoNumber(plain->typoAscender()));
  EXPECT_TRUE(isNoNumber(plain->typoDescender()));
  EXPECT_EQ(plain->strikeoutSize(), 0.0f);
  EXPECT_EQ(plain->capHeight(), f->capHeight());  // from "H" all the same
  // An empty table counts as missing too.
  s.table("OS/2") = "";
  EXPECT_EQ(parseFont(s.join())->weightClass(), 500);
}

TEST(FontCustom, CapHeightFallsBackToTypoAscender) {
  auto source = parseFont(fileBytes(kLiberationSans));
  // The map built from this glyph holds x and nothing else, so the x-height can still be measured
  // while H is missing for the cap height.
  const auto gx = static_cast<std::int16_t>(glyphOf(*source, 'x'));
  auto f = parseFont(
      editedLiberation([&](SSfnt& s) { s.table("cmap") = cmapTable({{{3, 1}, cmap4({{'x', 'x', static_cast<std::int16_t>(gx - 'x')}})}}); }));
  EXPECT_EQ(f->xHeight(), source->xHeight());
  EXPECT_EQ(f->capHeight(), source->typoAscender());
  auto none = parseFont(editedLiberation([&](SSfnt& s) { s.table("cmap") = cmapTable({{{3, 1}, cmap4({{'a', 'a', 3}})}}); }));
  EXPECT_TRUE(isNoNumber(none->xHeight()));
}

// The PostScript name comes from name 6, else from name 4, else from name 1; the last two are
// cleaned of spaces, brackets, "%" and "/". The family is name 1 uncleaned, else the PostScript
// name. So a font with name 1 "My Family" alone is "MyFamily" and "My Family".
TEST(FontCustom, Names) {
  struct SCase {
    const char* what;
    // The order counts: the first record with text fills a name, whichever platform it is for, so
    // "Mac" placed before "Win" stays.
    std::vector<SNameRecord> records;
    std::string postscript, family;
  } cases[] = {
      {"name 6 as it stands",
       {{3, 1, 1033, 1, utf16(u"Fam")}, {3, 1, 1033, 6, utf16(u"Fam-Regular")}},
       "Fam-Regular",
       "Fam"},
      {"other languages ignored",
       {{3, 1, 1031, 6, utf16(u"German")}, {3, 1, 1033, 1, utf16(u"Fam")}, {3, 1, 1033, 6, utf16(u"English")}},
       "English",
       "Fam"},
      {"full name cleaned when name 6 is missing",
       {{3, 1, 1033, 1, utf16(u"Fam")}, {3, 1, 1033, 4, utf16(u"My Font (Bold) [x] {y} <z> 5% a/b")}},
       "MyFontBoldxyz5ab",
       "Fam"},
      {"family cleaned when names 4 and 6 are missing",
       {{3, 1, 1033, 1, utf16(u"My Family")}},
       "MyFamily",
       "My Family"},
      {"family from the PostScript name", {{3, 1, 1033, 6, utf16(u"OnlyPS")}}, "OnlyPS", "OnlyPS"},
      {"the first record of a name wins",
       {{1, 0, 0, 1, "Mac"}, {3, 1, 1033, 1, utf16(u"Win")}, {1, 0, 0, 6, "MacPS"}},
       "MacPS",
       "Mac"},
      {"an empty record leaves the slot empty",
       {{3, 1, 1033, 6, ""}, {3, 1, 1033, 6, utf16(u"Second")}},
       "Second",
       "Second"},
      {"other platforms skipped", {{0, 3, 0, 6, utf16(u"Uni")}, {1, 0, 0, 6, "Mac"}}, "Mac", "Mac"},
      {"UTF-16 decoded to UTF-8",
       {{3, 1, 1033, 1, utf16(u"D\u00e9j\u00e0 \u0416 \U0001D400")}, {3, 1, 1033, 6, utf16(u"Plain")}},
       "Plain",
       "D\xc3\xa9j\xc3\xa0 \xd0\x96 \xf0\x9d\x90\x80"},
      {"an unpaired surrogate becomes U+FFFD",
       {{3, 1, 1033, 1, utf16(u"a") + std::string("\xD8\x00", 2) + utf16(u"b")}, {3, 1, 1033, 6, utf16(u"P")}},
       "P",
       "a\xef\xbf\xbd" "b"},
      {"Mac Roman decoded to UTF-8",
       {{1, 0, 0, 1, "Caf\x8e \xa5 \xdb"}, {1, 0, 0, 6, "MacPS"}},
       "MacPS",
       "Caf\xc3\xa9 \xe2\x80\xa2 \xe2\x82\xac"},
  };
  for (const SCase& c : cases) {
    auto f = parseFont(editedLiberation([&](SSfnt& s) { s.table("name") = nameTable(c.records); }));
    EXPECT_EQ(f->postscriptName(), c.postscript) << c.what;
    EXPECT_EQ(f->familyName(), c.family) << c.what;
  }
}

// Each crafted font fails with its message.
TEST(FontCustom, ParseFailures) {
  const std::string real = fileBytes(kLiberationSans);
  struct SCase {
    // Compared as a whole, so a change of wording in the reader has to be made here too. The
    // messages that name the font need the name table to have been read before the table they
    // complain about.
    const char* message;
    // Breaks one thing in the split font. In the last row both maps are format 4, but one is for
    // platform 1 and the other for encoding 10, so neither is accepted.
    std::function<void(SSfnt&)> edit;
  } cases[] = {
      {"Unknown table name 'head'", [](SSfnt& s) { s.drop("head"); }},
      {"Unknown table name 'name'", [](SSfnt& s) { s.drop("name"); }},
      {"Unknown table name 'maxp'", [](SSfnt& s) { s.drop("maxp"); }},
      {"Unknown table name 'hmtx'", [](SSfnt& s) { s.drop("hmtx"); }},
      {"Unknown table name 'loca'", [](SSfnt& s) { s.drop("loca"); }},
      {"Truetype font 'LiberationSans', error reading table: 'hhea'", [](SSfnt& s) { s.table("hhea") = ""; }},
      {"Truetype font 'LiberationSans', error reading table: 'post'", [](SSfnt& s) { s.table("post") = ""; }},
      {"Unknown name table format '1'", [](SSfnt& s) { putU16(s.table("name"), 0, 1); }},
      {"PostScript name is UFT-16BE string of odd length",
       [](SSfnt& s) { s.table("name") = nameTable({{3, 1, 1033, 6, "abc"}}); }},
      {"Could not find PostScript font name",
       [](SSfnt& s) { s.table("name") = nameTable({{3, 1, 1033, 2, utf16(u"Regular")}}); }},
      {"Incorrect magic number", [](SSfnt& s) { putU32(s.table("head"), 12, 0x5F0F3CF6); }},
      {"Unknown glyph data format '1'", [](SSfnt& s) { putU16(s.table("head"), 52, 1); }},
      {"Unknown horizontal metric data format '1'", [](SSfnt& s) { putU16(s.table("hhea"), 32, 1); }},
      {"Number of horizontal metrics is 0", [](SSfnt& s) { putU16(s.table("hhea"), 34, 0); }},
      {"Truetype font 'LiberationSans' has 0 units per em", [](SSfnt& s) { putU16(s.table("head"), 18, 0); }},
      {"'LiberationSans' does not have cmap for Unicode (platform 3, encoding 1, format 4, or platform 0, any "
       "encoding, format 4)",
       [](SSfnt& s) { s.table("cmap") = cmapTable({{{1, 0}, cmap4({{'A', 'A', 0}})}, {{3, 10}, cmap4({})}}); }},
  };
  for (const SCase& c : cases) {
    // Each row gets a freshly split font, so the message can come from its own edit alone.
    SSfnt s = SSfnt::split(real);
    c.edit(s);
    EXPECT_EQ(parseError(s.join()), c.message);
  }
}

TEST(FontCustom, NotTrueType) {
  EXPECT_EQ(parseError(fileBytes(kUrwOtf)), "PostScript outlines are not supported");
  std::string collection = fileBytes(kLiberationSans);
  collection.replace(0, 4, "ttcf");
  // The version is the first four bytes as a hexadecimal number: the letters "ttcf" are 74, 74, 63
  // and 66.
  EXPECT_EQ(parseError(collection), "Not a TrueType font: Version 74746366");
  // An empty file has no version bytes, and they read as zeros.
  EXPECT_EQ(parseError(""), "Not a TrueType font: Version 00000000");
  EXPECT_EQ(parseError(std::string("\x00\x02\x00\x00", 4)), "Not a TrueType font: Version 00020000");
  std::string apple = fileBytes(kLiberationSans);
  apple.replace(0, 4, "true");
  // parseError() answers an empty text when the font parses, so "true" is accepted as a version.
  EXPECT_EQ(parseError(apple), "");
}

TEST(FontCustom, KerningPairs) {
  auto source = parseFont(fileBytes(kLiberationSans));
  const std::uint32_t gA = glyphOf(*source, 'A'), gV = glyphOf(*source, 'V'), gSpace = glyphOf(*source, ' ');
  // A kern table names glyphs, but callers ask by character. The checks below tell glyph 32 from
  // character 32, which works only while the space has another glyph index.
  ASSERT_NE(gSpace, 32u);
  // The character whose glyph index is 32.
  std::uint32_t c32 = 0;
  // Starts after the space and stops at the first hit; 0 stands for not found, which the assertion
  // below catches.
  for (std::uint32_t c = 33; c < 0x3000 && c32 == 0; ++c)
    if (glyphOf(*source, c) == 32) c32 = c;
  ASSERT_NE(c32, 0u);
  const auto g16 = [](std::uint32_t g) { return static_cast<std::uint16_t>(g); };
  auto f = parseFont(editedLiberation([&](SSfnt& s) {
    s.table("kern") = kernTable({{g16(gA), g16(gV), -152}, {32, g16(gV), -100}, {g16(gV), 32, -100},
                            {g16(gSpace), g16(gA), -75}, {g16(gA), g16(gA), -1}});
  }));
  EXPECT_TRUE(f->hasKernData());
  EXPECT_EQ(f->getKernSpace('A', 'V'), static_cast<int>(-152 * (1000.0f / 2048)));  // -74: truncated
  EXPECT_EQ(f->getKernSpace('V', 'A'), 0);
  EXPECT_EQ(f->getKernSpace(c32, 'V'), 0);                                            // glyph index 32 dropped
  EXPECT_EQ(f->getKernSpace('V', c32), 0);
  // -75 units of 2048 to the em are -36.6 thousandths, cut to -36. The cast drops the fraction
  // towards zero, so rounding in the reader would fail here.
  EXPECT_EQ(f->getKernSpace(' ', 'A'), static_cast<int>(-75 * (1000.0f / 2048)));  // character 32 kept
  EXPECT_EQ(f->getKernSpace('A', 'A'), 0);                                          // -0.49 truncates to 0

  // A glyph mapped from two characters loses its pairs.
  auto twice = parseFont(editedLiberation([&](SSfnt& s) {
    s.table("kern") = kernTable({{g16(gA), g16(gV), -152}});
    // A and 0x100 share one glyph, so the pair in the kern table can't be traced back to a single
    // character.
    s.table("cmap") = cmapTable({{{3, 1},
                                  cmap4({{'A', 'A', static_cast<std::int16_t>(gA - 'A')},
                                         {'V', 'V', static_cast<std::int16_t>(gV - 'V')},
                                         {0x100, 0x100, static_cast<std::int16_t>(gA - 0x100)}})}});
  }));
  // The table was read, so there is kerning data although no pair of it can be used. hasKernData()
  // doesn't promise a result other than 0.
  EXPECT_TRUE(twice->hasKernData());
  EXPECT_EQ(twice->getKernSpace('A', 'V'), 0);

  // Only version 0, format 0 tables count; an empty one is none.
  for (auto [version, coverage, has] : {std::tuple{1, 1, false}, std::tuple{0, 0x0201, false}, std::tuple{0, 0x0001, true}}) {
    auto k = parseFont(editedLiberation([&](SSfnt& s) {
      // The high byte of the coverage is the format, so 0x0201 is format 2 and is passed over,
      // like the table of version 1 in the first row.
      s.table("kern") = kernTable({{g16(gA), g16(gV), -152}}, static_cast<std::uint16_t>(version), static_cast<std::uint16_t>(coverage));
    }));
    EXPECT_EQ(k->hasKernData(), has);
    EXPECT_EQ(k->getKernSpace('A', 'V') != 0, has);
  }
  auto empty = parseFont(editedLiberation([&](SSfnt& s) { s.table("kern") = ""; }));
  EXPECT_FALSE(empty->hasKernData());
  // A well-formed table with no pairs still counts as kerning data, unlike the table of no bytes
  // above.
  auto none = parseFont(editedLiberation([&](SSfnt& s) { s.table("kern") = kernTable({}); }));
  EXPECT_TRUE(none->hasKernData());
}

// Tables must lie inside the file; OS/2 and kern outside it count as missing.
TEST(FontCustom, TablesOutsideTheFile) {
  const std::string real = fileBytes(kLiberationSans);
  // Points the directory entry of one table elsewhere and leaves the table's bytes where they are.
  // A tag that isn't in the font leaves the file unchanged.
  const auto moved = [&](const std::string& tag, std::uint32_t offset, std::uint32_t length) {
    std::string b = real;
    const std::uint16_t n = getU16(b, 4);
    // The directory starts at byte 12 with 16 bytes for each table: the tag first, the offset at 8
    // and the length at 12 within the entry.
    for (std::size_t i = 0; i < n; ++i)
      if (b.compare(12 + 16 * i, 4, tag) == 0) {
        putU32(b, 12 + 16 * i + 8, offset);
        putU32(b, 12 + 16 * i + 12, length);
      }
    return b;
  };
  const auto size = static_cast<std::uint32_t>(real.size());
  for (const char* tag : {"name", "head", "hhea", "post", "maxp", "cmap", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep", "gasp"}) {
    // The font's name comes from the name table, so when that table is the one that fails, the
    // message has empty quotes.
    const std::string message = std::string("Truetype font '") + (std::string(tag) == "name" ? "" : "LiberationSans") +
                                "', error reading table: '" + tag + "'";
    auto [offset, length] = tableRange(real, tag);
    // The table would end at offset + (size - offset + 1) = size + 1, the smallest overrun there
    // is.
    EXPECT_EQ(parseError(moved(tag, offset, size - offset + 1)), message) << "one byte too long";
    EXPECT_EQ(parseError(moved(tag, size, 4)), message) << "starting at the end";
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which looks like a place inside the file. The
    // range check has to catch this before it trusts the sum.
    EXPECT_EQ(parseError(moved(tag, 0xFFFFFFF0u, 0x20)), message) << "offset plus length wraps";
    // The counter-check: writing the true values back gives a font that parses, so the failures
    // above come from the ranges.
    EXPECT_EQ(parseError(moved(tag, offset, length)), "");
  }
  auto os2 = parseFont(moved("OS/2", 0xFFFFFFF0u, 0x20));
  EXPECT_EQ(os2->weightClass(), 500);
  EXPECT_EQ(os2->tables().at("OS/2").length, 0u);
  // Starts 8 bytes before the end of the file and claims 64, so it runs 56 bytes over.
  auto kern = parseFont(moved("kern", size - 8, 64));
  EXPECT_FALSE(kern->hasKernData());
}

TEST(FontCustom, CharacterMapLoopsEnd) {
  // A segment ending at 0xFFFF, a segment starting after its end, overlapping segments.
  auto f = parseFont(editedLiberation([&](SSfnt& s) {
    // With 0 added, A to C are glyphs 65 to 67. The segment from Z to Y covers no code, so Y has
    // no width. The last one ends at 0xFFFF, where a 16-bit loop counter would wrap to 0 and go on
    // for ever.
    s.table("cmap") = cmapTable({{{3, 1}, cmap4({{'A', 'C', 0}, {'Z', 'Y', 0}, {'B', 'E', 1}, {0xFFF0, 0xFFFF, 1}})}});
  }));
  EXPECT_NE(f->getCharWidth('D'), 0);
  EXPECT_EQ(f->getCharWidth('Y'), 0);
  EXPECT_EQ(glyphOf(*f, 'C'), 'C');  // the first segment keeps its codes
  EXPECT_EQ(glyphOf(*f, 'D'), 'E');
  EXPECT_EQ(glyphOf(*f, 0xFFF5), 0xFFF6u);

  // 8000 segments over every code: each code is walked once.
  auto wide = parseFont(editedLiberation([&](SSfnt& s) {
    // Walking each segment in full would take 8000 * 65535 steps, over 500 million, so codes that
    // were already seen have to be skipped.
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::int16_t>> segs(8000, {0, 0xFFFE, 3});
    s.table("cmap") = cmapTable({{{3, 1}, cmap4(segs)}});
  }));
  EXPECT_EQ(glyphOf(*wide, 'A'), 'A' + 3u);

  // A segment count far beyond the table.
  auto source = parseFont(fileBytes(kLiberationSans));
  auto counted = parseFont(editedLiberation([&](SSfnt& s) {
    std::string sub = cmap4({{'A', 'Z', 0}});
    // Byte 6 of the subtable holds twice the number of segments, so this claims 32767 of them.
    // Reading must stop at the end of the table.
    putU16(sub, 6, 0xFFFE);
    s.table("cmap") = cmapTable({{{3, 1}, sub}});
  }));
  // With 0 added, A leads to glyph 65. In the unchanged font glyphs lie 29 below their codes here,
  // so the character with that glyph is 65 + 29 = 94.
  EXPECT_EQ(counted->getCharWidth('A'), source->getCharWidth('A' + 29));  // glyph 65

  // A format-12 group count beyond the subtable, groups over all codes and beyond.
  auto groups = parseFont(editedLiberation([&](SSfnt& s) {
    std::string sub = cmap12({{0, 0xFFFFFFFF, 0}, {0x10, 0xFFFFFFF0, 0}});
    // Byte 12 of the subtable holds the number of groups.
    putU32(sub, 12, 0xFFFFFFFF);
    s.table("cmap") = cmapTable({{{3, 10}, sub}});
  }));
  EXPECT_EQ(glyphOf(*groups, 0x2FFFF), 0xFFFFu);  // 16 bits of glyph 0x2FFFF
  EXPECT_EQ(groups->getCharWidth(0x2FFFF), 0);    // no such glyph
  EXPECT_EQ(groups->getCharWidth(0x30000), 0);
  // The map ends at code 0x2FFFF even though the groups go on: 0x30000 codes of two bytes are
  // 0x60000 bytes.
  EXPECT_EQ(groups->getCid2GidMap(true).size(), 0x60000u);
}

TEST(FontCustom, GlyphsBeyondTheGlyphCount) {
  auto f = parseFont(editedLiberation([&](SSfnt& s) {
    // H and x lead to glyphs the font doesn't have. They must count as unmapped: no width, no
    // x-height, and a cap height taken from the typographic ascender.
    s.table("cmap") = cmapTable({{{3, 10}, cmap12({{'A', 'A', 36}, {'H', 'H', 60000}, {'x', 'x', 0xFFFFFFF0}})}});
  }));
  EXPECT_EQ(f->getCharWidth('A'), 667);
  EXPECT_EQ(f->getCharWidth('H'), 0);
  EXPECT_EQ(f->getCharWidth('x'), 0);
  EXPECT_TRUE(isNoNumber(f->xHeight()));
  EXPECT_EQ(f->capHeight(), f->typoAscender());
}

TEST(FontCustom, ShortTablesReadAsZeros) {
  // A truncated table gives zeros, never bytes of its neighbour.
  auto f = parseFont(editedLiberation([&](SSfnt& s) { s.table("OS/2").resize(64); }));
  // The ascender lies at byte 68, past the 64 bytes that are left, while the weight class at byte
  // 4 is still read.
  EXPECT_TRUE(isNoNumber(f->typoAscender()));
  EXPECT_EQ(f->weightClass(), 400);
  // Six bytes end in the middle of the italic angle, which takes bytes 4 to 7, and before the
  // underline position at byte 8.
  auto post = parseFont(editedLiberation([&](SSfnt& s) { s.table("post").resize(6); }));
  EXPECT_EQ(post->italicAngle(), 0.0f);
  EXPECT_EQ(post->underlinePosition(), 0.0f);
  // A metric takes 4 bytes, so glyphs 0 to 35 keep theirs and glyph 36 is the first without one.
  auto hmtx = parseFont(editedLiberation([&](SSfnt& s) { s.table("hmtx").resize(4 * 36); }));
  EXPECT_EQ(hmtx->getCharWidth('A'), 0);  // glyph 36: its metric is cut off
  EXPECT_NE(hmtx->getCharWidth(' '), 0);
}

}  // namespace

namespace {

TEST(FontCustom, SyntheticFont) {
  // This font is built in memory from SSynthFont::standard(), so the numbers below have to change
  // together with that description.
  auto f = parseFont(SSynthFont::standard().build());
  EXPECT_EQ(f->postscriptName(), "MorvikSynth-Regular");
  EXPECT_EQ(f->familyName(), "Morvik Synth");
  EXPECT_EQ(f->numGlyphs(), 7);
  EXPECT_EQ(f->getCharWidth('A'), 600);
  EXPECT_EQ(f->getCharWidth(0x1D400), 620);
  EXPECT_EQ(f->getCharWidth(0x1FA), 1220);
  EXPECT_EQ(f->getCharWidth(0), 7);
  // The order of a pair matters: A before 0xC1 gives -40, and the reverse gives -20.
  EXPECT_EQ(f->getKernSpace('A', 0xC1), -40);
  EXPECT_EQ(f->getKernSpace(0xC1, 'A'), -20);
  EXPECT_EQ(f->getKernSpace('B', 'A'), 0);  // B's glyph has two codes
  EXPECT_TRUE(isNoNumber(f->xHeight()));
  EXPECT_EQ(f->capHeight(), 800.0f);  // no "H": the typographic ascender
  EXPECT_EQ(f->typoLineGap(), 90.0f);
  // The font maps 0x1D400, which lies between 0x10001 and 0x1FFFE.
  EXPECT_TRUE(f->smpset());
}

}  // namespace
