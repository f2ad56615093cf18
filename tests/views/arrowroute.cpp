// The routing steps of arrows, each tried on its own with shape views made by hand and
// point lists: detours, the points beside a shape in the way, the way around a shape,
// straightening and cleaning, whole routes between two shapes and the choice between
// the routes of the two turn preferences.
#include <cmath>
#include <optional>

#include "pdf/views/arrowview.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/shapeviews.h"
#include "tests/views/viewsfixture.h"

namespace {

using Points = std::vector<SPoint>;

// A shape that every segment crosses: no point beside it is ever free.
class TWallView : public TRectangleView {
public:
  using TRectangleView::TRectangleView;
  bool isLineIntersect(SPoint, SPoint) const override { return true; }
};

// Vertical segments cross it, and it knows no way around itself.
class TNoWayView : public TRectangleView {
public:
  using TRectangleView::TRectangleView;
  bool isLineIntersect(SPoint a, SPoint b) const override { return a.x == b.x && a.y != b.y; }
  std::vector<SPoint> getRouteToPoint(SPoint, SPoint, SPoint, SPoint) const override { return {}; }
};

// An arrow whose two candidate routes are given.
class TFixedRoutesView : public TArrowView {
public:
  using TArrowView::TArrowView;
  Points left, right;
  Points _getArrowPathPoints(const Shapes&, ArrowRoute preference) override {
    return preference == kPassLeft ? left : right;
  }
};

class ArrowRoutes : public ViewsTest {
protected:
  std::shared_ptr<TViewStore> views = TViewStore::create();

  template <class T = TRectangleView>
  T* shape(const std::string& id, float x, float y, float w, float h) {
    T* v = views->make<T>(nullptr, Tag::Rectangle, "s" + id, nullptr);
    v->setDimensions(x, y, w, h);
    v->iD(id);
    return v;
  }
  TArrowView* arrow(SPoint detour = SPoint()) {
    return views->make<TArrowView>(nullptr, Tag::Arrow, "arrow", nullptr, detour);
  }
  TArrowView* bound(TObjectView* from, Sides fromSide, TObjectView* to, Sides toSide) {
    TArrowView* a = arrow();
    a->setFromPointView(from, fromSide, from->iD());
    a->setToPointView(to, toSide, to->iD());
    return a;
  }
};

void expectPoints(const Points& got, const Points& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 0.001) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 0.001) << what << " point " << i;
  }
}

bool finite(const Points& path) {
  for (const SPoint& p : path)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

}  // namespace

