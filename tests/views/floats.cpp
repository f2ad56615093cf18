// Floats in a column and the text that flows around them: float positions by side, the
// bands a line is cut into, lines that a float covers whole, and floats that do not fit.
#include <functional>

#include "tests/views/viewsfixture.h"

using Floats = ViewsTest;

namespace {

struct SBand {
  float left, width, obstacle;
  Placement placement;
  bool operator==(const SBand&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SBand& b) {
  return os << "(" << b.left << " " << b.width << " " << b.obstacle << " " << static_cast<int>(b.placement) << ")";
}

const char* kFox = "<p>the quick brown fox jumps over the lazy dog</p>";

}  // namespace

TEST_F(Floats, BandsAroundTheLimits) {
  load("<p>x</p>", "", 400.0f);
  measureAll();
  TView* p = blocks()[0]->view();
  struct SCase {
    TBandLimits limits;
    std::vector<SBand> bands;
  };
  const SCase cases[] = {
      {{}, {{0, 400, 0, Placement::Only}}},
      {{{100, 150}}, {{0, 100, 50, Placement::First}, {150, 250, 0, Placement::Last}}},
      {{{0, 100}}, {{100, 300, 0, Placement::Only}}},
      {{{300, 400}}, {{0, 300, 100, Placement::Only}}},
      {{{100, 150}, {200, 250}},
       {{0, 100, 50, Placement::First}, {150, 50, 50, Placement::Middle}, {250, 150, 0, Placement::Last}}},
      // Limits that touch or overlap the one before: the room starts after the obstacle
      // and the width loses only what lies beyond the current position.
      {{{100, 150}, {150, 200}}, {{0, 100, 50, Placement::First}, {200, 200, 0, Placement::Last}}},
      {{{100, 200}, {150, 250}}, {{0, 100, 100, Placement::First}, {250, 150, 0, Placement::Last}}},
      {{{0, 100}, {50, 150}}, {{150, 250, 0, Placement::Only}}},
      // A float as wide as the column: no band at all.
      {{{0, 400}}, {}},
  };
  for (const SCase& c : cases) {
    auto* line = TView::create<TTypographyView>(p, Tag::Text, "s", 1, 0.0f, nullptr);
    line->setupBandViews(c.limits, p);
    std::vector<SBand> got;
    for (TBandView* b : line->bands()) got.push_back({b->left(), b->width(), b->obstacleWidth(), b->placement()});
    EXPECT_EQ(got, c.bands) << c.limits.size();
    EXPECT_EQ(line->bandView() == nullptr, c.bands.empty());
  }
}

TEST_F(Floats, PositionsBySide) {
  struct SCase {
    const char* content;
    std::vector<float> lefts;
  };
  const char* sheet =
      ".r { float: right; width: 40pt; } .l { float: left; width: 30pt; } .c { float: center; width: 40pt; }";
  const SCase cases[] = {
      {"<p class=\"r\">a</p><p class=\"r\">b</p>", {80, 40}},
      {"<p class=\"l\">a</p><p class=\"l\">b</p>", {0, 30}},
      {"<p class=\"c\">a</p><p class=\"c\">b</p>", {20, 60}},
  };
  for (const SCase& c : cases) {
    load(c.content, sheet);
    measureAll();
    std::vector<float> got;
    for (TModel* m : blocks()) got.push_back(m->view()->left());
    EXPECT_EQ(got, c.lefts) << c.content;
    for (TModel* m : blocks()) EXPECT_EQ(m->view()->viewMode(), ViewMode::Floating);
    EXPECT_FALSE(root->ptrLayout()->floating) << "every floating layout was taken off";
  }
}

TEST_F(Floats, CentredRowWiderThanTheColumnIsLogged) {
  load("<p class=\"c\">a</p><p class=\"c\">b</p>", ".c { float: center; width: 70pt; }");
  measureAll();
  EXPECT_NE(log().find("Centered views go beyond the boundaries of the column, some content may remain hidden"),
            std::string::npos);
}

TEST_F(Floats, TextFlowsBesideARightFloat) {
  load(std::string("<p class=\"r\">ab</p>") + kFox, ".r { float: right; width: 40pt; }");
  measureAll();
  TView* text = blocks()[1]->view();
  EXPECT_EQ(texts(text), (std::vector<std::string>{"the_quick_", "brown_fox_jumps_over", "the_lazy_dog"}));
  auto ls = lines(text);
  EXPECT_FLOAT_EQ(ls[0]->bands()[0]->width(), 80.0f);
  EXPECT_FLOAT_EQ(ls[1]->bands()[0]->width(), 120.0f);
}

TEST_F(Floats, ClearGoesBelowTheFloat) {
  load("<p class=\"l\">a b c d</p><p class=\"k\">x</p>", ".l { float: left; width: 30pt; } .k { clear: left; }");
  measureAll();
  TView* f = blocks()[0]->view();
  TView* k = blocks()[1]->view();
  EXPECT_GT(f->height(), 20.0f);  // two lines of "a b c d" in 30 points
  EXPECT_FLOAT_EQ(k->top(), f->dispTop() + f->dispHeight());
  EXPECT_FLOAT_EQ(lines(k)[0]->bands()[0]->width(), 120.0f);
}

TEST_F(Floats, LinesAFloatCoversWholeTakeNoWord) {
  load(std::string("<p class=\"w\">aaaa bbbb cccc dddd eeee ffff</p>") + kFox, ".w { float: left; width: 120pt; }");
  measureAll();
  TView* f = blocks()[0]->view();
  TView* text = blocks()[1]->view();
  std::vector<std::string> got = texts(text);
  std::size_t empty = 0;
  while (empty < got.size() && got[empty].empty()) ++empty;
  EXPECT_GE(empty, 1u);
  const std::vector<std::string> rest(got.begin() + static_cast<long>(empty), got.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"the_quick_brown_fox_", "jumps_over_the_lazy_", "dog"}));
  // The first line with words starts below the float.
  EXPECT_GE(lines(text)[empty]->top(), f->dispTop() + f->height());
}

