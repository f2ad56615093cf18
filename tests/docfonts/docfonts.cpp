// Document fonts and the document's font registry, driven by fonts whose every answer the
// test sets: keys, kinds, characters, and the text of each object the fonts write.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "commons/directobj.h"
#include "commons/errors.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "commons/objects.h"
#include "commons/platform.h"
#include "pdf/docfonts/docfontcid.h"
#include "pdf/docfonts/docfontfull.h"
#include "pdf/docfonts/docfontstandard.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/docfonts/widtharray.h"
#include "pdf/document/document.h"
#include "tests/docfonts/fakefonts.h"
#include "tests/support/logcapture.h"
#include "tests/support/testutil.h"

namespace {

// Stands for a missing entry, so that a test can tell it from an entry whose value is empty.
constexpr const char* kNone = "<no entry>";

// Returns the value of the first entry with that name. A later entry of the same name would go
// unseen here, which is why the tests of the layout also compare entryNames.
std::string entry(const TBaseObject* o, const std::string& name) {
  for (const SArgs& a : o->argList())
    if (a.name == name) return a.value;
  return kNone;
}

// Keeps the order of the entries and any repeated name, so a comparison with a list checks both.
std::vector<std::string> entryNames(const TBaseObject* o) {
  std::vector<std::string> names;
  for (const SArgs& a : o->argList()) names.push_back(a.name);
  return names;
}

// Copies by length rather than up to a zero byte, because the glyph maps compared later contain
// zero bytes.
std::string streamText(const TBaseObject* o) { return std::string(o->stream().view()); }

std::string ref(std::uint64_t n) { return std::to_string(n) + " 0 R"; }

// The caller owns the font until it hands it to the library; changing the key changes the face
// that the registry sees.
std::unique_ptr<TFakeFont> fake(const std::string& key, const std::string& ps = "FakeSans") {
  auto f = std::make_unique<TFakeFont>();
  f->key = key;
  f->ps = ps;
  return f;
}

// Gives each test a fresh fake library, document and object table, so keys start at 1 again and no
// font is left over from another test.
class DocFonts : public testing::Test {
protected:
  // Declared first on purpose: members are destroyed in reverse order, so the fake library
  // outlives the document and the objects that may refer to its fonts.
  TFakeFontsScope scope;
  TPDFDocument doc{"doc.xml", false, ""};
  TObjects objects;

  TFakeFontsLib& lib() { return scope.lib(); }
  // The returned reference is the library's own font, so a test can go on setting its answers
  // after it was added.
  TFakeFont& addFont(const std::string& key, const std::string& ps = "FakeSans") { return lib().add(fake(key, ps)); }
  // A document font of the kind, initialised from the font.
  template <class K>
  std::unique_ptr<K> make(const TFont& font, std::int32_t key = 1) {
    auto f = std::make_unique<K>(&doc);
    // This way does not go through doc.toSubsets, so the key is simply the one passed in, and
    // several document fonts can be made from one face under the same key.
    f->initFont(key, font);
    return f;
  }
};

// ---- Registry -----------------------------------------------------------------------

TEST_F(DocFonts, KeysInOrderOfFirstUse) {
  TFakeFont& a = addFont("a-normal-normal");
  TFakeFont& b = addFont("b-normal-normal");
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "x"), 1);
  EXPECT_EQ(doc.toSubsets(&b, FontSubset::Cid, "y"), 2);
  // The third call meets a face already registered and gets its old key back, so three calls use
  // up only the keys 1 and 2.
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "z"), 1);
  ASSERT_NE(doc.getFontByKey(1), nullptr);
  EXPECT_EQ(doc.getFontByKey(1)->fontStyleKey(), "a-normal-normal");
  EXPECT_EQ(doc.getFontByKey(2)->fontStyleKey(), "b-normal-normal");
  EXPECT_EQ(doc.getFontByKey(2)->fontKey(), 2);
  // Keys start at 1 and 3 has not been given yet, so the values just outside the range and far
  // from it must give null rather than index out of bounds.
  for (int never : {0, -1, 3, 1000, std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(doc.getFontByKey(never), nullptr) << never;
  EXPECT_EQ(doc.docFonts().nextFontKey(), 3);
  EXPECT_EQ(doc.docFonts().byStyleKey().size(), 2u);
}

TEST_F(DocFonts, SubsetsByKey) {
  TFakeFont& a = addFont("a-normal-normal");
  doc.toSubsets(&a, FontSubset::Ttf, "a");
  auto* ttf = dynamic_cast<TDocFontTTF*>(doc.getFontByKey(1));
  ASSERT_NE(ttf, nullptr);
  doc.toSubsetsByFontKey(1, "\u00e9");
  // The list starts with the 128 codes 0 to 127, so the "a" of the registration added nothing and
  // U+00E9 makes it 129.
  EXPECT_EQ(ttf->charList().size(), 129u);
  // Keys never given change nothing.
  doc.toSubsetsByFontKey(0, "\u00fc");
  // Had either unknown key reached the font, U+00FC would have made the list 130 long.
  doc.toSubsetsByFontKey(2, "\u00fc");
  EXPECT_EQ(ttf->charList().size(), 129u);
  EXPECT_EQ(doc.getFontByKey(2), nullptr);
}

TEST_F(DocFonts, TheModeChoosesTheKindOnce) {
  // Values outside the enumeration, here 7 and -1, are cast in to show that they end in the
  // standard kind as well.
  const struct {
    FontSubset mode;
    bool standardFace;
    const char* kind;
  } cases[] = {
      {FontSubset::Cid, false, "cid"},
      {FontSubset::Ttf, false, "ttf"},
      {FontSubset::Full, false, "full"},
      {FontSubset::Standard, false, "standard"},
      {static_cast<FontSubset>(7), false, "standard"},
      {static_cast<FontSubset>(-1), false, "standard"},
      // A standard face has no program to embed, whatever the mode.
      {FontSubset::Cid, true, "standard"},
      {FontSubset::Ttf, true, "standard"},
      {FontSubset::Full, true, "standard"},
  };
  // A null pointer fails each of the casts, so a font missing from the registry shows up as "?"
  // instead of crashing the test.
  auto kindOf = [](TDocFont* f) -> std::string {
    if (dynamic_cast<TDocFontCID*>(f)) return "cid";
    if (dynamic_cast<TDocFontTTF*>(f)) return "ttf";
    if (dynamic_cast<TDocFontFull*>(f)) return "full";
    if (dynamic_cast<TDocFontStandard*>(f)) return "standard";
    return "?";
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case needs a face of its own: with a shared key, the second case would get the font of
    // the first one, whose kind is already fixed.
    TFakeFont& f = addFont("face" + std::to_string(n++));
    f.standard = c.standardFace;
    const std::int32_t key = doc.toSubsets(&f, c.mode, "A");
    EXPECT_EQ(kindOf(doc.getFontByKey(key)), c.kind) << static_cast<int>(c.mode) << " " << c.standardFace;
    // Registered again under every other mode: the same font, its kind unchanged.
    for (FontSubset other : {FontSubset::Cid, FontSubset::Ttf, FontSubset::Full, FontSubset::Standard})
      EXPECT_EQ(doc.toSubsets(&f, other, "B"), key);
    EXPECT_EQ(kindOf(doc.getFontByKey(key)), c.kind);
  }
}

TEST_F(DocFonts, TheSubsetsAnswerThroughTheResult) {
  TFakeFont& ttf = addFont("t");
  TFakeFont& cid = addFont("c");
  TFakeFont& full = addFont("f");
  TFakeFont& standard = addFont("s");
  // Starting from 99 proves that the call writes the result, also when the answer is 0 as for the
  // full and standard kinds.
  std::uint32_t r = 99;
  doc.toSubsets(&ttf, FontSubset::Ttf, "\u00e9", &r);
  // The ttf kind answers with positions: U+00E9 takes the first free one after 0 to 127.
  EXPECT_EQ(r, 128u);
  doc.toSubsets(&cid, FontSubset::Cid, "\u00e9", &r);
  // The cid kind answers with the size of its set: 35 fixed characters and the new one make 36.
  EXPECT_EQ(r, 36u);
  doc.toSubsets(&full, FontSubset::Full, "\u00e9", &r);
  EXPECT_EQ(r, 0u);
  doc.toSubsets(&standard, FontSubset::Standard, "\u00e9", &r);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(doc.toSubsets(&ttf, FontSubset::Ttf, "\u00e9"), 1);  // no result asked for
  r = 5;
  // A null font gives key 0, which no font has, and leaves the result as it was.
  EXPECT_EQ(doc.toSubsets(nullptr, FontSubset::Ttf, "a", &r), 0);
  EXPECT_EQ(r, 5u);
  // Four faces took the keys 1 to 4; neither the repeated call nor the null font used one up.
  EXPECT_EQ(doc.docFonts().nextFontKey(), 5);
}

TEST_F(DocFonts, OtherObjectsOfOneFaceShareItsFont) {
  TFakeFont& a = addFont("a-normal-normal");
  TFakeFont second = a;  // another object of the same face (a copy)
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "x"), 1);
  // The copy has another address but the same style key, so it gets key 1, and the different mode
  // does not matter.
  EXPECT_EQ(doc.toSubsets(&second, FontSubset::Cid, "y"), 1);
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "x"), 1);
  // A font object whose address now holds another face (the first one was freed) is
  // found by its own key.
  a.key = "b-normal-normal";
  // The address was last seen with key 1. An answer remembered by address alone would give 1
  // again, so the style key has to be compared too.
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "x"), 2);
  // The copy still carries the old key, and the old face must still be found after its first
  // object changed.
  EXPECT_EQ(doc.toSubsets(&second, FontSubset::Ttf, "x"), 1);
  EXPECT_EQ(doc.toSubsets(&a, FontSubset::Ttf, "x"), 2);
}