TEST_F(ArrowRoutes, DetoursComeFromTheArrowWhenGreaterThanZero) {
  struct SCase {
    const char* what;
    SPoint own;
    float x, y;
  };
  const SCase cases[] = {
      {"unset: the style's 10 points", SPoint(), 10, 10},
      {"both given", SPoint(12, 4), 12, 4},
      {"zero falls back", SPoint(0, 0), 10, 10},
      {"negative falls back, the other stays", SPoint(-5, 3), 10, 3},
      {"one unset", SPoint(7, kNoNumber), 7, 10},
  };
  for (const SCase& c : cases) {
    const SPoint d = arrow(c.own)->_getDetour();
    EXPECT_FLOAT_EQ(d.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(d.y, c.y) << c.what;
  }
  struct SSide {
    Sides side;
    float x, y;
  };
  const SSide sides[] = {{Sides::Top, 10, 16}, {Sides::Right, 13, 20}, {Sides::Bottom, 10, 24},
                         {Sides::Left, 7, 20}, {static_cast<Sides>(8), 10, 20}};
  TArrowView* a = arrow();
  for (const SSide& s : sides) {
    const SPoint p = a->_getDetourPoint(SPoint(10, 20), s.side, SPoint(3, 4));
    EXPECT_FLOAT_EQ(p.x, s.x) << sides2Str(s.side);
    EXPECT_FLOAT_EQ(p.y, s.y) << sides2Str(s.side);
  }
}

TEST_F(ArrowRoutes, PointsBesideAShapeInTheWay) {
  // Its side middles: left (100, 110), right (140, 110), top (120, 100), bottom (120, 120).
  TObjectView* ob = shape("ob", 100, 100, 40, 20);
  TArrowView* a = arrow();
  const SPoint d(10, 5);
  struct SCase {
    const char* what;
    Sides side;
    SPoint p, q;
    ArrowRoute preference;
    std::optional<SPoint> want;  // none: the empty point
  };
  const SCase cases[] = {
      // Top and bottom: sideways by the y detour at the height of the side middles.
      {"top, right of it first", Sides::Top, {150, 90}, {170, 130}, kPassRight, SPoint(155, 110)},
      {"top, left of it first", Sides::Top, {150, 90}, {170, 130}, kPassLeft, SPoint(145, 110)},
      {"bottom, the first blocked", Sides::Bottom, {145, 90}, {150, 130}, kPassLeft, SPoint(150, 110)},
      {"top, both blocked", Sides::Top, {120, 90}, {200, 130}, kPassRight, std::nullopt},
      // Left and right: above or below by the x detour.
      {"left, above first, horizontal test", Sides::Left, {90, 110}, {160, 110}, kPassLeft, SPoint(90, 90)},
      {"left, below first, vertical test", Sides::Left, {90, 110}, {160, 110}, kPassRight, SPoint(90, 130)},
      {"right, below blocked, above taken", Sides::Right, {110, 105}, {110, 60}, kPassRight, SPoint(110, 90)},
      {"an unknown side", static_cast<Sides>(6), {90, 110}, {160, 110}, kPassRight, std::nullopt},
  };
  for (const SCase& c : cases) {
    const SPoint got = a->_getNewDetourPoint(ob, c.side, d, c.p, c.q, c.preference);
    if (!c.want) {
      EXPECT_TRUE(got.isEmpty()) << c.what << ": " << got.x << "," << got.y;
      continue;
    }
    EXPECT_NEAR(got.x, c.want->x, 0.001) << c.what;
    EXPECT_NEAR(got.y, c.want->y, 0.001) << c.what;
  }
  EXPECT_TRUE(a->_getNewDetourPoint(nullptr, Sides::Top, d, {0, 0}, {1, 1}, kPassRight).isEmpty());
  EXPECT_EQ(a->_getObstacle({shape("x", 0, 0, 5, 5), ob}, {90, 110}, {160, 110}), ob);
  EXPECT_EQ(a->_getObstacle({ob}, {0, 0}, {1, 1}), nullptr);
}

TEST_F(ArrowRoutes, TheWayAroundOneShape) {
  struct SCase {
    const char* what;
    SRect box;
    SPoint a, b, c, d;
    Points want;
  };
  const SCase cases[] = {
      // Top (90, 10) is nearest; right and left tie at 50 and the left, later in the
      // order, stays; the bottom last. The step to the bottom cannot cut through the
      // shape horizontally and goes down first.
      {"a vertical line through the shape", {80, 20, 20, 10}, {90, 10}, {90, 10}, {90, 40}, {10, 10},
       {{90, 10}, {70, 10}, {70, 25}, {70, 40}, {90, 40}}},
      // Right, then bottom (tied with the top); the ends line up with b and c.
      {"coming from the right", {0, 0, 20, 20}, {40, 10}, {40, 10}, {-20, 10}, {5, 5},
       {{40, 10}, {25, 25}, {10, 25}, {-5, 25}, {-20, 10}}},
      // Off the shape's middle nothing ties: the way stops at the bottom, the side
      // nearest to c, instead of winding on to the left and ending inside the shape.
      {"stops at the side nearest to the end", {80, 20, 20, 10}, {96, 15}, {96, 15}, {96, 40}, {4, 6},
       {{96, 14}, {104, 14}, {104, 25}, {104, 36}, {96, 36}}},
      // All four tie: the left alone stays, lined up with b.
      {"from the centre", {0, 0, 20, 20}, {10, 10}, {10, 10}, {50, 50}, {5, 5}, {{10, 10}}},
  };
  for (const SCase& k : cases) {
    TObjectView* x = shape("x", k.box.left, k.box.top, k.box.width, k.box.height);
    expectPoints(x->getRouteToPoint(k.a, k.b, k.c, k.d), k.want, k.what);
  }
  // The view base is no obstacle and its sides are all at the origin: one point.
  EXPECT_EQ(arrow()->getRouteToPoint({1, 1}, {2, 2}, {3, 3}, {5, 5}).size(), 1u);
}

TEST_F(ArrowRoutes, GoingAroundAnObstacle) {
  TArrowView* a = arrow();
  TObjectView* ob = shape("ob", 80, 20, 20, 10);
  std::optional<Points> got = a->_goARoundTheObstacle(ob, {90, 10}, {90, 40}, {10, 10}, kPassRight);
  ASSERT_TRUE(got.has_value());
  expectPoints(*got, {{90, 10}, {90, 10}, {70, 10}, {70, 25}, {70, 40}, {90, 40}}, "around the shape");
  // Not in the way: the corner and the end.
  got = a->_goARoundTheObstacle(ob, {0, 0}, {50, 50}, {10, 10}, kPassRight);
  ASSERT_TRUE(got.has_value());
  expectPoints(*got, {{50, 0}, {50, 50}}, "free");
  // No free point beside it: no way, and not a corner made of the empty point.
  TObjectView* wall = shape<TWallView>("w", 80, 20, 20, 10);
  EXPECT_FALSE(a->_goARoundTheObstacle(wall, {90, 10}, {90, 40}, {10, 10}, kPassLeft).has_value());
  EXPECT_FALSE(a->_goARoundTheObstacle(wall, {90, 10}, {90, 40}, {10, 10}, kPassRight).has_value());
  // A shape that knows no way around itself: every pass ends with what it has, and the
  // passes are bounded.
  TObjectView* noWay = shape<TNoWayView>("n", 80, 20, 20, 10);
  got = a->_goARoundTheObstacle(noWay, {90, 10}, {90, 40}, {10, 10}, kPassRight);
  ASSERT_TRUE(got.has_value());
  EXPECT_LE(got->size(), 50u);
  EXPECT_TRUE(finite(*got));
}

TEST_F(ArrowRoutes, CheckingARouteForShapesInTheWay) {
  TArrowView* a = arrow();
  const Points path{{0, 0}, {10, 0}, {50, 0}, {50, 50}, {60, 50}};
  const SPoint d(5, 5);
  struct SCase {
    const char* what;
    SRect box;
    bool changed;
  };
  const SCase cases[] = {
      {"across the first segment: unchecked", {3, -5, 4, 10}, false},
      {"across the second segment", {25, -5, 10, 10}, true},
      {"across the third segment", {45, 20, 10, 10}, true},
      {"across the last segment: unchecked", {53, 45, 4, 10}, false},
      {"in nobody's way", {200, 200, 10, 10}, false},
  };
  for (const SCase& c : cases) {
    TObjectView* s = shape("s", c.box.left, c.box.top, c.box.width, c.box.height);
    const Points got = a->_checkRouteObstacles(path, SPoint(), d, {s}, kPassRight);
    if (!c.changed) {
      expectPoints(got, path, c.what);
      continue;
    }
    EXPECT_GT(got.size(), path.size()) << c.what;
    // The ends stay; no segment of the new route crosses the shape.
    expectPoints({got.front(), got[1], got.back()}, {path.front(), path[1], path.back()}, c.what);
    for (std::size_t i = 2; i + 1 < got.size(); ++i)
      EXPECT_FALSE(s->isLineIntersect(got[i - 1], got[i])) << c.what << " segment " << i;
  }
  EXPECT_TRUE(a->_checkRouteObstacles({}, SPoint(), d, {shape("s", 0, 0, 1, 1)}, kPassRight).empty());
  expectPoints(a->_checkRouteObstacles(path, SPoint(), d, {}, kPassRight), path, "no shapes");
  // A shape in the way with no way around it fails the whole route.
  EXPECT_TRUE(a->_checkRouteObstacles(path, SPoint(), d, {shape<TWallView>("w", 0, 0, 1, 1)}, kPassRight).empty());
}

TEST_F(ArrowRoutes, StraighteningRoutes) {
  TObjectView* target = shape("t", 0, 0, 10, 10);
  struct SCase {
    const char* what;
    Sides toSide;  // the end may slide along its side only
    Points path;
    SPoint end;
    Points want;
  };
  const SCase cases[] = {
      {"short, downwards, ends within the detour: one vertical", Sides::Top, {{0, 0}, {0, 10}, {4, 10}, {4, 20}},
       {4, 30}, {{0, 0}, {0, 10}, {0, 10}, {0, 20}, {0, 30}}},
      {"short, downwards, ends apart", Sides::Top, {{0, 0}, {0, 10}, {12, 10}}, {12, 20},
       {{0, 0}, {0, 10}, {12, 10}, {12, 20}}},
      {"short, sideways, ends within the detour: one horizontal", Sides::Left, {{0, 0}, {10, 0}, {10, 3}}, {20, 3},
       {{0, 0}, {10, 0}, {10, 0}, {20, 0}}},
      {"short, upwards", Sides::Bottom, {{0, 50}, {0, 40}, {9, 40}}, {9, 0}, {{0, 50}, {0, 40}, {0, 40}, {0, 0}}},
      // A line that reached a top or bottom side sideways, or a left or right side from
      // above, would stop short of it: such a route keeps its corner.
      {"short, sideways to a bottom side: unchanged", Sides::Bottom, {{0, 0}, {10, 0}, {10, 3}}, {20, 3},
       {{0, 0}, {10, 0}, {10, 3}, {20, 3}}},
      {"short, sideways to a top side: unchanged", Sides::Top, {{0, 0}, {10, 0}, {10, 3}}, {20, 3},
       {{0, 0}, {10, 0}, {10, 3}, {20, 3}}},
      {"short, downwards to a left side: unchanged", Sides::Left, {{0, 0}, {0, 10}, {4, 10}, {4, 20}}, {4, 30},
       {{0, 0}, {0, 10}, {4, 10}, {4, 20}, {4, 30}}},
      {"short, upwards to a right side: unchanged", Sides::Right, {{0, 50}, {0, 40}, {9, 40}}, {9, 0},
       {{0, 50}, {0, 40}, {9, 40}, {9, 0}}},
      // Long: a point further out waits; the next nearer one turns it into a corner
      // from the last kept point; the last point is kept.
      {"long, a point that wanders out and back", Sides::Left, {{0, 0}, {10, 0}, {20, 0}, {15, 0}, {30, 0}, {40, 0}},
       {50, 0}, {{0, 0}, {10, 0}, {15, 0}, {30, 0}, {40, 0}, {50, 0}}},
      {"long, nearer points dropped", Sides::Left, {{0, 0}, {10, 0}, {5, 0}, {20, 0}, {8, 0}, {3, 0}}, {1, 0},
       {{0, 0}, {10, 0}, {8, 0}, {3, 0}, {1, 0}}},
      {"too short to straighten: unchanged", Sides::Left, {{1, 1}}, {5, 5}, {{1, 1}}},
      {"empty: unchanged", Sides::Left, {}, {5, 5}, {}},
  };
  for (const SCase& c : cases) {
    TArrowView* a = arrow();  // detour 10 by 10
    a->setToPointView(target, c.toSide, "t");
    expectPoints(a->_straightenPath(c.path, c.end), c.want, c.what);
  }
}

TEST_F(ArrowRoutes, EndsStayOnTheirSides) {
  // The two ends lie closer than the detour across the way the route leaves: the last
  // segment still meets the end's side square on.
  struct SCase {
    const char* what;
    SRect to;
    Sides fromSide, toSide;
    Points want;
  };
  const SCase cases[] = {
      {"from a right side to a bottom side 5 points higher", {100, -15, 40, 20}, Sides::Right, Sides::Bottom,
       {{40, 10}, {120, 10}, {120, 5}}},
      {"from a bottom side to a left side 5 points further", {25, 60, 40, 20}, Sides::Bottom, Sides::Left,
       {{20, 20}, {20, 30}, {15, 30}, {15, 70}, {25, 70}}},
      {"from a right side to a left side: straightened as ever", {100, 5, 40, 20}, Sides::Right, Sides::Left,
       {{40, 10}, {100, 10}}},
  };
  for (const SCase& c : cases) {
    TObjectView* from = shape("a", 0, 0, 40, 20);
    TObjectView* to = shape("b", c.to.left, c.to.top, c.to.width, c.to.height);
    TArrowView* a = bound(from, c.fromSide, to, c.toSide);
    for (ArrowRoute preference : {kPassLeft, kPassRight}) {
      const Points route = a->_getArrowPathPoints({from, to}, preference);
      expectPoints(route, c.want, std::string(c.what) + (preference == kPassLeft ? " (left)" : " (right)"));
      ASSERT_FALSE(route.empty()) << c.what;
      // The end lies on its side.
      const SPoint end = route.back();
      if (c.toSide == Sides::Bottom) {
        EXPECT_FLOAT_EQ(end.y, c.to.top + c.to.height) << c.what;
      } else if (c.toSide == Sides::Left) {
        EXPECT_FLOAT_EQ(end.x, c.to.left) << c.what;
      }
    }
  }
}

TEST_F(ArrowRoutes, CleaningRoutes) {
  struct SCase {
    const char* what;
    Points path;
    Points want;
  };
  const SCase cases[] = {
      {"empty", {}, {}},
      {"one point", {{1, 1}}, {{1, 1}}},
      {"duplicates within 0.0001 are kept once", {{0, 0}, {0.00005f, 0}, {10, 5}}, {{0, 0}, {10, 5}}},
      {"reduced to one point", {{1, 1}, {1, 1.00005f}, {1.00002f, 1}}, {{1, 1}}},
      {"apart by more stay", {{0, 0}, {0.0002f, 0.0002f}}, {{0, 0}, {0.0002f, 0.0002f}}},
      {"collinear within 0.001 lose the middle", {{0, 0}, {0, 5}, {0.0009f, 10}, {5, 10}},
       {{0, 0}, {0.0009f, 10}, {5, 10}}},
      {"not collinear beyond it", {{0, 0}, {0, 5}, {0.002f, 10}}, {{0, 0}, {0, 5}, {0.002f, 10}}},
      {"a horizontal run", {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 9}}, {{0, 0}, {30, 0}, {30, 9}}},
      {"a route that doubles back", {{40, 10}, {50, 10}, {90, 10}, {70, 10}, {70, 40}},
       {{40, 10}, {70, 10}, {70, 40}}},
  };
  for (const SCase& c : cases) expectPoints(TArrowView::_cleanLine(c.path), c.want, c.what);
  EXPECT_FLOAT_EQ(TArrowView::_routeLength({}), 0.0f);
  EXPECT_FLOAT_EQ(TArrowView::_routeLength({{3, 3}}), 0.0f);
  EXPECT_FLOAT_EQ(TArrowView::_routeLength({{0, 0}, {3, 4}, {3, 10}}), 11.0f);
  struct SAngle {
    SPoint p, q;
    float degrees;
  };
  for (const SAngle& k : {SAngle{{0, 0}, {10, 0}, 0}, SAngle{{0, 0}, {0, 10}, 90}, SAngle{{0, 0}, {0, -10}, -90},
                          SAngle{{0, 0}, {-10, 0}, 180}, SAngle{{0, 0}, {10, 10.4f}, 46}}) {
    float length = 0;
    EXPECT_FLOAT_EQ(TArrowView::_angleBetweenPointsAndLength(k.p, k.q, length), k.degrees) << k.q.x << "," << k.q.y;
    EXPECT_FLOAT_EQ(length, std::hypot(k.q.x - k.p.x, k.q.y - k.p.y));
  }
}

