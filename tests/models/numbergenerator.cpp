// Number generators and reference numbers measured into lines: counting by group, page
// numbers and their "1" placeholder, tables of contents, references and their links.
#include "pdf/models/numbergenerator.h"

#include "pdf/words/wordnumbers.h"
#include "tests/models/linefixture.h"

using Numbers = LineTest;

namespace {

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
  EXPECT_EQ(texts(measure(block(), {1000.0f})), c.placed);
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
  EXPECT_EQ(texts(measure(block(), {1000.0f})), "1 2");
  EXPECT_TRUE(logged("The mode 'sideways' of a number generator (ng) is unknown, so it counts up (inc)")) << pkg.log();
}

TEST_F(Numbers, MeasuredAgainAGeneratorKeepsItsNumber) {
  load("<p><ng id=\"n\"/></p><p><ng/></p>");
  EXPECT_EQ(texts(measure(block(0), {1000.0f})), "1");
  auto* ng = dynamic_cast<TNumberGenerator*>(find(block(0), Tag::Ng));
  ASSERT_NE(ng, nullptr);
  // The paragraph moves on: reset and measured once more.
  block(0)->reset(true, true);
  EXPECT_EQ(texts(measure(block(0), {1000.0f})), "1");
  EXPECT_EQ(ng->value(), "1");
  EXPECT_EQ(texts(measure(block(1), {1000.0f})), "2");
  EXPECT_EQ(doc->numberGeneratorIds().at("n"), 1);
}

TEST_F(Numbers, ADuplicateIdKeepsTheFirstNumber) {
  load("<p><ng id=\"n\"/> <ng id=\"n\"/></p>");
  EXPECT_EQ(texts(measure(block(), {1000.0f})), "1 2");
  EXPECT_EQ(doc->numberGeneratorIds().at("n"), 1);
  EXPECT_TRUE(logged("ID 'n' is reserved by another NumberGenerator (ng) element")) << pkg.log();
}

TEST_F(Numbers, PageNumbersHoldThePlaceholder) {
  load("<p><ng class=\"p\"/> of <ng class=\"n\"/> <ng class=\"x\"/> <ng class=\"v\"/> <ng class=\"h\"/></p>",
       "ng.p { mode: page } ng.n { mode: pages } ng.x { mode: next-page } ng.v { mode: prev-page } "
       "ng.h { mode: page; visible: false }");
  auto lines = measure(block(), {1000.0f});
  EXPECT_EQ(texts(lines), "1 of 1 1 1");
  TWordList w = allWords(lines);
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
  auto without = measure(block(0), {1000.0f});
  EXPECT_EQ(texts(without), "?");
  EXPECT_FALSE(allWords(without)[0]->isRefNum());
  EXPECT_TRUE(logged("The element lacks a link attribute, so the page number <ng/> \n" + std::string(32, ' ') +
                     "of the reference element cannot be specified!"))
      << pkg.log();
  auto with = measure(block(1), {1000.0f});
  ASSERT_EQ(texts(with), "1");
  auto* page = dynamic_cast<TWordPageNumber*>(allWords(with)[0].get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode(), NumberGeneratorMode::Toc);
  EXPECT_EQ(page->link(), "@chapter");
}

TEST_F(Numbers, PageOfALinkedElement) {
  load("<p><ng class=\"r\" link=\"target\" select=\"s\" as-link=\"yes\"/><ng class=\"r h\" link=\"t2\"/></p>",
       "ng.r { mode: ref } ng.h { visible: no }");
  auto lines = measure(block(), {1000.0f});
  ASSERT_EQ(texts(lines), "1");
  auto* page = dynamic_cast<TWordPageNumber*>(allWords(lines)[0].get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode(), NumberGeneratorMode::Reference);
  EXPECT_EQ(page->link(), "@target");
  auto* ng = dynamic_cast<TNumberGenerator*>(find(block(), Tag::Ng));
  EXPECT_EQ(ng->select(), "s");
  EXPECT_TRUE(ng->asLink());
}

