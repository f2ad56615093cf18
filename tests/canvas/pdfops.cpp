// Content-stream operators: their texts, flags and the fitting of path operators.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/canvas/pdfops.h"

namespace {

using OpMaker = std::function<std::unique_ptr<TPDFOps>()>;

// One operator with what it has to answer: its text, whether it stands on a line of its own,
// whether it continues a path, and by how much it changes the indent, +1 for "q" and "BT" and -1
// for "Q" and "ET".
struct SOpCase {
  const char* name;
  OpMaker make;
  std::string text;
  bool single;
  bool drawing;
  int tabs;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The arguments are captured by value and each call builds a new operator from them. Their types
// are deduced and passed on as they are, so the table spells them out, as in 1.0f or
// std::uint64_t{3}. A string_view is captured as a view, which holds here because it points at
// literals.
template <class T, class... A>
OpMaker make(A... args) {
  return [=] { return std::make_unique<T>(args...); };
}

TEST(Operators, TextsAndFlags) {
  // An unset coordinate is written as 0, but an unset inset leaves out the second rectangle, while
  // an inset of 0 draws it again at full size. An inset of 1 turns 0 0 10 10 into 1 1 8 8. The
  // width 1.005f prints as 1.00 because the nearest float lies just below 1.005. Any direction of
  // 0 or below flips the text matrix with -1.
  const SOpCase cases[] = {
      {"plain", make<TPDFOps>(std::string("abc")), "abc", false, false, 0},
      {"single", make<TPDFSingleOps>(std::string("1 0 0 1 10 20 cm")), "1 0 0 1 10 20 cm", true, false, 0},
      {"comment", make<TPDFCommentOp>(std::string("page 1")), "% page 1", true, false, 0},
      {"q", make<TBeginPaintOp>(), "q", true, false, 1},
      {"Q", make<TEndPaintOp>(), "Q", true, false, -1},
      {"fill rect unset x", make<TFillRectOps>(kNoNumber, 1.0f, 2.0f, 3.0f, BrushMode::Fill), "0.00 1.00 2.00 3.00 re f",
       true, false, 0},
      {"fill rect B", make<TFillRectOps>(1.005f, 2.0f, 3.0f, 4.0f, BrushMode::FillStroke), "1.00 2.00 3.00 4.00 re B",
       true, false, 0},
      {"rectangle inset 1", make<TRectangleOps>(0.0f, 0.0f, 10.0f, 10.0f, 1.0f),
       "0.00 0.00 10.00 10.00 re 1.00 1.00 8.00 8.00 re", true, false, 0},
      {"rectangle unset inset", make<TRectangleOps>(0.0f, 0.0f, 10.0f, 10.0f, kNoNumber), "0.00 0.00 10.00 10.00 re", true,
       false, 0},
      {"rectangle inset 0", make<TRectangleOps>(0.0f, 0.0f, 10.0f, 10.0f, 0.0f),
       "0.00 0.00 10.00 10.00 re 0.00 0.00 10.00 10.00 re", true, false, 0},
      {"raster image", make<TRasterImageOps>(100.0f, 50.0f, 10.0f, 20.0f, std::uint64_t{3}),
       "100.00 0 0 -50.00 10.00 20.00 cm /I3 Do", true, false, 0},
      {"vector image", make<TVectorImageOps>(100.0f, 50.0f, 10.0f, 20.0f, std::uint64_t{7}),
       "100.000 0 0 -50.000 10.000 20.000 cm /FO7 Do", true, false, 0},
      {"clip", make<TClippingOp>(), "W n", true, false, 0},
      {"move", make<TMoveToOps>(1.5f, 2.25f), "1.50 2.25 m", true, false, 0},
      {"line", make<TLineToOps>(30.0f, 40.0f), "30.00 40.00 l", true, true, 0},
      {"curve", make<TArcOps>(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f), "1.00 2.00 3.00 4.00 5.00 6.00 c", true, true, 0},
      {"width", make<TLineWidthOp>(3.0f, LineStyle::Solid), "3.00 w", true, false, 0},
      {"double width", make<TLineWidthOp>(3.0f, LineStyle::Double), "1.00 w", true, false, 0},
      {"stroke", make<TStrokeOp>(), "S", true, false, 0},
      {"paint", make<TPaintOp>(), "B", true, false, 0},
      {"fill", make<TFillOp>(BrushMode::Fill), "f", true, false, 0},
      {"fill nothing", make<TFillOp>(BrushMode::Nothing), "n", true, false, 0},
      {"BT", make<TBeginTextOp>(), "BT", true, false, 1},
      {"ET", make<TEndTextOp>(), "ET", true, false, -1},
      {"spacing", make<TSpacingOp>(-250), "-250", false, false, 0},
      {"spacing TJ", make<TSpacingTJOp>(-250), "[-250] TJ", false, false, 0},
      {"text position", make<TTransform2PosOps>(10.0f, 20.5f, -1), "1 0 0 -1 10.000 20.500 Tm", true, false, 0},
      {"text position 0", make<TTransform2PosOps>(1.0f, 2.0f, 0), "1 0 0 -1 1.000 2.000 Tm", true, false, 0},
      {"text position up", make<TTransform2PosOps>(1.0f, 2.0f, 5), "1 0 0 1 1.000 2.000 Tm", true, false, 0},
      {"text position unset", make<TTransform2PosOps>(kNoNumber, 2.0f, -1), "1 0 0 -1 0.000 2.000 Tm", true, false, 0},
      {"font", make<TFontAndSizeOps>(3, 12.0f), "/F3 12.00 Tf", true, false, 0},
      {"[", make<TSquareBrackedOpenOp>(), "[", false, false, 0},
      {"]", make<TSquareBrackedCloseOp>(), "]", false, false, 0},
      {"ISO string", make<TEscapedStringISORaw>(std::string_view("a(b)\\")), "(a\\(b\\)\\\\)", false, false, 0},
      {"ISO string outside 1252", make<TEscapedStringISORaw>(std::string_view("a\xE2\x82\xAC\xE4\xB8\x80")),
       "(a\x80?)", false, false, 0},
      {"ISO soft hyphens left out", make<TEscapedStringISORaw>(std::string_view("extra\xC2\xADordinary caf\xC3\xA9")),
       "(extraordinary caf\xE9)", false, false, 0},
      {"ISO line ends", make<TEscapedStringISORaw>(std::string_view("a\nb\rc")), "(a\\nb\\rc)", false, false, 0},
  };
  for (const SOpCase& c : cases) {
    auto op = c.make();
    EXPECT_EQ(op->operations(), c.text) << c.name;
    // Building the text must not alter the operator, so a second call has to give the same result.
    EXPECT_EQ(op->operations(), c.text) << c.name << " (second time)";
    EXPECT_EQ(op->single(), c.single) << c.name;
    EXPECT_EQ(op->drawing(), c.drawing) << c.name;
    EXPECT_EQ(op->tabs(), c.tabs) << c.name;
  }
}

TEST(Operators, Ellipses) {
  TFilledCircleOps circle(0, 0, 10, BrushMode::Fill);
  const std::string text = circle.operations();
  // The path starts at the right end and runs through four curves. The control points lie 0.5523
  // of the radius away, which is 5.523 for radius 10.
  EXPECT_EQ(text.rfind("10.000 0.000 m 10.000 -5.523 5.523 -10.000 0.000 -10.000 c ", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 16), "10.000 0.000 c f");
  // The last curve ends on the starting point, so no closing operator is written.
  EXPECT_EQ(text.find(" h"), std::string::npos);

  TCircleOps outline(0, 0, 10, kNoNumber);
  const std::string one = outline.operations();
  EXPECT_EQ(one.back(), 'S');
  // The first and the last move are the same one, so an unset inset gives a single outline.
  EXPECT_EQ(one.find(" m "), one.rfind(" m "));  // one path

  TCircleOps twice(0, 0, 10, 2);
  const std::string two = twice.operations();
  // An inset of 2 adds a second outline with radius 10 - 2 = 8, whose control offset is 8 x 0.5523
  // = 4.418.
  EXPECT_NE(two.find("8.000 0.000 m 8.000 -4.418"), std::string::npos) << two;
  EXPECT_EQ(two.substr(two.size() - 16), " 8.000 0.000 c S");

  TEllipseOps ellipse(5, 5, 4, 2, kNoNumber);
  // The radii are applied per axis: the start is 5 + 4 = 9, and the first control points are 5 - 2
  // x 0.5523 = 3.895 and 5 + 4 x 0.5523 = 7.209.
  EXPECT_EQ(ellipse.operations().rfind("9.000 5.000 m 9.000 3.895 7.209 3.000 5.000 3.000 c ", 0), 0u);
  TFilledEllipseOps unset(kNoNumber, 0, 1, 1, BrushMode::FillStroke);
  // The unset centre counts as 0, so the path starts at 0 + 1.
  EXPECT_EQ(unset.operations().rfind("1.000 0.000 m ", 0), 0u);
  EXPECT_EQ(unset.operations().back(), 'B');
}

// Appending text: one blank at the joint, never doubled; single operators refuse it.
TEST(Operators, AppendJoinsWithOneBlank) {
  struct SCase {
    const char* base;
    const char* add;
    const char* result;
  };
  const SCase cases[] = {{"abc", "def", "abc def"}, {"abc ", "def", "abc def"}, {"abc", " def", "abc def"},
                         {"abc", "", "abc"},         {"", "def", "def"}};
  for (const SCase& c : cases) {
    TPDFOps op{std::string(c.base)};
    op += c.add;
    EXPECT_EQ(op.operations(), c.result);
  }
  TPDFSingleOps single("q");
  single += "x";
  // A single operator drops the added text without an error.
  EXPECT_EQ(single.operations(), "q");
  TPDFOps arr{std::string("[")};
  // Joining as in an array puts no blank between the parts.
  arr.addAsArray("(a)");
  arr.addAsArray("-20");
  EXPECT_EQ(arr.operations(), "[(a)-20");
}

TEST(Operators, SpacingWithAppendedText) {
  TSpacingTJOp tj(-250);
  tj += "(a)";
  EXPECT_EQ(tj.operations(), "[-250] TJ (a)");
  TSpacingOp sp(80);
  sp.addAsArray("(V)");
  // The number is kept apart from the text after it by one blank, and a blank the text already
  // brings is not doubled.
  EXPECT_EQ(sp.operations(), "80 (V)");
  TSpacingOp blank(80);
  blank.addAsArray(" (V)");
  EXPECT_EQ(blank.operations(), "80 (V)");
}

// The operator keeps the full width of 3 and divides it only when writing a double line, so going
// back to solid gives 3.00 again and not 1.00.
TEST(Operators, WidthFollowsStyle) {
  TLineWidthOp w(3, LineStyle::Double);
  EXPECT_EQ(w.operations(), "1.00 w");
  w.style(LineStyle::Solid);
  EXPECT_EQ(w.operations(), "3.00 w");
}

// Numbers that are not finite never reach the stream: a reader refuses "nan" and "inf".
TEST(Operators, NonFiniteOperandsAreZero) {
  EXPECT_EQ(TMoveToOps(kNaN, kInf).operations(), "0.00 0.00 m");
  EXPECT_EQ(TLineToOps(-kInf, 1).operations(), "0.00 1.00 l");
  EXPECT_EQ(TFillRectOps(kNaN, kInf, 1, 1, BrushMode::Fill).operations(), "0.00 0.00 1.00 1.00 re f");
  EXPECT_EQ(TFontAndSizeOps(1, kInf).operations(), "/F1 0.00 Tf");
  EXPECT_EQ(TTransform2PosOps(kNaN, kInf, -1).operations(), "1 0 0 -1 0.000 0.000 Tm");
  EXPECT_EQ(TLineWidthOp(kNaN, LineStyle::Double).operations(), "0.00 w");
  EXPECT_EQ(TArcOps(SPoint(kNaN, 1), SPoint(), SPoint(2, kInf)).operations(), "0.00 1.00 0.00 0.00 2.00 0.00 c");
  // A TJ displacement made from a zero font size or an unset width is 0 as well.
  EXPECT_EQ(tjUnits(5, 0), 0);
  EXPECT_EQ(tjUnits(kNoNumber, 10), 0);
  // The displacement is in thousandths of the font size with the sign turned: 5 / 10 x 1000 = 500
  // becomes -500. TJ subtracts its numbers, so a negative one moves the text forward.
  EXPECT_EQ(tjUnits(5, 10), -500);
  EXPECT_EQ(tjUnits(-0.25f, 10), 25);
  // A result too large for 32 bits is clamped. The limit is -2147483647 and not the minimum, so
  // its negation still fits.
  EXPECT_EQ(tjUnits(1e30f, 1), std::numeric_limits<std::int32_t>::min() + 1);
}

TEST(Operators, WideStrings) {
  TEscapedWideStringRawOps paren("(");
  // The text is written as two-byte units with the high byte first. The byte 0x28 would open a
  // nested string, so a backslash goes in front of it. The length is passed because the expected
  // text contains a zero byte.
  EXPECT_EQ(paren.operations(), std::string("(\x00\x5C\x28)", 5));
  // The literal is split so that the "b" is not read as another digit of the hex escape. The soft
  // hyphen itself is left out of the result.
  TEscapedWideStringRawOps soft("a\xC2\xAD" "b");
  EXPECT_EQ(soft.operations(), std::string("(\x00" "a\x00" "b)", 6));
  TEscapedWideStringRawOps eacute("\xC3\xA9");
  EXPECT_EQ(eacute.operations(), std::string("(\x00\xE9)", 4));
  TEscapedWideStringRawOps bad("\xFF");
  // A byte that is not valid UTF-8 becomes the replacement character U+FFFD.
  EXPECT_EQ(bad.operations(), std::string("(\xFF\xFD)", 4));
  // A unit whose high byte is a ")" keeps the string whole.
  TEscapedWideStringRawOps high("\xE2\xA4\x81");  // U+2901
  // Escaping works on bytes and not on characters: U+2901 is 0x29 0x01, and 0x29 is the closing
  // parenthesis.
  EXPECT_EQ(high.operations(), std::string("(\\)\x01)", 5));
  TEscapedWideStringRawOps lf("\n");
  // The line feed's low byte becomes a backslash and "n", since a raw line end inside a string may
  // be read differently.
  EXPECT_EQ(lf.operations(), std::string("(\x00\\n)", 5));
}

TEST(Operators, ScalingAndMeasuringPaths) {
  // The minimum starts at the largest point, and each scaled operator lowers it, so one variable
  // gathers the corner of a whole path.
  SPoint minimum = SPoint::max();
  TMoveToOps move(1, 2);
  auto scaled = move.scale(SPoint(2, 3), minimum);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->operations(), "2.00 6.00 m");
  EXPECT_EQ(minimum.x, 2);
  EXPECT_EQ(minimum.y, 6);
  TLineToOps line(4, 1);
  auto l2 = line.scale(SPoint(0.5f, 1), minimum);
  EXPECT_TRUE(l2->drawing());
  // The line scales to (2, 1). Its x equals the minimum found by the move, while its y lowers 6 to
  // 1.
  EXPECT_EQ(minimum.x, 2);
  EXPECT_EQ(minimum.y, 1);

