// Text output: Tj and TJ forms, kerning pairs, tracking, justified and stretched lines,
// small capitals and the string form each kind of document font reads.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/core/buffer.h"
#include "fnt/fontcustom.h"
#include "fnt/fonthelveticastand.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/words/wordspace.h"
#include "tests/support/drawdoc.h"
#include "tests/support/systemfiles.h"
#include "tests/support/testutil.h"

namespace {

// A face of 500 units per character with the kerning pairs it is given.
class TKernFont : public TFont {
public:
  TKernFont(std::string key, std::map<std::pair<unsigned, unsigned>, int> pairs)
      : key_(std::move(key)), pairs_(std::move(pairs)) {}
  TKernFont(const TKernFont& o) : TFont(o), key_(o.key_), pairs_(o.pairs_) {}
  std::unique_ptr<TFont> copy() const override { return std::make_unique<TKernFont>(*this); }
  const std::string& fontStyleKey() const override { return key_; }
  bool hasKernData() const override { return !pairs_.empty(); }
  int getKernSpace(std::uint32_t a, std::uint32_t b) const override {
    auto it = pairs_.find({a, b});
    return it == pairs_.end() ? 0 : it->second;
  }
  int getCharWidth(int) const override { return 500; }

private:
  std::string key_;
  std::map<std::pair<unsigned, unsigned>, int> pairs_;
};

struct STextFixture {
  STextFixture() : paper(&doc) {
    page.height = 800;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
    canvas = paper.canvas();
    kern = fonts.proxy->add(std::make_unique<TKernFont>(
        "kern-normal-normal", std::map<std::pair<unsigned, unsigned>, int>{
                                  {{'A', 'V'}, -80}, {{'T', 'o'}, -50}, {{0xC3, 0xA9}, -30}, {{0xA9, 'V'}, -5}}));
    plain = fonts.proxy->add(std::make_unique<TKernFont>("plain-normal-normal",
                                                         std::map<std::pair<unsigned, unsigned>, int>{}));
  }
  // Registers the face (as measuring does) and makes it the canvas's font at the size.
  std::int32_t use(TFont* font, FontSubset mode, float size = 10, const std::string& text = "") {
    const std::int32_t key = doc.toSubsets(font, mode, text);
    canvas->font(SFont::create(key, size));
    return key;
  }
  // What was written since the count of operators given.
  std::string since(std::size_t n) const {
    std::string out;
    for (std::size_t i = n; i < canvas->count(); ++i) out += canvas->at(i)->operations() + "\n";
    return out;
  }

