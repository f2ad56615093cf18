// Canvases measured from documents: the geometry of each shape kind, ids and the ends of
// arrows, detours, where arrows meet the sides of shapes, the sides of points and the
// segments that cross a shape, the canvas's size, the text of shapes and the drawing of
// the canvas offset and of pens.
#include <cmath>
#include <limits>

#include "pdf/graphics/paper.h"
#include "pdf/models/arrow.h"
#include "pdf/models/canvas.h"
#include "pdf/production/page.h"
#include "pdf/views/arrowview.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/penview.h"
#include "pdf/views/shapeviews.h"
#include "tests/views/canvasfixture.h"

namespace {

const char* const kSheet = kCanvasSheet;

// Matches are counted without overlap, since each search resumes after the end of the last hit:
// "aa" in "aaaa" gives 2. The sought text must not be empty, because the search position would
// then never advance and the loop would not end.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class Canvases : public CanvasViewsTest {
protected:
  // The result keeps the child order, so tests can index it by the position of the element in the
  // markup. A child that is not a TObjectView becomes a null entry rather than being dropped,
  // which would shift the indexes after it.
  static std::vector<TObjectView*> objects(TCanvasView* c) {
    std::vector<TObjectView*> out;
    for (TView* v : c->childViews()) out.push_back(dynamic_cast<TObjectView*>(v));
    return out;
  }
};

struct SBox {
  float x, y, w, h;
};

}  // namespace

TEST_F(Canvases, EachShapeKindTakesItsGeometry) {
  // The element and sheet are std::string rather than const char* because some rows build their
  // text by concatenation, with digit runs too long to write out.
  struct SCase {
    const char* what;
    std::string element;
    std::string sheet;
    SBox box;
  };
  // Attributes win over the style property by property: with x 10 and w 30 given, the sheet still
  // supplies top 7 and height 60. Circles and diamonds take their height from the width and ignore
  // h; 20 mm is 20 * 72 / 25.4 = 56.692913 points. In the overflow rows 1e40 does not fit a float
  // and reads as 0, while 3e38 does fit and is kept. A doc that wide would be 4.5e38 high, so its
  // height stops at the largest float.
  const SCase cases[] = {
      {"rectangle from its attributes", "<rectangle x='10' y='20' w='30' h='40'/>", "", {10, 20, 30, 40}},
      {"attributes before the style", "<rectangle x='10pt' w='30'/>",
       "rectangle { left: 99pt; top: 7pt; width: 50pt; height: 60pt; }", {10, 7, 30, 60}},
      {"rectangle style defaults", "<rectangle/>", "", {0, 0, 32, 24}},
      {"caption like a rectangle", "<caption x='1' y='2' w='3' h='4'/>", "", {1, 2, 3, 4}},
      {"ellipse", "<ellipse x='5' y='6' w='70' h='30'/>", "", {5, 6, 70, 30}},
      {"circle is square: 20 mm", "<circle w='20mm' h='5'/>", "", {0, 0, 56.692913f, 56.692913f}},
      {"diamond is square", "<diamond w='40' h='10'/>", "", {0, 0, 40, 40}},
      {"doc is one and a half widths", "<doc w='40pt' h='10pt'/>", "", {0, 0, 40, 60}},
      {"doc by default", "<doc/>", "", {0, 0, 32, 48}},
      {"an unset coordinate is 0", "<rectangle x='none' y='abc' w='auto' h='inline'/>", "", {0, 0, 0, 0}},
      {"negative sizes as given", "<rectangle x='-5' w='-30' h='-4'/>", "", {-5, 0, -30, -4}},
      {"a length beyond the floats is 0", "<rectangle x='" + std::string(45, '9') + "' w='1" + std::string(40, '0') +
       "pt' h='3" + std::string(38, '0') + "'/>", "", {0, 0, 0, 3e38f}},
      {"a huge doc stays finite", "<doc w='3" + std::string(38, '0') + "'/>", "", {0, 0, 3e38f,
       std::numeric_limits<float>::max()}},
  };
  for (const SCase& c : cases) {
    TCanvasView* canvas = measureCanvas(c.element, c.sheet);
    // A fatal assertion leaves the whole test, so later rows do not run after a missing canvas;
    // the row's name in the message tells which one stopped it.
    ASSERT_NE(canvas, nullptr) << c.what;
    ASSERT_EQ(canvas->childViews().size(), 1u) << c.what;
    TView* v = canvas->childViews()[0];
    EXPECT_FLOAT_EQ(v->left(), c.box.x) << c.what;
    EXPECT_FLOAT_EQ(v->top(), c.box.y) << c.what;
    EXPECT_FLOAT_EQ(v->width(), c.box.w) << c.what;
    EXPECT_FLOAT_EQ(v->height(), c.box.h) << c.what;
    // The comparison above cannot tell the largest float from infinity, because EXPECT_FLOAT_EQ
    // accepts neighbours within 4 units in the last place and infinity is the next value after the
    // maximum. The huge doc row needs this separate check.
    EXPECT_TRUE(std::isfinite(v->height())) << c.what;
  }
}

