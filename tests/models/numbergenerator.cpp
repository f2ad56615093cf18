// Number generators and reference numbers measured into lines: counting by group, page
// numbers and their "1" placeholder, tables of contents, references and their links.
#include "pdf/models/numbergenerator.h"

#include "pdf/words/wordnumbers.h"
#include "tests/models/linefixture.h"

using Numbers = LineTest;

namespace {

std::string joined(const TWordList& words) {
  std::string out;
  for (const TWordPtr& w : words) out += (out.empty() ? "" : " ") + w->to_string();
  return out;
}

struct SCountCase {
  const char* name;
  const char* body;
  const char* css;
  const char* placed;
};

}  // namespace

class NumberCounting : public LineTest, public testing::WithParamInterface<SCountCase> {};

TEST_P(NumberCounting, Groups) {
  const SCountCase& c = GetParam();
  load(std::string("<p>") + c.body + "</p>", c.css);
  measureAll();
  EXPECT_EQ(joined(wordsOf()), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberCounting,
    testing::Values(SCountCase{"DefaultGroup", "<ng/><ng/><ng/>", "", "1 2 3"},
                    SCountCase{"DownFromFive", "<ng/><ng/><ng/>", "ng { mode: dec; start: 5 }", "5 4 3"},
                    SCountCase{"LongKeywords", "<ng class=\"u\"/><ng class=\"u\"/><ng class=\"d\"/>",
                               "ng.u { mode: Incremental } ng.d { mode: DECREMENTAL }", "1 2 1"},
                    SCountCase{"TwoGroups", "<ng class=\"a\"/><ng class=\"b\"/><ng class=\"a\"/>",
                               "ng.a { group: a } ng.b { group: ' b ' }", "1 1 2"},
                    SCountCase{"InvisibleDoesNotAdvance", "<ng/><ng class=\"h\"/><ng/>", "ng.h { visible: no }",
                               "1 2"},
                    SCountCase{"BelowZero", "<ng/><ng/>", "ng { mode: dec; start: 0 }", "0 -1"},
                    SCountCase{"AcrossElements", "a <b><ng/></b> <i><ng/></i> z", "", "a 1 2 z"}),
    [](const testing::TestParamInfo<SCountCase>& i) { return std::string(i.param.name); });

TEST_F(Numbers, AnUnknownModeCountsUpWithAWarning) {
  load("<p><ng/><ng/></p>", "ng { mode: sideways }");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "1 2");
  EXPECT_TRUE(logged("The mode 'sideways' of a number generator (ng) is unknown, so it counts up (inc)")) << pkg.log();
}

TEST_F(Numbers, MeasuredAgainAGeneratorKeepsItsNumber) {
  load("<p><ng id=\"n\"/></p><p><ng/></p>");
  TModel* first = blocks()[0];
  measureBlock(first);
  EXPECT_EQ(joined(wordsOf(0)), "1");
  auto* ng = dynamic_cast<TNumberGenerator*>(find(first, Tag::Ng));
  ASSERT_NE(ng, nullptr);
  // The paragraph moves on: reset and measured once more.
  first->reset(false, true);
  EXPECT_EQ(first->view(), nullptr);
  measureBlock(first);
  EXPECT_EQ(joined(wordsOf(0)), "1");
  EXPECT_EQ(ng->value(), "1");
  measureBlock(blocks()[1]);
  EXPECT_EQ(joined(wordsOf(1)), "2");
  EXPECT_EQ(doc->numberGeneratorIds().at("n"), 1);
}

TEST_F(Numbers, ADuplicateIdKeepsTheFirstNumber) {
  load("<p><ng id=\"n\"/> <ng id=\"n\"/></p>");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "1 2");
  EXPECT_EQ(doc->numberGeneratorIds().at("n"), 1);
  EXPECT_TRUE(logged("ID 'n' is reserved by another NumberGenerator (ng) element")) << pkg.log();
}