// ---- Base -------------------------------------------------------------------------

TEST_F(DocFonts, MetricsFromTheFont) {
  TFakeFont& f = addFont("m");
  f.typoDesc = kNoNumber;
  f.hheaDesc = -250;
  f.typoAsc = kNoNumber;
  f.hheaAsc = 950;
  f.cap = kNoNumber;
  f.xh = 500;
  // A NaN with other bits than the not-set marker, used to show that the marker is recognised by
  // its exact pattern and not by being a NaN.
  const float otherNaN = std::bit_cast<float>(0x7FC00001u);
  f.ulThick = otherNaN;
  f.ulPos = kNoNumber;
  f.kerns = true;
  // Until initFont has run, the metrics read as not set; afterwards a metric that the font lacks
  // reads as 0.
  TDocFontStandard before(&doc);
  EXPECT_TRUE(isNoNumber(before.ascent()));
  EXPECT_TRUE(isNoNumber(before.underlinePosition()));
  auto d = make<TDocFontStandard>(f, 4);
  EXPECT_EQ(d->fontKey(), 4);
  EXPECT_EQ(d->fontStyleKey(), "m");
  EXPECT_EQ(d->typoDescent(), 0.0f);
  EXPECT_EQ(d->hheaDescent(), -250.0f);
  EXPECT_EQ(d->ascent(), 0.0f);
  EXPECT_EQ(d->hheaAscent(), 950.0f);
  EXPECT_EQ(d->capHeight(), 0.0f);
  // The x-height is scaled to the font size in thousandths of the em: 500 * 12 / 1000 = 6.
  EXPECT_EQ(d->xHeight(12.0f), 6.0f);
  // Only the not-set pattern reads as 0.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(d->underlineThickness()), 0x7FC00001u);
  EXPECT_EQ(d->underlinePosition(), 0.0f);
  EXPECT_TRUE(d->hasKernData());
  f.kerns = false;
  EXPECT_FALSE(make<TDocFontTTF>(f)->hasKernData());
  // These two kinds hand out no positions or set sizes, so their answer is 0 whatever the text.
  EXPECT_EQ(make<TDocFontStandard>(f)->toSubsets("abc"), 0u);
  EXPECT_EQ(make<TDocFontFull>(f)->toSubsets("abc"), 0u);
}

