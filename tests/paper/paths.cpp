// Paths and strokes: the operators of each path operation, the second line of double
// pens and the stroke a new pen gives a path still being drawn.
#include <gtest/gtest.h>

#include <string>

#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "tests/support/drawdoc.h"

namespace {

struct SPathFixture {
  SPathFixture() : paper(&doc) {
    page.height = 100;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
    canvas = paper.canvas();
  }
  // What was written after the page origin.
  std::string drawn() const {
    const std::string all = canvas->text();
    return all.substr(all.find("cm\n") + 3);
  }
  void pen(const char* line) { canvas->pen(SLine::byStyle(line)); }
  // The pen's own operators are not part of what a test looks at.
  std::string drawnSince(std::size_t ops) const {
    std::string out;
    for (std::size_t i = ops; i < canvas->count(); ++i) out += canvas->at(i)->operations() + "\n";
    return out;
  }

  TDrawDocument doc;
  SPage page;
  TPaper paper;
  graphics::TCanvas* canvas = nullptr;
};

TEST(Paths, SolidStroke) {
  SPathFixture f;
  f.pen("1pt solid black");
  const std::size_t n = f.canvas->count();
  f.paper.moveTo(0, 0);
  f.paper.lineTo(SPoint(100, 0));
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n), "0.00 0.00 m\n100.00 0.00 l\nS\n");
}

TEST(Paths, DoubleSegment) {
  SPathFixture f;
  f.pen("3pt double black");
  EXPECT_EQ(f.paper._doubleLineThick(), 2);
  const std::size_t n = f.canvas->count();
  f.paper.moveTo(SPoint(10, 10));
  f.paper.lineTo(110, 10);
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n),
            "10.00 10.00 m\n110.00 10.00 l\nS\nq\n1 0 0 1 110.000 10.000 cm\n"
            "-1.000 -0.000 0.000 -1.000 0 0 cm\n0.00 -2.00 m\n100.00 -2.00 l\nS\nQ\n");
  EXPECT_TRUE(f.canvas->hasGraphicsStackStuff());
  f.paper.endPaint();
  EXPECT_TRUE(f.paper.isQqSync());
}

TEST(Paths, DoubleClosedSquare) {
  SPathFixture f;
  f.pen("3pt double black");
  const std::size_t n = f.canvas->count();
  f.paper.moveTo(0, 0);
  f.paper.lineTo(30, 0);
  f.paper.lineTo(30, 30);
  f.paper.lineTo(0, 30);
  f.paper.lineTo(0, 0);
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n),
            "0.00 0.00 m\n30.00 0.00 l\n30.00 30.00 l\n0.00 30.00 l\n0.00 0.00 l\nS\n"
            "q\n1 0 0 1 2.000 2.000 cm\n0.00 0.00 m\n26.00 0.00 l\n26.00 26.00 l\n0.00 26.00 l\n0.00 0.00 l\nS\nQ\n");
}

// Without a path, or with one that has no width or height, there is nothing to shrink:
// only the first line is drawn.
TEST(Paths, DoubleWithoutAreaDrawsOneLine) {
  SPathFixture f;
  f.pen("3pt double black");
  std::size_t n = f.canvas->count();
  f.paper.rectangle(0, 0, 10, 10);
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n), "0.00 0.00 10.00 10.00 re n\nS\n");
  n = f.canvas->count();
  f.paper.moveTo(0, 5);
  f.paper.lineTo(10, 5);
  f.paper.lineTo(20, 5);
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n), "0.00 5.00 m\n10.00 5.00 l\n20.00 5.00 l\nS\n");
  n = f.canvas->count();
  f.paper.moveTo(3, 3);
  f.paper.stroke();
  EXPECT_EQ(f.drawnSince(n), "3.00 3.00 m\nS\n");
  EXPECT_EQ(f.drawn().find("nan"), std::string::npos);
  EXPECT_EQ(f.drawn().find("inf"), std::string::npos);
}

TEST(Paths, DoubleLineThickness) {
  SPathFixture f;
  f.pen("3pt dashed black");
  EXPECT_TRUE(isNoNumber(f.paper._doubleLineThick()));
  f.pen("3pt double black");
  EXPECT_EQ(f.paper._doubleLineThick(), 2);
}

