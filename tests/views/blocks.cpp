// Blocks measured into views: keeping together over retries, page breaks, topic and
// heading numbers, the heading number words of a title, margins, widths and heights by
// their units, and the oversize lines.
#include "tests/views/viewsfixture.h"

using Blocks = ViewsTest;

namespace {

const char* kFox = "<p>the quick brown fox jumps over the lazy dog</p>";

}  // namespace

TEST_F(Blocks, KeepTogetherRetries) {
  enum Outcome { Reset, Split, Kept };
  struct SCase {
    const char* sheet;
    std::vector<Outcome> attempts;
  };
  const SCase cases[] = {
      {"p { block-break: avoid; }", {Reset, Split}},
      {"p { block-break: avoid-more; }", {Reset, Reset, Split}},
      {"p { block-break: 0; }", {Split}},
      {"p { block-break: no; }", {Kept, Kept}},
  };
  for (const SCase& c : cases) {
    load(kFox, c.sheet);
    TModel* m = blocks()[0];
    for (std::size_t i = 0; i < c.attempts.size(); ++i) {
      // Two of the three lines are on the page when the block must move on.
      if (!m->view()) {
        pass(m);
        pass(m);
      }
      TView* v = m->view();
      ASSERT_NE(v, nullptr);
      std::vector<std::string> ids;
      EXPECT_EQ(m->breakModel(FollowNext::Always, ids), 0u);
      const bool onPage = index(root->childViews(), v) >= 0;
      switch (c.attempts[i]) {
        case Reset:
          EXPECT_EQ(m->view(), nullptr) << c.sheet << " attempt " << i;
          EXPECT_EQ(m->cycles(), 0u) << c.sheet << " attempt " << i;
          EXPECT_FALSE(onPage) << c.sheet << " attempt " << i;
          break;
        case Split:
          EXPECT_EQ(m->view(), nullptr) << c.sheet << " attempt " << i;
          EXPECT_GT(m->cycles(), 0u) << c.sheet << " attempt " << i;
          EXPECT_TRUE(onPage) << c.sheet << " attempt " << i;
          EXPECT_EQ(lines(v).size(), 2u) << c.sheet << " attempt " << i;
          break;
        case Kept:
          EXPECT_EQ(m->view(), v) << c.sheet << " attempt " << i;
          EXPECT_TRUE(onPage) << c.sheet << " attempt " << i;
          break;
      }
    }
  }
}

TEST_F(Blocks, PageBreaks) {
  const std::string fox = kFox;
  load("<p class=\"b\"" + fox.substr(2) + "<p class=\"a\"" + fox.substr(2),
       ".b { page-break: before; } .a { page-break: after; }");
  TModel* before = blocks()[0];
  TModel* after = blocks()[1];
  std::vector<PageBreak> got;
  for (TModel* m : {before, after})
    while (!m->isMeasured()) {
      parser->pageBreak = PageBreak::No;
      pass(m);
      got.push_back(parser->pageBreak);
    }
  EXPECT_EQ(got, (std::vector<PageBreak>{PageBreak::Before, PageBreak::No, PageBreak::No, PageBreak::No,
                                         PageBreak::No, PageBreak::After}));
  EXPECT_EQ(after->pageBreak(), PageBreak::No) << "answered once";
}