TEST_F(ArrowRoutes, RoutesBetweenTwoShapes) {
  struct SCase {
    const char* what;
    SRect right;
    std::optional<SRect> between;
    bool caption;
    Points want;
  };
  const SCase cases[] = {
      {"side by side: one horizontal line", {100, 0, 40, 20}, std::nullopt, false, {{40, 10}, {100, 10}}},
      {"the middles within the detour: straightened", {100, 5, 40, 20}, std::nullopt, false,
       {{40, 10}, {100, 10}}},
      {"the right one 30 points lower", {100, 30, 40, 20}, std::nullopt, false,
       {{40, 10}, {90, 10}, {90, 40}, {100, 40}}},
      {"a third shape across the vertical: passed on the left", {100, 30, 40, 20}, SRect{80, 20, 20, 10}, false,
       {{40, 10}, {70, 10}, {70, 40}, {100, 40}}},
      {"a caption in the same place is ignored", {100, 30, 40, 20}, SRect{80, 20, 20, 10}, true,
       {{40, 10}, {90, 10}, {90, 40}, {100, 40}}},
  };
  for (const SCase& c : cases) {
    TObjectView* left = shape("a", 0, 0, 40, 20);
    TObjectView* right = shape("b", c.right.left, c.right.top, c.right.width, c.right.height);
    TArrowView::Shapes shapes{left, right};
    if (c.between) {
      TObjectView* m = c.caption ? shape<TCaptionView>("m", c.between->left, c.between->top, c.between->width,
                                                       c.between->height)
                                 : shape("m", c.between->left, c.between->top, c.between->width, c.between->height);
      shapes.push_back(m);
    }
    TArrowView* a = bound(left, Sides::Right, right, Sides::Left);
    for (ArrowRoute preference : {kPassLeft, kPassRight})
      expectPoints(a->_getArrowPathPoints(shapes, preference), c.want,
                   std::string(c.what) + (preference == kPassLeft ? " (left)" : " (right)"));
  }
}

