// Floats in a column and the text that flows around them: float positions by side, the
// bands a line is cut into, lines that a float covers whole, and floats that do not fit.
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