TEST(Paths, BrushModes) {
  SPathFixture f;
  graphics::TBrush& b = f.canvas->brush();
  const std::size_t n = f.canvas->count();
  b.mode(BrushMode::FillStroke);
  f.paper.rectangle(SRect{1, 2, 3, 4});
  b.mode(BrushMode::Stroke);
  f.paper.paint();
  f.paper.fill();
  b.mode(BrushMode::Fill);
  f.paper.fill();
  f.paper.arc(1, 2, 3, 4, 5, kNoNumber);
  EXPECT_EQ(f.drawnSince(n), "1.00 2.00 3.00 4.00 re B\nB\nS\nf\n1.00 2.00 3.00 4.00 5.00 0.00 c\n");
}

// A new pen strokes a path still being drawn with the pen it was built with, but never a
// path already painted or closed by "Q" or "BT".
TEST(Paths, NewPenStrokesOpenPath) {
  SPathFixture f;
  f.pen("1pt solid black");
  f.paper.moveTo(0, 0);
  f.paper.lineTo(10, 0);
  std::size_t n = f.canvas->count();
  f.pen("2pt solid red");
  EXPECT_EQ(f.drawnSince(n), "S\n2.00 w\n1.000 0.000 0.000 RG\n");

  struct SCase {
    const char* name;
    void (*paint)(TPaper&);
  };
  const SCase closed[] = {
      {"stroked", [](TPaper& p) { p.stroke(); }},
      {"filled", [](TPaper& p) { p.fill(); }},
      {"painted", [](TPaper& p) { p.paint(); }},
      {"rectangle filled", [](TPaper& p) { p.rectangle(0, 0, 1, 1); }},
      {"closed by Q", [](TPaper& p) { p.endPaint(); }},
      {"text object", [](TPaper& p) { *p.canvas() += std::make_unique<TBeginTextOp>(); }},
  };
  for (const SCase& c : closed) {
    SPathFixture g;
    g.pen("1pt solid black");
    g.paper.beginPaint();
    g.paper.moveTo(0, 0);
    g.paper.lineTo(10, 0);
    c.paint(g.paper);
    n = g.canvas->count();
    g.pen("2pt solid blue");
    const std::string after = g.drawnSince(n);
    EXPECT_EQ(after.find("S\n"), std::string::npos) << c.name << ": " << after;
  }

  // A path of moves only draws nothing and needs no stroke.
  SPathFixture h;
  h.pen("1pt solid black");
  h.paper.moveTo(1, 1);
  n = h.canvas->count();
  h.pen("2pt solid black");
  EXPECT_EQ(h.drawnSince(n), "2.00 w\n");
}

// A double pen's open path is stroked with both its lines before the pen changes.
TEST(Paths, NewPenAfterDoublePath) {
  SPathFixture f;
  f.pen("3pt double black");
  f.paper.moveTo(10, 10);
  f.paper.lineTo(110, 10);
  const std::size_t n = f.canvas->count();
  f.pen("1pt solid black");
  EXPECT_EQ(f.drawnSince(n),
            "S\nq\n1 0 0 1 110.000 10.000 cm\n-1.000 -0.000 0.000 -1.000 0 0 cm\n0.00 -2.00 m\n100.00 -2.00 l\nS\nQ\n"
            "1.00 w\n[] 0 d\n");
}

TEST(Paths, RoundedOutline) {
  SPathFixture f;
  SRectangle box;
  box.rect = SRect{0, 0, 100, 50};
  SCorner arc;
  arc.type = CornerType::Arc;
  arc.radius = SUnit("10pt");
  SCorner sharp;
  sharp.type = CornerType::Sharp;
  sharp.radius = SUnit("4pt");
  for (const char* key : {"RB", "LB", "LT"}) box.corners()[key] = arc;
  box.corners()["RT"] = sharp;
  const std::size_t n = f.canvas->count();
  f.paper._drawArcRect(0.5f, box);
  EXPECT_EQ(f.drawnSince(n),
            "10.00 0.00 m\n100.00 0.00 l\n"
            "100.00 40.00 l\n100.00 45.00 95.00 50.00 90.00 50.00 c\n"
            "10.00 50.00 l\n5.00 50.00 0.00 45.00 0.00 40.00 c\n"
            "0.00 10.00 l\n0.00 5.00 5.00 0.00 10.00 0.00 c\n");
  // A sharp top-left corner with a radius still starts the outline at the radius.
  SRectangle only;
  only.rect = SRect{0, 0, 20, 20};
  only.corners()["LT"] = sharp;
  const std::size_t m = f.canvas->count();
  f.paper._drawArcRect(0.5f, only);
  EXPECT_EQ(f.drawnSince(m), "4.00 0.00 m\n20.00 0.00 l\n20.00 20.00 l\n0.00 20.00 l\n0.00 0.00 l\n");
}

}  // namespace
