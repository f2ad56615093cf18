// Boxes: the rectangle, colour, sides and corners taken from a style for each piece of a
// split view, and the operators of background fills, border lines and corners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "css/viewstyle.h"
#include "pdf/production/layout.h"
#include "tests/paper/pagefixture.h"

namespace {

// The style has no parent, so nothing is inherited and a test sees just the declarations it passes
// in. The caller owns the result and must keep it alive while its raw pointer is in use.
std::unique_ptr<TViewStyle> styleOf(const std::string& declarations) {
  auto s = std::make_unique<TViewStyle>(nullptr, Tag::P);
  s->initialize(declarations);
  return s;
}

// Writes each side key with a space after it, a bar, then each corner key with a space before it.
// A box without edges therefore gives "|" alone, and one with only left and right sides gives "L R
// |". The expected texts count on the keys coming out in alphabetical order, not in the order they
// were added.
std::string keysOf(const SRectangle& box) {
  std::string out;
  for (const auto& [k, v] : box.sides()) out += k + " ";
  out += "|";
  for (const auto& [k, v] : box.corners()) out += " " + k;
  return out;
}

}  // namespace

TEST(BoxGeometry, EdgesByPiece) {
  const std::string all = "border: 1pt solid black; corner: arc 4pt; background-color: yellow";
  struct SCase {
    const char* what;
    std::string css;
    Placement place;
    bool withBorders;
    const char* keys;
    bool coloured;
  };
  // withBorders chooses between two halves of a style: false gives the background colour and no
  // sides, true gives the sides and no colour, and corners come with both. The place then removes
  // edges at a cut: a first piece loses B, LB and RB, a last piece loses T, LT and RT, and a
  // middle piece loses both sets, which leaves "L R |". That is why a left-top corner on a last
  // piece gives nothing.
  const SCase cases[] = {
      {"whole, background", all, Placement::Only, false, "| LB LT RB RT", true},
      {"whole, borders", all, Placement::Only, true, "B L R T | LB LT RB RT", false},
      {"first piece", all, Placement::First, true, "L R T | LT RT", false},
      {"middle piece", all, Placement::Middle, true, "L R |", false},
      {"last piece", all, Placement::Last, true, "B L R | LB RB", false},
      {"last piece, background", all, Placement::Last, false, "| LB RB", true},
      {"radius 0 leaves corners out", "border: 1pt solid black; corner: arc 0pt", Placement::Only, true, "B L R T |",
       false},
      {"left-top corner on a later piece", "corner-left-top: arc 4pt", Placement::Last, true, "|", false},
      {"a style none with width and colour", "border: 1pt none red", Placement::Only, true, "|", false},
      {"no style", "", Placement::Only, true, "|", false},
  };
  for (const SCase& c : cases) {
    auto css = styleOf(c.css);
    const SRectangle box = TPaper::displayRect(SRect{10, 20, 100, 50}, c.place, css.get(), c.withBorders);
    EXPECT_EQ(keysOf(box), c.keys) << c.what;
    EXPECT_EQ(box.background.enabled(), c.coloured) << c.what;
    EXPECT_FALSE(box.clipping) << c.what;
    EXPECT_EQ(box.rect.left, 10) << c.what;
    EXPECT_EQ(box.rect.height, 50) << c.what;
  }
  // A null style is allowed: the rectangle still passes through, only without edges.
  const SRectangle plain = TPaper::displayRect(SRect{1, 2, 3, 4}, Placement::Only, nullptr, true);
  EXPECT_EQ(keysOf(plain), "|");
  EXPECT_EQ(plain.rect.width, 3);
}

TEST(BoxGeometry, ClippingFlag) {
  struct SCase {
    const char* css;
    bool paint, byCss;
  };
  // The two functions read an undecided style differently. paintRect clips on "yes" alone, while
  // getPaintRectByCSS clips on everything here except "no", so an empty style and "auto" give
  // false in the first and true in the second.
  const SCase cases[] = {
      {"", false, true},
      {"clipping: auto", false, true},
      {"clipping: yes", true, true},
      {"clipping: no", false, false},
  };
  TDrawDocument doc;
  TPaper paper(&doc);
  for (const SCase& c : cases) {
    auto css = styleOf(c.css);
    EXPECT_EQ(TPaper::paintRect(SRect{0, 0, 1, 1}, Placement::Only, css.get()).clipping, c.paint) << c.css;
    const SRectangle byCss = paper.getPaintRectByCSS(css.get());
    EXPECT_EQ(byCss.clipping, c.byCss) << c.css;
    // A style knows no position, so its box carries the no-number mark until a caller fills in the
    // rectangle.
    EXPECT_TRUE(isNoNumber(byCss.rect.left)) << c.css;
  }
  // The style's box has every edge, the paint box of a middle piece only its sides.
  auto css = styleOf("border: 1pt solid black; corner: arc 4pt; background-color: red");
  EXPECT_EQ(keysOf(paper.getPaintRectByCSS(css.get())), "B L R T | LB LT RB RT");
  // Unlike displayRect, which gives either colour or sides, the paint box holds both at once. The
  // middle piece keeps its red background and its left and right sides, but has no corners left.
  const SRectangle middle = TPaper::paintRect(SRect{0, 0, 1, 1}, Placement::Middle, css.get());
  EXPECT_EQ(keysOf(middle), "L R |");
  EXPECT_TRUE(middle.background.enabled());
}

