// Box decoration (sides, corners, shared maps), rectangles, points and vectors.
#include "commons/graphics/point.h"
#include "commons/graphics/rect.h"
#include "commons/graphics/vector.h"
#include "commons/nonumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds a box from key and text pairs. Each text is parsed by SLine::byStyle and stored under its
// key through the changeable sides() map. A key given twice keeps the later line, and an empty
// list returns a box that has no sides.
SRectangle withSides(const std::vector<std::pair<std::string, std::string>>& sides) {
  SRectangle r;
  for (const auto& [key, text] : sides) r.sides()[key] = SLine::byStyle(text);
  return r;
}

TEST(Rectangle, InitialValue) {
  SRectangle r;
  EXPECT_TRUE(isNoNumber(r.rect.left));
  EXPECT_TRUE(isNoNumber(r.rect.top));
  EXPECT_TRUE(isNoNumber(r.rect.width));
  EXPECT_TRUE(isNoNumber(r.rect.height));
  EXPECT_FALSE(r.clipping);
  EXPECT_FALSE(r.background.enabled());
  EXPECT_EQ(r.borders(), 0);
  EXPECT_FALSE(r.hasBorders());
  EXPECT_FALSE(r.hasCorners());
  EXPECT_FALSE(r.hasBackgrounds());
  EXPECT_FALSE(r.isVisible());
}

