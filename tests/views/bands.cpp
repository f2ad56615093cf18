// The bands of a line in Courier 10pt (every glyph 6 points wide): fitting words, counting
// spaces, the words a band holds, moving past the last band, and hyphenating the word that
// does not fit at a band's end.
#include <memory>
#include <string>
#include <vector>

#include "pdf/hyphenation/hyphenator.h"
#include "pdf/models/wordplacing.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"
#include "tests/views/viewsfixture.h"

namespace {

// Breaks every word before the given characters.
class TFixedHyphenator : public THyphenator {
public:
  explicit TFixedHyphenator(std::vector<std::int32_t> at) : THyphenator("xx"), at_(std::move(at)) {
    initialized_ = true;
  }
  std::vector<std::int32_t> getHyphensIndexesByWord(const std::string&) override { return at_; }

private:
  std::vector<std::int32_t> at_;
};

}  // namespace

class Bands : public ViewsTest {
protected:
  TView* block = nullptr;

  // A paragraph's view as wide as the root, its text spec on the parser.
  void SetUp() override {
    ViewsTest::SetUp();
    load("<p>x</p>", "", 60.0f);
    TModel* p = blocks()[0];
    parser->pushTextSpecByCSS(p->css(true), false);
    block = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
  }
  TTypographyView* line(const TBandLimits& limits = {}) {
    auto* l = TView::create<TTypographyView>(block, Tag::P, "s", 0, 0.0f, nullptr);
    l->setupBandViews(limits, block);
    return l;
  }
  TWordPtr word(const std::string& text) {
    return std::make_shared<TWordText>(doc.get(), text, parser->textSpecs, "", "", false);
  }
  TWordPtr space() { return std::make_shared<TWordSpace>(doc.get(), parser->textSpecs.font, false); }
  // The band's words; spaces "_".
  static std::string text(TBandView* band) {
    std::string out;
    for (const TWordPtr& w : band->getWords()) out += (out.empty() ? "" : " ") + (w->isSpace() ? "_" : w->text());
    return out;
  }
};

TEST_F(Bands, FittingAWord) {
  // Ten glyphs: a word ending exactly at the edge still fits.
  TBandView* b = line()->bandView();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->tryAdd(word("abcdef")), WordFitter::Placed);
  EXPECT_EQ(b->tryAdd(word("ghij")), WordFitter::Placed);
  EXPECT_EQ(b->tryAdd(word("k")), WordFitter::LineFinished);
  EXPECT_EQ(text(b), "abcdef ghij");
  // Too long for an empty band: placed alone.
  TBandView* alone = line()->bandView();
  EXPECT_EQ(alone->tryAdd(word("abcdefghijkl")), WordFitter::Placed);
  // A band before a float overflows into the next band of the line.
  TTypographyView* cut = line({{30, 40}});
  ASSERT_EQ(cut->getBandViewsCount(), 2);
  TBandView* first = cut->bandView();
  EXPECT_EQ(first->tryAdd(word("abc")), WordFitter::Placed);
  EXPECT_EQ(first->tryAdd(word("defg")), WordFitter::Overflow);
}

TEST_F(Bands, AZeroWidthBandBesideAFloatTakesNoWord) {
  TTypographyView* l = line({{20, 30}});
  ASSERT_EQ(l->getBandViewsCount(), 2);
  TBandView* b = l->bandView();
  b->setBandWidth(0.0f);
  EXPECT_TRUE(b->isEmpty());
  for (const char* w : {"a", "abcdefghijklmn"}) EXPECT_EQ(b->tryAdd(word(w)), WordFitter::SkipBand) << w;
  EXPECT_FALSE(b->hasWords());
  // The last band has no obstacle after it: never taken for one a float fills.
  TBandView* last = l->bands()[1];
  last->setBandWidth(0.0f);
  EXPECT_FALSE(last->isEmpty());
}

TEST_F(Bands, SpacesAndWords) {
  TBandView* b = line()->bandView();
  EXPECT_EQ(b->spaces(), -1);
  for (const TWordPtr& w : {word("a"), space(), word("b."), space()}) b->addForce(w);
  // The trailing space is not counted.
  EXPECT_EQ(b->spaces(), 1);
  EXPECT_TRUE(b->hasWord("b."));
  EXPECT_FALSE(b->hasWord("b"));
  EXPECT_FALSE(b->hasWord(" "));
  EXPECT_TRUE(b->isLastWordEndPoint());
  TBandView* c = line()->bandView();
  for (const TWordPtr& w : {word("a."), space(), word("b"), space()}) c->addForce(w);
  EXPECT_FALSE(c->isLastWordEndPoint());
  // The first word is never looked at.
  TBandView* d = line()->bandView();
  d->addForce(word("a."));
  EXPECT_FALSE(d->isLastWordEndPoint());
}

TEST_F(Bands, MovingPastTheLastBandFinishesTheLine) {
  TTypographyView* l = line({{20, 30}});
  ASSERT_EQ(l->getBandViewsCount(), 2);
  EXPECT_EQ(l->nextBandView(), WordFitter::Placed);
  EXPECT_EQ(l->bandIndex(), 1);
  EXPECT_EQ(l->nextBandView(), WordFitter::LineFinished);
  EXPECT_EQ(l->bandIndex(), 1);
  EXPECT_NE(log().find("Moving to next band (3) exceed the maximum value of bands 2"), std::string::npos) << log();
}

