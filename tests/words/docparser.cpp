// The measuring context: the text spec stack, text specs from styles,
// the font fallback order and its warning, words added in runs, and the time limit
// through a clock the test drives.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/tags.h"
#include "css/viewstyle.h"
#include "pdf/words/wordspace.h"
#include "tests/support/styled.h"
#include "tests/words/wordsfixture.h"

namespace {

using TReq = TTestFontsLib::SRequest;

class DocParser : public WordsTest {
protected:
  std::unique_ptr<TViewStyle> style(const std::string& css) { return styled<TViewStyle>(css, nullptr, Tag::P); }
};

TEST_F(DocParser, TheDefaultTextSpecStaysAtTheBottom) {
  SDocParser p(doc.get());
  ASSERT_EQ(p.textSpecsStack.size(), 1u);
  EXPECT_EQ(p.textSpecs.fontFamily, "helvetica");
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 10.0f);
  EXPECT_EQ(p.textSpecs.weight, Weight::Normal);
  EXPECT_EQ(p.textSpecs.fontStyle, Style::Normal);
  EXPECT_EQ(p.textSpecs.color, SColor("black"));
  EXPECT_FALSE(p.textSpecs.secondColor.enabled());
  EXPECT_EQ(p.textSpecs.baselineShift, "normal");
  EXPECT_FALSE(p.textSpecs.decoration.enabled());
  EXPECT_EQ(p.textSpecs.font.fontKey(), 0);  // not resolved yet
  EXPECT_EQ(p.pageBreak, PageBreak::No);
  EXPECT_EQ(p.currentView, nullptr);
  EXPECT_EQ(p.lineOffset, 0.0f);

  STextSpecs big = p.textSpecs;
  big.font.size(20.0f);
  STextSpecs bigger = big;
  bigger.font.size(30.0f);
  p.pushTextSpec(big);
  p.pushTextSpec(bigger);
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 30.0f);
  p.popTextSpec();
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 20.0f);
  p.popTextSpec();
  p.popTextSpec();  // one pop too many
  p.popTextSpec();
  ASSERT_EQ(p.textSpecsStack.size(), 1u);
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 10.0f);
  EXPECT_EQ(p.textSpecs.fontFamily, "helvetica");
}

TEST_F(DocParser, ATextSpecFromAStyle) {
  SDocParser p(doc.get());
  auto s = style("font-family: courier; font-size: 150%; tracking: 20; color: maroon; text-transform: uppercase");
  p.pushTextSpecByCSS(s.get(), false);
  EXPECT_EQ(p.textSpecsStack.size(), 2u);
  EXPECT_EQ(p.textSpecs.fontFamily, "courier");
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 15.0f);  // relative to the current size
  EXPECT_EQ(p.textSpecs.color, SColor("maroon"));
  EXPECT_EQ(p.textSpecs.textTransform, TextTransform::Uppercase);
  EXPECT_EQ(p.textSpecs.tracking, 20);
  EXPECT_EQ(p.textSpecs.font.fontKey(), keyOf("courier", p.textSpecs.fontSubset));
  EXPECT_GT(p.textSpecs.font.fontKey(), 0);
  p.popTextSpec();
  EXPECT_EQ(p.textSpecs.fontFamily, "helvetica");
}

TEST_F(DocParser, AnUnderlineIsInheritedOnlyWhenAsked) {
  SDocParser p(doc.get());
  p.pushTextSpecByCSS(style("font-family: courier; text-decoration: underline").get(), false);
  ASSERT_TRUE(p.textSpecs.decoration.enabled());
  auto plain = style("font-family: courier");
  p.pushTextSpecByCSS(plain.get(), true);
  EXPECT_TRUE(p.textSpecs.decoration.enabled());
  p.popTextSpec();
  p.pushTextSpecByCSS(plain.get(), false);
  EXPECT_FALSE(p.textSpecs.decoration.enabled());
  p.popTextSpec();
  // A decoration of the style's own wins either way.
  p.pushTextSpecByCSS(style("font-family: courier; text-decoration: line-through").get(), true);
  EXPECT_EQ(p.textSpecs.decoration.decoration, Decoration::LineThrough);
}