TEST_F(ArrowRoutes, ARouteWithoutAFreePointFails) {
  // The start shape blocks every step: no route, not one through the origin.
  TObjectView* wall = shape<TWallView>("w", 0, 0, 40, 20);
  TObjectView* b = shape("b", 100, 30, 40, 20);
  TArrowView* a = bound(wall, Sides::Right, b, Sides::Left);
  EXPECT_TRUE(a->_getArrowPathPoints({wall, b}, kPassLeft).empty());
  EXPECT_TRUE(a->_getArrowPathPoints({wall, b}, kPassRight).empty());
  // Unbound ends: nothing computed.
  EXPECT_TRUE(arrow()->_getArrowPathPoints({b}, kPassRight).empty());
  // Both fail: the information line names both ends.
  const std::size_t before = log().size();
  EXPECT_TRUE(a->_chooseRoute().empty());
  EXPECT_NE(log().substr(before).find("Can not draw arrow between 'w.Right' -> 'b.Left'"), std::string::npos)
      << log();
}

TEST_F(ArrowRoutes, HostileShapesEndWithinBounds) {
  struct SCase {
    const char* what;
    SRect from, to;
    Sides fromSide, toSide;
    std::vector<SRect> others;
  };
  std::vector<SRect> crowd;
  for (int i = 0; i < 200; ++i)
    crowd.push_back(SRect{50.0f + static_cast<float>(i % 20) * 12.0f, -60.0f + static_cast<float>(i / 20) * 14.0f,
                          10, 12});
  const SCase cases[] = {
      {"overlapping ends", {0, 0, 40, 20}, {20, 10, 40, 20}, Sides::Right, Sides::Left, {}},
      {"one inside the other", {0, 0, 100, 100}, {40, 40, 10, 10}, Sides::Bottom, Sides::Top, {}},
      {"both ends on one shape", {0, 0, 40, 20}, {0, 0, 40, 20}, Sides::Right, Sides::Left, {}},
      {"a zero-size shape", {0, 0, 0, 0}, {100, 30, 40, 20}, Sides::Top, Sides::Bottom, {}},
      {"200 shapes between", {0, 0, 40, 20}, {400, 30, 40, 20}, Sides::Right, Sides::Left, crowd},
      {"huge shapes", {0, 0, 3e38f, 3e38f}, {-3e38f, 0, 3e38f, 1}, Sides::Right, Sides::Left, {}},
      {"an unknown side", {0, 0, 40, 20}, {100, 30, 40, 20}, static_cast<Sides>(9), static_cast<Sides>(-1), {}},
  };
  for (const SCase& c : cases) {
    TObjectView* f = shape("f", c.from.left, c.from.top, c.from.width, c.from.height);
    TObjectView* t = shape("t", c.to.left, c.to.top, c.to.width, c.to.height);
    TArrowView::Shapes shapes{f, t};
    for (const SRect& r : c.others) shapes.push_back(shape("o", r.left, r.top, r.width, r.height));
    TArrowView* a = bound(f, c.fromSide, t, c.toSide);
    for (ArrowRoute preference : {kPassLeft, kPassRight}) {
      const Points route = a->_getArrowPathPoints(shapes, preference);
      EXPECT_TRUE(finite(route)) << c.what;
    }
    // A detour larger than the canvas.
    TArrowView* far = views->make<TArrowView>(nullptr, Tag::Arrow, "far", nullptr, SPoint(5000, 5000));
    far->setFromPointView(f, c.fromSide, "f");
    far->setToPointView(t, c.toSide, "t");
    EXPECT_TRUE(finite(far->_getArrowPathPoints(shapes, kPassRight))) << c.what;
  }
}