// A standard font writes "?" for what its encoding lacks: the first such character is
// named once per font; Symbol and ZapfDingbats have encodings of their own.
TEST_F(DocFonts, AStandardFontNamesACharacterItCannotShowOnce) {
  TLogCapture log;
  const auto logText = [&] { return log.text(); };
  // The texts of a case are registered one after the other on one font. For Times-Roman the first
  // is plain, the second brings U+03A9, and the third brings two more characters that must stay
  // silent.
  struct SCase {
    const char* family;
    std::vector<std::string> texts;
    std::string notice;  // empty: none
  } cases[] = {
      {"Helvetica", {"plain", "caf\u00e9 \u20ac"}, ""},  // all inside Windows-1252
      {"Times-Roman", {"ok", "\u03a9mega", "\u03b1 and \u4e2d"},
       "The standard font 'Times-Roman' cannot show the character U+03A9 (and maybe others)"},
      {"Symbol", {"\u03a9"}, ""},
  };
  int n = 0;
  for (const SCase& c : cases) {
    TFakeFont& f = addFont("standard" + std::to_string(n++));
    f.standard = true;
    f.family = c.family;
    // The capture runs through all the cases, so only what is added after this point belongs to
    // the current font.
    const std::string before = logText();
    for (const std::string& t : c.texts) doc.toSubsets(&f, FontSubset::Standard, t);
    const std::string added = logText().substr(before.size());
    if (c.notice.empty()) {
      EXPECT_EQ(added, "") << c.family;
      continue;
    }
    const std::size_t at = added.find(c.notice);
    EXPECT_NE(at, std::string::npos) << added;
    // Searching on from the end of the notice finds a second one even if it names another
    // character.
    EXPECT_EQ(added.find("cannot show", at + c.notice.size()), std::string::npos) << added;
  }
}

// An embedded font's codes are UTF-16 units: a character above U+FFFF is named once per
// font, for every way of embedding.
TEST_F(DocFonts, AnEmbeddedFontNamesACharacterAboveTwoBytesOnce) {
  TLogCapture log;
  int n = 0;
  for (FontSubset subset : {FontSubset::Cid, FontSubset::Ttf, FontSubset::Full}) {
    // A family of its own each: the log writes an identical line once.
    const std::string family = "Math Face " + std::to_string(n);
    TFakeFont& f = addFont("embedded" + std::to_string(n++));
    f.family = family;
    const std::string before = log.text();
    // U+00E9 and U+4E2D fit one UTF-16 unit and are not named. U+1D400 is the first beyond that;
    // U+1D401 in the same text and U+1F600 in the next must add no further notice.
    for (const char* t : {"plain \u00e9\u4e2d", "bold \U0001D400\U0001D401", "\U0001F600"})
      doc.toSubsets(&f, subset, t);
    const std::string added = log.text().substr(before.size());
    const std::string notice =
        "The font '" + family + "' cannot show the character U+1D400 (and maybe others above U+FFFF)";
    const std::size_t at = added.find(notice);
    EXPECT_NE(at, std::string::npos) << added;
    EXPECT_EQ(added.find("cannot show", at + notice.size()), std::string::npos) << added;
  }
}

TEST_F(DocFonts, TheSharedFontIsFoundOnce) {
  TFakeFont& f = addFont("k");
  auto d = make<TDocFontTTF>(f);
  EXPECT_EQ(d->getFontObject(), &f);
  EXPECT_EQ(d->getFontObject(), &f);
  // The second call has to return the remembered pointer. A count of 1 also shows that initFont
  // did not ask the library.
  EXPECT_EQ(lib().lookups, 1);
  // This font is never added to the library, so its key can be taken over by initFont but not
  // looked up afterwards.
  TFakeFont gone;
  gone.key = "gone";
  auto g = make<TDocFontTTF>(gone);
  EXPECT_EQ(g->getFontObject(), nullptr);
}

TEST_F(DocFonts, AFontTheLibraryNoLongerHasFailsTheWriting) {
  TFakeFont gone;
  gone.key = "vanished-bold-normal";
  // The kinds are held through their base class so that one loop can put the same demand on
  // objSpecs of all four.
  std::vector<std::unique_ptr<TDocFont>> kinds;
  kinds.push_back(make<TDocFontStandard>(gone));
  kinds.push_back(make<TDocFontTTF>(gone));
  kinds.push_back(make<TDocFontCID>(gone));
  kinds.push_back(make<TDocFontFull>(gone));
  for (auto& k : kinds) {
    try {
      k->objSpecs(objects);
      ADD_FAILURE() << "written";
    } catch (const TException& e) {
      // The message has to carry the style key, which tells the user which face is missing.
      EXPECT_NE(std::string(e.what()).find("'vanished-bold-normal'"), std::string::npos) << e.what();
    }
  }
  // The failure must come before the first object is added; otherwise the table would keep half a
  // font.
  EXPECT_TRUE(objects.order().empty());
}

TEST_F(DocFonts, ASubsetThatCannotBeMadeFailsTheWriting) {
  TFakeFont& f = addFont("broken");
  f.subsetFails = true;
  EXPECT_THROW(make<TDocFontTTF>(f)->objSpecs(objects), TException);
  EXPECT_THROW(make<TDocFontCID>(f)->objSpecs(objects), TException);
  EXPECT_THROW(make<TDocFontFull>(f)->objSpecs(objects), TException);
  EXPECT_TRUE(objects.order().empty());
  // The copy of the font that a writing works on must be destroyed on the way out of an exception
  // too, so the count of living copies is back at 0.
  EXPECT_EQ(*f.copies.live, 0);
}

TEST_F(DocFonts, EveryKindDestroysItsCopy) {
  TFakeFont& f = addFont("c");
  f.widths[65] = 600;
  make<TDocFontStandard>(f)->objSpecs(objects);
  make<TDocFontTTF>(f)->objSpecs(objects);
  make<TDocFontCID>(f)->objSpecs(objects);
  make<TDocFontFull>(f)->objSpecs(objects);
  // One copy for each of the four writings, and none alive afterwards. Checking the live count
  // alone would also pass if no copy had been made.
  EXPECT_EQ(lib().copiesMade, 4);
  EXPECT_EQ(*f.copies.live, 0);
}

// ---- Standard fonts ----------------------------------------------------------------