// The same view is asked for its background, its borders and its paint box. The rectangle comes
// from the view's position and size, and the flag of getDisplayRectForView picks colour or sides
// just as withBorders does in displayRect.
TEST(BoxGeometry, ViewPositions) {
  TDrawDocument doc;
  TPaper paper(&doc);
  TDrawView view(30, 40, 100, 60, "border: 2pt solid red; background-color: blue");
  const SRectangle back = paper.getDisplayRectForView(&view, false);
  EXPECT_EQ(back.rect.left, 30);
  EXPECT_EQ(back.rect.top, 40);
  EXPECT_EQ(back.rect.width, 100);
  EXPECT_EQ(back.rect.height, 60);
  EXPECT_TRUE(back.background.enabled());
  EXPECT_EQ(keysOf(back), "|");
  const SRectangle lines = paper.getDisplayRectForView(&view, true);
  EXPECT_FALSE(lines.background.enabled());
  EXPECT_EQ(keysOf(lines), "B L R T |");
  EXPECT_EQ(lines.sides().at("T").width.pt(), 2);
  const SRectangle paint = paper.getPaintRectForView(&view);
  EXPECT_EQ(paint.rect.width, 100);
  EXPECT_TRUE(paint.background.enabled());
  EXPECT_EQ(keysOf(paint), "B L R T |");
  // A null view is accepted and yields a box without edges.
  EXPECT_EQ(keysOf(paper.getDisplayRectForView(nullptr, true)), "|");
}

// Children are clipped to the view's own box, past its margins, with every corner of the
// style whatever piece the view is; "auto" marks the box for clipping too.
TEST(BoxGeometry, ChildrenClipToTheBoxInsideTheMargins) {
  TDrawDocument doc;
  TPaper paper(&doc);
  struct SCase {
    const char* css;
    bool clipping;
  };
  const SCase cases[] = {
      {"margin-top: 5pt; margin-left: 7pt; corner: arc 3pt; clipping: yes", true},
      {"margin-top: 5pt; margin-left: 7pt; corner: arc 3pt; clipping: auto", true},
      {"margin-top: 5pt; margin-left: 7pt; corner: arc 3pt; clipping: no", false},
  };
  for (const SCase& c : cases) {
    TDrawView view(30, 40, 100, 60, c.css);
    // The middle placement shows two rules at once: the top margin of 5 is not applied, yet all
    // four corners stay, although displayRect would drop them for such a piece.
    view.placement(Placement::Middle);
    view.setPaper(&paper);
    const SRectangle clip = g_layoutGetClippingRectBySerial(&view);
    // The left margin moves the box, 30 + 7 = 37, but does not narrow it: the width stays 100.
    EXPECT_EQ(clip.rect.left, 37) << c.css;
    EXPECT_EQ(clip.rect.top, 40) << c.css;  // a middle piece has no top margin
    EXPECT_EQ(clip.rect.width, 100) << c.css;
    EXPECT_EQ(clip.rect.height, 60) << c.css;
    EXPECT_EQ(clip.clipping, c.clipping) << c.css;
    EXPECT_EQ(keysOf(clip), "| LB LT RB RT") << c.css;
  }
  // Without a paper the box alone.
  TDrawView bare(30, 40, 100, 60, "margin: 5pt; clipping: yes");
  // The margins still count here, 30 + 5 = 35 and 40 + 5 = 45, but the clipping flag stays off in
  // spite of "clipping: yes", since the style's part of the box is added only when the view has a
  // paper.
  const SRectangle box = g_layoutGetClippingRectBySerial(&bare);
  EXPECT_EQ(box.rect.left, 35);
  EXPECT_EQ(box.rect.top, 45);
  EXPECT_FALSE(box.clipping);
  // A null view gives a rectangle of no numbers, so callers have to test for that before they use
  // it.
  EXPECT_TRUE(isNoNumber(g_layoutGetClippingRectBySerial(nullptr).rect.left));
}

