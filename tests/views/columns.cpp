// Columns of a layout: moving from one to the next, the width a view spans, bringing the
// columns to one height, bounded heights up the view tree, image box sizes and the order
// floats are sorted in.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/views/viewsfixture.h"

using Columns = ViewsTest;

namespace {

// The columns start at 0, 110 and 220, so the last one ends at 220 + 100 = 320, which is the
// layout's width. Change the width, gap or count only together, as the expected numbers below rest
// on all three.
SLayout threeColumns() {
  SLayout l;
  l.width = 320.0f;
  l.columnGap = 10.0f;
  for (int i = 0; i < 3; ++i) {
    SColumn c;
    c.width = 100.0f;
    c.left = static_cast<float>(i) * 110.0f;
    l.columns.push_back(c);
  }
  return l;
}

// A view that opens a layout of its own.
class TLayoutView : public TView {
public:
  using TView::TView;
  using TView::newLayout;
};

}  // namespace

TEST_F(Columns, Navigation) {
  struct SCase {
    std::int32_t current, span;
    bool has;
    std::int32_t after;  // the current column after the move
  };
  // The move is refused when the target passes the last index, 2: from 0 a span of 3 would reach
  // 3, so the column stays 0. A span of 0 moves as far as a span of 1.
  const SCase cases[] = {
      {0, 1, true, 1}, {0, 2, true, 2}, {0, 3, false, 0}, {0, 0, true, 1},
      {1, 1, true, 2}, {2, 1, false, 2}, {2, -4, false, 2},
  };
  for (const SCase& c : cases) {
    SLayout l = threeColumns();
    l.currentColumn = c.current;
    // Asked before the move, because a successful move changes the current column and with it the
    // answer.
    EXPECT_EQ(g_layoutHasNextColumn(&l, c.span), c.has) << c.current << " " << c.span;
    EXPECT_EQ(g_layoutMoveToNextColumn(&l, c.span), c.has) << c.current << " " << c.span;
    EXPECT_EQ(l.currentColumn, c.after) << c.current << " " << c.span;
  }
  // A null layout is a valid argument and counts as having no next column.
  EXPECT_FALSE(g_layoutHasNextColumn(nullptr, 1));
  EXPECT_FALSE(g_layoutMoveToNextColumn(nullptr, 1));
}

TEST_F(Columns, SyncToTheLowestBeginning) {
  struct SCase {
    std::vector<float> tops;
    float offset, synced;
  };
  // The lowest beginning is sought from zero downwards the page, then the offset is added: 40 + 5
  // = 45 in the first row, while tops that are all negative count as 0, giving 0 and 5.
  const SCase cases[] = {
      {{10, 40, 25}, 5, 45},
      {{-10, -40, -25}, 0, 0},
      {{-10, -40, -25}, 5, 5},
  };
  for (const SCase& c : cases) {
    SLayout l = threeColumns();
    for (std::size_t i = 0; i < 3; ++i) l.columns[i].resetTop(c.tops[i]);
    // A position deeper than every beginning: the result is still 45, so positions are overwritten
    // without being weighed.
    l.columns[1].position = 70.0f;
    g_layoutSyncVerticalPosSameToAllColumns(&l, c.offset);
    for (const SColumn& col : l.columns) {
      EXPECT_FLOAT_EQ(col.beginTop, c.synced) << c.tops[0];
      EXPECT_FLOAT_EQ(col.position, c.synced) << c.tops[0];
    }
  }
  // With no columns there is nothing to bring level, and the call must not add one.
  SLayout none;
  g_layoutSyncVerticalPosSameToAllColumns(&none, 5.0f);
  EXPECT_TRUE(none.columns.empty());
}

// The width of the columns a view spans from the current one, with the gaps between.
TEST_F(Columns, SpanWidths) {
  struct SCase {
    const char* sheet;
    std::int32_t current;
    float width;
  };
  // Two columns give 100 + 10 + 100 = 210 and three give 320. From column 1 a span of 3 finds only
  // columns 1 and 2, hence 210 again.
  const SCase cases[] = {
      {"", 0, 100},
      {"p { column-span: 2; }", 0, 210},
      {"p { column-span: 3; }", 0, 320},
      // Cut at the last column.
      {"p { column-span: 3; }", 1, 210},
      {"p { column-span: 2; }", 2, 100},
      // The style never gives less than one column.
      {"p { column-span: 0; }", 0, 100},
  };
  for (const SCase& c : cases) {
    load("<p>x</p>", c.sheet);
    root = store->make<TRootView>(doc.get(), 320.0f, kUnbounded, 3, 10.0f);
    root->ptrLayout()->currentColumn = c.current;
    TModel* p = blocks()[0];
    auto* v = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(g_layoutColumnWidth(v), c.width) << c.sheet << " from " << c.current;
  }
}