  SFontsLibGuard fonts;
  TDrawDocument doc;
  SPage page;
  TPaper paper;
  graphics::TCanvas* canvas = nullptr;
  TFont* kern = nullptr;
  TFont* plain = nullptr;
};

const std::string kHead = "BT\n1 0 0 -1 0.000 0.000 Tm\n";

struct SOutCase {
  const char* text;
  const char* lines;
};

TEST(TextOut, OneLineOfText) {
  const SOutCase cases[] = {
      {"A B", "BT\n1 0 0 -1 10.000 20.000 Tm\n(A B) Tj\nET\n"},
      {" A", "BT\n1 0 0 -1 10.000 20.000 Tm\n( A) Tj\nET\n"},
      {"a  b", "BT\n1 0 0 -1 10.000 20.000 Tm\n(a  b) Tj\nET\n"},
      {"a ", "BT\n1 0 0 -1 10.000 20.000 Tm\n(a  ) Tj\nET\n"},
      // Nothing to show: no "Tj" without its string.
      {"", "BT\n1 0 0 -1 10.000 20.000 Tm\nET\n"},
      {"(x)\\", "BT\n1 0 0 -1 10.000 20.000 Tm\n(\\(x\\)\\\\) Tj\nET\n"},
  };
  for (const SOutCase& c : cases) {
    STextFixture f;
    f.use(f.plain, FontSubset::Standard);
    const std::size_t n = f.canvas->count();
    f.paper.textOut(10, 20, c.text, FontSubset::Standard);
    EXPECT_EQ(f.since(n), c.lines) << "'" << c.text << "'";
  }
}

TEST(TextOut, KerningPairs) {
  STextFixture f;
  f.use(f.kern, FontSubset::Standard);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "AV", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(A)80(V)] TJ\nET\n");
  // Kerning switched off: one string.
  f.canvas->kerning(FontKerning::None);
  n = f.canvas->count();
  f.paper.textOut(0, 0, "AV", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(AV) Tj\nET\n");
  // A text without pairs is one string even with kerning on.
  f.canvas->kerning(FontKerning::Auto);
  n = f.canvas->count();
  f.paper.textOut(0, 0, "AB", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(AB) Tj\nET\n");
  // The first pair is formed with the last character shown before.
  f.canvas->lastChar('T');
  n = f.canvas->count();
  f.paper.textOut(0, 0, "oA", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[50(oA)] TJ\nET\n");
  EXPECT_EQ(f.canvas->lastChar(), 'A');
}

// A pair between the two bytes of one character never splits the character: its number
// follows the whole character, so the drawn width stays the measured one.
TEST(TextOut, KerningInsideACharacter) {
  STextFixture f;
  f.use(f.kern, FontSubset::Standard);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "A\xC3\xA9V", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(A\xE9)35(V)] TJ\nET\n");
  n = f.canvas->count();
  f.paper.textOut(0, 0, "AV\xC3\xA9", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(A)80(V\xE9)30] TJ\nET\n");
  EXPECT_EQ(f.since(0).find('?'), std::string::npos);
}

TEST(TextOut, FontWithoutKerningData) {
  STextFixture f;
  f.use(f.plain, FontSubset::Standard);
  f.canvas->kerning(FontKerning::Normal);
  EXPECT_EQ(f.canvas->kerning(), FontKerning::None);
  f.use(f.kern, FontSubset::Standard);
  EXPECT_EQ(f.canvas->kerning(), FontKerning::Normal);
  f.canvas->font(SFont::create(99, 10));  // no document font: normal
  EXPECT_EQ(f.canvas->kerning(), FontKerning::Normal);
}

TEST(TextOut, Tracking) {
  STextFixture f;
  f.use(f.plain, FontSubset::Standard);
  f.canvas->tracking(20);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "a\xC3\xA9", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(a)-20(\xE9)-20] TJ\nET\n");
}

TEST(TextOut, SmallCapitals) {
  STextFixture f;
  f.use(f.plain, FontSubset::Standard);
  f.canvas->variant(FontVariant::SmallCaps);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "H\xC3\xA9 x", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(H\xC9 X) Tj\nET\n");
  n = f.canvas->count();
  f.paper.textOutStretch(0, 0, 100, "ab", FontSubset::Standard);
  EXPECT_NE(f.since(n).find("[(A)"), std::string::npos) << f.since(n);
  EXPECT_NE(f.since(n).find("(B)"), std::string::npos);
}

TEST(TextOut, Stretched) {
  STextFixture f;
  f.use(f.plain, FontSubset::Standard);  // 5 points per character at 10
  std::size_t n = f.canvas->count();
  f.paper.textOutStretch(1, 2, 25, "123", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 1.000 2.000 Tm\n[(1)-500(2)-500(3)-500] TJ\nET\n");
  n = f.canvas->count();
  f.paper.textOutStretch(0, 0, 12, "x", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(x)-700] TJ\nET\n");
  n = f.canvas->count();
  f.paper.textOutStretch(0, 0, 5, "123", FontSubset::Standard);  // narrower: pulled together
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n[(1)500(2)500(3)500] TJ\nET\n");
  n = f.canvas->count();
  f.paper.textOutStretch(0, 0, 5, "", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\nET\n");
  f.canvas->font(SFont::create(77, 10));
  n = f.canvas->count();
  f.paper.textOutStretch(0, 0, 5, "12", FontSubset::Standard);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\nET\n");
}

struct SLineFixture : STextFixture {
  TWordText* text(const std::string& t) {
    owned.push_back(std::make_unique<TWordText>(&doc, t, canvas->structFont(), "", ""));
    words.push_back(owned.back().get());
    return static_cast<TWordText*>(owned.back().get());
  }
  void space(float w) {
    owned.push_back(std::make_unique<TWordSpace>(&doc, canvas->structFont(), false));
    owned.back()->width(w);
    words.push_back(owned.back().get());
  }
  std::vector<std::unique_ptr<TWord>> owned;
  std::vector<TWord*> words;
};

// A word of a line: a text, or a space (null text) of the width.
struct SLineWord {
  const char* text;
  float width;
};

struct SJustifyCase {
  const char* name;
  const char* face;  // "plain", "kern" or none
  float size;
  std::int32_t tracking;
  std::vector<SLineWord> words;
  const char* line;
};

TEST(PrintLine, Justified) {
  const SJustifyCase cases[] = {
      {"plain", "plain", 10, 0, {{"Hello", 0}, {nullptr, 5}, {"World", 0}}, "[(Hello)-500(World)] TJ\n"},
      // Two spaces in a row, and a word without bytes between two spaces, keep their
      // numbers apart.
      {"spaces in a row",
       "plain",
       10,
       0,
       {{"a", 0}, {nullptr, 5}, {nullptr, 8}, {"", 0}, {nullptr, 8}, {"b", 0}},
       "[(a)-500 -800 -800(b)] TJ\n"},
      {"tracked", "plain", 10, 20, {{"Hi", 0}, {nullptr, 5}, {"yo", 0}}, "[(H)-20(i)-20()-500(y)-20(o)-20] TJ\n"},
      // Kerned: no pair spans a space.
      {"kerned",
       "kern",
       10,
       0,
       {{"AV", 0}, {nullptr, 3}, {"VA", 0}, {nullptr, 3}, {"To", 0}},
       "[(A)80(V)-300(VA)-300(T)50(o)] TJ\n"},
      // Without a font nothing can be shown: spaces are left out, and the words too (the
      // kerned form needs the font's pairs).
      {"no font", nullptr, 10, 0, {{"a", 0}, {nullptr, 5}, {"b", 0}}, "[] TJ\n"},
      // A font size of 0 gives no infinite displacement.
      {"size 0", "plain", 0, 0, {{"a", 0}, {nullptr, 5}, {"b", 0}}, "[(a)0(b)] TJ\n"},
  };
  for (const SJustifyCase& c : cases) {
    SLineFixture f;
    if (c.face) f.use(std::string(c.face) == "kern" ? f.kern : f.plain, FontSubset::Standard, c.size);
    f.canvas->tracking(c.tracking);
    for (const SLineWord& w : c.words) {
      if (w.text)
        f.text(w.text);
      else
        f.space(w.width);
    }
    *f.canvas += std::make_unique<TBeginTextOp>();
    const std::size_t n = f.canvas->count();
    f.paper._printLine(f.words, TextAlign::Justify, FontSubset::Standard);
    EXPECT_TRUE(f.words.empty()) << c.name;
    EXPECT_EQ(f.since(n), c.line) << c.name;
  }
}

TEST(PrintLine, AlignedLinesAreOnePiece) {
  for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    SLineFixture f;
    f.use(f.kern, FontSubset::Standard);
    f.text("A");
    f.space(9);
    f.text("V");
    f.text("AV");
    const std::size_t n = f.canvas->count();
    f.paper._printLine(f.words, a, FontSubset::Standard);
    EXPECT_EQ(f.since(n), "[(A VA)80(V)] TJ\n");
  }
  SLineFixture empty;
  const std::size_t n = empty.canvas->count();
  empty.paper._printLine(empty.words, TextAlign::Left, FontSubset::Standard);
  EXPECT_EQ(empty.canvas->count(), n);
}

// The kind of the key's document font chooses the string form, the mode only when the
// key has none.
TEST(StringForms, ByDocumentFont) {
  STextFixture f;
  auto dejavu = std::make_unique<TFontCustom>();
  const std::string bytes = readFile(requireSystemFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_FALSE(bytes.empty());
  dejavu->parse(TBuffer(bytes.data(), bytes.size()));
  dejavu->initialize("dejavu sans-normal-normal");
  TFont* face = f.fonts.proxy->add(std::move(dejavu));
  TFont* helvetica = f.fonts.proxy->add(std::make_unique<TFontHelveticaStandard>());

  // Registered as cid, drawn in a ttf and a standard run: two-byte codes every time.
  f.use(face, FontSubset::Cid, 10, "\xC3\xA9");
  f.canvas->kerning(FontKerning::None);
  for (FontSubset run : {FontSubset::Ttf, FontSubset::Standard, FontSubset::Cid}) {
    const std::size_t n = f.canvas->count();
    f.paper.textOut(0, 0, "\xC3\xA9", run);
    EXPECT_EQ(f.since(n), kHead + std::string("(\x00\xE9)", 4) + " Tj\nET\n");
  }

  // A standard face writes Windows-1252, "?" for what it cannot show.
  f.use(helvetica, FontSubset::Cid);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "\xE2\x82\xAC\xE4\xB8\x80", FontSubset::Cid);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(\x80?) Tj\nET\n");

  // No document font for the key: the run's mode decides.
  f.canvas->font(SFont::create(50, 10));
  n = f.canvas->count();
  f.paper.textOut(0, 0, "ab", FontSubset::Ttf);
  f.paper.textOut(0, 0, "ab", FontSubset::Full);
  f.paper.textOut(0, 0, "ab", FontSubset::Standard);
  EXPECT_EQ(f.since(n), kHead + "() Tj\nET\n" + kHead + std::string("(\x00" "a\x00" "b)", 6) + " Tj\nET\n" + kHead +
                            "(ab) Tj\nET\n");
}

// A ttf subset writes the position measuring gave each unit, surrogates included.
TEST(StringForms, TrueTypeSubsetCodes) {
  STextFixture f;
  auto dejavu = std::make_unique<TFontCustom>();
  const std::string bytes = readFile(requireSystemFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_FALSE(bytes.empty());
  dejavu->parse(TBuffer(bytes.data(), bytes.size()));
  dejavu->initialize("dejavu sans-normal-normal");
  TFont* face = f.fonts.proxy->add(std::move(dejavu));
  // Measuring registers "é" and a character beyond the first plane (two units).
  f.use(face, FontSubset::Ttf, 10, "x\xC3\xA9\xF0\x9F\x98\x80");
  f.canvas->kerning(FontKerning::None);
  std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "\xF0\x9F\x98\x80\xC3\xA9" "a", FontSubset::Ttf);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(\x81\x82\x80" "a) Tj\nET\n");
  // A character drawn that measuring never saw takes the next position.
  n = f.canvas->count();
  f.paper.textOut(0, 0, "\xC3\xBC", FontSubset::Ttf);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(\x83) Tj\nET\n");
  // Invalid UTF-8 is the replacement character.
  n = f.canvas->count();
  f.paper.textOut(0, 0, "\xFF", FontSubset::Cid);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n(\x84) Tj\nET\n");
}

// A document font whose face the fonts library no longer has: no kerning, empty codes.
TEST(StringForms, FaceGone) {
  STextFixture f;
  TKernFont gone("gone-normal-normal", {{{'A', 'V'}, -80}});
  f.use(&gone, FontSubset::Ttf);
  EXPECT_FALSE(f.paper._checkKerningData("AV"));
  const std::size_t n = f.canvas->count();
  f.paper.textOut(0, 0, "AV", FontSubset::Ttf);
  EXPECT_EQ(f.since(n), "BT\n1 0 0 -1 0.000 0.000 Tm\n() Tj\nET\n");
}

TEST(Words, Measuring) {
  STextFixture f;
  const std::int32_t key = f.use(f.plain, FontSubset::Standard, 12);
  TWordText none(&f.doc, "abcde", SFont::create(0, 12), "", "");
  EXPECT_FLOAT_EQ(none.width(), 0.1f);
  TWordText word(&f.doc, "ab\xC2\xAD" "c", SFont::create(key, 10), "", "");
  EXPECT_FLOAT_EQ(word.width(), 15);  // the soft hyphen has no width
  word.width(3);
  EXPECT_EQ(word.width(), 3);
  TWordText missing(&f.doc, "ab", SFont::create(40, 10), "", "");
  EXPECT_EQ(missing.width(), 0);
  TWordSpace space(&f.doc, SFont::create(key, 10), true);
  EXPECT_EQ(space.text(), " ");
  EXPECT_TRUE(space.isSpace());
  EXPECT_FALSE(space.isText());
  EXPECT_TRUE(space.isFixed());
  EXPECT_TRUE(isNoNumber(space.length()));
  EXPECT_FLOAT_EQ(space.width(), 5);
  space.width(7.5f);
  EXPECT_EQ(space.width(), 7.5f);
  EXPECT_EQ(space.length(), 7.5f);
  TWordText small(&f.doc, "\xC3\xA9", SFont::create(key, 10), "", "");
  EXPECT_TRUE(small.isText());
  EXPECT_EQ(small.fontSubset(), FontSubset::Standard);
  EXPECT_EQ(small.color().toPDF(), "0.000 0.000 0.000 rg");
  EXPECT_EQ(small.baselineShift(), "normal");
  EXPECT_EQ(small.height(), 10);
}

// The same page drawn under a decimal-comma locale gives the same bytes.
TEST(TextOut, LocaleIndependent) {
  auto draw = [] {
    STextFixture f;
    f.use(f.kern, FontSubset::Standard, 10.5f);
    f.paper.textOut(12.25f, 30.5f, "AV To", FontSubset::Standard);
    f.paper.textOutStretch(1.5f, 2.5f, 33.3f, "12", FontSubset::Standard);
    f.paper.beginPaintPosition(0.5f, 0.25f);
    f.paper.endPaint();
    f.paper.endPaint();
    return f.paper.data()->to_string();
  };
  const std::string c = draw();
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::string other = draw();
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(c, other);
  EXPECT_NE(c.find("10.50 Tf"), std::string::npos) << c;
}

}  // namespace