TEST_F(Canvases, ShapeViewsOfEachKind) {
  // The order of the elements matters: the checks below use fixed indexes, and the pen stands last
  // so that the first eight are exactly the shapes.
  TCanvasView* c = measureCanvas(
      "<rectangle/><caption/><ellipse/><circle/><diamond/><doc/><doc class='many'/><doc class='r'/><pen/>",
      "doc.many { multiple: true; } doc.r { paper-corner: right; }");
  ASSERT_NE(c, nullptr);
  const std::vector<TObjectView*> o = objects(c);
  ASSERT_EQ(o.size(), 9u);
  EXPECT_NE(dynamic_cast<TRectangleView*>(o[0]), nullptr);
  EXPECT_NE(dynamic_cast<TCaptionView*>(o[1]), nullptr);
  EXPECT_NE(dynamic_cast<TEllipseView*>(o[2]), nullptr);
  // A circle has no view class of its own; it shares the ellipse's.
  EXPECT_NE(dynamic_cast<TEllipseView*>(o[3]), nullptr);
  EXPECT_NE(dynamic_cast<TDiamondView*>(o[4]), nullptr);
  EXPECT_NE(dynamic_cast<TDocView*>(o[5]), nullptr);
  EXPECT_NE(dynamic_cast<TPenView*>(o[8]), nullptr);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(o[i]->isShape()) << i;
  EXPECT_FALSE(o[8]->isShape());
  // Only shapes are found among the shape views.
  EXPECT_EQ(c->getShapeViews().size(), 8u);
}

// Each row measures one canvas and looks at its arrow: whether both ends are bound to views, which
// sides were chosen, and what was written to the log for ids that could not be resolved.
TEST_F(Canvases, IdsAndArrowEnds) {
  struct SCase {
    const char* what;
    std::string content;
    // Null selects the unbound branch of the loop, where the expected sides and toId are not
    // looked at.
    const char* fromId;  // null: unbound
    Sides fromSide;
    const char* toId;
    Sides toSide;
    std::vector<std::string> logged;
  };
  const char* fromLine = "'From' object not found with ID value '%s' when drawing arrow";
  const char* toLine = "'To' object not found with ID value '%s' when drawing arrow";
  // Puts the id in the place of the format's %s to get the text expected in the log. The format
  // must contain a %s, as replace throws when given the position of a failed search.
  auto line = [](const char* f, const std::string& id) {
    std::string s = f;
    return s.replace(s.find("%s"), 2, id);
  };
  const std::string two = "<rectangle id='a' x='0' w='20'/><rectangle id='b' x='100' w='20'/>";
  // The side is picked by a fixed precedence and not by the order of the attributes: from-top
  // beats from-right although it is written later, and to-bottom beats to-left. An arrow can bind
  // only to shapes that stand before it, so 'c' is reported missing although it follows. The
  // arrow's own id and a pen's id do not count as targets.
  const SCase cases[] = {
      {"right to left", two + "<arrow from-right='a' to-left='b'/>", "a", Sides::Right, "b", Sides::Left, {}},
      {"first present side wins", two + "<arrow from-right='b' from-top='a' to-left='a' to-bottom='b'/>", "a",
       Sides::Top, "b", Sides::Bottom, {}},
      {"no attribute: both lines for the empty id", two + "<arrow/>", nullptr, Sides::Top, nullptr, Sides::Top,
       {line(fromLine, ""), line(toLine, "")}},
      {"arrow before its shape", "<rectangle id='a'/><arrow from-left='a' to-right='c'/><rectangle id='c'/>",
       nullptr, Sides::Top, nullptr, Sides::Top, {line(toLine, "c")}},
      {"arrow naming itself and a pen", "<pen id='p'/><rectangle id='a'/><arrow id='x' from-top='x' to-top='p'/>",
       nullptr, Sides::Top, nullptr, Sides::Top, {line(fromLine, "x"), line(toLine, "p")}},
  };
  for (const SCase& c : cases) {
    // The log grows from row to row, so its length is noted before measuring and only the text
    // added after that point is examined below.
    const std::size_t logged = log().size();
    TCanvasView* canvas = measureCanvas(c.content);
    ASSERT_NE(canvas, nullptr) << c.what;
    TArrowView* arrow = nullptr;
    for (TObjectView* o : objects(canvas))
      if (o->isArrow()) arrow = static_cast<TArrowView*>(o);
    ASSERT_NE(arrow, nullptr) << c.what;
    // Without path points an arrow routes itself, and that holds even when its ends could not be
    // bound.
    EXPECT_TRUE(arrow->autoPath()) << c.what;
    if (c.fromId) {
      ASSERT_NE(arrow->from().view, nullptr) << c.what;
      EXPECT_EQ(arrow->from().view->iD(), c.fromId) << c.what;
      EXPECT_EQ(arrow->from().iD, c.fromId) << c.what;
      EXPECT_EQ(arrow->from().side, c.fromSide) << c.what;
      ASSERT_NE(arrow->to().view, nullptr) << c.what;
      EXPECT_EQ(arrow->to().view->iD(), c.toId) << c.what;
      EXPECT_EQ(arrow->to().side, c.toSide) << c.what;
      // Each end knows the other end's id on its side.
      EXPECT_EQ(arrow->from().view->mountingPoints().at(c.fromSide), std::vector<std::string>{c.toId}) << c.what;
      // The lists are compared whole, so an id recorded twice or a stray one would fail too.
      EXPECT_EQ(arrow->to().view->mountingPoints().at(c.toSide), std::vector<std::string>{c.fromId}) << c.what;
    } else {
      // One missing end unbinds both: in the row with 'c' the from end names an existing shape,
      // yet its view stays null as well.
      EXPECT_EQ(arrow->from().view, nullptr) << c.what;
      EXPECT_EQ(arrow->to().view, nullptr) << c.what;
    }
    const std::string l = log().substr(logged);
    for (const std::string& want : c.logged) EXPECT_NE(l.find(want), std::string::npos) << c.what << ": " << want;
    // Bound rows must leave no lookup message of either kind; this searches for the words both
    // messages share.
    if (c.logged.empty()) {
      EXPECT_EQ(l.find("object not found"), std::string::npos) << c.what;
    }
  }
}