TEST_F(DocFonts, StandardDictionaries) {
  const struct {
    const char* family;
    bool encoding;
  } cases[] = {
      {"Helvetica", true}, {"Times-Bold", true}, {"Courier-Oblique", true}, {"Symbol", false},
      {"ZapfDingbats", false}, {"symbol", true},  // only the exact names
  };
  for (const auto& c : cases) {
    TFakeFont& f = addFont(std::string(c.family) + "-standard");
    f.family = c.family;
    f.standard = true;
    const std::uint64_t n = make<TDocFontStandard>(f)->objSpecs(objects);
    TBaseObject* o = objects.get(n);
    ASSERT_NE(o, nullptr);
    // The whole text is compared, so an additional entry, another order or different spacing fails
    // the test. The number in the first line is the one objSpecs returned.
    std::string expected = std::to_string(n) + " 0 obj\n<< /Type /Font\n   /Subtype /Type1\n   /BaseFont /" +
                           c.family + "\n";
    // The two symbol fonts must go without this entry, since WinAnsiEncoding would put their
    // characters on the wrong codes.
    if (c.encoding) expected += "   /Encoding /WinAnsiEncoding\n";
    expected += ">>\nendobj\n";
    EXPECT_EQ(o->toPDF()->to_string(), expected);
  }
}

// ---- ttf ----------------------------------------------------------------------------

struct STtfObjects {
  std::uint64_t n = 0;
  TBaseObject* font = nullptr;
  TBaseObject* widths = nullptr;
  TBaseObject* descriptor = nullptr;
  TBaseObject* toUnicode = nullptr;
  TBaseObject* file = nullptr;
};

// Relies on objSpecs returning the number of the font dictionary and giving the other four the
// numbers that follow it. The cid and full kinds number their objects differently, so this helper
// does not fit them.
STtfObjects writeTtf(TDocFontTTF& f, TObjects& t) {
  STtfObjects o;
  o.n = f.objSpecs(t);
  o.font = t.get(o.n);
  o.widths = t.get(o.n + 1);
  o.descriptor = t.get(o.n + 2);
  o.toUnicode = t.get(o.n + 3);
  o.file = t.get(o.n + 4);
  return o;
}

// Gives an empty text if the widths are not a direct object, so the comparison that follows fails
// instead of reading through a null pointer.
std::string widthsOf(const STtfObjects& o) {
  const auto* d = dynamic_cast<const TDirectObject*>(o.widths);
  return d ? d->value() : "";
}

// The answer of toSubsets is the sum of the list positions of the text's UTF-16 units. For a
// single unit that is its code in the font, and an empty text gives 0.
TEST_F(DocFonts, TtfPositionsAndSums) {
  TFakeFont& f = addFont("t");
  auto d = make<TDocFontTTF>(f);
  EXPECT_EQ(d->charList().size(), 128u);
  for (std::uint16_t i = 0; i < 128; ++i) ASSERT_EQ(d->charList()[i], i);
  // The steps build on each other and must keep their order: U+00E9 takes 128, U+00FC 129, U+20AC
  // 130, so the mixed text gives 97 + 128 + 98 + 129 = 452.
  const struct {
    const char* text;
    std::uint32_t sum;
  } steps[] = {
      {"\u00e9", 128},
      {"\u00e9", 128},
      {"\u00fc", 129},
      {"ab", 97 + 98},
      {"", 0},
      {"a\u00e9b\u00fc", 97 + 128 + 98 + 129},
      {"\u20ac", 130},
      {"\U0001F600", 131 + 132},  // two surrogate units, two positions
      {"\xff", 133},              // invalid UTF-8 registers U+FFFD
      {"\xc3", 133},              // a cut sequence too
      {"\xef\xbf\xbd", 133},
  };
  for (const auto& s : steps) EXPECT_EQ(d->toSubsets(s.text), s.sum) << s.text;
  const std::vector<std::uint16_t> tail(d->charList().begin() + 128, d->charList().end());
  // The new units stand in order of first use, and neither the repeated characters nor the three
  // ways of arriving at U+FFFD added a second entry.
  EXPECT_EQ(tail, (std::vector<std::uint16_t>{0xE9, 0xFC, 0x20AC, 0xD83D, 0xDE00, 0xFFFD}));
}

TEST_F(DocFonts, TtfAsciiOnly) {
  TFakeFont& f = addFont("t");
  // The width tells the code, 565 for "A" at 65, so an array shifted by one place is noticed.
  for (int c = 32; c < 127; ++c) f.widths[c] = 500 + c;
  auto d = make<TDocFontTTF>(f);
  d->toSubsets("Hello");
  const STtfObjects o = writeTtf(*d, objects);
  EXPECT_EQ(entry(o.font, "FirstChar"), "0");
  EXPECT_EQ(entry(o.font, "LastChar"), "127");
  const std::string w = widthsOf(o);
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w.front(), '[');
  EXPECT_EQ(w.back(), ']');
  EXPECT_NE(w[w.size() - 2], ' ');  // no blank before the bracket
  EXPECT_NE(w[1], ' ');
  std::vector<int> numbers;
  // Each number ends at a blank or at the closing bracket. After the last one, the position moves
  // past the bracket to the size of the text, which ends the loop.
  for (std::size_t at = 1; at < w.size() - 1;) {
    std::size_t end = w.find_first_of(" ]", at);
    numbers.push_back(std::stoi(w.substr(at, end - at)));
    at = end + 1;
  }
  // The array needs one width for each code from FirstChar 0 to LastChar 127, whether the text
  // used it or not.
  ASSERT_EQ(numbers.size(), 128u);
  EXPECT_EQ(numbers[0], 600);    // NUL: the default width
  EXPECT_EQ(numbers[31], 600);   // no width of its own
  EXPECT_EQ(numbers[65], 565);   // "A"
  EXPECT_EQ(numbers[127], 600);
  const std::string cmap = streamText(o.toUnicode);
  // Codes in the ttf kind are one byte, hence two hex digits on the left, while the right side is
  // a UTF-16 unit with four.
  EXPECT_NE(cmap.find("<00> <FF>\nendcodespacerange\n128 beginbfchar\n<00> <0000>\n<01> <0001>\n"), std::string::npos);
  EXPECT_NE(cmap.find("\n<7F> <007F>\nendbfchar\nendcmap\n"), std::string::npos);
  // The subset must be asked for with the very list that defines the codes. With another order,
  // the codes in the page text would show other glyphs.
  EXPECT_EQ(*f.lastSubset, d->charList());
}