TEST_F(DocParser, FontFallbackOrder) {
  SDocParser p(doc.get());
  fonts->alias("helvetica", Weight::Bold, Style::Italic, "helvetica");
  p.textSpecs.fontFamily = "missing";
  p.textSpecs.weight = Weight::Bold;
  p.textSpecs.fontStyle = Style::Italic;
  p.textSpecs.fontSubset = FontSubset::Cid;
  fonts->requests.clear();
  p.setupFont();
  const std::vector<TReq> expected = {
      {"missing", Weight::Bold, Style::Italic, false},   {"missing", Weight::Normal, Style::Italic, false},
      {"missing", Weight::Bold, Style::Italic, false},   {"missing", Weight::Normal, Style::Normal, false},
      {"helvetica", Weight::Bold, Style::Italic, true},
  };
  EXPECT_EQ(fonts->requests, expected);
  EXPECT_TRUE(logged("! The font 'missing' cannot be found, let's try the standard version")) << log();
  EXPECT_EQ(p.textSpecs.fontSubset, FontSubset::Standard);
  EXPECT_EQ(p.textSpecs.font.fontKey(), keyOf("helvetica"));
}

TEST_F(DocParser, FallbackStopsAtTheFirstFaceFound) {
  SDocParser p(doc.get());
  struct SCase {
    Weight weight;
    Style style;
    std::size_t requests;
  } cases[] = {
      {Weight::Normal, Style::Normal, 1},
      {Weight::Bold, Style::Normal, 2},       // bold, then normal
      {Weight::Normal, Style::Oblique, 3},    // oblique, italic, then normal
      {Weight::Bold, Style::Italic, 4},
  };
  for (const SCase& c : cases) {
    p.textSpecs.fontFamily = "courier";
    p.textSpecs.weight = c.weight;
    p.textSpecs.fontStyle = c.style;
    p.textSpecs.fontSubset = FontSubset::Standard;
    fonts->requests.clear();
    p.setupFont();
    EXPECT_EQ(fonts->requests.size(), c.requests);
    EXPECT_TRUE(fonts->requests.back().standard);
    EXPECT_EQ(p.textSpecs.font.fontKey(), keyOf("courier"));
  }
  EXPECT_FALSE(logged("cannot be found")) << log();
  // The same look again asks the fonts library nothing.
  fonts->requests.clear();
  p.setupFont();
  EXPECT_TRUE(fonts->requests.empty());
  EXPECT_EQ(p.textSpecs.font.fontKey(), keyOf("courier"));
}

// A TrueType face whose embedding permissions forbid embedding.
class TLockedFont : public TFontCustom {
public:
  bool isFontEmbedable() const override { return false; }
};