TEST_F(Canvases, TheFirstOfTwoShapesWithOneIdIsFound) {
  // The x values tell the two shapes with the same id apart: 1 means the ellipse was found. The
  // shape 'ab' is there so that a lookup by prefix could be noticed.
  TCanvasView* c = measureCanvas("<ellipse id='a' x='1'/><rectangle id='a' x='2'/><rectangle id='ab'/>");
  ASSERT_NE(c, nullptr);
  TObjectView* found = c->getViewById("a");
  ASSERT_NE(found, nullptr);
  EXPECT_FLOAT_EQ(found->left(), 1.0f);
  // Ids are matched with their case, and an empty id matches no shape, not even the first.
  EXPECT_EQ(c->getViewById("A"), nullptr);
  EXPECT_EQ(c->getViewById(""), nullptr);
}

TEST_F(Canvases, ArrowsAlongTheirPathsAndTheirDetours) {
  // The first arrow has points of its own and also names ends, one of them unknown; the other four
  // have no points and differ only in their detours.
  TCanvasView* c = measureCanvas(
      "<rectangle id='a'/>"
      "<arrow from-top='a' to-top='zz'><path x='1' y='2'/><path x='30' y='none'/></arrow>"
      "<arrow detour='12pt' detour-y='4pt'/><arrow detour-x='3'/><arrow/><arrow detour='0'/>");
  ASSERT_NE(c, nullptr);
  std::vector<TArrowView*> arrows;
  for (TObjectView* o : objects(c))
    if (o->isArrow()) arrows.push_back(static_cast<TArrowView*>(o));
  ASSERT_EQ(arrows.size(), 5u);
  EXPECT_FALSE(arrows[0]->autoPath());
  ASSERT_EQ(arrows[0]->pathPoints().size(), 2u);
  EXPECT_FLOAT_EQ(arrows[0]->pathPoints()[1].x, 30.0f);
  // A point's coordinate that is no length reads as 0, so the point is kept instead of being
  // dropped.
  EXPECT_FLOAT_EQ(arrows[0]->pathPoints()[1].y, 0.0f);
  // An arrow along its points never looks its ends up.
  EXPECT_EQ(arrows[0]->from().view, nullptr);
  // The unknown id 'zz' would appear in the log if the to end had been looked up.
  EXPECT_EQ(log().find("'zz'"), std::string::npos);
  // The detour attribute sets both directions and detour-y then overrides its own, giving 12 and
  // 4.
  EXPECT_FLOAT_EQ(arrows[1]->detour().x, 12.0f);
  EXPECT_FLOAT_EQ(arrows[1]->detour().y, 4.0f);
  EXPECT_FLOAT_EQ(arrows[2]->detour().x, 3.0f);
  // Giving one direction alone leaves the other unset, which is not the same as 0. The last arrow
  // shows the difference: detour='0' gives two real zeros, while an arrow without the attribute
  // has an empty detour.
  EXPECT_TRUE(isNoNumber(arrows[2]->detour().y));
  EXPECT_TRUE(arrows[3]->detour().isEmpty());
  EXPECT_FLOAT_EQ(arrows[4]->detour().x, 0.0f);
  EXPECT_FLOAT_EQ(arrows[4]->detour().y, 0.0f);
  // Back to an automatic route forgets the points.
  arrows[0]->autoPath(true);
  // This comes last because switching the route discards the points that the checks above read.
  EXPECT_TRUE(arrows[0]->pathPoints().empty());
}

