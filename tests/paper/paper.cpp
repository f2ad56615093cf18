// The drawing surface: page and view origins, reference orientations, CSS transforms,
// clipping, colour spaces and the hand-over of a page's content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/core/memory.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "tests/support/drawdoc.h"

namespace {

// Checks the operators a paper writes for origins, transforms and clips, as exact text. The
// fixture sets up a page of 595 x 842 but paints nothing, so a test decides when the first page
// origin creates the canvas. From then on a begin call that writes opens a q, its end call closes
// it, and isQqSync tells whether the two balance. At the end data() hands the content over as
// bytes and empties the canvas.
struct SPaperFixture {
  explicit SPaperFixture(const std::string& docStyle = "") : doc(docStyle), paper(&doc) {
    page.width = 595;
    page.height = 842;
    paper.setPage(&page);
  }
  // The lines written after the page origin's two.
  std::string drawn() const {
    // The canvas is null until a page origin has been painted, so that call has to come first. The
    // origin takes two lines, q and the flip matrix, and the text after the second line break is
    // the test's own.
    const std::string all = paper.canvas()->text();
    const std::size_t second = all.find('\n', all.find('\n') + 1);
    return all.substr(second + 1);
  }

  TDrawDocument doc;
  SPage page;
  TPaper paper;
};

// The flip maps y to 842 - y, so that 0 is the top of the page and y grows downwards. Its q stays
// open until endPaint.
TEST(Paper, PageOrigin) {
  SPaperFixture f;
  EXPECT_EQ(f.paper.page(), &f.page);
  EXPECT_EQ(f.paper.doc(), &f.doc);
  graphics::TCanvas* c = f.paper.beginPaintOrigon(nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, f.paper.canvas());
  EXPECT_EQ(c->text(), "q\n1 0 0 -1 0 842.000 cm\n");
  EXPECT_FALSE(f.paper.isQqSync());
  f.paper.endPaint();
  EXPECT_TRUE(f.paper.isQqSync());

  // A page whose height was never given: the flip is written with 0, not "nan".
  SPaperFixture g;
  // Changed after setPage and still effective, because the paper reads the height only when it
  // paints the origin.
  g.page.height = kNoNumber;
  g.paper.beginPaintOrigon(nullptr);
  EXPECT_EQ(g.paper.canvas()->text(), "q\n1 0 0 -1 0 0.000 cm\n");
  SPaperFixture h;
  h.paper.setPage(nullptr);
  h.paper.beginPaintOrigon(nullptr);
  EXPECT_EQ(h.paper.canvas()->text(), "q\n1 0 0 -1 0 0.000 cm\n");
}

// Drawing before the first page origin has made the canvas does nothing.
TEST(Paper, NothingBeforeTheCanvas) {
  SPaperFixture f;
  // The view has a transform, and the box below is set to clip, so that the missing canvas alone
  // explains why nothing happens.
  TDrawView view(10, 10, 10, 10, "transform: rotate(5deg)");
  EXPECT_EQ(f.paper.beginPaint(), nullptr);
  EXPECT_EQ(f.paper.beginPaintOrigon(&view), nullptr);
  f.paper.beginPaintPosition(1, 2);
  EXPECT_FALSE(f.paper.beginTransform(&view));
  f.paper.endTransform(&view);
  f.paper.endPaint();
  f.paper.moveTo(1, 1);
  f.paper.lineTo(2, 2);
  f.paper.stroke();
  f.paper.rectangle(0, 0, 1, 1);
  SRectangle box;
  box.clipping = true;
  f.paper.beginIfClip(box);
  f.paper.endIfClip(box);
  EXPECT_EQ(f.paper.canvas(), nullptr);
  EXPECT_TRUE(f.paper.isQqSync());
  // Null, as there is neither a canvas nor any imported content to hand over.
  EXPECT_EQ(f.paper.data(), nullptr);
}

struct SOriginCase {
  const char* orientation;
  const char* lines;
};

// The origin is the corner where the turned content starts, moved in by the paddings 1, 2, 3, 4
// (top, right, bottom, left) and the vertical offset 5. Unturned this is 100 + 4 and 200 + 1 + 5.
// At 90 the top side lies along x, 100 + 1 + 5 = 106, and the left padding counts up from the
// bottom, 240 - 4 = 236. At 180 both run back from the far corner, 150 - 4 and 240 - 1 - 5.
// Negative angles give the same origins as their positive equals, but zeros may differ in sign.
TEST(Paper, ViewOrigins) {
  const SOriginCase cases[] = {
      {"0", "q\n1 0 0 1 104.000 206.000 cm\n"},
      {"90", "q\n1 0 0 1 106.000 236.000 cm 0.000 -1.000 1.000 0.000 0 0 cm\n"},
      {"-270", "q\n1 0 0 1 106.000 236.000 cm -0.000 -1.000 1.000 -0.000 0 0 cm\n"},
      {"180", "q\n1 0 0 1 146.000 234.000 cm -1.000 -0.000 0.000 -1.000 0 0 cm\n"},
      {"270", "q\n1 0 0 1 144.000 204.000 cm -0.000 1.000 -1.000 -0.000 0 0 cm\n"},
      {"-90", "q\n1 0 0 1 144.000 204.000 cm 0.000 1.000 -1.000 0.000 0 0 cm\n"},
  };
  for (const SOriginCase& c : cases) {
    SPaperFixture f;
    f.paper.beginPaintOrigon(nullptr);
    TDrawView view(100, 200, 50, 40, std::string("reference-orientation: ") + c.orientation, SCellBox{1, 2, 3, 4});
    view.verticalAlign(5);
    EXPECT_EQ(f.paper.beginPaintOrigon(&view), f.paper.canvas());
    EXPECT_EQ(f.drawn(), c.lines) << c.orientation;
  }
  // Paddings of 5 on every side, turned half way round.
  SPaperFixture f;
  f.paper.beginPaintOrigon(nullptr);
  TDrawView view(100, 200, 50, 40, "reference-orientation: 180", SCellBox{5, 5, 5, 5});
  f.paper.beginPaintOrigon(&view);
  EXPECT_EQ(f.drawn(), "q\n1 0 0 1 145.000 235.000 cm -1.000 -0.000 0.000 -1.000 0 0 cm\n");
}

TEST(Paper, RelativePosition) {
  SPaperFixture f;
  f.paper.beginPaintOrigon(nullptr);
  // A coordinate that was not given counts as 0.
  f.paper.beginPaintPosition(kNoNumber, 3.25f);
  f.paper.endPaint();
  EXPECT_EQ(f.drawn(), "q\n1 0 0 1 0.000 3.250 cm\nQ\n");
}

struct STransformCase {
  std::vector<std::string> texts;
  const char* result;  // "" when nothing is written
};

// The rectangle lies off the origin so that the fixed point of a transform shows. Rotation turns
// about the centre, 60 and 45. Scaling keeps the left top corner in place by moving x * (1 - s)
// first: scale(2) gives 10 * (1 - 2) = -10, and 50% is read as 50, so 10 * (1 - 50) = -490. One
// value scales x alone. Skewing works from the same corner with the tangent, 0.577 for 30 degrees.
// Several functions are written in their given order.
TEST(Paper, TransformTexts) {
  const SRect r{10, 20, 100, 50};
  const STransformCase cases[] = {
      {{"rotate(90)"}, "-0.000 1.000 -1.000 -0.000 60.000 45.000 cm 1 0 0 1 -60.000 -45.000 cm "},
      {{"ROTATE(30deg)"}, "0.866 0.500 -0.500 0.866 60.000 45.000 cm 1 0 0 1 -60.000 -45.000 cm "},
      {{"scale(2)"}, "1 0 0 1 -10.000 0.000 cm 2.000 0 0 1.000 0 0 cm "},
      {{"scale(2, 2)"}, "1 0 0 1 -10.000 -20.000 cm 2.000 0 0 2.000 0 0 cm "},
      {{"scale(2 2)"}, "1 0 0 1 -10.000 -20.000 cm 2.000 0 0 2.000 0 0 cm "},
      {{"scale(50%)"}, "1 0 0 1 -490.000 0.000 cm 50.000 0 0 1.000 0 0 cm "},
      {{"scaleX(3)"}, "1 0 0 1 -20.000 0.000 cm 3.000 0 0 1 0 0 cm "},
      {{"scaleY(3)"}, "1 0 0 1 0.000 -40.000 cm 1 0 0 3.000 0 0 cm "},
      {{"translateX(10pt)"}, "1 0 0 1 0.000 0.000 cm 1 0 0 1 10.000 0.000 cm "},
      {{"translateY(1in)"}, "1 0 0 1 0.000 0.000 cm 1 0 0 1 0.000 72.000 cm "},
      {{"translate(10pt, 5mm)"}, "1 0 0 1 0.000 0.000 cm 1 0 0 1 10.000 14.173 cm "},
      {{"translate(10pt)"}, "1 0 0 1 0.000 0.000 cm 1 0 0 1 10.000 0.000 cm "},
      {{"skew(30deg)"}, "1 0.000 0.577 1 10.000 20.000 cm 1 0 0 1 -10.000 -20.000 cm "},
      {{"skewX(30deg)"}, "1 0 0.577 1 10.000 20.000 cm 1 0 0 1 -10.000 -20.000 cm "},
      {{"skewY(45deg)"}, "1 1.000 0 1 10.000 20.000 cm 1 0 0 1 -10.000 -20.000 cm "},
      {{"skew(0deg, 45deg)"}, "1 1.000 0.000 1 10.000 20.000 cm 1 0 0 1 -10.000 -20.000 cm "},
      {{"translate(10pt) rotate(90deg)"},
       "1 0 0 1 0.000 0.000 cm 1 0 0 1 10.000 0.000 cm "
       "-0.000 1.000 -1.000 -0.000 60.000 45.000 cm 1 0 0 1 -60.000 -45.000 cm "},
      {{"translateX(1pt)", "scaleY(2)"},
       "1 0 0 1 0.000 0.000 cm 1 0 0 1 1.000 0.000 cm 1 0 0 1 0.000 -20.000 cm 1 0 0 2.000 0 0 cm "},
      // What does not read as a number is written as 0, never as "nan".
      {{"translate(1-2pt, 3pt)"}, "1 0 0 1 0.000 0.000 cm 1 0 0 1 0.000 3.000 cm "},
      {{"rotateZ(30deg)"}, ""},
      {{"matrix(1,0,0,1,0,0)"}, ""},
      {{"rotate()"}, ""},
      {{""}, ""},
      {{}, ""},
  };
  for (const STransformCase& c : cases) {
    SPaperFixture f;
    f.paper.beginPaintOrigon(nullptr);
    const bool written = f.paper.beginByTransformRect(c.texts, r);
    // The q is written even when no function is recognised and the answer is false, so the caller
    // owes an endPaint either way.
    const std::string expected = std::string("q\n") + (*c.result ? std::string(c.result) + "\n" : "");
    EXPECT_EQ(written, *c.result != 0) << (c.texts.empty() ? "" : c.texts[0]);
    EXPECT_EQ(f.drawn(), expected) << (c.texts.empty() ? "" : c.texts[0]);
    EXPECT_FALSE(f.paper.isQqSync());
    EXPECT_EQ(f.drawn().find("nan"), std::string::npos);
  }
  // Rotation about the centre of a 100 x 50 box at the origin.
  SPaperFixture f;
  f.paper.beginPaintOrigon(nullptr);
  EXPECT_EQ(f.paper.beginPaintByTransformRect({"rotate(90)"}, SRect{0, 0, 100, 50}), f.paper.canvas());
  const std::string t = f.drawn();
  // The last 45 characters are exactly the two moves about the centre, without the rotation's own
  // numbers.
  EXPECT_EQ(t.substr(t.size() - 45), "50.000 25.000 cm 1 0 0 1 -50.000 -25.000 cm \n");
}

// endTransform takes the view to know whether a q was opened for it. Of the two Q at the end, the
// first belongs to the turned view and the second to the page origin; the plain view writes
// nothing.
TEST(Paper, ViewTransforms) {
  SPaperFixture f;
  f.paper.beginPaintOrigon(nullptr);
  TDrawView turned(0, 0, 100, 50, "transform: rotate(90deg)");
  EXPECT_TRUE(f.paper.beginTransform(&turned));
  EXPECT_FALSE(f.paper.isQqSync());
  f.paper.endTransform(&turned);
  TDrawView plain(0, 0, 100, 50);
  EXPECT_FALSE(f.paper.beginTransform(&plain));
  f.paper.endTransform(&plain);
  f.paper.endPaint();
  EXPECT_TRUE(f.paper.isQqSync());
  EXPECT_EQ(f.drawn(), "q\n-0.000 1.000 -1.000 -0.000 50.000 25.000 cm 1 0 0 1 -50.000 -25.000 cm \nQ\nQ\n");
}

TEST(Paper, Clipping) {
  SPaperFixture f;
  f.paper.beginPaintOrigon(nullptr);
  SRectangle box;
  box.rect = SRect{10, 20, 30, 40};
  f.paper.beginIfClip(box);  // not clipped: nothing
  f.paper.endIfClip(box);
  box.clipping = true;
  f.paper.beginIfClip(box);
  f.paper.endIfClip(box);
  EXPECT_EQ(f.drawn(), "q\n10.00 20.00 30.00 40.00 re\nW n\nQ\n");

  SPaperFixture g;
  g.paper.beginPaintOrigon(nullptr);
  SRectangle round;
  round.rect = SRect{0, 0, 100, 50};
  round.clipping = true;
  SCorner arc;
  arc.type = CornerType::Arc;
  arc.radius = SUnit("10pt");
  // Only the right top corner is rounded: the top line stops at 100 - 10 = 90, the curve ends at
  // 100, 10, and the other corners stay square.
  round.corners()["RT"] = arc;
  g.paper.beginIfClip(round);
  EXPECT_EQ(g.drawn(),
            "q\n0.00 0.00 m\n90.00 0.00 l\n98.28 0.00 100.00 1.72 100.00 10.00 c\n100.00 50.00 l\n"
            "0.00 50.00 l\n0.00 0.00 l\nW n\n");
}

// A document set to cmyk converts other colours, so red becomes 0 1 1 0, and keeps those already
// in cmyk. Without the setting a colour stays in its own space.
TEST(Paper, ColourSpace) {
  SPaperFixture cmyk("color-space: cmyk");
  EXPECT_EQ(cmyk.paper.getColorSpace(SColor("red")).toPDF(), "0.000 1.000 1.000 0.000 k");
  const SColor g("gray(0.5)");
  EXPECT_EQ(cmyk.paper.getColorSpace(SColor("cmyk(0, 1, 1, 0)")).cs(), ColorSpace::Cmyk);
  SPaperFixture automatic;
  EXPECT_EQ(automatic.paper.getColorSpace(g).space, g.space);
}

TEST(Paper, ContentHandOver) {
  SPaperFixture f;
  // Imported content is handed over ahead of what the canvas wrote.
  f.paper.importData()->addChars("% imported\n");
  f.paper.beginPaintOrigon(nullptr);
  f.paper.endPaint();
  std::unique_ptr<TMemory> first = f.paper.data();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->to_string(), "% imported\nq\n1 0 0 -1 0 842.000 cm\nQ\n");
  EXPECT_EQ(f.paper.canvas()->count(), 0u);
  // The canvas still exists after the first call, so the second returns an empty block and not
  // null.
  std::unique_ptr<TMemory> second = f.paper.data();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->size(), 0u);

  // Without a canvas the imported bytes come back as they are.
  SPaperFixture g;
  g.paper.importData()->addChars("x");
  std::unique_ptr<TMemory> only = g.paper.data();
  ASSERT_TRUE(only);
  EXPECT_EQ(only->to_string(), "x");
  // With no canvas, and the imported bytes already given away, nothing is left to return.
  EXPECT_EQ(g.paper.data(), nullptr);
}

}  // namespace