// borders() takes the line of the first key in map order and counts the sides equal to it, itself
// included. It does not look for the largest group of equal sides. When only the top differs, "B"
// comes first and matches "L" and "R", which gives 3. When only the bottom differs, "B" is the odd
// one and the count is 1, although the other three agree.
TEST(Rectangle, BordersCountsSidesLikeTheFirstVisited) {
  struct SCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sides;
    int borders;
  };
  // The map visits its keys in order: "B", "L", "R", "T".
  const std::vector<SCase> cases = {
      {"four alike", {{"T", "1pt solid red"}, {"R", "1pt solid red"}, {"B", "1pt solid red"}, {"L", "1pt solid red"}}, 4},
      {"alike in other units", {{"T", "1in solid red"}, {"R", "72pt solid red"}, {"B", "72pt solid red"}, {"L", "72.0pt solid red"}}, 4},
      {"top differs", {{"T", "2pt solid red"}, {"R", "1pt solid red"}, {"B", "1pt solid red"}, {"L", "1pt solid red"}}, 3},
      {"bottom differs", {{"T", "1pt solid red"}, {"R", "1pt solid red"}, {"B", "2pt solid red"}, {"L", "1pt solid red"}}, 1},
      {"two pairs", {{"T", "1pt solid red"}, {"R", "1pt dashed red"}, {"B", "1pt solid red"}, {"L", "1pt dashed red"}}, 2},
      {"one side", {{"L", "1pt solid red"}}, 1},
      // Widths without a number equal nothing: only the first side counts.
      {"no numbers", {{"T", "none"}, {"R", "none"}, {"B", "none"}, {"L", "none"}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SRectangle r = withSides(c.sides);
    EXPECT_EQ(r.borders(), c.borders);
    // hasBorders() holds for every case, also where the count is only 1 because the widths have no
    // number.
    EXPECT_TRUE(r.hasBorders());
    EXPECT_TRUE(r.isVisible());
  }
  // A side that is not drawn still counts as a border.
  SRectangle undrawn = withSides({{"T", "1pt none red"}});
  EXPECT_TRUE(undrawn.hasBorders());
}

// Corners are counted by type: the two Arc entries give arcs() 2 and the default-constructed one
// gives sharps() 1. Having corners makes the box visible without any side in it.
TEST(Rectangle, CornersAndVisibility) {
  SRectangle r;
  SCorner arc;
  arc.type = CornerType::Arc;
  SCorner sharp;
  r.corners()["LT"] = arc;
  r.corners()["RT"] = arc;
  r.corners()["RB"] = sharp;
  EXPECT_EQ(r.arcs(), 2);
  EXPECT_EQ(r.sharps(), 1);
  EXPECT_TRUE(r.hasCorners());
  EXPECT_TRUE(r.isVisible());
  EXPECT_FALSE(r.hasBorders());

  SRectangle onlySharp;
  onlySharp.corners()["LB"] = sharp;
  EXPECT_EQ(onlySharp.arcs(), 0);
  EXPECT_EQ(onlySharp.sharps(), 1);
  EXPECT_TRUE(onlySharp.isVisible());

  SRectangle filled;
  filled.background = SColor("red");
  EXPECT_TRUE(filled.hasBackgrounds());
  EXPECT_TRUE(filled.isVisible());

  SRectangle clipped;
  // Clipping alone counts as a background and makes the box visible, although no colour was set.
  clipped.clipping = true;
  EXPECT_TRUE(clipped.hasBackgrounds());
  EXPECT_TRUE(clipped.isVisible());

  SRectangle transparent;
  // The colour "none" is treated like no colour at all, so such a box stays invisible unless
  // sides, corners or clipping are added.
  transparent.background = SColor("none");
  EXPECT_FALSE(transparent.hasBackgrounds());
  EXPECT_FALSE(transparent.isVisible());
}

// Pins down the difference between assign() and copy construction. After assign() both boxes work
// on the same side and corner maps, so a later change through either shows in both. Copy
// construction separates them.
TEST(Rectangle, AssignSharesTheMapsCopyDoesNot) {
  SRectangle source = withSides({{"T", "1pt solid red"}});
  source.rect = SRect{1, 2, 3, 4};
  source.clipping = true;
  source.background = SColor("blue");

  SRectangle shared;
  // This entry is there to be lost: assign() replaces the target's map instead of merging into it,
  // so only the source's "T" remains afterwards.
  shared.sides()["L"] = SLine::def();
  shared.assign(source);
  EXPECT_EQ(shared.rect.width, 3.0f);
  EXPECT_TRUE(shared.clipping);
  EXPECT_TRUE(shared.background == SColor("blue"));
  EXPECT_EQ(shared.sides().size(), 1u);
  EXPECT_EQ(shared.sides().count("L"), 0u);
  // Added through the target, yet the source then holds "T" and "B". The corner below reaches the
  // source in the same way.
  shared.sides()["B"] = SLine::def();
  shared.corners()["LT"] = SCorner();
  EXPECT_EQ(source.sides().size(), 2u);  // the same map
  EXPECT_EQ(source.corners().size(), 1u);

  SRectangle copy = source;
  // The copy starts with "T" and "B" and grows to 3 sides, while the source stays at 2.
  copy.sides()["R"] = SLine::def();
  EXPECT_EQ(source.sides().size(), 2u);  // a copy has maps of its own
  EXPECT_EQ(copy.sides().size(), 3u);
  // "=" is assign(): the maps are shared.
  SRectangle assigned;
  assigned = source;
  EXPECT_EQ(assigned.rect.left, 1.0f);
  // Empties the one corner that the source gained through the earlier shared box.
  assigned.corners().clear();
  EXPECT_EQ(source.corners().size(), 0u);
  SRectangle fromTemporary;
  // The temporary is destroyed at the end of this statement, so the target must keep the sides
  // alive itself.
  fromTemporary = withSides({{"T", "1pt solid red"}, {"B", "1pt solid red"}});
  EXPECT_EQ(fromTemporary.borders(), 2);
}

// Boxes showing one shared side map: a change through one of them works on its own copy,
// and neither the map nor the other boxes see it.
TEST(Rectangle, SharedSidesAreCopiedBeforeAChange) {
  // The map is built as a const object from a helper box's sides, so none of the boxes below is
  // its owner.
  auto map = std::make_shared<const TSideMap>(withSides({{"T", "1pt solid red"}, {"B", "1pt solid red"}}).sides());
  SRectangle first, second;
  first.shareSides(map);
  second.shareSides(map);
  // The const reference selects the reading form of sides(), which returns the shared map itself,
  // as the address check shows. The form for a non-const box has to hand out something that may be
  // changed, which this map may not be.
  const SRectangle& seen = second;
  EXPECT_EQ(&seen.sides(), map.get());
  // The box copies "B" and "T" first and then adds "L", so it has 3 sides while the map keeps 2.
  first.sides()["L"] = SLine::def();
  EXPECT_EQ(first.sides().size(), 3u);
  EXPECT_EQ(map->size(), 2u);
  EXPECT_EQ(second.sides().size(), 2u);
  // Taken over by a move, assigned or copied, the map still is not changed in place.
  SRectangle moved(std::move(second));
  moved.sides().erase("T");
  SRectangle assigned;
  assigned.shareSides(map);
  SRectangle other;
  // Assigning passes on the shared map, but also the rule that it is read-only. That differs from
  // a map the box built itself, where a change after assign() reaches the source. Without the
  // rule, the clear() below would empty both the map and the assigned box.
  other.assign(assigned);
  other.sides().clear();
  SRectangle copy = assigned;
  copy.sides()["R"] = SLine::def();
  EXPECT_EQ(map->size(), 2u);
  EXPECT_EQ(assigned.sides().size(), 2u);
}

// Boxes that show shared side maps in turn each count the sides of their own map, and a
// box whose shared map was taken from it for a copy counts what it holds now.
TEST(Rectangle, SharedSideMapsCountTheirOwnSides) {
  const std::string line = "1pt solid red";
  auto four = std::make_shared<const TSideMap>(withSides({{"T", line}, {"R", line}, {"B", line}, {"L", line}}).sides());
  // "B" is visited first and its 2pt line differs from the 1pt "T", so this map counts 1, not 2.
  auto mixed = std::make_shared<const TSideMap>(withSides({{"T", line}, {"B", "2pt solid red"}}).sides());
  SRectangle a, b, c;
  a.shareSides(four);
  b.shareSides(mixed);
  c.shareSides(four);
  // The boxes are asked in turn, twice, so a count remembered from one map and used for another
  // would show up, as 4 for b or 1 for c.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.borders(), 4);
    EXPECT_EQ(b.borders(), 1);
    EXPECT_EQ(c.borders(), 4);
  }
  // The change gives c its own copy in which "B", "L" and "R" still agree, hence 3. Box a stays on
  // the shared map with 4.
  c.sides()["T"] = SLine::byStyle("2pt solid red");
  EXPECT_EQ(c.borders(), 3);
  EXPECT_EQ(a.borders(), 4);
  SRectangle fresh;
  fresh.shareSides(std::make_shared<const TSideMap>(withSides({{"L", line}}).sides()));
  EXPECT_EQ(fresh.borders(), 1);
}