TEST_F(Canvases, ArrowsMeetTheSidesOfShapes) {
  // All boxes are 40 by 80, so the middle of a vertical side is at y 40 and that of a horizontal
  // side 20 points in from the left. That puts the middle of the top of 's' at x 220.
  TCanvasView* c = measureCanvas(
      "<rectangle id='r' x='0' y='0' w='40' h='80'/><ellipse id='e' x='100' y='0' w='40' h='80'/>"
      "<rectangle id='s' x='200' y='0' w='40' h='80'/>"
      "<arrow from-right='r' to-left='e'/><arrow from-right='r' to-bottom='e'/><arrow from-right='s' to-top='e'/>");
  ASSERT_NE(c, nullptr);
  TObjectView* r = c->getViewById("r");
  TObjectView* e = c->getViewById("e");
  TObjectView* s = c->getViewById("s");
  struct SCase {
    const char* what;
    TObjectView* view;
    Sides side;
    float offset;
    // The id of the arrow's other end; it picks the place on the side when several ids share it.
    const char* id;
    float x, y;
  };
  const float unset = kNoNumber;
  // Offsets act differently by side: on the left -5 gives 200 - 5 = 195, on the top 3 gives -3, on
  // the right 2 gives 140 + 2 = 142 and on the bottom 3 gives 83. An unset offset leaves the point
  // on the edge.
  const SCase cases[] = {
      {"one id on the side: the middle", r, Sides::Right, unset, "e", 40, 40},
      {"no id: the middle", r, Sides::Right, unset, "", 40, 40},
      {"one arrow on a side: the middle", s, Sides::Right, unset, "e", 240, 40},
      {"offset moves outwards", s, Sides::Left, -5, "", 195, 40},
      {"offset on the top", s, Sides::Top, 3, "", 220, -3},
      {"bottom", s, Sides::Bottom, 3, "", 220, 83},
      {"ellipse: the middle whatever the id", e, Sides::Left, unset, "r", 100, 40},
      {"ellipse right with offset", e, Sides::Right, 2, "r", 142, 40},
      {"an unknown side is the top", s, static_cast<Sides>(9), unset, "", 220, 0},
  };
  for (const SCase& k : cases) {
    // The views looked up above are checked here, before their first use, so a failed lookup ends
    // the test instead of reading through null.
    ASSERT_NE(k.view, nullptr) << k.what;
    const SPoint p = k.view->getPosOfSide(k.side, k.offset, k.id);
    EXPECT_FLOAT_EQ(p.x, k.x) << k.what;
    EXPECT_FLOAT_EQ(p.y, k.y) << k.what;
  }
  // Two arrows ending on the right of r with the same other end take one place: the ids
  // on a side are kept once.
  EXPECT_EQ(r->mountingPoints().at(Sides::Right), std::vector<std::string>{"e"});
  TObjectView* t = c->getViewById("s");
  // These calls must follow the table, since its rows for 's' expect a single id on the right
  // side. With e, x and y there the side is split in three equal parts and each id gets the middle
  // of its part: 80 * 1/6, 80 * 3/6 and 80 * 5/6.
  t->setMountingPoint(Sides::Right, "x");
  t->setMountingPoint(Sides::Right, "y");
  EXPECT_FLOAT_EQ(t->getPosOfSide(Sides::Right, unset, "e").y, 80.0f / 6.0f);
  EXPECT_FLOAT_EQ(t->getPosOfSide(Sides::Right, unset, "x").y, 40.0f);
  EXPECT_FLOAT_EQ(t->getPosOfSide(Sides::Right, unset, "y").y, 80.0f * 5.0f / 6.0f);
  // An id not on the side takes the first place.
  EXPECT_FLOAT_EQ(t->getPosOfSide(Sides::Right, unset, "nobody").y, 80.0f / 6.0f);
}

TEST_F(Canvases, TwoArrowsOnOneSideSpreadInTheOrderMeasured) {
  // Both arrows leave the right side of 'r', so that side of 80 points has two parts of 40. The
  // ids are kept in the order the arrows are measured: 'a' gets the middle of the first part, 20,
  // and 'b' that of the second, 60.
  TCanvasView* c = measureCanvas(
      "<rectangle id='r' w='40' h='80'/><rectangle id='a' x='100'/><rectangle id='b' x='100' y='100'/>"
      "<arrow from-right='r' to-left='a'/><arrow from-right='r' to-left='b'/>");
  ASSERT_NE(c, nullptr);
  TObjectView* r = c->getViewById("r");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->getPosOfSide(Sides::Right, kNoNumber, "a").y, 20.0f);
  EXPECT_FLOAT_EQ(r->getPosOfSide(Sides::Right, kNoNumber, "b").y, 60.0f);
}