TEST_F(DocFonts, TtfWidthsOfCharactersWithoutOne) {
  // NUL takes the default width whatever the font says; 0 and 65535 mean "none of its
  // own" and take the default width (in thousandths of the em, as every width here),
  // never the missing width, which is in font units.
  TFakeFont& f = addFont("t");
  f.defWidth = 556;
  f.missWidth = 1139;
  f.widths[0] = 777;
  f.widths[0xE9] = 0xFFFF;
  f.widths[0xFC] = 612;
  auto d = make<TDocFontTTF>(f);
  d->toSubsets("\u00e9\u00fc\u00e0");  // U+00E0 has no width
  const STtfObjects o = writeTtf(*d, objects);
  const std::string w = widthsOf(o);
  // Code 0 has the width 777 in the font, yet the array starts with the default 556.
  EXPECT_EQ(w.substr(0, 5), "[556 ");
  // The last 13 characters hold the widths of the codes 128 to 130: the default for 65535, the
  // font's own 612, and the default for the character without a width.
  EXPECT_EQ(w.substr(w.size() - 13), " 556 612 556]");
  EXPECT_EQ(entry(o.font, "LastChar"), "130");
  EXPECT_EQ(entry(o.descriptor, "MissingWidth"), "556");
  EXPECT_EQ(w.find("1139"), std::string::npos);
}

TEST_F(DocFonts, TtfObjects) {
  TFakeFont& f = addFont("t", "Fake-Bold");
  f.fontFlags = 34;
  f.angle = -12.7f;
  // The four box values show rounding to the nearest whole number with halves going away from
  // zero: -12.5 gives -13, 12.5 gives 13, 1000.49 gives 1000 and -0.5 gives -1.
  f.box[0] = -12.5f;
  f.box[1] = 12.5f;
  f.box[2] = 1000.49f;
  f.box[3] = -0.5f;
  f.typoAsc = 899.9f;
  f.typoDesc = -211.7f;
  f.cap = kNoNumber;  // left out
  f.xh = 519.99f;
  f.stem = 87;
  auto d = make<TDocFontTTF>(f);
  d->toSubsets("\u00e9");
  const STtfObjects o = writeTtf(*d, objects);
  ASSERT_TRUE(o.font && o.widths && o.descriptor && o.toUnicode && o.file);
  EXPECT_EQ(objects.order(), (std::vector<std::uint64_t>{o.n, o.n + 1, o.n + 2, o.n + 3, o.n + 4}));
  EXPECT_EQ(o.widths->kind(), ObjectKind::Direct);
  // A name given as a value, such as Font after Type, is an entry of its own in the list, so it
  // appears here beside the keys.
  EXPECT_EQ(entryNames(o.font), (std::vector<std::string>{"Type", "Font", "BaseFont", "Subtype", "TrueType",
                                                          "FirstChar", "LastChar", "Widths", "FontDescriptor",
                                                          "ToUnicode"}));
  EXPECT_EQ(entry(o.font, "BaseFont"), "/Fake-Bold");  // no subset tag
  EXPECT_EQ(entry(o.font, "LastChar"), "128");
  EXPECT_EQ(entry(o.font, "Widths"), ref(o.n + 1));
  EXPECT_EQ(entry(o.font, "FontDescriptor"), ref(o.n + 2));
  EXPECT_EQ(entry(o.font, "ToUnicode"), ref(o.n + 3));

  EXPECT_EQ(o.descriptor->comment(), "Description");
  EXPECT_EQ(entry(o.descriptor, "FontName"), "/Fake-Bold");
  // 34 is 32 + 2; the 32 is taken out and 4 put in, which gives 6.
  EXPECT_EQ(entry(o.descriptor, "Flags"), "6");
  // Unlike the box, the single metrics are cut toward zero: 899.9 gives 899, -211.7 gives -211,
  // 519.99 gives 519 and the angle -12.7 gives -12.
  EXPECT_EQ(entry(o.descriptor, "Ascent"), "899");
  EXPECT_EQ(entry(o.descriptor, "Descent"), "-211");
  EXPECT_EQ(entry(o.descriptor, "CapHeight"), kNone);
  EXPECT_EQ(entry(o.descriptor, "XHeight"), "519");
  EXPECT_EQ(entry(o.descriptor, "ItalicAngle"), "-12");
  EXPECT_EQ(entry(o.descriptor, "FontBBox"), "[-13 13 1000 -1]");
  EXPECT_EQ(entry(o.descriptor, "Leading"), "0");
  EXPECT_EQ(entry(o.descriptor, "StemV"), "87");
  EXPECT_EQ(entry(o.descriptor, "MissingWidth"), "600");
  EXPECT_EQ(entry(o.descriptor, "FontFile2"), ref(o.n + 4));

  EXPECT_EQ(o.toUnicode->comment(), "To unocode map");
  EXPECT_EQ(o.toUnicode->filter(), "");  // compressed when written
  const std::string cmap = streamText(o.toUnicode);
  EXPECT_EQ(cmap.substr(0, 37), "/CIDInit /ProcSet findresource begin\n");
  EXPECT_NE(cmap.find("129 beginbfchar\n"), std::string::npos);
  // Position 128 is 80 in hex, so the added U+00E9 follows directly after 7F.
  EXPECT_NE(cmap.find("<7F> <007F>\n<80> <00E9>\nendbfchar\n"), std::string::npos);
  const std::string end = "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  EXPECT_EQ(cmap.substr(cmap.size() - end.size()), end);

  EXPECT_EQ(o.file->comment(), "Subset");
  EXPECT_EQ(streamText(o.file), "SUBSET");
  EXPECT_EQ(*f.lastSubset, d->charList());
  // Length1 is the length of the font program before compression, here the 6 bytes of "SUBSET".
  EXPECT_NE(o.file->toPDF()->to_string().find("/Length1 6\n"), std::string::npos);
}

TEST_F(DocFonts, TtfFlags) {
  // The rule is to clear 32 and set 4, leaving the other bits alone. For -1, which has all bits
  // set, clearing 32 gives -33, and 4 was set already.
  const struct {
    int in, out;
  } cases[] = {{32, 4}, {34, 6}, {4, 4}, {0, 4}, {32 + 64 + 262144, 4 + 64 + 262144}, {-1, -33}};
  for (const auto& c : cases) {
    TFakeFont& f = addFont("flags" + std::to_string(c.in));
    f.fontFlags = c.in;
    const STtfObjects o = writeTtf(*make<TDocFontTTF>(f), objects);
    EXPECT_EQ(entry(o.descriptor, "Flags"), std::to_string(c.out)) << c.in;
  }
}