TEST_F(Blocks, TopicAndHeadingNumbers) {
  const std::string topic = "<collection><p>t</p></collection>";
  load(topic + topic + topic +
           "<collection><collection><p>a</p></collection><collection><title>Intro</title></collection>"
           "</collection>",
       "collection { use-topic-levels: yes; } title { heading-number-format: 1.2; }");
  doc->frames()[0]->setupTopicLevels(*parser, 0);
  std::vector<TModel*> top = blocks();
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0]->topicLevel(), 1u);
  EXPECT_EQ(top[3]->topicLevel(), 4u);
  TModel* second = top[3]->child()->next()->asModel();
  EXPECT_EQ(second->topicLevel(), 2u);
  TModel* title = second->child()->asModel();
  EXPECT_EQ(title->getHeadingNumber(), "4.2");
  // A title that was never measured still gives its reference.
  EXPECT_EQ(title->view(), nullptr);
  EXPECT_EQ(title->getTitleReferenceAsLink2Gn(), title->serial());
  // Measured, the number and its gap word stand before the title's own words.
  for (TModel* m : top) {
    std::size_t n = 0;
    while (!m->isMeasured() && n++ < 100) pass(m);
  }
  TView* collection = top[3]->view();
  ASSERT_NE(collection, nullptr);
  TView* titleView = title->view();
  ASSERT_NE(titleView, nullptr);
  EXPECT_EQ(texts(titleView), (std::vector<std::string>{"4.2_Intro"}));
  EXPECT_EQ(titleView->linkRef(), title->serial());
}

TEST_F(Blocks, MarginsWidthsAndHeights) {
  struct SCase {
    const char* sheet;
    float width, height, marginLeft, marginRight;
    bool clipped, constant;
  };
  const SCase cases[] = {
      {"p { width: 100pt; margin-left: auto; margin-right: auto; }", 100, 12.5, 100, 100, false, false},
      {"p { width: 400pt; margin-left: auto; margin-right: auto; }", 400, 12.5, 0, 0, false, false},
      {"p { width: 50%; min-width: 200pt; max-width: 10pt; }", 150, 12.5, 0, 0, false, false},
      {"p { width: 100pt; min-width: 120pt; }", 120, 12.5, 0, 0, false, false},
      {"p { width: 200pt; max-width: 80pt; }", 80, 12.5, 0, 0, true, false},
      // A fixed height clips on its own; only an automatic clipping marks the cut.
      {"p { height: 100pt; max-height: 50pt; }", 300, 50, 0, 0, false, true},
      {"p { height: 100pt; max-height: 50pt; clipping: auto; }", 300, 50, 0, 0, true, true},
      {"p { height: auto; margin-top: 20pt; }", 300, 180, 0, 0, false, true},
  };
  for (const SCase& c : cases) {
    load("<p>x</p>", c.sheet, 300.0f, 200.0f);
    measureAll();
    TView* v = blocks()[0]->view();
    const SCellBox m = v->getMargins();
    EXPECT_FLOAT_EQ(v->width(), c.width) << c.sheet;
    if (c.height == 12.5f) {
      EXPECT_NEAR(v->height(), 12.5f, 0.5f) << c.sheet;
    } else {
      EXPECT_FLOAT_EQ(v->height(), c.height) << c.sheet;
    }
    EXPECT_FLOAT_EQ(m.left, c.marginLeft) << c.sheet;
    EXPECT_FLOAT_EQ(m.right, c.marginRight) << c.sheet;
    EXPECT_EQ(v->sizeClipped(), c.clipped) << c.sheet;
    EXPECT_EQ(v->isConstantHeight(), c.constant) << c.sheet;
  }
}

TEST_F(Blocks, OversizeIsReported) {
  load("<p>x</p>", "p { height: 300pt; width: 500pt; }", 300.0f, 200.0f);
  measureAll();
  EXPECT_NE(log().find("The p width exceeds the document layout by 200.00 points; the result may not be what you "
                       "intended."),
            std::string::npos);
  EXPECT_NE(log().find("The p height exceeds the document layout by 100.00 points; the result may not be what you "
                       "intended."),
            std::string::npos);
}

TEST_F(Blocks, ParagraphsStackInTheColumn) {
  load(std::string(kFox) + "<p>x</p>" + kFox);
  measureAll();
  std::vector<TModel*> b = blocks();
  EXPECT_FLOAT_EQ(b[1]->view()->top(), b[0]->view()->height());
  EXPECT_FLOAT_EQ(b[2]->view()->top(), b[0]->view()->height() + b[1]->view()->height());
  EXPECT_EQ(root->childViews().size(), 3u);
  for (TModel* m : b) EXPECT_TRUE(m->isCommitted());
}