TEST_F(Numbers, PageNumbersHoldThePlaceholder) {
  load("<p><ng class=\"p\"/> of <ng class=\"n\"/> <ng class=\"x\"/> <ng class=\"v\"/> <ng class=\"h\"/></p>",
       "ng.p { mode: page } ng.n { mode: pages } ng.x { mode: next-page } ng.v { mode: prev-page } "
       "ng.h { mode: page; visible: false }");
  measureAll();
  TWordList w = wordsOf();
  EXPECT_EQ(joined(w), "1 of 1 1 1");
  const NumberGeneratorMode modes[] = {NumberGeneratorMode::Page, NumberGeneratorMode::Pages,
                                       NumberGeneratorMode::NextPage, NumberGeneratorMode::PrevPage};
  std::size_t k = 0;
  for (const TWordPtr& word : w) {
    auto* page = dynamic_cast<TWordPageNumber*>(word.get());
    if (!page) continue;
    ASSERT_LT(k, 4u);
    EXPECT_EQ(page->mode(), modes[k++]);
    EXPECT_EQ(page->text(), "1");
    EXPECT_FALSE(page->isPrepared());
    EXPECT_EQ(page->link(), "");
  }
  EXPECT_EQ(k, 4u);
  // The number is not known yet: every digit goes into the font subset.
  EXPECT_NE(std::find(recorded->subsetTexts.begin(), recorded->subsetTexts.end(), "0123456789-?"), recorded->subsetTexts.end());
}

TEST_F(Numbers, TableOfContentsEntries) {
  load("<p><ng class=\"t\"/></p><p link=\"chapter\"><ng class=\"t\"/></p>", "ng.t { mode: toc }");
  measureAll();
  TWordList without = wordsOf(0);
  ASSERT_EQ(joined(without), "?");
  EXPECT_FALSE(without[0]->isRefNum());
  EXPECT_TRUE(logged("The element lacks a link attribute, so the page number <ng/> \n" + std::string(32, ' ') +
                     "of the reference element cannot be specified!"))
      << pkg.log();
  TWordList with = wordsOf(1);
  ASSERT_EQ(joined(with), "1");
  auto* page = dynamic_cast<TWordPageNumber*>(with[0].get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode(), NumberGeneratorMode::Toc);
  EXPECT_EQ(page->link(), "@chapter");
}

TEST_F(Numbers, PageOfALinkedElement) {
  load("<p><ng class=\"r\" link=\"target\" select=\"s\" as-link=\"yes\"/><ng class=\"r h\" link=\"t2\"/></p>",
       "ng.r { mode: ref } ng.h { visible: no }");
  measureAll();
  ASSERT_EQ(joined(wordsOf()), "1");
  auto* page = dynamic_cast<TWordPageNumber*>(wordsOf()[0].get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode(), NumberGeneratorMode::Reference);
  EXPECT_EQ(page->link(), "@target");
  auto* ng = dynamic_cast<TNumberGenerator*>(find(blocks()[0], Tag::Ng));
  EXPECT_EQ(ng->select(), "s");
  EXPECT_TRUE(ng->asLink());
}

TEST_F(Numbers, ReferenceNumbers) {
  load("<p><ng id=\"n\"/> <ng id=\"h\" class=\"h\"/></p><p><rn ref=\"n\"/> <rn ref=\"h\"/> <rn ref=\"none\"/> <rn/></p>",
       "ng.h { visible: no }");
  measureAll();
  TWordList w = wordsOf(1);
  // The invisible generator's reference places nothing.
  EXPECT_EQ(joined(w), "1 ? ?");
  auto* rn = dynamic_cast<TWordRefNumber*>(w[0].get());
  ASSERT_NE(rn, nullptr);
  EXPECT_EQ(rn->reference(), "n");
  EXPECT_EQ(rn->link(), "");
  EXPECT_FALSE(w[1]->isRefNum());
  EXPECT_TRUE(logged("Reference 'none' to Number Generator <ng> element is missing")) << pkg.log();
  EXPECT_TRUE(logged("Reference '?' to Number Generator <ng> element is missing")) << pkg.log();
  auto* plain = dynamic_cast<TReferenceNumber*>(find(blocks()[1], Tag::Rn)->next()->next()->next()->next()->next()->next());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ref(), "?");
}

TEST_F(Numbers, AReferenceBeforeItsGenerator) {
  load("<p><rn ref=\"n\"/> <ng id=\"n\"/></p>");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "1 1");
  EXPECT_TRUE(wordsOf()[0]->isRefNum());
}