TEST_F(Numbers, ReferenceNumbers) {
  load("<p><ng id=\"n\"/> <ng id=\"h\" class=\"h\"/></p><p><rn ref=\"n\"/> <rn ref=\"h\"/> <rn ref=\"none\"/> <rn/></p>",
       "ng.h { visible: no }");
  measure(block(0), {1000.0f});
  auto lines = measure(block(1), {1000.0f});
  // The invisible generator's reference places nothing.
  EXPECT_EQ(texts(lines), "1 ? ?");
  TWordList w = allWords(lines);
  auto* rn = dynamic_cast<TWordRefNumber*>(w[0].get());
  ASSERT_NE(rn, nullptr);
  EXPECT_EQ(rn->reference(), "n");
  EXPECT_EQ(rn->link(), "");
  EXPECT_FALSE(w[1]->isRefNum());
  EXPECT_TRUE(logged("Reference 'none' to Number Generator <ng> element is missing")) << pkg.log();
  EXPECT_TRUE(logged("Reference '?' to Number Generator <ng> element is missing")) << pkg.log();
  auto* plain = dynamic_cast<TReferenceNumber*>(find(block(1), Tag::Rn)->next()->next()->next()->next()->next()->next());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ref(), "?");
}

TEST_F(Numbers, AReferenceBeforeItsGenerator) {
  load("<p><rn ref=\"n\"/> <ng id=\"n\"/></p>");
  auto lines = measure(block(), {1000.0f});
  EXPECT_EQ(texts(lines), "1 1");
  EXPECT_TRUE(allWords(lines)[0]->isRefNum());
}

// The title of the generator's topic has never been measured: it has no view and still
// gives its reference.
TEST_F(Numbers, AReferenceLinksToTheTopicTitle) {
  load("<collection class=\"topic\"><title>Head</title><p><ng id=\"a\" as-link=\"yes\"/></p></collection>"
       "<collection class=\"topic\"><title linkref=\"named\">Other</title><p><ng id=\"b\" as-link=\"1\"/></p>"
       "</collection>"
       "<p><ng id=\"c\" as-link=\"true\"/></p>"
       "<p><rn ref=\"a\"/> <rn ref=\"b\"/> <rn ref=\"c\"/></p>",
       "collection.topic { use-topic-levels: yes }");
  TModel* title = block(1);
  ASSERT_EQ(title->tag(), Tag::Title);
  ASSERT_EQ(title->view(), nullptr);
  auto lines = measure(block(7), {1000.0f});
  ASSERT_EQ(texts(lines), "1 1 1");
  TWordList w = allWords(lines);
  EXPECT_EQ(title->linkref(), title->serial());
  EXPECT_EQ(w[0]->link(), "@" + title->serial());
  EXPECT_EQ(w[1]->link(), "@named");
  EXPECT_EQ(w[2]->link(), "");
  EXPECT_TRUE(logged("The Number Generator <ng> element is defined as a link, \n" + std::string(33, ' ') +
                     "but the `title` element is not found in the `topic` structure"))
      << pkg.log();
}

// A number that overflows its band is not taken for placed: a later band of the line
// takes it.
TEST_F(Numbers, ANumberThatOverflowsItsBandGoesToTheNextBand) {
  for (const char* body : {"<ng/>", "<ng class=\"p\"/>", "<rn ref=\"x\"/>"}) {
    load(std::string("<p>") + body + " z</p>", "ng.p { mode: page }");
    auto lines = measure(block(), {3.0f, 100.0f});
    ASSERT_EQ(lines.size(), 1u) << body;
    EXPECT_TRUE(lines[0]->bands[0]->words.empty()) << body;
    EXPECT_EQ(texts(lines), std::string(body) == "<rn ref=\"x\"/>" ? "? z" : "1 z") << body;
  }
}

// A band that takes no words moves the line on, and the number comes on the next line.
TEST_F(Numbers, ABandThatTakesNoWords) {
  load("<p>a <ng/> b</p>");
  TModel* p = block();
  SDocParser parser(doc.get());
  parser.pushTextSpecByCSS(p->css(true), false);
  TTestLine first({8.0f, 100.0f});
  first.bands[1] = std::make_unique<TTestBand>(0.0f, true, false);
  EXPECT_FALSE(measureChain(p->getProcessingObject(), parser, &first, nullptr));
  EXPECT_EQ(first.index, 1u);
  ASSERT_EQ(first.words().size(), 1u);
  TTestLine second({100.0f});
  EXPECT_TRUE(measureChain(p->getProcessingObject(), parser, &second, nullptr));
  TWordList w = second.words();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0]->to_string(), "1");
  EXPECT_EQ(w[1]->to_string(), "b");
}
