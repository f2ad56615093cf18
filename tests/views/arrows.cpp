// Arrows of canvases measured from documents and drawn as operator text: the pen and
// brush, square and round corners, the heads at either end, routes between shapes and
// arrows that cannot be drawn.
#include <cmath>

#include "pdf/views/arrowview.h"
#include "tests/views/canvasfixture.h"

namespace {

class ArrowDrawing : public CanvasViewsTest {
protected:
  // The arrows of the canvas, in order.
  static std::vector<TArrowView*> arrows(TCanvasView* c) {
    std::vector<TArrowView*> out;
    for (TView* v : c->childViews())
      if (v->tag() == Tag::Arrow) out.push_back(static_cast<TArrowView*>(v));
    return out;
  }
  // The only arrow of a canvas of that content, drawn.
  std::string drawArrow(const std::string& content, const std::string& sheet = "") {
    TCanvasView* c = measureCanvas(content, sheet);
    if (!c) return "";
    const std::vector<TArrowView*> a = arrows(c);
    EXPECT_EQ(a.size(), 1u);
    return a.empty() ? "" : draw(a[0]);
  }
};

std::string path(std::initializer_list<std::pair<float, float>> points) {
  std::string out;
  for (auto [x, y] : points) out += "<path x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'/>";
  return "<arrow>" + out + "</arrow>";
}

}  // namespace

// The pen and brush in the text colour, the line in a saved state of its own, then each
// head turned into its segment's frame.
TEST_F(ArrowDrawing, SquareCornersWithBothHeads) {
  EXPECT_EQ(drawArrow(path({{0, 0}, {100, 0}, {100, 50}}), "arrow { head: arrow triangle; width: 2pt; color: red; }"),
            "q\n1.000 0.000 0.000 rg\n2.00 w\n1.000 0.000 0.000 RG [] 0 d\n"
            "q\n0.00 0.00 m\n100.00 0.00 l\n100.00 50.00 l\nS\nQ\n"
            // The begin head, an outlined triangle: its tip on the first point, its base
            // 5 points along the first segment.
            "q\n1 0 0 1 0.000 0.000 cm\n1.000 0.000 -0.000 1.000 0 0 cm\n"
            "5.00 5.00 m\n0.00 0.00 l\n5.00 -5.00 l\n5.00 5.00 l\nS\nQ\n"
            // The end head, open: its tip on the last point of the 50-point segment.
            "q\n1 0 0 1 100.000 0.000 cm\n-0.000 1.000 -1.000 -0.000 0 0 cm\n"
            "45.00 -5.00 m\n50.00 0.00 l\n45.00 5.00 l\nS\nQ\nQ\n");
}

