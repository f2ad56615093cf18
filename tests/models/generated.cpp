// Generated content in lines: quotes of titles, tabs, leaders and characters by code,
// variables and pushed values, measured into lines as a paragraph measures them.
#include <cmath>

#include "commons/errors.h"
#include "pdf/models/leader.h"
#include "pdf/models/quote.h"
#include "pdf/models/tab.h"
#include "pdf/models/unicode.h"
#include "pdf/models/var.h"
#include "pdf/models/variables.h"
#include "pdf/words/wordleader.h"
#include "pdf/words/wordtab.h"
#include "tests/models/linefixture.h"

using Generated = LineTest;

namespace {

std::string joined(const TWordList& words) {
  std::string out;
  for (const TWordPtr& w : words) out += (out.empty() ? "" : " ") + (w->isLeader() ? "<L>" : w->text());
  return out;
}

struct SCase {
  const char* name;
  const char* body;
  const char* css;
  const char* placed;  // words that are not spaces, leaders as <L>
  const char* logged;  // "" for nothing to look for
};

std::string caseName(const testing::TestParamInfo<SCase>& i) { return i.param.name; }

}  // namespace

// ---- Quotes ----

class QuoteCases : public LineTest, public testing::WithParamInterface<SCase> {};

TEST_P(QuoteCases, Placed) {
  const SCase& c = GetParam();
  load(std::string("<collection class=\"topic\"><title linkref=\"intro\">Introduction</title>"
                   "<title linkref=\"bare\" class=\"bare\">Bare</title></collection><p>") +
           c.body + "</p>",
       std::string("collection.topic { use-topic-levels: yes } title { heading-number-format: n1. } "
                   "title.bare { heading-number-format: none }") +
           c.css);
  doc->frames().at(0)->setupTopicLevels(*parser, 0);
  measureAll();
  EXPECT_EQ(joined(wordsOf(1)), c.placed);
  if (*c.logged) {
    EXPECT_TRUE(logged(c.logged)) << log();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuoteCases,
    testing::Values(
        SCase{"TitleText", "see <quote ref=\"intro\" copy=\"Title\"/>.", "", "see Introduction .", ""},
        SCase{"HeadingNumber", "chapter <quote ref=\"intro\"/>", "", "chapter 1.", ""},
        SCase{"TitleWithoutNumber", "a<quote ref=\"bare\"/>b", "", "a b", ""},
        SCase{"WithoutRef", "a <quote/> b", "", "a ? b", "The `quote` element requires the `ref` attribute"},
        SCase{"UnknownRef", "a <quote ref=\"none\"/> b", "", "a ? b",
              "No title element was found with the reference 'none'"}),
    caseName);

TEST_F(Generated, AQuoteTextChainResolvesTheTitle) {
  load("<collection><title linkref=\"t\">Head</title></collection><p><quote ref=\"t\" copy=\"title\"/> and "
       "<quote ref=\"none\"/></p>");
  auto* q = dynamic_cast<TQuote*>(find(blocks()[1], Tag::Quote));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->getTextAsChain(), "Head and ?");
}

// ---- Topic levels ----

// Each element's fresh style, asked for its topic level, is let go once read: the styles
// the sheet keeps do not grow with the paragraphs.
TEST_F(Generated, TopicLevelsKeepNoStylePerElement) {
  auto keptFor = [this](int paragraphs) {
    std::string body = "<collection class=\"topic\"><title>T</title></collection>";
    for (int i = 0; i < paragraphs; ++i) body += "<p>text</p>";
    load(body, "collection.topic { use-topic-levels: yes }");
    doc->frames().at(0)->setupTopicLevels(*parser, 0);
    return doc->cssPath()->keptStyleCount();
  };
  const std::size_t few = keptFor(2);
  EXPECT_EQ(keptFor(300), few);
}

// ---- Tabs ----

class TabCases : public LineTest, public testing::WithParamInterface<SCase> {};

TEST_P(TabCases, Width) {
  const SCase& c = GetParam();
  load(std::string("<p>") + c.body + "</p>", c.css);
  measureAll();
  std::string widths;
  for (const TWordPtr& w : wordsOf())
    if (w->isTab()) widths += (widths.empty() ? "" : " ") + std::to_string(static_cast<int>(w->width() + 0.5f));
  EXPECT_EQ(widths, c.placed);
  if (*c.logged) {
    EXPECT_TRUE(logged(c.logged)) << log();
  }
}

