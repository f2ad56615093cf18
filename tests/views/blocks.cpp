// Blocks measured into views: keeping together over retries, page breaks, topic and
// heading numbers, the heading number words of a title, margins, widths and heights by
// their units, and the oversize lines.
#include <algorithm>
#include <map>

#include "pdf/models/region.h"
#include "pdf/production/page.h"
#include "pdf/views/regionview.h"
#include "tests/views/viewsfixture.h"

using Blocks = ViewsTest;

namespace {

const char* kFox = "<p>the quick brown fox jumps over the lazy dog</p>";

}  // namespace

TEST_F(Blocks, KeepTogetherRetries) {
  enum Outcome { Reset, Split };
  struct SCase {
    const char* sheet;
    std::vector<Outcome> attempts;
  };
  const SCase cases[] = {
      {"p { block-break: avoid; }", {Reset, Split}},
      {"p { block-break: avoid-more; }", {Reset, Reset, Split}},
      {"p { block-break: 0; }", {Split}},
      // Kept whole, the block moves on once; where it still does not fit it is split, or
      // what lies past the page end would be lost.
      {"p { block-break: no; }", {Reset, Split}},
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
      }
    }
  }
}

// The part of a split block that is on the page keeps it from being measured again from
// its start, also once the block has let go of its view: the page's main region still
// holds that part.
TEST_F(Blocks, ASplitBlockWithoutItsViewIsStillFoundOnThePage) {
  const std::string fox = kFox;
  load(fox.substr(0, fox.size() - 4) + " " + fox.substr(3), "p { block-break: 0; } frame { width: 120pt; height: 400pt; margin: 0; }");
  auto* frame = dynamic_cast<TFrame*>(doc->frames()[0].get());
  ASSERT_NE(frame, nullptr);
  TRegionBody* body = frame->regionBody();
  ASSERT_NE(body, nullptr);
  std::unique_ptr<SPage> page = SPage::create(doc.get(), frame->css(true));
  parser->page = page.get();
  body->doPrepare(*parser);
  body->initMainLayout();
  TView* pageRoot = body->rootView();
  ASSERT_NE(pageRoot, nullptr);
  TModel* m = blocks()[0];
  // Three of the six lines are on the page.
  for (int i = 0; i < 3; ++i) {
    parser->currentView = pageRoot;
    TView* v = m->doMeasure(*parser);
    ASSERT_NE(v, nullptr);
    pageRoot->commitingView(v);
    pageRoot->commit(m->commit());
  }
  std::vector<std::string> ids;
  // Split: the lines stay, the view is let go.
  EXPECT_EQ(m->breakModel(FollowNext::Always, ids), 0u);
  ASSERT_EQ(m->view(), nullptr);
  const std::uint64_t cycles = m->cycles();
  ASSERT_GT(cycles, 0u);
  // Asked again: still split, not started over.
  EXPECT_EQ(m->breakModel(FollowNext::Always, ids), 0u);
  EXPECT_GT(m->cycles(), 0u);
  EXPECT_EQ(pageRoot->countChildViewsWithSerialRecursively(m->serial()), 1u);
}