TEST_F(DocFonts, NumbersThatAreNotFinite) {
  // Not set: the metric is left out, FontBBox writes 0. Other NaNs and infinities are 0;
  // a value beyond the 32-bit range is held at its end.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::bit_cast<float>(0xFFC00000u);  // what x86 arithmetic makes
  TFakeFont& f = addFont("n");
  f.typoAsc = kNoNumber;
  f.typoDesc = nan;
  f.cap = inf;
  f.xh = -inf;
  f.angle = 3e9f;
  f.box[0] = kNoNumber;
  f.box[1] = nan;
  f.box[2] = inf;
  f.box[3] = -3e9f;
  // Both embedded subset kinds must treat such numbers alike; only the place of the descriptor
  // differs, n + 4 for cid and n + 2 for ttf.
  for (bool cid : {false, true}) {
    TBaseObject* descriptor = nullptr;
    if (cid) {
      const std::uint64_t n = make<TDocFontCID>(f)->objSpecs(objects);
      descriptor = objects.get(n + 4);
    } else {
      descriptor = writeTtf(*make<TDocFontTTF>(f), objects).descriptor;
    }
    // The ascent() of a document font reads a metric that is not set as 0, whereas the descriptor
    // leaves the entry out.
    EXPECT_EQ(entry(descriptor, "Ascent"), kNone);
    EXPECT_EQ(entry(descriptor, "Descent"), "0");
    EXPECT_EQ(entry(descriptor, "CapHeight"), "0");
    EXPECT_EQ(entry(descriptor, "XHeight"), "0");
    EXPECT_EQ(entry(descriptor, "ItalicAngle"), "2147483647");
    EXPECT_EQ(entry(descriptor, "FontBBox"), "[0 0 0 -2147483648]");
  }
}

TEST_F(DocFonts, TtfListStopsAt256Characters) {
  TempDir logs;
  logs.mkdir("logs");
  auto log = std::make_shared<TLog>(logs.path(), "doc.log", LogOut::File, true, true, false, false, false);
  doc.setLog(log);
  TFakeFont& f = addFont("many-normal-normal");
  auto d = make<TDocFontTTF>(f);
  std::uint32_t last = 0;
  // These 128 characters fill the codes 128 to 255, so the list is exactly full after the loop.
  // U+0400, for example, becomes the bytes D0 80.
  for (char16_t u = 0x400; u < 0x400 + 128; ++u) {
    // Cyrillic: two UTF-8 bytes each.
    const char utf8[] = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0};
    last = d->toSubsets(utf8);
  }
  EXPECT_EQ(last, 255u);
  EXPECT_EQ(d->charList().size(), 256u);
  // A list of exactly 256 still has room for all its characters, so nothing may be logged yet.
  EXPECT_FALSE(fileExists(log->logPathFilename()) && !readFile(log->logPathFilename()).empty());
  // Further characters are code 0; those already listed keep their codes.
  EXPECT_EQ(d->toSubsets("\u0500"), 0u);
  // In a mixed text only the character without room counts as 0: "a" keeps 97 and U+0400 keeps
  // 128, together 225.
  EXPECT_EQ(d->toSubsets("\u0501a\u0400"), 0u + 97 + 128);
  EXPECT_EQ(d->toSubsets("\u0500"), 0u);
  EXPECT_EQ(d->charList().size(), 256u);
  const std::string text = readFile(log->logPathFilename());
  const std::string line = "Font 'many-normal-normal' shows more than 256 characters";
  EXPECT_NE(text.find(line), std::string::npos) << text;
  // The first and the last find are the same place, so the three overflowing calls logged the line
  // a single time.
  EXPECT_EQ(text.find(line), text.rfind(line)) << text;  // once per font
  const STtfObjects o = writeTtf(*d, objects);
  EXPECT_EQ(entry(o.font, "LastChar"), "255");
  const std::string cmap = streamText(o.toUnicode);
  EXPECT_NE(cmap.find("256 beginbfchar\n"), std::string::npos);
  // The last code 255 belongs to U+0400 + 127 = U+047F; a code 100 in hex would no longer fit one
  // byte.
  EXPECT_NE(cmap.find("<FF> <047F>\nendbfchar"), std::string::npos);
  EXPECT_EQ(cmap.find("<100>"), std::string::npos);
  EXPECT_EQ(f.lastSubset->size(), 256u);
}

// ---- cid and full ------------------------------------------------------------------

TEST_F(DocFonts, CidFixedCharacters) {
  TFakeFont& f = addFont("c");
  auto d = make<TDocFontCID>(f);
  const std::vector<std::uint16_t> fixed = d->charSet();
  EXPECT_EQ(fixed.size(), 35u);
  // The set is kept in ascending order, unlike the ttf list, which is in order of first use.
  EXPECT_EQ(fixed, (std::vector<std::uint16_t>{' ', '"', '#', '$', '%', '&', '(', ')', '+', ',', '-', '.', '/', '0',
                                               '1', '2', '3', '4', '5', '6', '7', '8', '9', '=', '?', '[', ']', 'x',
                                               '{', '}', 0x2013, 0x20AC, 0x25A0, 0x25CB, 0x25CF}));
  // The answer is the size of the whole set after the call, not a position: the characters of
  // "1/2" are all fixed ones, so it stays at 35.
  EXPECT_EQ(d->toSubsets("1/2"), 35u);
  EXPECT_EQ(d->toSubsets(""), 35u);
  EXPECT_EQ(d->toSubsets("\u00e9"), 36u);
  // A character above U+FFFF enters as two surrogate units, so the size goes from 36 to 38.
  EXPECT_EQ(d->toSubsets("\U0001F600"), 38u);
  EXPECT_EQ(d->toSubsets("\xff\xfe"), 39u);  // U+FFFD once
}