TEST_F(Bands, HyphenationAtTheBandsEnd) {
  struct SCase {
    const char* what;
    std::vector<const char*> before;  // on the band already
    const char* pending;
    std::vector<std::int32_t> at;
    bool result;
    const char* band;  // the band afterwards
    const char* next;  // the first pending word afterwards
  };
  const SCase cases[] = {
      {"the first part fits", {"abcd"}, "hyphen", {2}, true, "abcd _ hy-", "phen"},
      {"two parts fit", {"ab"}, "hyphenate", {2, 6}, true, "ab _ hy phen-", "ate"},
      {"the first part does not fit", {"abcdefgh"}, "hyphen", {2}, false, "abcdefgh _", "hyphen"},
      // Then the whole word would have fitted: it stays whole, for the next line.
      {"every part fits", {"a"}, "hyphen", {2}, false, "a _", "hyphen"},
      {"no place to break", {"abcd"}, "hyphen", {}, false, "abcd _", "hyphen"},
      {"a capital after no full stop", {"abcd"}, "Hyphen", {2}, false, "abcd _", "Hyphen"},
      {"a capital begins a sentence", {"ab", "cd."}, "Hyphen", {2}, true, "ab _ cd. _ Hy-", "phen"},
  };
  TFixedHyphenator none({});
  for (const SCase& c : cases) {
    TFixedHyphenator hyphenator(c.at);
    TBandView* b = line()->bandView();
    for (const char* w : c.before) {
      if (b->hasWords()) b->addForce(space());
      b->addForce(word(w));
    }
    b->addForce(space());
    TWordCollection words(true);
    words.add(word(c.pending));
    EXPECT_EQ(tryHyphenation(words, b, Hyphens::Auto, &hyphenator), c.result) << c.what;
    EXPECT_EQ(text(b), c.band) << c.what;
    ASSERT_NE(words.get(), nullptr) << c.what;
    EXPECT_EQ(words.get()->text(), c.next) << c.what;
  }
}

// A word too wide for a line of its own (17 glyphs on a line of 10) is hyphenated on its
// line where it can be, rather than placed alone running past the line's end.
TEST_F(Bands, AWordWiderThanItsLineIsHyphenatedOnIt) {
  struct SCase {
    const char* what;
    const char* pending;
    Hyphens hyphens;
    std::vector<std::int32_t> at;
    const char* line;  // the line's words afterwards
    const char* next;  // the first pending word afterwards, empty when none is left
  };
  const SCase cases[] = {
      {"hyphenated", "abcdefghijklmnopq", Hyphens::Auto, {6, 12}, "abcdef-", "ghijklmnopq"},
      {"hyphens none", "abcdefghijklmnopq", Hyphens::None, {6, 12}, "abcdefghijklmnopq", ""},
      {"no part fits", "abcdefghijklmnopq", Hyphens::Auto, {11}, "abcdefghijklmnopq", ""},
      {"a capital", "Abcdefghijklmnopq", Hyphens::Auto, {6, 12}, "Abcdefghijklmnopq", ""},
  };
  for (const SCase& c : cases) {
    TFixedHyphenator hyphenator(c.at);
    TTypographyView* l = line();
    TWordCollection words(true);
    words.add(word(c.pending));
    g_placeWords(words, l, c.hyphens, &hyphenator);
    EXPECT_EQ(text(l->bandView()), c.line) << c.what;
    EXPECT_EQ(words.get() ? words.get()->text() : "", c.next) << c.what;
  }
  // What is left is hyphenated again on the next line.
  TFixedHyphenator hyphenator({6, 12});
  TWordCollection words(true);
  words.add(word("abcdefghijklmnopq"));
  g_placeWords(words, line(), Hyphens::Auto, &hyphenator);
  TTypographyView* second = line();
  g_placeWords(words, second, Hyphens::Auto, &hyphenator);
  EXPECT_EQ(text(second->bandView()), "ghijkl-");
  ASSERT_NE(words.get(), nullptr);
  EXPECT_EQ(words.get()->text(), "mnopq");
}

// The parts of a word joined to the next one (no space between) are measured alone: the
// joined word does not come onto this line with them.
TEST_F(Bands, AJoinedWordIsHyphenatedByItsOwnWidth) {
  TFixedHyphenator hyphenator({2});
  TBandView* b = line()->bandView();
  b->addForce(word("abcd"));
  b->addForce(space());
  TWordCollection words(true);
  TWordPtr first = word("hyphen");
  TWordPtr joined = word("ation");
  first->next(joined);
  words.add(first);
  words.add(joined);
  EXPECT_TRUE(tryHyphenation(words, b, Hyphens::Auto, &hyphenator));
  EXPECT_EQ(text(b), "abcd _ hy-");
  std::string pending;
  for (const TWordPtr& w : words.list()) pending += "[" + w->text() + "]";
  EXPECT_EQ(pending, "[phen][ation]");
}

TEST_F(Bands, NoHyphenationWithoutAHyphenatorOrForOtherWords) {
  TFixedHyphenator hyphenator({1});
  TBandView* b = line()->bandView();
  b->addForce(word("abcdefgh"));
  TWordCollection words(true);
  words.add(word("hyphen"));
  EXPECT_FALSE(tryHyphenation(words, b, Hyphens::Auto, nullptr));
  TWordCollection spaces(true);
  spaces.add(space());
  EXPECT_FALSE(tryHyphenation(spaces, b, Hyphens::Auto, &hyphenator));
  EXPECT_EQ(text(b), "abcdefgh");
}