namespace {

// An empty line text means a corner that takes up its radius but has no line of its own, which the
// border cases use to get a gap.
SCorner cornerOf(CornerType type, const char* radius, const char* line = "") {
  SCorner c;
  c.type = type;
  c.radius = SUnit(radius);
  c.line = *line ? SLine::byStyle(line) : SLine::none();
  return c;
}

// The rectangle is the same for every case: left 10, top 20, right 110, bottom 70. The coordinates
// in the expected operators follow from these four numbers and the corner radius, so changing it
// means recomputing them all. An empty colour leaves the background at its default.
SRectangle boxOf(std::initializer_list<std::pair<const char*, const char*>> sides,
                 std::initializer_list<std::pair<const char*, SCorner>> corners = {}, const char* colour = "") {
  SRectangle box;
  box.rect = SRect{10, 20, 100, 50};
  for (const auto& [k, line] : sides) box.sides().emplace(k, SLine::byStyle(line));
  for (const auto& [k, c] : corners) box.corners().emplace(k, c);
  if (*colour) box.background = SColor(colour);
  return box;
}

}  // namespace

TEST(BoxFill, Operators) {
  // The fill also strokes its outline, in the same colour and 0.10 wide, which is why the pen is
  // set as well and the path ends in B, not f.
  const std::string pen = " 1.000 0.000 0.000 rg\n0.10 w\n1.000 0.000 0.000 RG\n";
  struct SCase {
    const char* what;
    SRectangle box;
    std::string drawn;
  };
  // With a 10pt arc at the right bottom, the right edge stops at 70 - 10 = 60 and the bottom edge
  // begins at 110 - 10 = 100. The control points lie 8.28 along each edge from the ends of the
  // curve, giving 68.28 and 108.28. A sharp corner leaves the plain rectangle as it is.
  const SCase cases[] = {
      {"no colour", boxOf({}), "\n"},
      {"no corners", boxOf({}, {}, "red"), pen + "10.00 20.00 100.00 50.00 re B\n"},
      {"a sharp corner does not change the fill", boxOf({}, {{"LT", cornerOf(CornerType::Sharp, "10pt")}}, "red"),
       pen + "10.00 20.00 100.00 50.00 re B\n"},
      {"one arc corner", boxOf({}, {{"RB", cornerOf(CornerType::Arc, "10pt")}}, "red"),
       pen + "10.00 20.00 m\n110.00 20.00 l\n110.00 60.00 l\n110.00 68.28 108.28 70.00 100.00 70.00 c\n"
             "10.00 70.00 l\n10.00 20.00 l\nB\n"},
  };
  for (const SCase& c : cases) {
    // A new fixture for each case keeps the pen left by one case from changing which operators the
    // next one writes.
    SPageFixture f;
    f.paper.fillRect(c.box);
    EXPECT_EQ(f.drawn(), c.drawn) << c.what;
  }
}