TEST_F(ArrowDrawing, LineForms) {
  struct SCase {
    const char* what;
    std::string arrow;
    std::string sheet;
    std::string lines;  // the line's own saved state
  };
  const SCase cases[] = {
      {"square", path({{0, 0}, {100, 0}, {100, 50}}), "", "0.00 0.00 m\n100.00 0.00 l\n100.00 50.00 l\nS\n"},
      {"direct draws as square", path({{0, 0}, {100, 0}, {100, 50}}), "arrow { draw: direct; }",
       "0.00 0.00 m\n100.00 0.00 l\n100.00 50.00 l\nS\n"},
      {"round, two points: one straight line", path({{0, 0}, {100, 0}}), "arrow { draw: round; corner-size: 30pt; }",
       "0.00 0.00 m\n100.00 0.00 l\nS\n"},
      // To 8 points before the corner, a curve through it to 8 points past it, the rest.
      {"round, three points", path({{0, 0}, {100, 0}, {100, 50}}), "arrow { draw: round; }",
       "0.00 0.00 m\n92.00 0.00 l\n92.00 0.00 100.00 0.00 100.00 8.00 c\n100.00 8.00 m\n100.00 50.00 l\nS\n"},
      {"round, the corner size", path({{0, 0}, {100, 0}, {100, 50}}), "arrow { draw: round; corner-size: 20pt; }",
       "0.00 0.00 m\n80.00 0.00 l\n80.00 0.00 100.00 0.00 100.00 20.00 c\n100.00 20.00 m\n100.00 50.00 l\nS\n"},
      // A corner takes at most half of the shorter segment beside it, so no straight part
      // runs back past its corner.
      {"round, a short first segment", path({{0, 0}, {10, 0}, {10, 100}}), "arrow { draw: round; }",
       "0.00 0.00 m\n5.00 0.00 l\n5.00 0.00 10.00 0.00 10.00 5.00 c\n10.00 5.00 m\n10.00 100.00 l\nS\n"},
      {"round, a short middle segment", path({{0, 0}, {50, 0}, {50, 6}, {100, 6}}), "arrow { draw: round; }",
       "0.00 0.00 m\n47.00 0.00 l\n47.00 0.00 50.00 0.00 50.00 3.00 c\n50.00 3.00 m\n50.00 3.00 l\n"
       "50.00 3.00 50.00 6.00 53.00 6.00 c\n53.00 6.00 m\n100.00 6.00 l\nS\n"},
      {"round, a negative corner size draws square corners", path({{0, 0}, {100, 0}, {100, 50}}),
       "arrow { draw: round; corner-size: -8pt; }",
       "0.00 0.00 m\n100.00 0.00 l\n100.00 0.00 100.00 0.00 100.00 0.00 c\n100.00 0.00 m\n100.00 50.00 l\nS\n"},
  };
  for (const SCase& c : cases) {
    const std::string ops = drawArrow(c.arrow, c.sheet);
    // After the pen, before the heads (none by default).
    const std::size_t open = ops.find("q\n", 1);
    ASSERT_NE(open, std::string::npos) << c.what << ops;
    EXPECT_EQ(ops.substr(open + 2, ops.size() - open - 2 - 4), c.lines) << c.what;
    EXPECT_EQ(ops.substr(ops.size() - 4), "Q\nQ\n") << c.what;
  }
}

TEST_F(ArrowDrawing, Heads) {
  const std::string arrow = path({{0, 0}, {100, 0}});
  const std::string begin = "q\n1 0 0 1 0.000 0.000 cm\n1.000 0.000 -0.000 1.000 0 0 cm\n";
  const std::string end = "q\n1 0 0 1 0.000 0.000 cm\n1.000 0.000 -0.000 1.000 0 0 cm\n";
  struct SCase {
    const char* what;
    std::string sheet;
    std::vector<std::string> heads;  // each head's saved state, in order
  };
  const SCase cases[] = {
      {"none by default", "", {}},
      {"one entry: the end head only", "arrow { head: arrow; }",
       {end + "95.00 -5.00 m\n100.00 0.00 l\n95.00 5.00 l\nS\nQ\n"}},
      {"the begin head needs a second entry", "arrow { head: none arrow; }",
       {begin + "5.00 5.00 m\n0.00 0.00 l\n5.00 -5.00 l\nS\nQ\n"}},
      {"outlined triangle", "arrow { head: triangle; head-size: 4pt; }",
       {end + "96.00 -4.00 m\n100.00 0.00 l\n96.00 4.00 l\n96.00 -4.00 l\nS\nQ\n"}},
      {"filled triangle: filled, not stroked", "arrow { head: filled; }",
       {end + "95.00 -5.00 m\n100.00 0.00 l\n95.00 5.00 l\n95.00 -5.00 l\nf\nQ\n"}},
      {"a size for each end", "arrow { head: arrow arrow; head-size-begin: 2pt; head-size-end: 3pt; }",
       {begin + "2.00 2.00 m\n0.00 0.00 l\n2.00 -2.00 l\nS\nQ\n", end + "97.00 -3.00 m\n100.00 0.00 l\n97.00 3.00 l\nS\nQ\n"}},
  };
  for (const SCase& c : cases) {
    const std::string ops = drawArrow(arrow, c.sheet);
    const std::string line = "q\n0.00 0.00 m\n100.00 0.00 l\nS\nQ\n";
    const std::size_t at = ops.find(line);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << ops;
    std::string heads;
    for (const std::string& h : c.heads) heads += h;
    EXPECT_EQ(ops.substr(at + line.size()), heads + "Q\n") << c.what;
  }
  // The filled head takes the brush of the text colour.
  const std::string blue = drawArrow(arrow, "arrow { head: filled; color: blue; }");
  EXPECT_EQ(blue.find("q\n0.000 0.000 1.000 rg\n"), 0u) << blue;
}