// Courier 10pt: a glyph is 6 points wide.
INSTANTIATE_TEST_SUITE_P(
    Table, TabCases,
    testing::Values(SCase{"WithoutStops", "a<tab/>b", "p { stops: 36pt 72pt }", "30", ""},
                    SCase{"SecondStop", "a<tab stops=\"2\"/>b", "p { stops: 36pt 72pt }", "66", ""},
                    SCase{"ZeroIsOne", "a<tab stops=\"0\"/>b", "p { stops: 36pt 72pt }", "30",
                          "Tab stops attribute value should be 1 or greater. Set to 1 by default"},
                    SCase{"NoNumberIsOne", "a<tab stops=\"many\"/>b", "p { stops: 36pt 72pt }", "30", ""},
                    SCase{"UndefinedStopIsTheFramesDefault", "a<tab stops=\"7\"/>b", "p { stops: 36pt }", "8", ""}),
    caseName);

TEST_F(Generated, TabStopsThatAreNoWholeNumberEndTheDocument) {
  for (const char* v : {"2.5", "-1", "4294967296", "1e3"}) {
    std::uint32_t n = 0;
    EXPECT_THROW(TTab::readStops(v, n), EConvertError) << v;
  }
  std::uint32_t n = 0;
  EXPECT_TRUE(TTab::readStops(" +4294967295 ", n));
  EXPECT_EQ(n, 4294967295u);
  EXPECT_FALSE(TTab::readStops("x", n));
  const std::string xml = documentXml("<frame><region-body><p>a<tab stops=\"2.5\"/></p></region-body></frame>");
  auto d = std::make_unique<TPDFDocument>("tab.xml", false, "");
  EXPECT_THROW(d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())),
               EConvertError);
}

// ---- Characters by code ----

TEST_F(Generated, CharactersByCode) {
  load("<p><uni c=\"20AC\"/> <uni c=\"41;\"/> <uni c=\"d800\"/> <uni/>z</p>");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "\xE2\x82\xAC A \xEF\xBF\xBD z");
  EXPECT_TRUE(logged("The character code 'd800' of <uni> is half of a surrogate pair")) << log();
  bool surrogate = false;
  EXPECT_EQ(TUniCode::character("7f", surrogate), "\x7F");
  EXPECT_EQ(TUniCode::character("FFFF", surrogate), "\xEF\xBF\xBF");
  EXPECT_FALSE(surrogate);
  for (const char* bad : {"x41", "10000", "FFFFFFFFFFFFFFFFFFFF1", ";"})
    EXPECT_THROW(TUniCode::character(bad, surrogate), EConvertError) << bad;
  load("<p><uni c=\"g\"/></p>");
  EXPECT_THROW(measureAll(), EConvertError);
}

// ---- Leaders ----

TEST_F(Generated, LeaderWords) {
  load("<p>a<leader/>b</p><p class=\"t\">a<leader class=\"t\"/>b</p><p>a<leader class=\"u\"/>b</p>",
       "leader.t { use-tabs: 2; pattern: rule } p.t { stops: 10pt 20pt } leader.u { use-tabs: yes }");
  measureAll();
  auto leaderOf = [&](std::size_t n) -> TWordLeader* {
    for (const TWordPtr& w : wordsOf(n))
      if (w->isLeader()) return static_cast<TWordLeader*>(w->asWordText());
    return nullptr;
  };
  for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(joined(wordsOf(n)), "a <L> b") << n;
  EXPECT_EQ(leaderOf(0)->pattern(), ".");
  EXPECT_TRUE(std::isnan(leaderOf(0)->tabStops()));
  EXPECT_EQ(leaderOf(1)->pattern(), " ");
  EXPECT_EQ(leaderOf(1)->tabStops(), 20.0f);
  // The body defines no stop here: the frame's default, 5mm.
  EXPECT_NEAR(leaderOf(2)->tabStops(), 14.17f, 0.01f);
}