// The expected texts fix the order as well as the shapes. Four equal solid sides become one
// rectangle; otherwise sides that share a pen and meet end to start run on without a new move, as
// top and right do at 110, 20. Left ends at 10, 20 and bottom starts at 110, 70, so those two need
// a move between them. In the cases with corners, each side and each corner starts with its own
// move.
TEST(BoxBorders, Operators) {
  const char* black = "1pt solid black";
  const SCorner arcRT = cornerOf(CornerType::Arc, "5pt", "1pt solid black");
  // The opening pen sets width, colour and dash together. Later changes write only what differs:
  // the red bottom side sets width and colour but no dash, since both lines are solid.
  const std::string pen = "\n1.00 w\n0.000 0.000 0.000 RG [] 0 d\n";
  struct SCase {
    const char* what;
    SRectangle box;
    std::string drawn;
  };
  // A corner shortens the sides next to it by its radius, with or without a line of its own: a 5pt
  // corner at the right top ends the top side at 105 and starts the right side at 25. A 3pt double
  // border is two lines of 1pt, so the inner rectangle lies 2 further in on each side: 12, 22, and
  // 100 - 4 = 96 by 50 - 4 = 46. A corner in another line is stroked after the sides, with its own
  // pen.
  const SCase cases[] = {
      {"four sides in one line: one rectangle", boxOf({{"T", black}, {"R", black}, {"B", black}, {"L", black}}),
       pen + "10.00 20.00 100.00 50.00 re\n"
             "S\n"},
      {"four equal sides of a width the pen keeps rounded: laid side by side",
       boxOf({{"T", "0.333pt solid black"},
              {"R", "0.333pt solid black"},
              {"B", "0.333pt solid black"},
              {"L", "0.333pt solid black"}}),
       "\n0.33 w\n0.000 0.000 0.000 RG [] 0 d\n"
       "10.00 70.00 m\n"
       "10.00 20.00 l\n"
       "S\n"
       "0.33 w\n"
       "10.00 20.00 m\n"
       "110.00 20.00 l\n"
       "S\n"
       "0.33 w\n"
       "110.00 20.00 m\n"
       "110.00 70.00 l\n"
       "S\n"
       "0.33 w\n"
       "110.00 70.00 m\n"
       "10.00 70.00 l\n"
       "S\n"},
      {"four double sides: the rectangle and its inner twin",
       boxOf({{"T", "3pt double black"},
              {"R", "3pt double black"},
              {"B", "3pt double black"},
              {"L", "3pt double black"}}),
       pen + "10.00 20.00 100.00 50.00 re 12.00 22.00 96.00 46.00 re\n"
             "S\n"},
      {"only the bottom differs", boxOf({{"T", black}, {"R", black}, {"B", "2pt solid red"}, {"L", black}}),
       pen + "10.00 70.00 m\n"
             "10.00 20.00 l\n"
             "110.00 20.00 l\n"
             "110.00 70.00 l\n"
             "S\n"
             "2.00 w\n"
             "1.000 0.000 0.000 RG\n"
             "110.00 70.00 m\n"
             "10.00 70.00 l\n"
             "S\n"},
      {"only a top border", boxOf({{"T", black}}),
       pen + "10.00 20.00 m\n"
             "110.00 20.00 l\n"
             "S\n"},
      {"top and right join", boxOf({{"T", black}, {"R", black}}),
       pen + "10.00 20.00 m\n"
             "110.00 20.00 l\n"
             "110.00 70.00 l\n"
             "S\n"},
      {"left and bottom do not touch", boxOf({{"L", black}, {"B", black}}),
       pen + "10.00 70.00 m\n"
             "10.00 20.00 l\n"
             "110.00 70.00 m\n"
             "10.00 70.00 l\n"
             "S\n"},
      {"top and an arc corner, no right border", boxOf({{"T", black}}, {{"RT", arcRT}}),
       pen + "10.00 20.00 m\n"
             "105.00 20.00 l\n"
             "105.00 20.00 m\n"
             "109.14 20.00 110.00 20.86 110.00 25.00 c\n"
             "S\n"},
      {"right and an arc corner, no top border", boxOf({{"R", black}}, {{"RT", arcRT}}),
       pen + "110.00 25.00 m\n"
             "110.00 70.00 l\n"
             "105.00 20.00 m\n"
             "109.14 20.00 110.00 20.86 110.00 25.00 c\n"
             "S\n"},
      {"a sharp corner",
       boxOf({{"T", black}, {"L", black}}, {{"LT", cornerOf(CornerType::Sharp, "4pt", "1pt solid black")}}),
       pen + "14.00 20.00 m\n"
             "110.00 20.00 l\n"
             "10.00 70.00 m\n"
             "10.00 24.00 l\n"
             "10.00 24.00 m\n"
             "10.00 20.00 l\n"
             "14.00 20.00 l\n"
             "S\n"},
      {"a corner in a line of its own",
       boxOf({{"T", black}, {"R", black}, {"B", black}, {"L", black}},
             {{"RB", cornerOf(CornerType::Arc, "4pt", "2pt dashed red")}}),
       pen + "10.00 20.00 m\n"
             "110.00 20.00 l\n"
             "110.00 20.00 m\n"
             "110.00 66.00 l\n"
             "106.00 70.00 m\n"
             "10.00 70.00 l\n"
             "10.00 70.00 m\n"
             "10.00 20.00 l\n"
             "S\n"
             "2.00 w\n"
             "1.000 0.000 0.000 RG [12.000] 0 d\n"
             "110.00 66.00 m\n"
             "110.00 69.31 109.31 70.00 106.00 70.00 c\n"
             "S\n"},
      {"a corner without a line leaves a gap",
       boxOf({{"T", black}, {"R", black}}, {{"RT", cornerOf(CornerType::Arc, "5pt")}}),
       pen + "10.00 20.00 m\n"
             "105.00 20.00 l\n"
             "110.00 25.00 m\n"
             "110.00 70.00 l\n"
             "S\n"},
      {"corners without lines and no sides: nothing, not even a stroke",
       boxOf({}, {{"RT", cornerOf(CornerType::Arc, "5pt")}}), "\n"},
      {"nothing to draw", boxOf({}), "\n"},
  };
  for (const SCase& c : cases) {
    // As in the fill test, no pen state may pass from one case to the next, because the expected
    // texts begin with a full pen.
    SPageFixture f;
    f.paper.drawRect(c.box);
    EXPECT_EQ(f.drawn(), c.drawn) << c.what;
  }
}