TEST_F(Floats, FloatWiderThanTheColumnAfterAnotherIsPlacedOnARowOfItsOwn) {
  load(std::string("<p class=\"l\">a</p><p class=\"x\">b</p>") + kFox,
       ".l { float: left; width: 30pt; } .x { float: left; width: 200pt; }");
  measureAll(50);
  TView* wide = blocks()[1]->view();
  ASSERT_NE(wide, nullptr);
  EXPECT_FLOAT_EQ(wide->left(), 0.0f);
  EXPECT_GE(wide->top(), blocks()[0]->view()->height());
  EXPECT_NE(log().find("The p width exceeds the document layout by 80.00 points; the result may not be what you "
                       "intended."),
            std::string::npos);
  std::string all;
  for (const std::string& l : texts(blocks()[2]->view()))
    for (char ch : l)
      if (ch != '_') all += ch;
  EXPECT_EQ(all, "thequickbrownfoxjumpsoverthelazydog");  // no word lost or stuck
}

TEST_F(Floats, NoFloatsNoLimits) {
  load(kFox);
  measureAll();
  TView* p = blocks()[0]->view();
  EXPECT_TRUE(p->getBandsLimits(10.0f).empty());
  TBandLimits none;
  EXPECT_FALSE(p->initFloatAwernessLayout(none));
  EXPECT_EQ(root->layouts().size(), 1u);
}

// A float-aware block is laid out in the widest free stretch between the limits.
TEST_F(Floats, FloatAwareLayoutTakesTheWidestFreeStretch) {
  load("<p>x</p>", "", 400.0f);
  measureAll();
  TModel* p = blocks()[0];
  struct SCase {
    TBandLimits limits;
    float left, width;
  };
  const SCase cases[] = {
      {{{0, 100}}, 100, 300},
      {{{300, 400}}, 0, 300},
      // The room after a float in the middle is wider than the room before it.
      {{{100, 200}}, 200, 200},
      {{{50, 100}, {300, 350}}, 100, 200},
      // Limits that touch: the room starts after the second one and stays in the column.
      {{{0, 100}, {100, 150}}, 150, 250},
      {{{0, 100}, {50, 150}}, 150, 250},
      {{{0, 400}}, 0, 0},
  };
  for (const SCase& c : cases) {
    TBandLimits limits = c.limits;
    const std::size_t before = root->layouts().size();
    auto* v = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
    ASSERT_TRUE(v->initFloatAwernessLayout(limits));
    ASSERT_EQ(root->layouts().size(), before + 1);
    SLayout* l = root->ptrLayout();
    EXPECT_TRUE(l->floatAware);
    ASSERT_EQ(l->columns.size(), 1u);
    EXPECT_FLOAT_EQ(l->columns[0].left, c.left) << c.limits.size() << " " << c.limits[0].start;
    EXPECT_FLOAT_EQ(l->width, c.width) << c.limits.size() << " " << c.limits[0].start;
    EXPECT_FLOAT_EQ(l->columns[0].width, c.width);
    root->popLayout();
  }
}