  TArcOps curve(SPoint(1, 1), SPoint(-5, -5), SPoint(3, 3));
  SPoint lo = SPoint::max();
  // The upper corner starts far below any coordinate used here, so the first point measured
  // replaces it.
  SPoint hi(-1e9f, -1e9f);
  curve.scanSize(lo, hi);
  EXPECT_EQ(lo.x, 1);  // the second control point is not looked at
  EXPECT_EQ(hi.x, 3);
  SPoint m = SPoint::max();
  auto c2 = curve.scale(SPoint(2, 2), m);
  // The scaled points are (2, 2), (-10, -10) and (6, 6), and the -10 is again left out of the
  // minimum.
  EXPECT_EQ(m.x, 2);
  EXPECT_TRUE(isNoNumber(c2->posX()));
  // Works on the operator itself and subtracts the given point from each coordinate, so 2, -10 and
  // 6 become 1, -11 and 5.
  c2->normalize(SPoint(1, 1));
  EXPECT_EQ(c2->operations(), "1.00 1.00 -11.00 -11.00 5.00 5.00 c");

  // An unset coordinate never widens the box.
  TMoveToOps unset(kNoNumber, 5);
  SPoint a = SPoint::max(), b(-1e9f, -1e9f);
  unset.scanSize(a, b);
  EXPECT_EQ(a.x, SPoint::max().x);
  EXPECT_EQ(a.y, 5);
}

// Float values are written by their own digits, as printf rounds them: exact halves go
// to the even digit, negative values keep their sign at zero, other values and other
// precisions go the general way.
TEST(Operators, FixedNumbersRoundAsPrintf) {
  auto fixed = [](double v, int decimals) {
    std::string s;
    addFixed(s, v, decimals);
    return s;
  };
  // 0.0625 is an exact half at three decimals and goes to the even 2, while 0.1875 below goes from
  // the odd 7 up to 8.
  EXPECT_EQ(fixed(0.0625f, 3), "0.062");
  EXPECT_EQ(fixed(0.1875f, 3), "0.188");
  EXPECT_EQ(fixed(0.125f, 2), "0.12");
  EXPECT_EQ(fixed(2.5f, 0), "2");
  EXPECT_EQ(fixed(841.89f, 3), "841.890");
  EXPECT_EQ(fixed(-12.3456f, 2), "-12.35");
  EXPECT_EQ(fixed(-0.0001f, 3), "-0.000");
  EXPECT_EQ(fixed(-0.0f, 2), "-0.00");
  // The double 0.1 has no exact float equal, so this value takes the general way.
  EXPECT_EQ(fixed(0.1, 3), "0.100");
  // The float nearest to 1e12 is 999999995904, and its digits are written in full.
  EXPECT_EQ(fixed(1e12f, 1), "999999995904.0");
  EXPECT_EQ(fixed(kNaN, 2), "0.00");
  for (float v : {0.0f, 1.0f / 3.0f, 9.9995f, 123456.789f, -7.0005f, 65535.5f}) {
    char want[64];
    for (int d = 1; d <= 3; ++d) {
      // The library's printf is the reference, so the loop also covers values just beside a
      // rounding limit, such as 9.9995f, which may carry through all the digits.
      std::snprintf(want, sizeof want, "%.*f", d, static_cast<double>(v));
      EXPECT_EQ(fixed(v, d), want) << v << " " << d;
    }
  }
}

// Numbers never depend on the process locale.
TEST(Operators, DecimalCommaLocale) {
  // The locale may not be installed, in which case setlocale answers null and the test is skipped
  // instead of failing.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // Makes sure that the comma is really in force. Without it the checks below would pass and prove
  // nothing.
  EXPECT_STREQ(probe, "1,5");  // the locale writes decimal commas
  EXPECT_EQ(TFillRectOps(1.5f, 2.25f, 3, 4, BrushMode::Fill).operations(), "1.50 2.25 3.00 4.00 re f");
  EXPECT_EQ(TFilledCircleOps(0, 0, 10, BrushMode::Fill).operations().substr(0, 15), "10.000 0.000 m ");
  // The locale belongs to the whole process, so it is set back. Otherwise later tests that compare
  // with printf would see commas.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