// The leader goes to the next line with the number that does not fit after it; only the
// leader is taken back, and a leader that starts its line stays there.
TEST_F(Generated, ALeaderMovesOnWithItsFollower) {
  // Ten Courier glyphs to a line: "aaaaaaaa" and the leader leave no room for "1234".
  load("<p>aaaaaaaa<leader/><inline>1234</inline></p>", "", 60.0f);
  measureAll();
  EXPECT_EQ(linesOf(), (std::vector<std::string>{"aaaaaaaa", ".1234"}));
  // A page number (its placeholder is one digit wide) that does not fit after the leader.
  load("<p>aaaaaaaaa<leader/><ng class=\"p\"/></p>", "ng.p { mode: page }", 60.0f);
  measureAll();
  EXPECT_EQ(linesOf(), (std::vector<std::string>{"aaaaaaaaa", ".1"}));
}

TEST_F(Generated, OnlyTheLeaderIsTakenBack) {
  // The follower places "bb" after the leader before it ends the line: the leader stays,
  // and the words the follower placed stay in order.
  load("<p>aaa<leader/><inline>bb cccccccccc</inline></p>", "", 60.0f);
  measureAll();
  EXPECT_EQ(textOf(), "aaa.bb_|cccccccccc");
  // A leader that starts its line with a follower wider than the line stays on it.
  load("<p><leader/><inline>cccccccccccc</inline></p>", "", 60.0f);
  measureAll(20);
  EXPECT_EQ(textOf(), ".|cccccccccccc");
  // A leader that is its parent's first child resumes at itself.
  load("<p>aaaaaaaa<b><leader/>1234</b></p>", "", 60.0f);
  measureAll();
  EXPECT_EQ(linesOf(), (std::vector<std::string>{"aaaaaaaa", ".1234"}));
}

// A tab, leader or character that overflows its band goes to the next band of the line.
TEST_F(Generated, OverflowMovesToTheNextBand) {
  for (const char* body : {"<tab/>", "<leader/>", "<uni c=\"41\"/>"}) {
    load(std::string("<p>a") + body + " z</p>", "p { stops: 30pt }");
    TModel* p = blocks()[0];
    parser->pushTextSpecByCSS(p->css(true), false);
    auto* block = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
    auto* line = TView::create<TTypographyView>(block, Tag::P, p->serial(), 0, 0.0f, nullptr);
    // A float from 7 to 20 points: the first band takes "a" alone.
    line->setupBandViews({{7.0f, 20.0f}}, block);
    ASSERT_EQ(line->getBandViewsCount(), 2) << body;
    EXPECT_TRUE(measureChain(p->getProcessingObject(), *parser, line, nullptr)) << body;
    const std::string shown = std::string(body) == "<uni c=\"41\"/>" ? "A" : std::string(body) == "<leader/>" ? "." : "";
    EXPECT_EQ(text(line), "a|" + shown + "_z") << body;
  }
}

// ---- Variables ----

class VarCases : public LineTest, public testing::WithParamInterface<SCase> {};