// Moving takes the sides and corners along and leaves a box without any, which can be read and
// filled again.
TEST(Rectangle, MovedFromStaysUsable) {
  SRectangle source = withSides({{"T", "1pt solid red"}});
  source.corners()["LT"] = SCorner();
  SRectangle moved(std::move(source));
  EXPECT_EQ(moved.borders(), 1);
  EXPECT_EQ(moved.sharps(), 1);
  EXPECT_EQ(source.borders(), 0);  // NOLINT: the moved-from value is empty, not broken
  EXPECT_FALSE(source.isVisible());
  // The emptied box must get a map of its own here. If it still reached the one that moved away,
  // "L" would appear in the other box.
  source.sides()["L"] = SLine::def();
  EXPECT_EQ(moved.sides().count("L"), 0u);
  SRectangle target;
  // Unlike "=" from a named box, which shares the maps, moving leaves the right-hand box without
  // sides.
  target = std::move(moved);
  EXPECT_EQ(target.borders(), 1);
  EXPECT_EQ(moved.sides().size(), 0u);  // NOLINT
}

// ---- points -----------------------------------------------------------------------

TEST(Point, Limits) {
  EXPECT_EQ(SPoint::max().x, 3.4028235e38f);
  EXPECT_EQ(SPoint::max().y, std::numeric_limits<float>::max());
  EXPECT_EQ(SPoint::min().x, 1.1754944e-38f);
  EXPECT_GT(SPoint::min().y, 0.0f);  // the smallest positive normal, not the most negative
  EXPECT_TRUE(SPoint().isEmpty());
  // One coordinate with a number is enough to make a point non-empty, and the origin is a real
  // point too.
  EXPECT_FALSE(SPoint(kNoNumber, 0).isEmpty());
  EXPECT_FALSE(SPoint(0, 0).isEmpty());
}