TEST_F(DocFonts, WidthArrays) {
  // Three or more equal widths in a row become "first last width", and shorter runs are gathered
  // in a bracketed list. So 500 600 600 700 stays one list, while a third 600 splits it into 65 65
  // 500, 66 68 600 and 69 69 700. A width of 0 counts as a gap and ends the stretch, whereas 65535
  // is written as 0 and keeps it going.
  const struct {
    std::map<int, int> widths;
    const char* w;
  } cases[] = {
      {{{65, 600}, {66, 600}, {67, 600}}, "[ 65 67 600]"},
      {{{65, 600}, {66, 700}}, "[ 65 [ 600 700 ]\n]"},
      {{{65, 500}, {66, 600}, {67, 600}, {68, 700}}, "[ 65 [ 500 600 600 700 ]\n]"},
      {{{65, 500}, {66, 600}, {67, 600}, {68, 600}, {69, 700}}, "[ 65 65 500 66 68 600 69 69 700]"},
      {{{10, 100}, {11, 65535}, {12, 300}}, "[ 10 [ 100 0 300 ]\n]"},
      {{{65, 600}, {66, 0}, {67, 600}}, "[ 65 65 600 67 67 600]"},
      {{{1, 250}}, "[ 1 1 250]"},
      {{}, "[]"},
      {{{0, 500}, {70, 400}}, "[ 70 70 400]"},  // code 0 is never walked
      {{{65, 500}, {66, 500}, {67, 600}, {68, 600}}, "[ 65 [ 500 500 600 600 ]\n]"},
      {{{20, 1}, {21, 2}, {22, 3}, {30, 3}, {31, 3}, {32, 3}, {33, 3}, {34, 9}},
       "[ 20 [ 1 2 3 ]\n 30 33 3 34 34 9]"},
  };
  for (const auto& c : cases) {
    TFakeFont f;
    f.widths = c.widths;
    // The walk goes to the highest code of the case. The empty map leaves 0 here, and as code 0 is
    // not walked the result is "[]".
    int last = 0;
    for (const auto& [code, w] : c.widths) last = std::max(last, code);
    EXPECT_EQ(widthArray(f, last), c.w);
  }
  TFakeFont f;
  f.widths = {{65, 600}, {90, 700}};
  EXPECT_EQ(widthArray(f, 80), "[ 65 65 600]");  // only up to the last code
}

TEST_F(DocFonts, CidObjects) {
  TFakeFont& f = addFont("c-normal-normal", "Fake-Cid");
  f.fontFlags = 32;
  // The widths cover what the walk must handle: a run, a lone code (20AC in hex is 8364), a width
  // of 0 on the highest fixed character, and a code beyond the set.
  f.widths = {{65, 600}, {66, 600}, {67, 600}, {0x20AC, 556}, {0x25CF, 0}, {0x3000, 1000}};
  auto d = make<TDocFontCID>(f);
  d->toSubsets("AB");
  const std::uint64_t n = d->objSpecs(objects);
  ASSERT_EQ(objects.order().size(), 7u);
  for (std::uint64_t k = 0; k < 7; ++k) EXPECT_EQ(objects.order()[k], n + k);
  TBaseObject* type0 = objects.get(n);
  TBaseObject* cidFont = objects.get(n + 1);
  EXPECT_EQ(entryNames(type0), (std::vector<std::string>{"Type", "Font", "Subtype", "Type0", "BaseFont", "Encoding",
                                                         "Identity-H", "DescendantFonts", "ToUnicode"}));
  EXPECT_EQ(entry(type0, "BaseFont"), "/Fake-Cid");
  EXPECT_EQ(entry(type0, "DescendantFonts"), "[" + ref(n + 1) + "]");
  EXPECT_EQ(entry(type0, "ToUnicode"), ref(n + 2));
  EXPECT_EQ(entryNames(cidFont), (std::vector<std::string>{"Type", "Font", "Subtype", "CIDFontType2", "BaseFont",
                                                           "CIDSystemInfo", "FontDescriptor", "W", "CIDToGIDMap"}));
  EXPECT_EQ(entry(cidFont, "BaseFont"), "/Fake-Cid");
  EXPECT_EQ(entry(cidFont, "CIDSystemInfo"), ref(n + 3));
  EXPECT_EQ(entry(cidFont, "FontDescriptor"), ref(n + 4));
  EXPECT_EQ(entry(cidFont, "CIDToGIDMap"), ref(n + 5));
  // Walked up to the highest code of the subset (U+25CF), which has no width; U+3000 is
  // beyond it.
  EXPECT_EQ(entry(cidFont, "W"), "[ 65 67 600 8364 8364 556]");
  EXPECT_EQ(objects.get(n + 2)->comment(), "To unocode map");
  EXPECT_EQ(objects.get(n + 3)->comment(), "CIDSystemInfo dictionary");
  EXPECT_EQ(entry(objects.get(n + 3), "Registry"), "(Adobe)");
  EXPECT_EQ(entry(objects.get(n + 3), "Ordering"), "(UCS)");
  EXPECT_EQ(entry(objects.get(n + 3), "Supplement"), "0");
  TBaseObject* desc = objects.get(n + 4);
  EXPECT_EQ(desc->comment(), "Font Description");
  EXPECT_EQ(entry(desc, "FontName"), "/Fake-Cid");
  EXPECT_EQ(entry(desc, "Flags"), "4");
  EXPECT_EQ(entry(desc, "FontBBox"), "[-100 -200 1000 900]");
  EXPECT_EQ(entry(desc, "MissingWidth"), "0");
  EXPECT_EQ(entry(desc, "StemV"), "80");
  EXPECT_EQ(entry(desc, "FontFile2"), ref(n + 6));
  EXPECT_EQ(entry(desc, "Leading"), kNone);
  EXPECT_EQ(objects.get(n + 5)->comment(), "Cid to Gidmap");
  // The length is given because the text starts with zero bytes, at which a plain literal would
  // end.
  EXPECT_EQ(streamText(objects.get(n + 5)), std::string("\0\0\0\1", 4));
  EXPECT_EQ(objects.get(n + 6)->comment(), "Subset CID");
  EXPECT_EQ(streamText(objects.get(n + 6)), "CIDSUBSET");
  EXPECT_EQ(*f.lastSubset, d->charSet());
  EXPECT_EQ(f.lastSubset->size(), 37u);  // the fixed characters, "A" and "B"
}

// A single range maps each two-byte code to the UTF-16 unit of the same value, so the text needs
// no list of characters and is the same for the cid and full kinds.
const char* kIdentityCMap =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<</Registry (Adobe)\n"
    "/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n"
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";