TEST_P(VarCases, Placed) {
  const SCase& c = GetParam();
  load(c.body, "", 600.0f,
       "<variables><variable id=\"x\" value=\"0\"/><variable id=\"d\" value=\"$date\"/></variables>");
  measureAll();
  std::string all;
  for (std::size_t n = 0; n < blocks().size(); ++n) all += (all.empty() ? "" : "|") + joined(wordsOf(n));
  EXPECT_EQ(all, c.placed);
  if (*c.logged) {
    EXPECT_TRUE(logged(c.logged)) << log();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VarCases,
    testing::Values(
        SCase{"PushOrder",
              "<p><with-variable id=\"x\" value=\"1\"/><with-variable id=\"x\" value=\"2\"/>"
              "<var ref=\"x\"/> <var ref=\"x\"/> <var ref=\"x\"/></p>",
              "", "1 2 0", ""},
        SCase{"EmptyPushGivesTheDeclaredValue", "<p><with-variable id=\"x\" value=\"\"/><var ref=\"x\"/></p>", "",
              "0", ""},
        SCase{"NoIdPushesNothing", "<p><with-variable value=\"5\"/><var ref=\"x\"/></p>", "", "0",
              "With-varibale should have id value"},
        SCase{"PushedDateStays", "<p><with-variable id=\"d\" value=\"$DATE\"/><var ref=\"d\"/></p>", "", "$DATE",
              ""},
        SCase{"Default", "<p><var ref=\"none\" default=\"dflt\"/></p>", "", "dflt", ""},
        SCase{"Unmatched", "<p>a <var ref=\"none\"/></p>", "", "a $none?", "Variable with iD value 'none' not found"},
        SCase{"RefAndSelect", "<p>a<var ref=\"x\" select=\"../title\"/>b</p>", "", "a b",
              "Can not use 'ref' and 'select' attributes at the same time"}),
    caseName);

TEST_F(Generated, TheSystemDate) {
  load("<p><var ref=\"d\"/></p>", "", 600.0f, "<variables><variable id=\"d\" value=\"$date\"/></variables>");
  measureAll();
  const std::string date = joined(wordsOf());
  ASSERT_EQ(date.size(), 10u) << date;
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
}

// A var measured again (its block moved to the next page) keeps its text: it uses up no
// further pushed value and counts its missing variable once, so the block stays hidden.
TEST_F(Generated, AVarMeasuredAgainLooksNothingUpTwice) {
  load("<p><with-variable id=\"x\" value=\"1\"/><with-variable id=\"x\" value=\"2\"/><var ref=\"x\"/></p>"
       "<p class=\"h\"><var ref=\"none\"/></p><p><var ref=\"x\"/></p>",
       "p.h { hide-novar-match: 1 }", 600.0f, "<variables><variable id=\"x\" value=\"0\"/></variables>");
  TModel* first = blocks()[0];
  TModel* hidden = blocks()[1];
  measureBlock(first);
  measureBlock(hidden);
  first->reset(false, true);
  hidden->reset(false, true);
  measureBlock(first);
  measureBlock(hidden);
  EXPECT_EQ(joined(wordsOf(0)), "1");
  EXPECT_EQ(hidden->noVarMatchCount(), 1);
  EXPECT_TRUE(hidden->noVarMatch());
  measureBlock(blocks()[2]);
  EXPECT_EQ(joined(wordsOf(2)), "2");
}

// The text chain of a var tells the value without using it up.
TEST_F(Generated, AVarTextChainUsesNothingUp) {
  load("<p><with-variable id=\"x\" value=\"1\"/>v=<var ref=\"x\"/> <var ref=\"y\" default=\"d\"/></p>", "", 600.0f,
       "<variables><variable id=\"x\" value=\"0\"/></variables>");
  auto* v = dynamic_cast<TVar*>(find(blocks()[0], Tag::Var));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getTextAsChain(), "1 d");
  EXPECT_EQ(v->getTextAsChain(), "1 d");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "v= 1 d");
}

// "../" climbs the block tree: the title of the data node of the repeated collection.
TEST_F(Generated, AVarSelectsUpTheTree) {
  load("<fig><title>Alpha</title><collection><p>x</p></collection></fig><fig><title>Beta <b>B</b></title></fig>"
       "<collection select=\"/frame/region-body/fig\"><p><var select=\"../title\"/>"
       "<var select=\"../collection\"/></p></collection>");
  measureAll();
  std::vector<std::string> shown;
  for (TModel* m : blocks()) {
    if (m->tag() != Tag::Collection) continue;
    TModel* p = m->child() ? m->child()->asModel() : nullptr;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->view(), nullptr);
    for (const std::string& l : texts(p->view())) shown.push_back(l);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Beta_B"}));
  EXPECT_TRUE(logged("Invalid value <var select='p'/>, select must be targeted at a text element")) << log();
}

// The words of a quote or var go on to the next band, and end the line when no band is
// left, as a text's words do: measuring answers that the line is finished, never spins.
TEST_F(Generated, GeneratedTextEndsTheLineWhenNoBandIsLeft) {
  load("<p><var ref=\"none\" default=\"aaaa bbbb cccccccccccccc dd\"/></p>");
  TModel* p = blocks()[0];
  parser->pushTextSpecByCSS(p->css(true), false);
  auto* block = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
  auto* line = TView::create<TTypographyView>(block, Tag::P, p->serial(), 0, 0.0f, nullptr);
  // Bands of 30 and 40 points around a float from 30 to 560.
  line->setupBandViews({{30.0f, 560.0f}}, block);
  ASSERT_EQ(line->getBandViewsCount(), 2);
  EXPECT_FALSE(measureChain(p->getProcessingObject(), *parser, line, nullptr));
  EXPECT_EQ(text(line), "aaaa_|bbbb_");
  auto* v = dynamic_cast<TVar*>(find(p, Tag::Var));
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->isMeasured());
  EXPECT_EQ(v->words()->length(), 3u);
}