// Floats side by side make one stretch of the line; floats of a block inside a padded
// one are found where they are on the paper.
TEST_F(Floats, LimitsOfFloatsThatTouchOrSitInAPaddedBlock) {
  load(std::string("<p class=\"l\">a</p><p class=\"m\">b</p>") + kFox,
       ".l { float: left; width: 30pt; } .m { float: left; width: 24pt; }", 400.0f);
  measureAll();
  EXPECT_FLOAT_EQ(blocks()[1]->view()->left(), 30.0f);
  // A view at the top of the column, beside both floats.
  TModel* t = blocks()[2];
  TBandLimits got = TView::create<TView>(root, Tag::P, t->serial(), t->css(true), 0.0f, 0.0f)->getBandsLimits(10.0f);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FLOAT_EQ(got[0].start, 0.0f);
  EXPECT_FLOAT_EQ(got[0].end, 54.0f);
  EXPECT_FLOAT_EQ(lines(blocks()[2]->view())[0]->bands()[0]->left(), 54.0f);

  // The second float lies inside the first one's space: the stretch keeps the first's end.
  load(std::string("<p class=\"l\">a</p><p class=\"m\">b</p>") + kFox,
       ".l { float: left; width: 30pt; space-right: 60pt; } .m { float: left; width: 24pt; }", 400.0f);
  measureAll();
  EXPECT_FLOAT_EQ(blocks()[1]->view()->left(), 30.0f);
  TModel* u = blocks()[2];
  got = TView::create<TView>(root, Tag::P, u->serial(), u->css(true), 0.0f, 0.0f)->getBandsLimits(10.0f);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FLOAT_EQ(got[0].start, 0.0f);
  EXPECT_FLOAT_EQ(got[0].end, 90.0f);
  EXPECT_FLOAT_EQ(lines(blocks()[2]->view())[0]->bands()[0]->left(), 90.0f);

  // A right float 10 points wide at the end of a block padded by 20 points on the left.
  load(std::string("<collection class=\"box\"><p class=\"r\">x</p>") + kFox + "</collection>",
       ".box { padding-left: 20pt; } .r { float: right; width: 10pt; }", 400.0f);
  measureAll();
  TModel* box = blocks()[0];
  TModel* text = box->child()->next()->asModel();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->view(), nullptr);
  TBandView* first = lines(text->view())[0]->bands()[0];
  EXPECT_FLOAT_EQ(first->width(), 370.0f);
}

// A right float with margins; three centred floats wider together than the column.
TEST_F(Floats, PositionsWithMarginsAndACentredRowWiderThanTheColumn) {
  load("<p class=\"r\">a</p>", ".r { float: right; width: 100pt; margin-left: 5pt; margin-right: 5pt; }", 300.0f);
  measureAll();
  TView* r = blocks()[0]->view();
  EXPECT_FLOAT_EQ(r->left(), 190.0f);
  EXPECT_FLOAT_EQ(r->dispLeft(), 195.0f);

  load("<p class=\"a\">a</p><p class=\"b\">b</p><p class=\"c\">c</p>",
       ".a, .b, .c { float: center; } .a { width: 100pt; } .b { width: 120pt; } .c { width: 80pt; }", 240.0f);
  measureAll();
  std::vector<float> got;
  for (TModel* m : blocks()) got.push_back(m->view()->left());
  EXPECT_EQ(got, (std::vector<float>{-30, 70, 190}));
  EXPECT_NE(log().find("Centered views go beyond the boundaries of the column, some content may remain hidden"),
            std::string::npos);
}

// Under two left floats of one row, 40 and 60 points high.
TEST_F(Floats, ClearBySide) {
  struct SCase {
    const char* clear;
    float top;
  };
  const SCase cases[] = {{"left", 60}, {"all", 60}, {"right", 0}, {"center", 0}, {"none", 0}};
  for (const SCase& c : cases) {
    load("<p class=\"f h40\">a</p><p class=\"f h60\">b</p><p class=\"k\">x</p>",
         std::string(".f { float: left; width: 30pt; } .h40 { height: 40pt; } .h60 { height: 60pt; } .k { clear: ") +
             c.clear + "; }");
    measureAll();
    EXPECT_FLOAT_EQ(blocks()[1]->view()->left(), 30.0f) << c.clear;
    TView* k = blocks()[2]->view();
    EXPECT_FLOAT_EQ(k->top(), c.top) << c.clear;
    // Beside the floats the line is 60 points short.
    EXPECT_FLOAT_EQ(lines(k)[0]->bands()[0]->width(), c.top > 0 ? 120.0f : 60.0f) << c.clear;
  }
}