// A span of 200 and 180 points with a 20-point gap.
TEST_F(Columns, WidthsAgainstTheSpan) {
  struct SCase {
    const char* sheet;
    float display, measure;
  };
  // Percentages are of the whole span: 50% of 400 is 200, and 30% is 120. The minimum width raises
  // the display width to 250 but leaves the measuring width at 200. Margins of 15 and 5 take 20
  // off both. NAN marks a display width that is not checked.
  const SCase cases[] = {
      {"p { column-span: 2; width: 50%; }", 200, 200},
      {"p { column-span: 2; width: 50%; min-width: 250pt; }", 250, 200},
      {"p { column-span: 2; width: inline; max-width: auto; }", NAN, 400},
      {"p { column-span: 2; width: inline; max-width: 30%; }", NAN, 120},
      {"p { column-span: 2; }", 400, 400},
      {"p { column-span: 2; margin-left: 15pt; margin-right: 5pt; }", 380, 380},
  };
  for (const SCase& c : cases) {
    load("<p>x</p>", c.sheet);
    root = store->make<TRootView>(doc.get(), 400.0f, kUnbounded, 2, 20.0f);
    SLayout* l = root->ptrLayout();
    // Uneven columns show that the widths are really summed: 200 + 20 + 180 = 400, whereas
    // doubling the current column would give 420.
    l->columns[0].width = 200.0f;
    l->columns[1].width = 180.0f;
    l->columns[1].left = 220.0f;
    TModel* p = blocks()[0];
    auto* v = TView::create<TView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
    ASSERT_FLOAT_EQ(g_layoutColumnWidth(v), 400.0f) << c.sheet;
    // NAN equals nothing, itself included, so comparing against it would fail whatever the result.
    if (!std::isnan(c.display)) {
      EXPECT_FLOAT_EQ(g_layoutResolveViewDisplayWidth(v), c.display) << c.sheet;
    }
    EXPECT_FLOAT_EQ(g_layoutResolveViewMeasureWidth(v), c.measure) << c.sheet;
  }
}