TEST_F(Canvases, SidesOfPointsAndSegmentsThatCrossAShape) {
  TCanvasView* c = measureCanvas(
      "<rectangle id='r' x='10' y='10' w='40' h='20'/><caption id='c' x='10' y='10' w='40' h='20'/>"
      "<diamond id='d' x='10' y='10' w='20'/><pen id='p'/>");
  ASSERT_NE(c, nullptr);
  TObjectView* r = c->getViewById("r");
  ASSERT_NE(r, nullptr);
  struct SSide {
    SPoint p;
    Sides side;
  };
  // The box runs from 10 to 50 across and from 10 to 30 down. Edges belong to their side, and the
  // horizontal position decides before the vertical one: a point at 5, 50 is both left of the box
  // and below it, and counts as Left. A point inside falls through to Top.
  const SSide sides[] = {
      {{10, 20}, Sides::Left},    // on the left edge
      {{20, 20}, Sides::Top},     // inside
      {{5, 50}, Sides::Left},     // below but left of it
      {{50, 15}, Sides::Right},   // on the right edge
      {{30, 30}, Sides::Bottom},  // on the bottom edge
      {{30, 0}, Sides::Top},      // above
  };
  for (const SSide& s : sides) EXPECT_EQ(r->getSideByPoint(s.p), s.side) << s.p.x << "," << s.p.y;
  struct SCross {
    const char* what;
    SPoint a, b;
    bool meets;
  };
  // The test is about meeting the edges, not about overlapping the area, so a segment wholly
  // inside does not count. Touching is enough: ending at x 10 meets the left edge and 9.9 does
  // not. A segment lying along the top edge counts only when it reaches a vertical edge as well.
  const SCross crosses[] = {
      {"through the box", {0, 20}, {60, 20}, true},
      {"ends on the left edge", {0, 20}, {10, 20}, true},
      {"stops short", {0, 20}, {9.9f, 20}, false},
      {"wholly inside", {15, 15}, {45, 25}, false},
      {"along the top edge, reaching the vertical edges", {0, 10}, {60, 10}, true},
      {"along the top edge, inside", {20, 10}, {40, 10}, false},
      {"corner to corner outside", {0, 0}, {9, 9}, false},
      {"diagonal through a corner", {0, 0}, {10, 10}, true},
  };
  for (const SCross& k : crosses) EXPECT_EQ(r->isLineIntersect(k.a, k.b), k.meets) << k.what;
  // A caption is never in the way, a pen never; a diamond is tested on its box.
  EXPECT_FALSE(c->getShapeViews()[1]->isLineIntersect({0, 20}, {60, 20}));
  EXPECT_TRUE(c->getViewById("d")->isLineIntersect({0, 11}, {60, 11}));
  // The pen is picked by its tag, since ids of pens are not found when arrows look for their ends.
  for (TView* v : c->childViews())
    if (v->tag() == Tag::Pen) {
      auto* pen = static_cast<TObjectView*>(v);
      EXPECT_FALSE(pen->isLineIntersect({0, 0}, {100, 100}));
      // A pen has no sides to offer: a point to its left still answers Top, and the position on a
      // side stays 0 whatever the offset.
      EXPECT_EQ(pen->getSideByPoint({-5, 0}), Sides::Top);
      EXPECT_FLOAT_EQ(pen->getPosOfSide(Sides::Right, 3, "").x, 0.0f);
    }
  EXPECT_EQ(sides2Str(Sides::Top), "Top");
  EXPECT_EQ(sides2Str(Sides::Bottom), "Bottom");
  // An unknown value is named "Left" here, while getPosOfSide treats one as the top; the two
  // fallbacks are independent.
  EXPECT_EQ(sides2Str(static_cast<Sides>(7)), "Left");
}

