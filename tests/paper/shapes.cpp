// The canvas shapes of the paper: the operators of diamond, document sheet, ellipse and
// circle fills and outlines.
#include <gtest/gtest.h>

#include <string>

#include "tests/paper/pagefixture.h"

namespace {

// Compares the operators the paper writes for simple shapes with expected text, using a new page
// fixture for each case so that pen and brush settings do not carry over. Boxes are built from a
// rectangle, a list of side letters with line styles and an optional colour; a side left out has
// no entry, and an empty colour leaves the background as it was. Diamonds and document sheets are
// compared as a whole, after a shared prefix of colour or pen operators. Ellipses and circles are
// curves, so their tests look for the start point, the painting operator and the number of
// outlines.
SRectangle boxOf(SRect rect, std::initializer_list<std::pair<const char*, const char*>> sides,
                 const char* colour = "") {
  SRectangle box;
  box.rect = rect;
  for (const auto& [k, line] : sides) box.sides().emplace(k, SLine::byStyle(line));
  if (*colour) box.background = SColor(colour);
  return box;
}

// Counts occurrences that do not overlap. The searched text must not be empty, since the search
// advances by its length.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

const char* kBlack = "1pt solid black";
// Fill and stroke share one colour here, so the closing B paints the area together with a thin
// edge of the same red.
const std::string kRed = " 1.000 0.000 0.000 rg\n0.10 w\n1.000 0.000 0.000 RG\n";
const std::string kPen = "\n1.00 w\n0.000 0.000 0.000 RG [] 0 d\n";

}  // namespace

TEST(Shapes, Diamonds) {
  struct SCase {
    const char* what;
    SRectangle box;
    bool fill;
    std::string drawn;
  };
  // Half the width, 20, is used in both directions: the vertices are (0, 20), (20, 0), (40, 20)
  // and (20, 40), so the lowest one lies below the rectangle's height of 20. Side L runs from the
  // left vertex to the top, T from the top to the right, R from the right to the bottom and B back
  // to the left.
  const SRect r{0, 0, 40, 20};
  const SCase cases[] = {
      {"the fill is the square of the width", boxOf(r, {}, "red"), true,
       kRed + "0.00 20.00 m\n20.00 0.00 l\n40.00 20.00 l\n20.00 40.00 l\n0.00 20.00 l\nB\n"},
      {"no colour: no fill", boxOf(r, {}), true, "\n"},
      {"four edges in one line: one path", boxOf(r, {{"L", kBlack}, {"T", kBlack}, {"R", kBlack}, {"B", kBlack}}),
       false, kPen + "0.00 20.00 m\n20.00 0.00 l\n40.00 20.00 l\n20.00 40.00 l\n0.00 20.00 l\nS\n"},
      {"upper and lower right in one line: from the top vertex to the bottom one",
       boxOf(r, {{"T", kBlack}, {"R", kBlack}}), false, kPen + "20.00 0.00 m\n40.00 20.00 l\n20.00 40.00 l\nS\n"},
      {"edges apart start paths of their own", boxOf(r, {{"L", kBlack}, {"R", kBlack}}), false,
       kPen + "0.00 20.00 m\n20.00 0.00 l\n40.00 20.00 m\n20.00 40.00 l\nS\n"},
      {"no sides: nothing, not even a stroke", boxOf(r, {}), false, "\n"},
  };
  for (const SCase& c : cases) {
    SPageFixture f;
    if (c.fill)
      f.paper.fillDiamond(c.box);
    else
      f.paper.drawDiamond(c.box);
    EXPECT_EQ(f.drawn(), c.drawn) << c.what;
  }
  // Another line strokes the path before it.
  SPageFixture f;
  // L and T meet at the top vertex but differ in style. PDF strokes a whole path with the pen in
  // force at the stroke, so the black edge must be stroked before the width changes to 2.
  f.paper.drawDiamond(boxOf(r, {{"L", kBlack}, {"T", "2pt solid red"}}));
  const std::string two = f.drawn();
  EXPECT_EQ(count(two, "S\n"), 2u) << two;
  EXPECT_LT(two.find("S\n"), two.find("2.00 w")) << two;
}