TEST_F(ArrowDrawing, RoutedArrowsBetweenShapes) {
  TCanvasView* c = measureCanvas(
      "<rectangle id='a' x='0' y='0' w='40' h='20'/><rectangle id='b' x='100' y='0' w='40' h='20'/>"
      "<arrow from-right='a' to-left='b'/><arrow from-right='a' to-left='b' detour='12pt'/>");
  ASSERT_NE(c, nullptr);
  std::vector<TArrowView*> a = arrows(c);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NE(draw(a[0]).find("q\n40.00 10.00 m\n100.00 10.00 l\nS\nQ\n"), std::string::npos);
  EXPECT_FLOAT_EQ(a[1]->_getDetour().x, 12.0f);
  EXPECT_FLOAT_EQ(a[1]->_getDetour().y, 12.0f);

  // A detour of 0 falls back to the style's: 4 points out of a, around m on its right,
  // 4 points before c.
  c = measureCanvas(
      "<rectangle id='a' x='0' y='0' w='40' h='20'/><rectangle id='c' x='100' y='30' w='40' h='20'/>"
      "<rectangle id='m' x='80' y='20' w='20' h='10'/><arrow from-right='a' to-left='c' detour='0'/>",
      "arrow { detour: 4pt 6pt; }");
  ASSERT_NE(c, nullptr);
  a = arrows(c);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_FLOAT_EQ(a[0]->_getDetour().x, 4.0f);
  EXPECT_FLOAT_EQ(a[0]->_getDetour().y, 6.0f);
  const std::vector<SPoint> route = a[0]->_chooseRoute();
  const std::vector<SPoint> want{{40, 10}, {96, 10}, {96, 14}, {104, 14}, {104, 36}, {96, 36}, {100, 40}};
  ASSERT_EQ(route.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(route[i].x, want[i].x, 0.001) << i;
    EXPECT_NEAR(route[i].y, want[i].y, 0.001) << i;
  }
  TObjectView* m = c->getViewById("m");
  for (std::size_t i = 1; i < route.size(); ++i)
    EXPECT_FALSE(m->isLineIntersect(route[i - 1], route[i])) << i << ": " << route[i].x << "," << route[i].y;
  const std::string ops = draw(a[0]);
  EXPECT_NE(ops.find("q\n40.00 10.00 m\n96.00 10.00 l\n96.00 14.00 l\n104.00 14.00 l\n104.00 36.00 l\n"
                     "96.00 36.00 l\n100.00 40.00 l\nS\nQ\n"),
            std::string::npos)
      << ops;
}