TEST_F(Canvases, TheCanvasSize) {
  struct SCase {
    const char* what;
    std::string sheet;
    std::string shapes;
    float w, h;
  };
  // The rectangle reaches 40 by 25, the pen's point is at 70, 2 and the arrow's at 0, 90. The
  // extent of 70 by 90 therefore takes its width from the pen and its height from the arrow, so
  // leaving either out shows in the result.
  const std::string shapes = "<rectangle x='10' y='5' w='30' h='20'/><pen><path x='70' y='2'/></pen>"
                             "<arrow><path x='0' y='90'/></arrow>";
  // Paddings count on both sides: 70 + 2 * 4 = 78. Offsets count once: 70 + 10 = 80 and 90 + 5 =
  // 95. A written size wins even when the drawing is larger. The margin row gives 10 + 30 + 2 * 3
  // = 46 and 5 + 20 + 2 * 3 = 31. The routed rows have arrows that swing 10 points past the boxes,
  // hence 40 + 10 = 50 across and 20 + 10 = 30 down.
  const SCase cases[] = {
      {"without a size: the extent of the drawing", "", shapes, 70, 90},
      {"plus the paddings", "canvas { padding: 4pt; }", shapes, 78, 98},
      {"moved by the offsets", "canvas { offset: 10pt 5pt; }", shapes, 80, 95},
      {"a length as written", "canvas { width: 50pt; height: 40pt; }", shapes, 50, 40},
      {"auto takes the extent too", "canvas { width: auto; height: auto; }", shapes, 70, 90},
      {"an empty canvas", "", "", 0, 0},
      {"a shape's margins count", "rectangle { margin: 3pt; }", "<rectangle x='10' y='5' w='30' h='20'/>", 46, 31},
      // A routed arrow's detours run past the shapes: its route counts as its points do.
      {"a route around the right of two boxes", "",
       "<rectangle id='a' x='0' y='0' w='40' h='20'/><rectangle id='b' x='0' y='40' w='40' h='20'/>"
       "<arrow from-right='a' to-right='b'/>",
       50, 60},
      {"a route below two boxes", "",
       "<rectangle id='a' x='0' y='0' w='40' h='20'/><rectangle id='b' x='60' y='0' w='40' h='20'/>"
       "<arrow from-bottom='a' to-bottom='b'/>",
       100, 30},
      {"an arrow with an end missing adds nothing", "",
       "<rectangle id='a' x='0' y='0' w='40' h='20'/><arrow from-right='a' to-left='none'/>", 40, 20},
  };
  for (const SCase& c : cases) {
    TCanvasView* canvas = measureCanvas(c.shapes, c.sheet);
    // An empty canvas still has to produce a view, one of size 0.
    ASSERT_NE(canvas, nullptr) << c.what;
    EXPECT_FLOAT_EQ(canvas->width(), c.w) << c.what;
    EXPECT_FLOAT_EQ(canvas->height(), c.h) << c.what;
  }
}

TEST_F(Canvases, AParagraphAfterTheCanvasStandsBelowIt) {
  load("<p>before</p><canvas><rectangle y='10' h='50'/></canvas><p>after</p>", kSheet);
  measureAll();
  const std::vector<TModel*> b = blocks();
  ASSERT_EQ(b.size(), 3u);
  TView* canvas = b[1]->view();
  TView* after = b[2]->view();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(after, nullptr);
  // The height runs from the canvas's own top and not from the first shape: y 10 plus h 50 makes
  // 60.
  EXPECT_FLOAT_EQ(canvas->height(), 60.0f);
  // A lower bound is enough, as space between blocks may push the paragraph further down.
  EXPECT_GE(after->top(), canvas->top() + 60.0f);
}

// A canvas over a float moves beside it where the room is wide enough, else below it;
// the text of its shapes is laid out in the shapes alone, as wide as they are, whatever
// float stood where the canvas was first placed.
TEST_F(Canvases, ACanvasKeepsClearOfFloats) {
  struct SCase {
    float shape;
    float left;
    // The room is 400 points and the float takes 100 of it. A shape of 150 fits in the remaining
    // 300, so the canvas starts at 100; one of 350 does not, so the canvas goes back to the left
    // edge under the float.
    bool below;
  } const cases[] = {{150, 100, false}, {350, 0, true}};
  for (const SCase& c : cases) {
    load("<p class='f'>aaaa bbbb cccc dddd eeee ffff</p><canvas><rectangle w='" + std::to_string(c.shape) +
             "' h='20'>aaaa bbbb cccc dddd</rectangle></canvas>",
         std::string(kSheet) + ".f { float: left; width: 100pt; }", 400.0f);
    measureAll();
    TView* f = blocks().at(0)->view();
    TView* canvas = blocks().at(1)->view();
    ASSERT_TRUE(f && canvas && !canvas->childViews().empty()) << c.shape;
    EXPECT_FLOAT_EQ(canvas->left(), c.left) << c.shape;
    EXPECT_FLOAT_EQ(canvas->top(), c.below ? f->top() + f->height() : 0.0f) << c.shape;
    // The text has 19 characters, 114 points at six each, and so fits on one line in either shape.
    // Had the float's 100 points been taken off the shape of 150, the text would break and more
    // than one entry would come back.
    EXPECT_EQ(texts(canvas->childViews()[0]), std::vector<std::string>{"aaaa_bbbb_cccc_dddd"}) << c.shape;
  }
}