TEST(Shapes, DocumentSheets) {
  // The fold takes a fifth of the width: 20 of 100 points. The expected paths below use 20 for a
  // left fold and 100 - 20 = 80 for a right one. The float product need not be exact, hence the
  // tolerance.
  const float c = 1.2f * 100.0f - 100.0f;
  ASSERT_NEAR(c, 20.0f, 0.0001f);
  const SRect r{0, 0, 100, 150};
  {
    // Two fills, the fold in the dimmed colour.
    SPageFixture f;
    // The sheet leaves out the corner triangle and the second path fills it. B fills an open path
    // as if it were closed but does not stroke the missing edge, so the diagonal gets no line from
    // the fold.
    f.paper.fillDocument(boxOf(r, {}, "red"), PaperCorner::Left);
    EXPECT_EQ(f.drawn(), kRed +
                             "20.00 0.00 m\n100.00 0.00 l\n100.00 150.00 l\n0.00 150.00 l\n0.00 20.00 l\nB\n"
                             "0.900 0.000 0.000 rg 0.900 0.000 0.000 RG\n"
                             "20.00 0.00 m\n20.00 20.00 l\n0.00 20.00 l\nB\n");
  }
  {
    SPageFixture f;
    f.paper.fillDocument(boxOf(r, {}, "red"), PaperCorner::Right);
    EXPECT_EQ(f.drawn(), kRed +
                             "0.00 0.00 m\n80.00 0.00 l\n100.00 20.00 l\n100.00 150.00 l\n0.00 150.00 l\n0.00 0.00 l\nB\n"
                             "0.900 0.000 0.000 rg 0.900 0.000 0.000 RG\n"
                             "80.00 0.00 m\n100.00 20.00 l\n80.00 20.00 l\nB\n");
  }
  struct SCase {
    const char* what;
    SRectangle box;
    PaperCorner corner;
    std::string drawn;
  };
  // The outline starts at the bottom left and follows L, T, R and B. A missing side breaks the
  // path, so the next one starts with its own move. The slanted edge belongs to T, yet L still
  // stops at 20 without it.
  const SCase cases[] = {
      {"fold at the top left with all sides", boxOf(r, {{"L", kBlack}, {"T", kBlack}, {"R", kBlack}, {"B", kBlack}}),
       PaperCorner::Left,
       kPen + "0.00 150.00 m\n0.00 20.00 l\n20.00 0.00 l\n100.00 0.00 l\n100.00 150.00 l\n0.00 150.00 l\n"
              "20.00 0.00 m\n20.00 20.00 l\n0.00 20.00 l\nS\n"},
      {"fold at the top right", boxOf(r, {{"L", kBlack}, {"T", kBlack}, {"R", kBlack}, {"B", kBlack}}),
       PaperCorner::Right,
       kPen + "0.00 150.00 m\n0.00 0.00 l\n80.00 0.00 l\n100.00 20.00 l\n100.00 150.00 l\n0.00 150.00 l\n"
              "80.00 0.00 m\n80.00 20.00 l\n100.00 20.00 l\nS\n"},
      {"no top border: no fold lines", boxOf(r, {{"L", kBlack}, {"R", kBlack}, {"B", kBlack}}), PaperCorner::Left,
       kPen + "0.00 150.00 m\n0.00 20.00 l\n100.00 0.00 m\n100.00 150.00 l\n0.00 150.00 l\nS\n"},
      {"no sides: nothing", boxOf(r, {}), PaperCorner::Left, "\n"},
  };
  for (const SCase& k : cases) {
    SPageFixture f;
    f.paper.drawDocument(k.box, k.corner);
    EXPECT_EQ(f.drawn(), k.drawn) << k.what;
  }
}

TEST(Shapes, EllipsesAndCircles) {
  {
    // The fill takes the brush's colour and mode as the caller set them.
    SPageFixture f;
    f.canvas->brush().mode(BrushMode::Fill);
    f.canvas->brush().color(SColor("red"));
    // The path starts at the rightmost point: 50 + 20 = 70 at the height of the centre.
    f.paper.fillEllipse(50, 30, 20, 10);
    const std::string s = f.drawn();
    EXPECT_NE(s.find("0.10 w"), std::string::npos) << s;
    EXPECT_NE(s.find("1.000 0.000 0.000 RG"), std::string::npos) << s;
    EXPECT_NE(s.find("70.000 30.000 m "), std::string::npos) << s;
    // The last operator must be the bare fill, whether or not a line break follows it.
    EXPECT_EQ(s.back() == '\n' ? s[s.size() - 2] : s.back(), 'f') << s;
  }
  {
    SPageFixture f;
    f.canvas->brush().mode(BrushMode::FillStroke);
    f.paper.fillCircle(10, 10, 5);
    const std::string s = f.drawn();
    EXPECT_NE(s.find("15.000 10.000 m "), std::string::npos) << s;
    EXPECT_NE(s.find("c B"), std::string::npos) << s;
  }
  {
    // A double pen adds the inner outline.
    SPageFixture f;
    f.canvas->pen(SLine::byStyle("3pt double black"));
    f.paper.drawEllipse(50, 30, 20, 10);
    const std::string s = f.drawn();
    EXPECT_EQ(count(s, " m "), 2u) << s;
    EXPECT_NE(s.find("68.000 30.000 m "), std::string::npos) << s;
    EXPECT_NE(s.find("c S"), std::string::npos) << s;
  }
  {
    SPageFixture f;
    f.paper.drawCircle(10, 10, 5);
    const std::string s = f.drawn();
    // Without a double pen there is a single start point, hence one outline.
    EXPECT_EQ(count(s, " m "), 1u) << s;
    EXPECT_NE(s.find("c S"), std::string::npos) << s;
  }
}