// The first two points of a case span one line, the next two the other, and the last pair is the
// expected crossing. In the first case y = x meets y = 2 - x at (1, 1). The second crosses a
// horizontal with a vertical line, so the method must cope with a line that has no finite slope.
TEST(Point, LinesIntersection) {
  struct SCase {
    float x1, y1, x2, y2, x3, y3, x4, y4;
    float x, y;
  };
  for (const SCase& c : {SCase{0, 0, 2, 2, 0, 2, 2, 0, 1, 1}, SCase{0, 5, 10, 5, 3, 0, 3, 10, 3, 5},
                         SCase{-1, -1, 1, 1, -1, 3, 3, -1, 1, 1}}) {
    SPoint p = SPoint::findLinesIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
  // Parallel lines: no check, the coordinates are not finite.
  SPoint parallel = SPoint::findLinesIntersection(0, 0, 1, 0, 0, 1, 1, 1);
  // The lines y = 0 and y = 1 never meet. isfinite() rejects infinities and NaN alike, so the test
  // leaves open which of them comes out.
  EXPECT_FALSE(std::isfinite(parallel.x));
  EXPECT_FALSE(std::isfinite(parallel.y));
}

// The horizontal form keeps the point's own y and takes the other's x, giving (7, 5). The vertical
// form keeps x and takes the other's y, giving (3, 1).
TEST(Point, HorizontalAndVerticalIntersections) {
  SPoint a(3, 5);
  SPoint h = a.intersectionPointHorizontal(SPoint(7, 1));
  EXPECT_NEAR(h.x, 7.0f, 0.01f);
  EXPECT_NEAR(h.y, 5.0f, 0.01f);
  SPoint v = a.intersectionPointVertical(SPoint(7, 1));
  EXPECT_NEAR(v.x, 3.0f, 0.01f);
  EXPECT_NEAR(v.y, 1.0f, 0.01f);
}

// The result lies at the given distance from the point in the direction of the angle, in radians:
// x + r cos a, y + r sin a. From (10, 10) with angle pi and distance 4 this gives (6, 10).
TEST(Point, RotatePoint) {
  SPoint p = SPoint(1, 1).rotatePoint(0, 2);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1);
  SPoint q = SPoint(0, 0).rotatePoint(static_cast<float>(M_PI / 2), 1);
  // A float cannot hold pi / 2 exactly, so the cosine is only close to 0. EXPECT_FLOAT_EQ scales
  // its tolerance with the values and would be too strict around zero.
  EXPECT_NEAR(q.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(q.y, 1);
  SPoint r = SPoint(10, 10).rotatePoint(static_cast<float>(M_PI), 4);
  EXPECT_FLOAT_EQ(r.x, 6);
  EXPECT_NEAR(r.y, 10.0f, 1e-5f);
}

// ---- vectors ----------------------------------------------------------------------

TEST(Vector, Arithmetic) {
  SVector v(3, 4);
  EXPECT_EQ(v.length(), 5.0f);
  // Both coordinates are scaled and then added: 3 * 2 + 4 * 2 = 14.
  EXPECT_EQ(v.multiply(2), 14.0f);  // a number, not a vector
  EXPECT_EQ(v.dot(SVector(2, -1)), 2.0f);
  SVector d = v.sub(SVector(1, 6));
  EXPECT_EQ(d.x, 2.0f);
  EXPECT_EQ(d.y, -2.0f);
  // divide() changes the vector itself, while sub() above returned a new one and left v at (3, 4).
  v.divide(2);
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, 2.0f);
}

TEST(Vector, IsZero) {
  struct SCase {
    float x, y;
    bool zero;
  };
  for (const SCase& c : {SCase{0, 0, true}, SCase{0.00005f, -0.00009f, true}, SCase{0.0002f, 0, false},
                         SCase{0, -0.0001f, false}, SCase{kNoNumber, kNoNumber, true}, SCase{kNoNumber, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(SVector(c.x, c.y).isZero(), c.zero);
  }
}

}  // namespace