TEST_F(Canvases, ShapeTextIsLaidOutInTheShapesBox) {
  // The circle of width 0 has text but no room for it; it must still come out as a view, which the
  // count of four below checks.
  TCanvasView* c = measureCanvas(
      "<rectangle w='60' h='100'>aaaa bbbb cccc</rectangle><ellipse w='60' h='100'>one</ellipse>"
      "<rectangle class='top' w='60' h='100'>top</rectangle><circle w='0'>x</circle>",
      "rectangle.top { vertical-align: top; }");
  ASSERT_NE(c, nullptr);
  const std::vector<TObjectView*> o = objects(c);
  ASSERT_EQ(o.size(), 4u);
  // Courier 10pt: six points a character, so two words a line in 60 points.
  EXPECT_EQ(texts(o[0]), (std::vector<std::string>{"aaaa_bbbb_", "cccc"}));
  // The first line is exactly full: ten characters with the space kept at its end make 60 points.
  for (TTypographyView* l : lines(o[0])) EXPECT_LE(l->width(), 60.0f);
  // Centred vertically: rectangles by default, ellipses always; at the top on request.
  EXPECT_GT(o[0]->verticalAlignPos(), 0.0f);
  EXPECT_GT(o[1]->verticalAlignPos(), 0.0f);
  EXPECT_FLOAT_EQ(o[2]->verticalAlignPos(), 0.0f);
  EXPECT_EQ(texts(o[1]), std::vector<std::string>{"one"});
}

// A list in a shape never moves the shape's content on: the pass that places nothing
// ends the shape's text with a warning, and the canvas goes on.
TEST_F(Canvases, ContentThatPlacesNothingEndsTheShapesText) {
  // The ellipse after the failing rectangle shows that only the one shape's text is given up and
  // that measuring continues with the next.
  TCanvasView* c = measureCanvas("<rectangle w='40'><ul><li>x</li></ul> and text</rectangle><ellipse>next</ellipse>");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->childViews().size(), 2u);
  EXPECT_NE(log().find("The text of the <rectangle> shape could not be placed, the rest of it is left out"),
            std::string::npos)
      << log();
  EXPECT_EQ(texts(c->childViews()[1]), std::vector<std::string>{"next"});
  // A block in a shape is laid out and the text after it follows.
  c = measureCanvas("<rectangle w='60'><p>block</p> and text</rectangle>");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->childViews().size(), 1u);
  // At least the block and a line for the text after it; the exact number of children is left
  // open.
  EXPECT_GE(c->childViews()[0]->childViews().size(), 2u);
}

TEST_F(Canvases, HostileCanvases) {
  std::string many;
  // Every shape is one point right of the one before and takes the default width of 32, so the
  // last one ends at 19999 + 32 and sets the canvas's width. The arrow added after the loop spans
  // from the first shape to the last, so its far end is found only at the end of the list.
  for (int i = 0; i < 20000; ++i) many += "<rectangle id='s" + std::to_string(i) + "' x='" + std::to_string(i) + "'/>";
  many += "<arrow from-right='s0' to-left='s19999'/>";
  TCanvasView* c = measureCanvas(many);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getShapeViews().size(), 20000u);
  EXPECT_FLOAT_EQ(c->width(), 19999.0f + 32.0f);
  EXPECT_NE(c->getViewById("s19999"), nullptr);
  // Text straight in the canvas and in a pen, and a shape without anything.
  c = measureCanvas("stray<pen>text<path x='1'/></pen><rectangle/><doc/>");
  ASSERT_NE(c, nullptr);
  // The pen, the rectangle and the doc; the stray text gets no view of its own. In the same way
  // the text in the pen adds no point, which leaves the single one from its path.
  EXPECT_EQ(c->childViews().size(), 3u);
  for (TView* v : c->childViews())
    if (v->tag() == Tag::Pen) {
      EXPECT_EQ(static_cast<TPenView*>(v)->pathPoints().size(), 1u);
    }
}

// An empty subclass gives the drawing tests a suite name of their own while they keep the fixture
// and its helpers.
class CanvasDrawing : public Canvases {};

TEST_F(CanvasDrawing, TheOffsetMovesAllShapesInOneSavedState) {
  TCanvasView* c = measureCanvas("<rectangle x='0' y='0' w='10' h='10'/><ellipse x='20' y='0' w='10' h='10'/>",
                                 "canvas { offset-x: 10pt; } rectangle, ellipse { background-color: red; }");
  ASSERT_NE(c, nullptr);
  const std::string ops = draw(c);
  const std::size_t cm = ops.find("1 0 0 1 10.000 0.000 cm");
  ASSERT_NE(cm, std::string::npos) << ops;
  // One shift serves both shapes; a shift written for each shape would be counted twice.
  EXPECT_EQ(count(ops, "1 0 0 1 10.000 0.000 cm"), 1u);
  // The shapes are drawn after the shift, before the state that holds it is closed.
  EXPECT_GT(ops.find(" re B"), cm);
  // The first character before the shift that is neither a space nor a line break has to be the
  // first "q", so the drawing opens by saving the graphics state and the shift cannot leak out of
  // it.
  EXPECT_EQ(ops.substr(0, ops.find("1 0 0 1 10.000")).find_first_not_of(" \n"), ops.find("q"));
  // Without an offset no state of its own.
  paper.reset();
  TCanvasView* plain = measureCanvas("<rectangle/>");
  const std::string unmoved = draw(plain);
  // One matrix is written even without an offset, so the offset accounts for exactly one more,
  // giving two.
  EXPECT_EQ(count(unmoved, " cm"), 1u) << unmoved;
  EXPECT_EQ(count(ops, " cm"), 2u) << ops;
}

