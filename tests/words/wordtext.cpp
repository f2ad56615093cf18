// Text words: widths in Courier, Helvetica and DejaVu Sans, tracking, soft hyphens,
// kerning (inside a word and into the next), small capitals, metrics, caches, copies,
// dashes, cutting and hyphenation.
#include <cmath>
#include <string>
#include <vector>

#include "pdf/docfonts/docfont.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/words/wordcut.h"
#include "pdf/words/utf16.h"
#include "pdf/words/wordspace.h"
#include "tests/words/wordsfixture.h"

namespace {

// A hyphenator with fixed answers, as the pattern reader will give them.
class TFixedHyphenator : public THyphenator {
public:
  TFixedHyphenator(std::vector<std::int32_t> at, bool initialised = true, HyphenatorMethod m = HyphenatorMethod::Buildin,
                   std::int32_t left = 0, std::int32_t right = 0)
      : THyphenator("xx"), at_(std::move(at)) {
    initialized_ = initialised;
    method_ = m;
    leftMin_ = left;
    rightMin_ = right;
  }
  std::vector<std::int32_t> getHyphensIndexesByWord(const std::string& word) override {
    asked.push_back(word);
    return at_;
  }
  std::vector<std::string> asked;

private:
  std::vector<std::int32_t> at_;
};

class WordText : public WordsTest {
protected:
  // Width in points of the characters (UTF-16 units) at the size, from the face's table.
  float advances(const std::string& family, std::u16string_view units, float size, int tracking = 0) {
    TFont* f = fonts->find(family, Weight::Normal, Style::Normal);
    float w = 0.0f;
    for (char16_t u : units)
      if (u != u'\u00AD') w += static_cast<float>(f->getCharWidth(u) + tracking) * size / 1000.0f;
    return w;
  }
  TFont* dejavu() { return fonts->find("dejavu sans", Weight::Normal, Style::Normal); }
};

struct SWidthCase {
  const char* family;
  const char* text;
  float size;
  int tracking;
  float expected;  // points
};

TEST_F(WordText, WidthsFromTheFontsTable) {
  const SWidthCase cases[] = {
      {"courier", "abc", 10.0f, 0, 18.0f},
      {"courier", "", 10.0f, 0, 0.0f},
      // Every Courier glyph is 600 wide, accented or not; a soft hyphen adds nothing.
      {"courier", "d\xC3\xA9j\xC3\xA0", 12.0f, 0, 28.8f},
      {"courier", "ab\xC2\xAD" "c", 10.0f, 0, 18.0f},
      // Tracking 50 at size 10 adds half a point per character.
      {"courier", "abc", 10.0f, 50, 19.5f},
      {"courier", "ab\xC2\xAD" "c", 10.0f, 50, 19.5f},
      {"helvetica", "AV", 10.0f, 0, 13.34f},
      {"helvetica", "Hello", 12.0f, 0, (722 + 556 + 222 + 222 + 556) * 12.0f / 1000.0f},
      {"helvetica", "a a", 10.0f, -20, (556 + 278 + 556 - 60) * 10.0f / 1000.0f},
  };
  for (const SWidthCase& c : cases) {
    auto w = word(c.text, specs(c.family, c.size, c.tracking));
    EXPECT_NEAR(w->width(), c.expected, 1e-4) << c.family << " '" << c.text << "'";
    EXPECT_FLOAT_EQ(w->height(), c.size);
  }
}

TEST_F(WordText, WithoutAFontEachUnitIsASixHundredthOfTheSize) {
  auto w = std::make_shared<TWordText>(doc.get(), "abcde", SFont::create(0, 12.0f), "", "");
  EXPECT_FLOAT_EQ(w->width(), 0.1f);
  // A key the document never gave has no font at all.
  auto unknown = std::make_shared<TWordText>(doc.get(), "abcde", SFont::create(77, 12.0f), "", "");
  EXPECT_EQ(unknown->width(), 0.0f);
  // A character beyond the Basic Multilingual Plane counts as its two units.
  auto astral = std::make_shared<TWordText>(doc.get(), "\xF0\x9F\x98\x80", SFont::create(0, 6.0f), "", "");
  EXPECT_FLOAT_EQ(astral->width(), 0.02f);
}

TEST_F(WordText, KerningOnlyWhenTheCollectionKernsAndTheFontHasPairs) {
  STextSpecs s = specs("dejavu sans", 10.0f);
  const float plain = advances("dejavu sans", u"AVTo", 10.0f);
  const float kerned = plain + (dejavu()->getKernSpace('A', 'V') + dejavu()->getKernSpace('T', 'o')) * 10.0f / 1000.0f;
  ASSERT_NE(kerned, plain);
  TWordCollection kerning(true), flat(true), off(false);
  auto a = word("AVTo", s);
  kerning.add(a);
  EXPECT_NEAR(a->width(), kerned, 1e-4);
  auto b = word("AVTo", s);
  off.add(b);
  EXPECT_NEAR(b->width(), plain, 1e-4);
  auto c = word("AVTo", s);  // no collection: no kerning
  EXPECT_NEAR(c->width(), plain, 1e-4);
  // A standard font has no pairs: kerning on or off gives the same widths.
  auto h1 = word("AVTo", specs("helvetica", 10.0f));
  auto h2 = word("AVTo", specs("helvetica", 10.0f));
  flat.add(h1);
  off.add(h2);
  EXPECT_FLOAT_EQ(h1->width(), h2->width());
}

TEST_F(WordText, AccentedCharactersAreMeasuredWholeAndNeverKernAsBytes) {
  // The bytes of "é" are C3 A9, and DejaVu Sans kerns T with U+00C3: a walk over the
  // bytes would kern T with half of the é and measure the halves as Ã and ©.
  ASSERT_NE(dejavu()->getKernSpace('T', 0xC3), 0);
  TWordCollection kerning(true);
  struct SCase {
    const char* text;
    std::u16string units;
    int kern;  // thousandths, between ASCII pairs only
  } cases[] = {
      {"T\xC3\xA9", u"T\u00E9", 0},
      {"\xC3\xA9T", u"\u00E9T", 0},
      {"AV\xC3\xA9", u"AV\u00E9", dejavu()->getKernSpace('A', 'V')},
      {"To\xC2\xAD" "T", u"To\u00ADT", dejavu()->getKernSpace('T', 'o')},
  };
  for (const SCase& c : cases) {
    auto w = word(c.text, specs("dejavu sans", 10.0f));
    kerning.add(w);
    EXPECT_NEAR(w->width(), advances("dejavu sans", c.units, 10.0f) + c.kern * 10.0f / 1000.0f, 1e-4) << c.text;
  }
}

TEST_F(WordText, KerningIntoTheNextChainedWordCountsInTheFirst) {
  STextSpecs s = specs("dejavu sans", 20.0f);
  TWordCollection kerning(true);
  auto a = word("A", s), v = word("V", s);
  auto space = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  a->next(v);
  kerning.add(a);
  kerning.add(v);
  const int kern = dejavu()->getKernSpace('A', 'V');
  ASSERT_NE(kern, 0);
  EXPECT_NEAR(a->width(), advances("dejavu sans", u"A", 20.0f) + kern * 20.0f / 1000.0f, 1e-4);
  EXPECT_NEAR(v->width(), advances("dejavu sans", u"V", 20.0f), 1e-4);
  EXPECT_NEAR(a->groupWidth(), a->width() + v->width(), 1e-4);
  // A space is no text: no kerning across it.
  auto b = word("A", s);
  b->next(space);
  kerning.add(b);
  EXPECT_NEAR(b->width(), advances("dejavu sans", u"A", 20.0f), 1e-4);
}

TEST_F(WordText, MeasuredOnceUntilReset) {
  TWordCollection kerning(true);
  auto w = word("abc", specs("courier", 10.0f));
  kerning.add(w);
  EXPECT_FLOAT_EQ(w->width(), 18.0f);
  w->width(5.0f);  // the cache answers
  EXPECT_FLOAT_EQ(w->width(), 5.0f);
  w->reset();
  EXPECT_FLOAT_EQ(w->width(), 18.0f);
  *w += "de";
  EXPECT_FLOAT_EQ(w->width(), 30.0f);
  w->text("a");
  EXPECT_FLOAT_EQ(w->width(), 6.0f);
}

TEST_F(WordText, SmallCapitalsMeasureTheCapitalsSmaller) {
  STextSpecs s = specs("helvetica", 10.0f);
  s.fontVariant = FontVariant::SmallCaps;
  TWordList parts = TWordText::createSmallCapsWords(doc.get(), "Hello", s);
  ASSERT_EQ(texts(parts), (std::vector<std::string>{"H", "ello"}));
  auto* h = parts[0]->asWordText();
  auto* ello = parts[1]->asWordText();
  EXPECT_FLOAT_EQ(h->font().size(), 10.0f);
  EXPECT_FLOAT_EQ(ello->font().size(), 7.5f);
  EXPECT_TRUE(h->link().empty() && ello->link().empty() && ello->linkRef().empty());
  // The lower-case run is drawn and measured as capitals at the smaller size.
  EXPECT_NEAR(ello->width(), (667 + 556 + 556 + 778) * 7.5f / 1000.0f, 1e-4);
  EXPECT_NEAR(h->width(), 7.22f, 1e-4);
  // Runs of anything but lower-case ASCII letters keep the size, accents included.
  EXPECT_EQ(texts(TWordText::createSmallCapsWords(doc.get(), "ab1\xC3\xA9" "cD", s)),
            (std::vector<std::string>{"ab", "1\xC3\xA9", "c", "D"}));
  // What the drawing shows is the upper case of the whole word, so that is what is
  // measured: an accented letter after a capital, and a word made outside a run.
  EXPECT_NEAR(word("H\xC3\xA9", s)->width(), advances("helvetica", u"H\u00C9", 10.0f), 1e-4);
  EXPECT_NEAR(word("Ab", s)->width(), advances("helvetica", u"AB", 10.0f), 1e-4);
  EXPECT_NEAR(word("1\xC3\xA9", s)->width(), advances("helvetica", u"1\u00C9", 10.0f), 1e-4);
  // Without small capitals: one word of the whole text.
  s.fontVariant = FontVariant::Normal;
  EXPECT_EQ(texts(TWordText::createSmallCapsWords(doc.get(), "Hello", s)), (std::vector<std::string>{"Hello"}));
}

TEST_F(WordText, MetricsAtTheWordsSize) {
  TFont* h = fonts->find("helvetica", Weight::Normal, Style::Normal);
  auto w = word("x", specs("helvetica", 10.0f));
  EXPECT_NEAR(w->getAscent(), h->typoAscender() * 10.0f / 1000.0f, 1e-4);
  EXPECT_NEAR(w->getDescent(), -h->typoDescender() * 10.0f / 1000.0f, 1e-4);
  EXPECT_GT(w->getDescent(), 0.0f);  // descents come out positive
  EXPECT_NEAR(w->getCapHeight(), h->capHeight() * 10.0f / 1000.0f, 1e-4);
  EXPECT_NEAR(w->getXHeight(), h->xHeight() * 10.0f / 1000.0f, 1e-4);
  auto d = word("x", specs("dejavu sans", 20.0f));
  EXPECT_NEAR(d->getHheaAscent(), dejavu()->hheaAscender() * 20.0f / 1000.0f, 1e-3);
  EXPECT_NEAR(d->getHheaDescent(), -dejavu()->hheaDescender() * 20.0f / 1000.0f, 1e-3);
  EXPECT_GT(d->getHheaDescent(), 0.0f);
  // Without a document font every metric is 0.
  auto none = std::make_shared<TWordText>(doc.get(), "x", SFont::create(0, 10.0f), "", "");
  EXPECT_EQ(none->getAscent(), 0.0f);
  EXPECT_EQ(none->getDescent(), 0.0f);
  EXPECT_EQ(none->getXHeight(), 0.0f);
}

TEST_F(WordText, GroupTextAndWidthFollowTheChain) {
  STextSpecs s = specs("courier", 10.0f);
  auto a = word("ab", s), b = word("cd", s), e = word("ef", s);
  auto cut = std::make_shared<TWordCut>(doc.get(), ",", s);
  auto after = word("zz", s);
  a->next(b);
  b->next(cut);
  cut->next(after);
  EXPECT_EQ(a->to_string(), "abcd,");
  EXPECT_FLOAT_EQ(a->groupWidth(), 30.0f);  // the walk ends after the cut
  EXPECT_FLOAT_EQ(b->groupWidth(), 18.0f);
  EXPECT_FLOAT_EQ(a->calcWidth(nullptr, true), a->width());
  EXPECT_FLOAT_EQ(a->calcWidth(nullptr, false), a->groupWidth());
  auto space = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  e->next(space);
  EXPECT_EQ(e->to_string(), "ef");
  EXPECT_FLOAT_EQ(e->groupWidth(), 12.0f);
  auto br = std::make_shared<TWordBreak>();
  after->next(br);
  EXPECT_EQ(after->to_string(), "zz");
}

TEST_F(WordText, ALongChainIsMeasuredInOnePass) {
  // Small capitals of alternating case make one word per letter, all chained: asking
  // each word for its group must not walk the rest of the chain again.
  STextSpecs s = specs("courier", 10.0f);
  std::vector<std::shared_ptr<TWordText>> chain;
  for (int i = 0; i < 20000; ++i) {
    chain.push_back(word("a", s));
    if (i > 0) chain[i - 1]->next(chain[i]);
  }
  for (auto& w : chain) w->groupWidth();
  EXPECT_NEAR(chain.front()->groupWidth(), 20000 * 6.0f, 1.0f);
  EXPECT_FLOAT_EQ(chain.back()->groupWidth(), 6.0f);
  EXPECT_FLOAT_EQ(chain[19998]->groupWidth(), 12.0f);
  // Cutting the chain works along it without recursion.
  EXPECT_EQ(chain.front()->split().size(), 20000u);
}

TEST_F(WordText, CopiesKeepTheLookAndTheChain) {
  STextSpecs s = specs("helvetica", 11.0f, 30);
  s.color = SColor("maroon");
  auto w = std::make_shared<TWordText>(doc.get(), "-word-", s, "@out", "in", true);
  auto n = word("next", s);
  w->next(n);
  TWordCollection c(true);
  c.add(w);
  TWordPtr copied = w->copy();
  auto copy = copied->asWordText();
  EXPECT_EQ(copy->text(), "-word-");
  EXPECT_EQ(copy->link(), "@out");
  EXPECT_EQ(copy->linkRef(), "in");
  EXPECT_FALSE(copy->isHeaderNumber());
  EXPECT_TRUE(w->isHeaderNumber());
  EXPECT_EQ(copy->next(), n.get());
  EXPECT_EQ(copy->collection(), &c);
  EXPECT_TRUE(copy->match(w.get()));
  EXPECT_EQ(copy->tracking(), 30);
  EXPECT_EQ(w->copyForCut()->text(), "word");
  EXPECT_EQ(std::make_shared<TWordText>(doc.get(), "\xC2\xAD" "ab-", s, "", "", false)->copyForCut()->text(), "ab");
  EXPECT_EQ(std::make_shared<TWordText>(doc.get(), "--", s, "", "", false)->copyForCut()->text(), "");
}

TEST_F(WordText, CapitalLettersAndDesigns) {
  STextSpecs s = specs("courier", 10.0f);
  struct {
    const char* text;
    bool capital;
  } cases[] = {{"Word", true}, {"word", false}, {"", false}, {"\xC3\x89t\xC3\xA9", false},
               {"Well-known", false}, {"Hy\xC2\xAD" "phen", false}, {"W", true}};
  for (const auto& c : cases) EXPECT_EQ(word(c.text, s)->startWithCapitalLetter(), c.capital) << c.text;

  auto a = word("a", s), b = word("b", s), other = word("c", specs("courier", 12.0f));
  a->next(b);
  EXPECT_TRUE(a->hasOneDesign());
  b->next(other);
  EXPECT_FALSE(a->hasOneDesign());
  STextSpecs bold = s;
  bold.weight = Weight::Bold;
  EXPECT_FALSE(a->match(word("x", bold).get()));
  STextSpecs underlined = s;
  underlined.decoration.decoration = Decoration::Underline;
  underlined.decoration.line = SLine::byStyle("solid");
  EXPECT_FALSE(a->match(word("x", underlined).get()));
  EXPECT_FALSE(a->match(std::make_shared<TWordBreak>().get()));
  EXPECT_FALSE(a->match(nullptr));
}

TEST_F(WordText, RemoveLastCharTakesAWholeCharacter) {
  STextSpecs s = specs("courier", 10.0f);
  struct {
    const char* text;
    const char* left;
  } cases[] = {
      {"ab", "a"},
      {"caf\xC3\xA9", "caf"},
      {"x\xE2\x82\xAC", "x"},        // euro sign, three bytes
      {"x\xF0\x9F\x98\x80", "x"},    // four bytes
      {"\xC3\xA9", ""},
      {"", ""},
      {"a\x80", "a"},                // a stray continuation byte goes alone
      {"a\xC3", "a"},                // so does a cut-off lead byte
      {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
  };
  for (const auto& c : cases) {
    auto w = word(c.text, s);
    w->width();
    w->removeLastChar();
    EXPECT_EQ(w->text(), c.left) << c.text;
    EXPECT_FLOAT_EQ(w->width(), 6.0f * utf16Length(c.left)) << "measured again";
  }
}

struct SSplitCase {
  const char* text;
  std::vector<std::int32_t> dashes;
  std::vector<std::string> parts;
};

TEST_F(WordText, SplitAtDashes) {
  const SSplitCase cases[] = {
      {"abcdefg", {}, {"abcdefg"}},
      {"abcdefg", {3}, {"abc", "defg"}},
      {"abcde.", {4}, {"abcde."}},        // a rest of two units ending in "." joins
      {"abcdef", {5}, {"abcdef"}},        // a rest of one unit always joins
      {"abc-def", {3}, {"abc", "def"}},   // the rest loses its hyphen
      {"ab-cd-ef", {2, 5}, {"ab", "-cd", "ef"}},
      {"hy\xC2\xADphen", {2}, {"hy", "phen"}},
      {"d\xC3\xA9j\xC3\xA0vu", {2}, {"d\xC3\xA9", "j\xC3\xA0vu"}},  // indexes count characters, not bytes
      // Dashes outside the text, repeated or out of order make no empty parts.
      {"abcdefg", {0}, {"abcdefg"}},
      {"abcdefg", {3, 3, 2}, {"abc", "defg"}},
      {"abcdefg", {99}, {"abcdefg"}},
      {"abcdefg", {7}, {"abcdefg"}},
  };
  STextSpecs s = specs("courier", 10.0f);
  for (const SSplitCase& c : cases) {
    auto w = word(c.text, s);
    for (std::int32_t d : c.dashes) w->addDash(d);
    TWordList parts = w->split();
    EXPECT_EQ(texts(parts), c.parts) << c.text;
    EXPECT_TRUE(w->dashes().empty());
    for (const TWordPtr& p : parts) EXPECT_FLOAT_EQ(p->width(), 6.0f * utf16Length(p->text()));
  }
}

TEST_F(WordText, DashesOfTheGroupGoToTheWordsOfTheChain) {
  STextSpecs s = specs("courier", 10.0f);
  auto a = word("abc", s), b = word("defg", s), c = word("hi", s);
  a->next(b);
  b->next(c);
  a->setDashes({1, 3, 5, 8});
  EXPECT_EQ(a->dashes(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(b->dashes(), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(c->dashes(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(texts(a->split()), (std::vector<std::string>{"a", "bc", "de", "fg", "hi"}));
}

TEST_F(WordText, HyphenationByModeAndHyphenator) {
  STextSpecs s = specs("courier", 10.0f);
  TFixedHyphenator patterns({2, 5});
  TFixedHyphenator unusable({2}, false);
  struct SCase {
    const char* text;
    THyphenator* hyphenator;
    Hyphens hyphens;
    std::vector<std::string> parts;
  } cases[] = {
      {"hyphenation", &patterns, Hyphens::None, {}},
      {"hyphenation", nullptr, Hyphens::Manual, {}},         // no hyphen: nothing
      {"well-known", nullptr, Hyphens::Manual, {"well", "known"}},
      {"well-known", &patterns, Hyphens::Manual, {"well", "known"}},
      {"hyphenation", &unusable, Hyphens::Auto, {}},          // not initialised
      {"hyphenation", nullptr, Hyphens::Auto, {}},
      {"hyphenation", &patterns, Hyphens::Auto, {"hy", "phe", "nation"}},
      // A hyphen inside the word wins over the patterns.
      {"well-known", &patterns, Hyphens::Auto, {"well", "known"}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts(word(c.text, s)->splitByHyphenator(c.hyphenator, c.hyphens)), c.parts)
      << c.text;
}

TEST_F(WordText, ALeadingHyphenIsLeftOutOfTheWordAsked) {
  STextSpecs s = specs("courier", 10.0f);
  TFixedHyphenator patterns({2});
  TWordList parts = word("-abcdef", s)->splitByHyphenator(&patterns, Hyphens::Auto);
  ASSERT_EQ(patterns.asked, (std::vector<std::string>{"abcdef"}));
  EXPECT_EQ(texts(parts), (std::vector<std::string>{"-ab", "cdef"}));
}

TEST_F(WordText, TheOutsideLibrarysPointsAreKeptFromTheEnds) {
  STextSpecs s = specs("courier", 10.0f);
  // leftmin 3: the point at 1 goes; rightmin 3: the point at 8 (two characters left) goes.
  TFixedHyphenator voikko({1, 4, 8}, true, HyphenatorMethod::Voikko, 3, 3);
  EXPECT_EQ(texts(word("abcdefghij", s)->splitByHyphenator(&voikko, Hyphens::Auto)),
            (std::vector<std::string>{"abcd", "efghij"}));
  // Pattern points are taken as given (the patterns apply the minimums themselves).
  TFixedHyphenator builtin({1, 4, 8}, true, HyphenatorMethod::Buildin, 3, 3);
  EXPECT_EQ(texts(word("abcdefghij", s)->splitByHyphenator(&builtin, Hyphens::Auto)),
            (std::vector<std::string>{"a", "bcd", "efgh", "ij"}));
}

TEST_F(WordText, HostileTextIsMeasuredWithoutHarm) {
  STextSpecs s = specs("dejavu sans", 10.0f);
  TWordCollection kerning(true);
  std::string huge(200000, 'W');
  auto w = word(huge, s);
  kerning.add(w);
  EXPECT_TRUE(std::isfinite(w->width()));
  EXPECT_GT(w->width(), 0.0f);
  // Invalid UTF-8, characters the font lacks, a lone surrogate's bytes, NULs.
  std::string odd = std::string("\xFF\xFE\xC3", 3) + "\xED\xA0\x80" + std::string(3, '\0') + "\xF4\x90\x80\x80";
  auto x = word(odd, s);
  kerning.add(x);
  EXPECT_TRUE(std::isfinite(x->width()));
  x->removeLastChar();
  EXPECT_TRUE(x->split().size() == 1);
  // A size that is no number gives no number as width.
  STextSpecs nan = s;
  nan.font = SFont::create(s.font.fontKey(), std::nanf(""));
  EXPECT_EQ(word("abc", nan)->width(), 0.0f);
}

}  // namespace

// Runs of one look share it; another colour, size or link, or a drawn decoration, gets a
// look of its own (a decorated run never shares: its line may not equal itself).
TEST_F(WordText, RunsOfTheSameLookShareIt) {
  const STextSpecs plain = specs("courier", 10.0f);
  const TWordLookPtr a = SWordLook::fromSpecs(plain);
  EXPECT_EQ(SWordLook::fromSpecs(plain), a);
  STextSpecs coloured = plain;
  coloured.color = SColor("#cc0000");
  EXPECT_NE(SWordLook::fromSpecs(coloured), a);
  EXPECT_EQ(SWordLook::fromSpecs(coloured), SWordLook::fromSpecs(coloured));
  EXPECT_NE(SWordLook::fromSpecs(specs("courier", 11.0f)), a);
  EXPECT_NE(SWordLook::withLinks(a, "@target", ""), a);
  EXPECT_EQ(SWordLook::withLinks(a, "@target", "")->link, "@target");
  STextSpecs underlined = plain;
  underlined.decoration.decoration = Decoration::Underline;
  underlined.decoration.line = SLine::def();
  const TWordLookPtr u = SWordLook::fromSpecs(underlined);
  EXPECT_TRUE(u->decoration.enabled());
  EXPECT_NE(SWordLook::fromSpecs(underlined), u);
  EXPECT_EQ(SWordLook::fromSpecs(plain), a);
}