TEST_F(ArrowRoutes, TheStyleChoosesBetweenTheTwoRoutes) {
  load("<canvas><arrow class='s'/><arrow class='l'/></canvas>",
       "arrow.s { route: shortest; } arrow.l { route: longest; }");
  measureAll();
  TView* canvas = blocks().at(0)->view();
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->childViews().size(), 2u);
  TArrowStyle* shortest = static_cast<TArrowView*>(canvas->childViews()[0])->css();
  TArrowStyle* longest = static_cast<TArrowView*>(canvas->childViews()[1])->css();
  ASSERT_EQ(shortest->route(), ArrowRoute::Shortest);
  ASSERT_EQ(longest->route(), ArrowRoute::Longest);
  const Points shortRoute{{0, 0}, {10, 0}}, longRoute{{0, 0}, {0, 30}, {10, 30}}, sameLength{{0, 0}, {0, 10}};
  struct SCase {
    const char* what;
    TArrowStyle* style;
    Points left, right, want;
  };
  const SCase cases[] = {
      {"shortest: the left one", shortest, shortRoute, longRoute, shortRoute},
      {"shortest: the right one", shortest, longRoute, shortRoute, shortRoute},
      {"longest: the left one", longest, longRoute, shortRoute, longRoute},
      {"longest: the right one", longest, shortRoute, longRoute, longRoute},
      {"shortest tie: the right one", shortest, shortRoute, sameLength, sameLength},
      {"longest tie: the right one", longest, shortRoute, sameLength, sameLength},
      {"only the left one", longest, shortRoute, {}, shortRoute},
      {"only the right one", shortest, {{5, 5}}, longRoute, longRoute},
  };
  for (const SCase& c : cases) {
    auto* a = views->make<TFixedRoutesView>(nullptr, Tag::Arrow, "fixed", c.style, SPoint());
    a->left = c.left;
    a->right = c.right;
    expectPoints(a->_chooseRoute(), c.want, c.what);
  }
}