TEST_F(CanvasDrawing, PensStrokeTheirPoints) {
  TCanvasView* c = measureCanvas("<pen><path x='1' y='2'/><path x='30' y='40'/></pen><pen/>",
                                 "pen { width: 2pt; color: red; }");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->childViews().size(), 2u);
  // Drawing the pen's view alone keeps other output away. In the PDF operators w sets the line
  // width, RG the stroke colour, m starts the path, l adds a line and S strokes it.
  const std::string line = draw(c->childViews()[0]);
  EXPECT_NE(line.find("2.00 w"), std::string::npos) << line;
  EXPECT_NE(line.find("1.000 0.000 0.000 RG"), std::string::npos) << line;
  EXPECT_NE(line.find("1.00 2.00 m"), std::string::npos) << line;
  EXPECT_NE(line.find("30.00 40.00 l"), std::string::npos) << line;
  EXPECT_EQ(count(line, "S"), 1u) << line;
  // A pen without points writes nothing, not a stray stroke.
  EXPECT_EQ(draw(c->childViews()[1]), "");
}

TEST_F(CanvasDrawing, ShapesPaintTheirBackgroundsAndBordersInTheirForm) {
  // The doc is 100 wide and so 150 high. The diamond has no height given and becomes 40 by 40 from
  // 0, 300, which puts its corners at 0, 320, then 20, 300, then 40, 320 and 20, 340.
  TCanvasView* c = measureCanvas(
      "<doc class='m' x='0' y='0' w='100'/><ellipse x='0' y='200' w='40' h='20'/><diamond x='0' y='300' w='40'/>",
      "doc, ellipse, diamond { background-color: red; border: 1pt solid black; } doc.m { multiple: true; }");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->childViews().size(), 3u);
  const std::string sheets = draw(c->childViews()[0]);
  ASSERT_EQ(sheets, "") << "a view draws its content only";
  // The drawing walk of the canvas paints each child's background and borders.
  const std::string all = draw(c);
  // A curve followed by the fill-and-stroke operator marks the ellipse, as the doc and the diamond
  // are made of straight lines. The outline is searched for from this position on.
  const std::size_t ellipseAt = all.find("c B");
  ASSERT_NE(ellipseAt, std::string::npos) << all;
  // Cuts the output off where the ellipse begins, so that the counts below cover the doc alone.
  // The point is the centre of the ellipse's box, 0 to 40 across and 200 to 220 down.
  const std::string docs = all.substr(0, all.find("20.000 210.000 m"));
  // Three sheets, the back one moved by 5 points, the middle one by 2.5, each with its
  // fold in the dimmed colour and its outline; the borders draw the front one once more.
  EXPECT_EQ(count(docs, "0.900 0.000 0.000 rg"), 3u) << docs;
  EXPECT_NE(docs.find("25.00 5.00 m"), std::string::npos) << docs;
  EXPECT_NE(docs.find("22.50 2.50 m"), std::string::npos) << docs;
  EXPECT_NE(docs.find("20.00 0.00 m"), std::string::npos) << docs;
  // The lower left corner of a sheet is at 0, 150 plus its shift, so the back one starts at 5, 155
  // and the middle one at 2.5, 152.5. Those are drawn once each, whereas the front sheet's corner
  // appears twice because the border follows it again.
  EXPECT_EQ(count(docs, "5.00 155.00 m"), 1u) << docs;
  EXPECT_EQ(count(docs, "2.50 152.50 m"), 1u) << docs;
  EXPECT_EQ(count(docs, "0.00 150.00 m"), 2u) << docs;
  // The ellipse is filled in the fill-and-stroke mode and outlined with the top border.
  EXPECT_NE(all.find("c S", ellipseAt), std::string::npos) << all;
  // The diamond: the square of its width, filled and outlined.
  EXPECT_NE(all.find("0.00 320.00 m\n20.00 300.00 l\n40.00 320.00 l\n20.00 340.00 l\n0.00 320.00 l\nB"),
            std::string::npos)
      << all;
}