TEST_F(DocFonts, FullObjects) {
  TFakeFont& f = addFont("f-normal-normal", "Fake-Full");
  f.fontFlags = 32;
  f.widths = {{32, 278}, {65534, 700}, {65535, 65535}};
  auto d = make<TDocFontFull>(f);
  const std::uint64_t type0Num = d->objSpecs(objects);
  // The full kind writes the font file first but returns the number of the Type0 dictionary, the
  // second object. Pages must refer to that one, so the first number is found by going back one.
  const std::uint64_t n = type0Num - 1;
  ASSERT_EQ(objects.order().size(), 7u);
  EXPECT_EQ(objects.order().front(), n);
  TBaseObject* file = objects.get(n);
  EXPECT_EQ(file->comment(), "");
  EXPECT_EQ(streamText(file), "WHOLE");
  // The suffix is added to the PostScript name and has to be the same in the Type0 font, the
  // CIDFont and the descriptor.
  EXPECT_EQ(entry(objects.get(n + 1), "BaseFont"), "/Fake-Full-FULL");
  EXPECT_EQ(entry(objects.get(n + 1), "DescendantFonts"), "[" + ref(n + 2) + "]");
  EXPECT_EQ(entry(objects.get(n + 1), "ToUnicode"), ref(n + 3));
  TBaseObject* cidFont = objects.get(n + 2);
  EXPECT_EQ(cidFont->comment(), "CIDFont glyph descriptions");
  EXPECT_EQ(entry(cidFont, "BaseFont"), "/Fake-Full-FULL");
  EXPECT_EQ(entry(cidFont, "CIDSystemInfo"), ref(n + 4));
  EXPECT_EQ(entry(cidFont, "FontDescriptor"), ref(n + 5));
  EXPECT_EQ(entry(cidFont, "CIDToGIDMap"), ref(n + 6));
  // No text was registered, yet the walk reaches 65535, since the whole font is embedded. The last
  // code has 65535 as its width, which means none and is written as 0 in the list.
  EXPECT_EQ(entry(cidFont, "W"), "[ 32 32 278 65534 [ 700 0 ]\n]");
  EXPECT_EQ(objects.get(n + 3)->comment(), "To Unicode");
  EXPECT_EQ(streamText(objects.get(n + 3)), kIdentityCMap);
  EXPECT_EQ(objects.get(n + 4)->comment(), "CIDSystemInfo dictionary");
  TBaseObject* desc = objects.get(n + 5);
  EXPECT_EQ(desc->comment(), "Font descriptor");
  EXPECT_EQ(entry(desc, "FontName"), "/Fake-Full-FULL");
  EXPECT_EQ(entry(desc, "Flags"), "32");  // unchanged
  EXPECT_EQ(entry(desc, "MissingWidth"), "0");
  EXPECT_EQ(entry(desc, "FontFile2"), ref(n));
  EXPECT_EQ(objects.get(n + 6)->comment(), "Embed CIDToGIDMap");
  EXPECT_EQ(streamText(objects.get(n + 6)), std::string("\x09\x09", 2));
}

TEST_F(DocFonts, CidToUnicodeIsTheIdentity) {
  TFakeFont& f = addFont("c");
  const std::uint64_t n = make<TDocFontCID>(f)->objSpecs(objects);
  EXPECT_EQ(streamText(objects.get(n + 2)), kIdentityCMap);
}

TEST_F(DocFonts, NamesFromFontsAreEscapedAndNeverClash) {
  // A PostScript name equal to a name of the dictionary is still a value of its own.
  for (const char* ps : {"Type0", "Font", "TrueType", "Identity-H", "FontDescriptor"}) {
    TFakeFont& f = addFont(std::string("clash-") + ps, ps);
    // A dictionary that took the value for a second entry of the same name could refuse it, so the
    // writing has to finish without an exception.
    EXPECT_NO_THROW(make<TDocFontTTF>(f)->objSpecs(objects)) << ps;
    EXPECT_NO_THROW(make<TDocFontCID>(f)->objSpecs(objects)) << ps;
  }
  TFakeFont& f = addFont("spaced", "Fake Sans(1)/x");
  f.family = "Fake Sans";
  const STtfObjects o = writeTtf(*make<TDocFontTTF>(f), objects);
  // Characters that would end a PDF name are written as # and their hex code: 20 for the blank, 28
  // and 29 for the parentheses, 2F for the slash.
  EXPECT_EQ(entry(o.font, "BaseFont"), "/Fake#20Sans#281#29#2Fx");
  const std::uint64_t s = make<TDocFontStandard>(f)->objSpecs(objects);
  // The standard kind takes its name from the family, not from the PostScript name as the ttf kind
  // does, and escapes it in the same way.
  EXPECT_EQ(entry(objects.get(s), "BaseFont"), "/Fake#20Sans");
}

TEST_F(DocFonts, NumbersDoNotFollowTheLocale) {
  TFakeFont& f = addFont("l");
  f.widths = {{65, 600}, {66, 700}};
  f.angle = -12.7f;
  auto write = [&] {
    // A fresh table for each run makes the object numbers start equally, so the two texts can
    // differ only through the locale.
    TObjects t;
    std::string all;
    auto ttf = make<TDocFontTTF>(f, 1);
    ttf->toSubsets("\u00e9");
    ttf->objSpecs(t);
    make<TDocFontCID>(f, 2)->objSpecs(t);
    make<TDocFontFull>(f, 3)->objSpecs(t);
    make<TDocFontStandard>(f, 4)->objSpecs(t);
    for (std::uint64_t n : t.order()) all += t.get(n)->toPDF()->to_string();
    return all;
  };
  const std::string plain = write();
  // Called with null, setlocale only reports the current locale. The name is copied because a
  // later call may overwrite the buffer it points to.
  const std::string oldC = std::setlocale(LC_ALL, nullptr);
  // A failed call changes nothing, so the test can be skipped here without restoring the locale.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  // C and C++ formatting are both switched, since streams follow the global C++ locale. A stream
  // with German grouping would write 1000 as 1.000.
  std::locale oldCpp = std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string comma = write();
  // Both locales go back before the comparison, so later tests do not run under the German one.
  // The C locale comes last because setting a named C++ locale changes it too.
  std::locale::global(oldCpp);
  std::setlocale(LC_ALL, oldC.c_str());
  EXPECT_EQ(comma, plain);
}

}  // namespace