// Notices about a font come once per document, however many runs ask for it: a family
// nobody knows (the standard font stands in), a face that may not be embedded (the
// standard font stands in, nothing is embedded) and a family that cannot be found.
TEST_F(DocParser, FontNoticesComeOncePerDocument) {
  fonts->alias("garamond", Weight::Normal, Style::Normal, "helvetica");  // what the library answers
  auto locked = std::make_unique<TLockedFont>();
  std::unique_ptr<TBuffer> file = TBuffer::loadFromFile(kDejaVuSansFile);
  ASSERT_TRUE(file && file->size() > 0);
  locked->parse(*file);
  locked->initialize("locked sans-normal-normal");
  fonts->add("locked sans", Weight::Normal, Style::Normal, std::move(locked));
  struct SCase {
    const char* family;
    std::string notice;
    bool toStandard;  // the fallback to the standard font
  } cases[] = {
      {"garamond", "! The font family 'garamond' is not known: the standard font 'Helvetica' stands in", false},
      {"locked sans",
       "! The font 'locked sans' may not be embedded (its embedding permissions forbid it): the standard font stands in",
       true},
      {"missing", "! The font 'missing' cannot be found, let's try the standard version", true},
  };
  for (const SCase& c : cases) {
    for (int run = 0; run < 3; ++run) {
      SDocParser p(doc.get());  // each paragraph has a parser of its own
      p.textSpecs.fontFamily = c.family;
      p.textSpecs.fontSubset = FontSubset::Cid;
      p.setupFont();
      if (c.toStandard) {
        EXPECT_EQ(p.textSpecs.font.fontKey(), keyOf("helvetica")) << c.family;
      }
      EXPECT_EQ(p.textSpecs.fontSubset, c.toStandard ? FontSubset::Standard : FontSubset::Cid) << c.family;
    }
    const std::string text = log();
    std::size_t count = 0;
    for (std::size_t at = text.find(c.notice); at != std::string::npos; at = text.find(c.notice, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << c.family << "\n" << text;
  }
  // Standard families and TrueType faces that may be embedded say nothing.
  for (const char* family : {"helvetica", "courier", "dejavu sans"}) {
    SDocParser p(doc.get());
    p.textSpecs.fontFamily = family;
    p.textSpecs.fontSubset = FontSubset::Cid;
    p.setupFont();
    EXPECT_FALSE(logged(std::string("'") + family + "'")) << family << "\n" << log();
  }
}

TEST_F(DocParser, NoFontAtAllEndsTheDocumentNamingTheFamily) {
  g_fontsLib = std::make_unique<TFontsLib>(LogOut::Quiet);  // a library that was never bound
  SDocParser p(doc.get());
  p.textSpecs.fontFamily = "Garamond";
  try {
    p.setupFont();
    FAIL() << "a document without any font went on";
  } catch (const TException& e) {
    EXPECT_NE(std::string(e.what()).find("'Garamond'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(doc->getFontByKey(1), nullptr);
  g_fontsLib.reset();
  SDocParser q(doc.get());
  EXPECT_THROW(q.setupFont(), TException);
}

TEST_F(DocParser, TextWordsInARowAreChained) {
  SDocParser p(doc.get());
  TWordCollection words(true);
  STextSpecs s = specs("courier", 10.0f);
  auto a = word("a", s), b = word("b", s), c = word("c", s);
  auto space = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  p.addWord(a);  // no collection yet: nothing is kept, but the run goes on
  EXPECT_EQ(p.lastWord, a);
  p.words(&words);
  EXPECT_FALSE(p.hasWords());
  p.addWord(b);
  p.addWord(space);
  p.addWord(c);
  p.addWord(c);  // twice: never its own successor
  EXPECT_EQ(a->next(), b.get());
  EXPECT_EQ(b->next(), nullptr);  // the space breaks the run
  EXPECT_EQ(space->next(), nullptr);
  EXPECT_EQ(c->next(), nullptr);
  EXPECT_TRUE(p.hasWords());
  EXPECT_EQ(words.length(), 4u);
  p.continuingWord = true;
  p.beginWords();
  EXPECT_EQ(p.lastWord, nullptr);
  EXPECT_FALSE(p.continuingWord);
  EXPECT_EQ(p.words(), nullptr);
}

// A no-break space is chained between the text words on either side: one group.
TEST_F(DocParser, ANoBreakSpaceChainsTheWordsBesideIt) {
  SDocParser p(doc.get());
  TWordCollection words(true);
  p.words(&words);
  STextSpecs s = specs("courier", 10.0f);
  auto a = word("a", s), b = word("b", s), c = word("c", s);
  auto hold = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  hold->noBreak(true);
  auto space = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  p.addWord(a);
  p.addWord(hold);
  p.addWord(b);
  p.addWord(space);
  p.addWord(c);
  EXPECT_EQ(a->next(), hold.get());
  EXPECT_EQ(hold->next(), b.get());
  EXPECT_EQ(b->next(), nullptr);
  EXPECT_EQ(space->next(), nullptr);
  EXPECT_FLOAT_EQ(a->groupWidth(), 3 * 6.0f);
  EXPECT_FLOAT_EQ(hold->width(), 6.0f);
}

TEST_F(DocParser, TheTimeLimitThroughTheClock) {
  using namespace std::chrono;
  SDocParser p(doc.get());
  auto at = SDocParser::TClock::time_point(hours(1));
  p.now = [&at] { return at; };
  p.beginMeasurement(1);
  EXPECT_FALSE(p.isTimeExceeded());
  at += seconds(5);
  EXPECT_FALSE(p.isTimeExceeded());  // the last timeElapsed decides, not the clock
  at -= seconds(5);
  at += milliseconds(1999);
  EXPECT_EQ(p.timeElapsed(), 1);
  EXPECT_FALSE(p.isTimeExceeded());  // 1 whole second is not beyond a limit of 1
  at += milliseconds(1);
  EXPECT_EQ(p.timeElapsed(), 2);
  EXPECT_TRUE(p.isTimeExceeded());
  // A new measurement starts the clock again.
  p.beginMeasurement(3);
  EXPECT_EQ(p.elapsed, 0);
  at += seconds(3);
  EXPECT_EQ(p.timeElapsed(), 3);
  EXPECT_FALSE(p.isTimeExceeded());
  // No limit: nothing is read and nothing runs out.
  for (std::int32_t limit : {0, -5}) {
    p.beginMeasurement(limit);
    at += hours(10);
    EXPECT_EQ(p.timeElapsed(), 0);
    EXPECT_FALSE(p.isTimeExceeded());
  }
  // A clock that goes back gives no negative time.
  p.beginMeasurement(1);
  at -= hours(100);
  EXPECT_EQ(p.timeElapsed(), 0);
}

TEST_F(DocParser, ACopyIsAValue) {
  SDocParser p(doc.get());
  p.pushTextSpecByCSS(style("font-family: courier; font-size: 12pt").get(), false);
  SDocParser q = p;
  q.popTextSpec();
  EXPECT_FLOAT_EQ(p.textSpecs.font.size(), 12.0f);
  EXPECT_FLOAT_EQ(q.textSpecs.font.size(), 10.0f);
}

}  // namespace