// The reference comes before its topic: the title has not been measured, has no view and
// still gives its reference; once it has a view, the view takes the reference too.
TEST_F(Numbers, AReferenceLinksToTheTopicTitle) {
  load("<p><rn ref=\"a\"/> <rn ref=\"b\"/> <rn ref=\"c\"/></p>"
       "<collection class=\"topic\"><title>Head</title><p><ng id=\"a\" as-link=\"yes\"/></p></collection>"
       "<collection class=\"topic\"><title linkref=\"named\">Other</title><p><ng id=\"b\" as-link=\"1\"/></p>"
       "</collection>"
       "<p><ng id=\"c\" as-link=\"true\"/></p>",
       "collection.topic { use-topic-levels: yes }");
  auto* title = blocks()[1]->child()->asModel();
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->tag(), Tag::Title);
  measureBlock(blocks()[0]);
  ASSERT_EQ(title->view(), nullptr);
  TWordList w = wordsOf(0);
  ASSERT_EQ(joined(w), "1 1 1");
  EXPECT_EQ(title->linkref(), title->serial());
  EXPECT_EQ(w[0]->link(), "@" + title->serial());
  EXPECT_EQ(w[1]->link(), "@named");
  EXPECT_EQ(w[2]->link(), "");
  EXPECT_TRUE(logged("The Number Generator <ng> element is defined as a link, \n" + std::string(33, ' ') +
                     "but the `title` element is not found in the `topic` structure"))
      << log();
  measureAll();
  ASSERT_NE(title->view(), nullptr);
  EXPECT_EQ(title->getTitleReferenceAsLink2Gn(), title->serial());
  EXPECT_EQ(title->view()->linkRef(), title->serial());
}

// A number that overflows its band is not taken for placed: the next band of the line
// takes it.
TEST_F(Numbers, ANumberThatOverflowsItsBandGoesToTheNextBand) {
  for (const char* body : {"<ng/>", "<ng class=\"p\"/>", "<rn ref=\"x\"/>"}) {
    load(std::string("<p>a") + body + " z</p>", "ng.p { mode: page }");
    TModel* p = blocks()[0];
    parser->pushTextSpecByCSS(p->css(true), false);
    // The paragraph's view (the column's width) holds the line.
    auto* block = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
    auto* line = TView::create<TTypographyView>(block, Tag::P, p->serial(), 0, 0.0f, nullptr);
    // A float from 8 to 20 points: a first band of 8 points, a second from 20.
    line->setupBandViews({{8.0f, 20.0f}}, block);
    ASSERT_EQ(line->getBandViewsCount(), 2) << body;
    EXPECT_TRUE(measureChain(p->getProcessingObject(), *parser, line, nullptr)) << body;
    const char* number = std::string(body) == "<rn ref=\"x\"/>" ? "?" : "1";
    EXPECT_EQ(text(line), std::string("a|") + number + "_z") << body;
  }
}

// A number that missed the end of a line waits for the next one; when the page that
// line is on is given up, the number is placed again on the next attempt.
TEST_F(Numbers, ANumberOnAnAbandonedPageIsPlacedAgain) {
  for (const char* body : {"<ng/>", "<rn ref=\"x\"/>"}) {
    // Ten Courier glyphs to a line.
    load(std::string("<p>aaaaaaaaa ") + body + "</p>", "", 60.0f);
    TModel* p = blocks()[0];
    const std::string number = std::string(body) == "<ng/>" ? "1" : "?";
    // The first line is committed; the number did not fit on it.
    pass(p);
    ASSERT_EQ(textOf(), "aaaaaaaaa_") << body;
    ASSERT_FALSE(p->isMeasured()) << body;
    // The second line takes it, and its page is given up before it is committed.
    parser->currentView = root;
    TView* v = p->doMeasure(*parser);
    ASSERT_NE(v, nullptr) << body;
    root->commitingView(v);
    TPDFObject* generator = find(p, std::string(body) == "<ng/>" ? Tag::Ng : Tag::Rn);
    ASSERT_TRUE(generator->isMeasured()) << body;
    root->commitingView(nullptr);
    std::vector<std::string> ids;
    p->revert(ids);
    ASSERT_EQ(p->view(), nullptr) << body;
    EXPECT_FALSE(generator->isMeasured()) << body;
    measureBlock(p);
    EXPECT_EQ(textOf(), number) << body;
  }
}