namespace {

std::string thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// The faults of the float bookkeeping end the measuring with their messages.
TEST_F(Floats, FloatFaults) {
  load("<p>x</p><p class=\"l\">a</p><p class=\"a\">b</p>",
       ".l { float: left; width: 30pt; } .a { position: absolute; left: 10pt; top: 20pt; }");
  std::vector<TModel*> b = blocks();
  auto make = [&](TModel* m) { return TView::create<TView>(root, Tag::P, m->serial(), m->css(true), 0.0f, 0.0f); };
  // A view that does not float gets no group.
  TView* plain = make(b[0]);
  EXPECT_EQ(thrown([&] { plain->initFloatingLayout(Tag::P, 0.0f, 0.0f); }),
            "Something went wrong with getting the group id in the float layout setting");
  root->popLayout();

  // An absolute view takes no group and leaves the float's layout below its own.
  TView* left = make(b[1]);
  left->initFloatingLayout(Tag::P, 0.0f, 0.0f);
  EXPECT_EQ(left->viewMode(), ViewMode::Floating);
  EXPECT_FALSE(left->floatGroup().empty());
  TView* absolute = make(b[2]);
  absolute->initFloatingLayout(Tag::P, 10.0f, 20.0f);
  EXPECT_EQ(absolute->viewMode(), ViewMode::Absolute);
  EXPECT_TRUE(absolute->floatGroup().empty());
  absolute->setDone();
  EXPECT_EQ(thrown([&] { g_layoutUpdate(absolute); }), "Something went wrong in finishing the absolute view");

  // The float's layout is gone: committing the float again finds none.
  left->setDone();
  root->popLayout();
  EXPECT_FALSE(root->ptrLayout()->floating);
  EXPECT_EQ(thrown([&] { g_layoutUpdate(left); }), "View or it's layout is not floating mode on");

  // An obstacle found a second time.
  left->setObstacleView();
  EXPECT_TRUE(left->isObstacleView());
  EXPECT_EQ(thrown([&] { left->setObstacleView(); }),
            "Document production faced an insurmountable obstacle, eason for the floating view.");
  // Only floats become obstacles.
  TView* flow = make(b[0]);
  flow->setObstacleView();
  EXPECT_FALSE(flow->isObstacleView());
}

// Floats make room for each other: a right float too wide to stand beside the left one,
// and a float after a block whose float reaches below the block's end, start below the
// float before them.
TEST_F(Floats, FloatsMakeRoomForEachOther) {
  load("<p class='l'>aaaa bbbb cccc dddd</p><p class='r'>x</p>",
       ".l { float: left; width: 250pt; } .r { float: right; width: 250pt; }", 400.0f);
  measureAll();
  TView* l = blocks()[0]->view();
  TView* r = blocks()[1]->view();
  EXPECT_FLOAT_EQ(r->left(), 150.0f);
  EXPECT_FLOAT_EQ(r->top(), l->top() + l->height());

  load("<collection><p>x</p><p class='l'>aaaa bbbb cccc dddd eeee ffff</p></collection><p class='l'>y</p>",
       ".l { float: left; width: 60pt; }", 400.0f);
  measureAll();
  TView* inner = blocks()[0]->view()->childViews().back();
  TView* after = blocks()[1]->view();
  ASSERT_EQ(inner->viewMode(), ViewMode::Floating);
  EXPECT_GE(after->paperTop(), inner->paperTop() + inner->height() - 0.01f);
}

// The lines of a float are as wide as the float, whatever float stands beside it.
TEST_F(Floats, AFloatsLinesAreAsWideAsTheFloat) {
  load("<p class='r'>x</p><p class='l'>aaaa bbbb cccc dddd eeee ffff gggg hhhh</p>",
       ".l { float: left; width: 100pt; } .r { float: right; width: 100pt; }", 400.0f);
  measureAll();
  TView* l = blocks()[1]->view();
  ASSERT_EQ(l->viewMode(), ViewMode::Floating);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"aaaa_bbbb_cccc_", "dddd_eeee_ffff_", "gggg_hhhh"}));
  for (TTypographyView* line : lines(l)) EXPECT_FLOAT_EQ(line->bands().back()->width(), 100.0f);
}

// A float of the asking view's own group is not around it.
TEST_F(Floats, OwnGroupIsNotAnObstacle) {
  load(std::string("<p class=\"l\">a</p>") + kFox, ".l { float: left; width: 30pt; }", 400.0f);
  measureAll();
  TView* f = blocks()[0]->view();
  TView* text = blocks()[1]->view();
  EXPECT_EQ(text->getFloatingViewsInArea(0, 0, 400, 100, "").size(), 1u);
  EXPECT_TRUE(text->getFloatingViewsInArea(0, 0, 400, 100, f->floatGroup()).empty());
  std::vector<TView*> inPaper;
  text->getFloatingViewsInPaper(inPaper, 0, 0, 400, 100, f->floatGroup());
  EXPECT_TRUE(inPaper.empty());
}