TEST_F(Columns, FixedLayoutHeightUpTheTree) {
  load("<p>x</p>");
  root = store->make<TRootView>(doc.get(), 300.0f, 700.0f);
  TModel* p = blocks()[0];
  auto* outer = TView::create<TLayoutView>(root, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
  // The new layout gets its height and a column first and is then pushed, which makes it the one
  // the inner view works in; the pop at the end pairs with that push.
  SLayout* open = outer->newLayout();
  open->height = kUnbounded;
  open->columns.push_back(SColumn{});
  outer->pushLayout(open);
  auto* inner = TView::create<TView>(outer, Tag::P, p->serial(), p->css(true), 0.0f, 0.0f);
  // The inner view works in the outer one's unbounded layout: the root's height counts.
  EXPECT_FLOAT_EQ(g_layoutGetFixedLayoutHeight(inner), 700.0f);
  // With no bounded height left anywhere up the tree, the search ends with kUnbounded itself.
  root->ptrLayout()->height = kUnbounded;
  EXPECT_FLOAT_EQ(g_layoutGetFixedLayoutHeight(inner), kUnbounded);
  outer->popLayout();
}

// With one size given the other follows the pixel ratio: width 100 gives 100 * 200 / 400 = 50.
// With both given the ratio is dropped, and with neither the pixels are scaled: 400 * 0.75 = 300.
TEST_F(Columns, ImageBoxSizes) {
  struct SCase {
    float width, height, w, h;
  };
  // 400 x 200 pixels, at 0.75 points a pixel unless a size is asked for.
  const SCase cases[] = {
      {NAN, NAN, 300, 150},
      {100, NAN, 100, 50},
      {NAN, 100, 200, 100},
      {50, 60, 50, 60},
  };
  for (const SCase& c : cases) {
    const auto [w, h] = g_layoutCalculateImageSize(400, 200, c.width, c.height);
    EXPECT_FLOAT_EQ(w, c.w) << c.width << " " << c.height;
    EXPECT_FLOAT_EQ(h, c.h) << c.width << " " << c.height;
  }
}

// std::sort needs a strict weak ordering, which plain < does not give once NaN is among the
// values. This comparison puts NaN after every number, treats two NaNs as equivalent and puts -0
// before +0.
TEST_F(Columns, FloatsSortEvenWithoutANumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(g_floatTotalLess(-0.0f, 0.0f));
  EXPECT_FALSE(g_floatTotalLess(0.0f, -0.0f));
  EXPECT_TRUE(g_floatTotalLess(1.0f, nan));
  EXPECT_FALSE(g_floatTotalLess(nan, 1.0f));
  EXPECT_FALSE(g_floatTotalLess(nan, nan));
  EXPECT_TRUE(g_floatTotalLess(-1e30f, 2.0f));
  std::vector<float> v = {3.0f, nan, -1.0f, nan, 0.0f, -0.0f, 2.0f, nan, 1.0f};
  // Multiplying by 7 modulo 11 scatters the values 0 to 10 with repeats, so the sort also meets
  // duplicates out of order.
  for (int i = 0; i < 40; ++i) v.push_back(static_cast<float>((i * 7) % 11));
  for (int i = 0; i < 10; ++i) v.push_back(nan);
  std::sort(v.begin(), v.end(), g_floatTotalLess);
  const auto firstNan = std::find_if(v.begin(), v.end(), [](float x) { return std::isnan(x); });
  // This check uses plain <, which sees -0 and +0 as equal; their order is covered only by the
  // direct comparisons above.
  EXPECT_TRUE(std::is_sorted(v.begin(), firstNan));
  EXPECT_TRUE(std::all_of(firstNan, v.end(), [](float x) { return std::isnan(x); }));
  // Three NaNs from the list and ten appended make 13, so none was lost or left among the numbers.
  EXPECT_EQ(v.end() - firstNan, 13);
}

// A view in the flow that lands on a sibling moves the column below it; one placed
// simply goes under the last child.
TEST_F(Columns, CollisionsAndSimplePlacing) {
  load("<p>the quick brown fox</p><p>x</p>");
  TModel* second = blocks()[1];
  auto* lone = TView::create<TView>(root, Tag::P, second->serial(), second->css(true), 0.0f, 0.0f);
  // Non-zero coordinates beforehand, so the zeros expected below can only come from the placing.
  lone->setDimensions(5.0f, 7.0f, 10.0f, 10.0f);
  g_layoutResolveSimpleViewPosition(lone);
  EXPECT_FLOAT_EQ(lone->left(), 0.0f);
  EXPECT_FLOAT_EQ(lone->top(), 0.0f);
  EXPECT_FALSE(g_layoutIsViewCollidingOthers(lone)) << "no sibling yet";

  TModel* first = blocks()[0];
  // Only the first block is measured, in at most 100 passes, so that the second has no view of its
  // own in the way.
  for (int n = 0; n < 100 && !first->isMeasured(); ++n) pass(first);
  TView* placed = first->view();
  const float bottom = placed->top() + placed->dispHeight();
  ASSERT_GT(bottom, 0.0f);
  auto* v = TView::create<TView>(root, Tag::P, second->serial(), second->css(true), 0.0f, 0.0f);
  g_layoutResolveSimpleViewPosition(v);
  EXPECT_FLOAT_EQ(v->left(), placed->left());
  EXPECT_FLOAT_EQ(v->top(), bottom);
  // Sharing an edge is no collision: the view begins exactly where its sibling ends. Raised by 5
  // points, it overlaps.
  v->setDimensions(0.0f, bottom, 50.0f, 10.0f);
  EXPECT_FALSE(g_layoutIsViewCollidingOthers(v));
  v->setDimensions(0.0f, bottom - 5.0f, 50.0f, 10.0f);
  // Cleared so that the values checked below can only come from the collision test, which besides
  // answering true moves the column's beginning and position to the sibling's bottom.
  root->ptrLayout()->columns[0].resetTop(0.0f);
  EXPECT_TRUE(g_layoutIsViewCollidingOthers(v));
  EXPECT_FLOAT_EQ(root->ptrLayout()->columns[0].beginTop, bottom);
  EXPECT_FLOAT_EQ(root->ptrLayout()->columns[0].position, bottom);
}