TEST_F(ArrowDrawing, ArrowsThatCannotBeDrawn) {
  TCanvasView* c = measureCanvas(
      "<rectangle id='a'/><arrow from-right='a' to-left='gone'/><arrow><path x='5' y='5'/></arrow>",
      "arrow { draw: round; }");
  ASSERT_NE(c, nullptr);
  const std::vector<TArrowView*> a = arrows(c);
  ASSERT_EQ(a.size(), 2u);
  const std::size_t before = log().size();
  // Unbound ends, fewer than two points: no route, nothing drawn, nothing logged.
  EXPECT_EQ(draw(a[0]), "");
  EXPECT_EQ(draw(a[1]), "");
  EXPECT_EQ(log().find("Can not draw arrow", before), std::string::npos) << log();
  // A one-point path handed to the rounded form is logged and not drawn.
  paper = std::make_unique<TPaper>(doc.get());
  page.height = 800;
  paper->setPage(&page);
  paper->beginPaintOrigon(nullptr);
  const std::size_t from = paper->canvas()->text().size();
  a[1]->_drawArrowRound(*paper->canvas(), {{5, 5}});
  EXPECT_EQ(paper->canvas()->text().substr(from), "");
  paper->endPaint();
  EXPECT_NE(log().find("The number of arrow paths must be 2 or more, now 1", before), std::string::npos) << log();
}

// Hostile canvases: every arrow is drawn or logged, and no number that is not one is written.
TEST_F(ArrowDrawing, HostileArrowsAreDrawnOrLogged) {
  std::string crowd;
  for (int i = 0; i < 200; ++i)
    crowd += "<rectangle id='o" + std::to_string(i) + "' x='" + std::to_string(50 + (i % 20) * 12) + "' y='" +
             std::to_string(-60 + (i / 20) * 14) + "' w='10' h='12'/>";
  struct SCase {
    const char* what;
    std::string content;
  };
  const SCase cases[] = {
      {"overlapping shapes", "<rectangle id='a' w='40' h='20'/><rectangle id='b' x='20' y='10' w='40' h='20'/>"
                             "<arrow from-right='a' to-left='b'/><arrow from-left='b' to-right='a'/>"},
      {"one inside the other", "<rectangle id='a' w='100' h='100'/><rectangle id='b' x='40' y='40' w='10' h='10'/>"
                               "<arrow from-bottom='a' to-top='b'/><arrow from-left='b' to-left='a'/>"},
      {"both ends on one shape", "<rectangle id='a' w='40' h='20'/><arrow from-right='a' to-left='a'/>"
                                 "<arrow from-top='a' to-top='a'/>"},
      {"a zero-size shape", "<ellipse id='z' x='50' y='50' w='0' h='0'/><rectangle id='a'/>"
                            "<arrow from-top='z' to-bottom='a'/><arrow from-left='z' to-left='z'/>"},
      {"a detour larger than the canvas", "<rectangle id='a'/><rectangle id='b' x='100' y='40'/>"
                                          "<arrow from-right='a' to-left='b' detour='100000'/>"},
      {"200 shapes between", "<rectangle id='a' w='40' h='20'/><rectangle id='b' x='400' y='30' w='40' h='20'/>" +
                                 crowd + "<arrow from-right='a' to-left='b'/><arrow from-top='a' to-bottom='b'/>"},
      {"repeated points", "<arrow><path x='0' y='0'/><path x='0' y='0'/><path x='50' y='0'/><path x='50' y='0'/>"
                          "</arrow><arrow class='r'><path x='0' y='0'/><path x='0' y='0'/><path x='50' y='0'/>"
                          "<path x='50' y='0'/><path x='50' y='9'/></arrow>"},
  };
  for (const SCase& c : cases) {
    TCanvasView* canvas = measureCanvas(c.content, "arrow { head: arrow filled; } arrow.r { draw: round; }");
    ASSERT_NE(canvas, nullptr) << c.what;
    for (TArrowView* a : arrows(canvas)) {
      const std::size_t before = log().size();
      const std::string ops = draw(a);
      const bool logged = log().find("Can not draw arrow", before) != std::string::npos;
      EXPECT_TRUE(ops.find("\nS\n") != std::string::npos || logged) << c.what << "\n" << ops;
      for (const char* bad : {"nan", "inf"}) EXPECT_EQ(ops.find(bad), std::string::npos) << c.what << "\n" << ops;
    }
  }
}