// Topic levels read each element's own style: a pseudo-class rule can take one collection
// out of the numbering, and without such rules the shared style decides alike for all.
TEST_F(Blocks, TopicLevelsFollowPseudoClassRules) {
  const std::string topic = "<collection><p>t</p></collection>";
  struct SCase {
    const char* css;
    std::vector<std::uint32_t> levels;
  };
  for (const SCase& c : {SCase{"collection { use-topic-levels: yes; }", {1, 2, 3}},
                         SCase{"collection { use-topic-levels: yes; } collection:first-child { use-topic-levels: no; }",
                               {0, 1, 2}},
                         SCase{"collection { use-topic-levels: no; } collection:last-child { use-topic-levels: yes; }",
                               {0, 0, 1}}}) {
    load(topic + topic + topic, c.css);
    doc->frames()[0]->setupTopicLevels(*parser, 0);
    std::vector<std::uint32_t> got;
    for (TModel* m : blocks()) got.push_back(m->topicLevel());
    EXPECT_EQ(got, c.levels) << c.css;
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
      // As wide as the text; half the layout's height.
      {"p { width: inline; }", 6, 12.5, 0, 0, false, false},
      {"p { width: inline; padding-left: 4pt; }", 10, 12.5, 0, 0, false, false},
      {"p { height: 50%; }", 300, 100, 0, 0, false, true},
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
  // No bounded height anywhere up the tree: nothing to exceed (the log goes on from above).
  auto heightLines = [&] {
    const std::string all = log();
    std::size_t n = 0;
    for (std::size_t at = all.find("height exceeds"); at != std::string::npos; at = all.find("height exceeds", at + 1)) ++n;
    return n;
  };
  const std::size_t before = heightLines();
  load("<p>x</p>", "p { height: 300pt; }", 300.0f, kUnbounded);
  measureAll();
  EXPECT_EQ(heightLines(), before) << log();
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

// What a reserved view adds to its column: its own top margin and padding once, the
// committing child's height once, the child's top margin on every print, the bottoms
// once the views are done.
TEST_F(Blocks, PrintedHeights) {
  load("<p class=\"o\">a</p><p class=\"i\">b</p>",
       ".o { margin-top: 4pt; padding-top: 2pt; padding-bottom: 3pt; margin-bottom: 6pt; } "
       ".i { margin-top: 5pt; margin-bottom: 7pt; height: 20pt; }");
  TModel* o = blocks()[0];
  TModel* i = blocks()[1];
  auto* outer = TView::create<TView>(root, Tag::P, o->serial(), o->css(true), 0.0f, 0.0f);
  auto* inner = TView::create<TView>(outer, Tag::P, i->serial(), i->css(true), 0.0f, 0.0f);
  outer->commitingView(inner);
  root->commitingView(outer);
  const float h = inner->height();
  EXPECT_FLOAT_EQ(h, 20.0f);
  EXPECT_FLOAT_EQ(outer->printedHeight(), 4 + 2 + 5 + h);
  const std::string k = inner->serialWithLineNumber();
  EXPECT_EQ(outer->printedParts(),
            (std::map<std::string, float>{{"margin-top", 4}, {"padding-top", 2}, {k + "-mt", 5}, {k, h}}));
  // The same view again: not printed again.
  root->commitingView(outer);
  EXPECT_FLOAT_EQ(outer->printedHeight(), 4 + 2 + 5 + h);
  outer->print();
  EXPECT_FLOAT_EQ(outer->printedHeight(), 5);
  inner->setDone();
  outer->print();
  EXPECT_FLOAT_EQ(outer->printedHeight(), 5 + 7);
  outer->setDone();
  outer->print();
  EXPECT_FLOAT_EQ(outer->printedHeight(), 5 + 3 + 6);
  outer->print();
  EXPECT_FLOAT_EQ(outer->printedHeight(), 5);
  // A middle piece has no top parts to count.
  root->commitingView(nullptr);
  auto* middle = TView::create<TView>(root, Tag::P, o->serial(), o->css(true), 0.0f, 0.0f);
  middle->placement(Placement::Middle);
  middle->print();
  EXPECT_FLOAT_EQ(middle->printedHeight(), 0);
  EXPECT_TRUE(middle->printedParts().empty());
}

// The views that must move with the last one: followers chain back while they follow.
TEST_F(Blocks, FollowersAndContentsToRender) {
  struct SCase {
    const char* content;
    FollowNext mode;
    std::vector<std::size_t> followers;  // block indexes, in the order given
    bool render;
  };
  const char* sheet = ".f { follow-next: always; } .c { follow-next: column; }";
  const SCase cases[] = {
      {"<p class=\"f\">a</p><p class=\"f\">b</p>", FollowNext::Always, {1, 0}, false},
      {"<p class=\"f\">a</p><p>b</p><p class=\"f\">c</p>", FollowNext::Always, {2}, true},
      {"<p>a</p><p>b</p>", FollowNext::Always, {}, true},
      {"<p class=\"c\">a</p><p class=\"c\">b</p>", FollowNext::Column, {1, 0}, false},
      {"<p class=\"c\">a</p><p class=\"c\">b</p>", FollowNext::Page, {}, false},
      {"<p>a</p><p class=\"f\">b</p>", FollowNext::Page, {1}, true},
  };
  for (const SCase& c : cases) {
    load(c.content, sheet);
    measureAll();
    std::vector<std::string> want;
    for (std::size_t i : c.followers) want.push_back(blocks()[i]->serial());
    std::vector<std::string> got = root->getSerialsOfFollowers(c.mode, 0);
    got.erase(std::unique(got.begin(), got.end()), got.end());
    EXPECT_EQ(got, want) << c.content;
    EXPECT_EQ(root->hasContentsToBeRender(), c.render) << c.content;
  }
}

// The margins and paddings a piece of a block keeps; none for an absolute view.
TEST_F(Blocks, MarginsOfPieces) {
  struct SCase {
    const char* cls;
    Placement placement;
    SCellBox margins, paddings;  // top, right, bottom, left
  };
  const SCase cases[] = {
      {"b", Placement::Only, {2, 3, 4, 1}, {6, 7, 8, 5}},
      {"b", Placement::First, {2, 3, 0, 1}, {6, 7, 0, 5}},
      {"b", Placement::Middle, {0, 3, 0, 1}, {0, 7, 0, 5}},
      {"b", Placement::Last, {0, 3, 4, 1}, {0, 7, 8, 5}},
      {"a", Placement::Only, {0, 0, 0, 0}, {6, 7, 8, 5}},
  };
  load("<p class=\"b\">x</p><p class=\"a\">y</p>",
       "p { margin: 2pt 3pt 4pt 1pt; padding: 6pt 7pt 8pt 5pt; } .a { position: absolute; }");
  for (const SCase& c : cases) {
    TModel* m = blocks()[std::string(c.cls) == "a" ? 1 : 0];
    auto* v = TView::create<TView>(root, Tag::P, m->serial(), m->css(true), 0.0f, 0.0f);
    v->placement(c.placement);
    const SCellBox mg = v->getMargins(), pd = v->getPaddings();
    const int p = static_cast<int>(c.placement);
    EXPECT_EQ((std::vector<float>{mg.left, mg.top, mg.right, mg.bottom}),
              (std::vector<float>{c.margins.left, c.margins.top, c.margins.right, c.margins.bottom}))
        << c.cls << " " << p;
    EXPECT_EQ((std::vector<float>{pd.left, pd.top, pd.right, pd.bottom}),
              (std::vector<float>{c.paddings.left, c.paddings.top, c.paddings.right, c.paddings.bottom}))
        << c.cls << " " << p;
  }
}

TEST_F(Blocks, ANegativeBlockBreakIsUnbreakable) {
  for (const auto& [sheet, unbreakable] : std::vector<std::pair<std::string, bool>>{
           {"p { block-break: no; }", true},
           {"p { block-break: -1; }", true},
           {"p { position: absolute; }", true},
           {"p { block-break: avoid; }", false},
           {"", false}}) {
    load("<p>x</p>", sheet);
    TModel* m = blocks()[0];
    auto* v = TView::create<TView>(root, Tag::P, m->serial(), m->css(true), 0.0f, 0.0f);
    EXPECT_EQ(v->isUnbreakable(), unbreakable) << sheet;
  }
}
