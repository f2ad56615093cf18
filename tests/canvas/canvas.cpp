// The canvas: lines of the page's stream, paint states, transactions, and the pen, brush
// and font that write their operators only when a value changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/memory.h"
#include "commons/graphics/color.h"
#include "pdf/graphics/band.h"
#include "pdf/graphics/boundsbox.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/cellbox.h"
#include "pdf/graphics/paper.h"
#include "tests/support/drawdoc.h"

namespace {

using graphics::TCanvas;

// A paper over a document of the given style and a canvas of its own.
struct SCanvasFixture {
  // Members are built in the order they are declared, and the paper takes the document's address
  // and the canvas the paper's. Changing the order below would hand out addresses of objects not
  // built yet.
  explicit SCanvasFixture(const std::string& docStyle = "") : doc(docStyle), paper(&doc), canvas(&paper) {}
  TDrawDocument doc;
  TPaper paper;
  TCanvas canvas;
};

SLine line(const char* text) { return SLine::byStyle(text); }

// An operator that is single stands on its own line, while plain text and strings are fragments
// that join the line before them. So "cm" starts a new line after the single "q", and "(ab)" and
// "Tj" share one line after the single "l".
TEST(Canvas, LinesOfFragmentsAndSingles) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  c += "1 0 0 1 10 20 cm";
  c += std::make_unique<TLineToOps>(30, 40);
  c += std::make_unique<TEscapedStringISORaw>("ab");
  c += "Tj";
  EXPECT_EQ(c.text(), "q\n1 0 0 1 10 20 cm\n30.00 40.00 l\n(ab) Tj\n");
}

// Inside the brackets fragments are joined without blanks. Once the array is closed the usual
// blank returns, which is why "TJ" stands apart from "]".
TEST(Canvas, OneTJLine) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c += std::make_unique<TBeginTextOp>();
  c += std::make_unique<TSquareBrackedOpenOp>();
  EXPECT_TRUE(c.inArray());
  c += std::make_unique<TEscapedStringISORaw>("Hel");
  c += std::make_unique<TSpacingOp>(-20);
  c += std::make_unique<TEscapedStringISORaw>("lo");
  c += std::make_unique<TSquareBrackedCloseOp>();
  EXPECT_FALSE(c.inArray());
  c += "TJ";
  c += std::make_unique<TEndTextOp>();
  EXPECT_EQ(c.text(), "BT\n[(Hel)-20(lo)] TJ\nET\n");
}

// Two numbers in a row inside an array are kept apart; nothing else gets a blank.
TEST(Canvas, NumbersInARowStayApart) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c += std::make_unique<TBeginTextOp>();
  c += std::make_unique<TSquareBrackedOpenOp>();
  c += std::make_unique<TSpacingOp>(-250);
  c += std::make_unique<TSpacingOp>(-250);
  c += std::make_unique<TEscapedStringISORaw>("a");
  c += std::make_unique<TSpacingOp>(80);
  c += std::make_unique<TSpacingOp>(80);
  c += std::make_unique<TEscapedStringISORaw>("b");
  c += std::make_unique<TSpacingOp>(5);
  c += std::make_unique<TSquareBrackedCloseOp>();
  c += "TJ";
  EXPECT_EQ(c.text(), "BT\n[-250 -250(a)80 80(b)5] TJ\n");

  // The array's first number standing as the line's own operator.
  SCanvasFixture g;
  // Outside an array the number starts a line of its own, and the text that follows is joined to
  // it with a blank.
  g.canvas += std::make_unique<TSpacingOp>(-10);
  g.canvas.operations("x");
  EXPECT_EQ(g.canvas.text(), "-10 x\n");
}

TEST(Canvas, EmptyTextOnEmptyList) {
  SCanvasFixture f;
  f.canvas += "";
  // With nothing to join to, even an empty text becomes an entry and so writes an empty line.
  EXPECT_EQ(f.canvas.count(), 1u);
  EXPECT_EQ(f.canvas.text(), "\n");
  // Glued to a fragment, an empty text changes nothing.
  f.canvas += "abc";
  f.canvas += "";
  EXPECT_EQ(f.canvas.text(), "abc\n");
}

TEST(Canvas, BuildOperationsAppends) {
  SCanvasFixture f;
  f.canvas.beginPaint();
  f.canvas += std::make_unique<TMoveToOps>(1, 2);
  f.canvas.endPaint();
  TMemory m;
  m.addChars("% head\n");
  int tabs = 7;
  f.canvas.buildOperations(m, tabs);
  // The operations are added behind what the buffer already holds, and the caller's tab count of 7
  // neither indents them nor changes.
  EXPECT_EQ(m.to_string(), "% head\nq\n1.00 2.00 m\nQ\n");
  EXPECT_EQ(tabs, 7);
}

TEST(Canvas, LastOpsAndDrop) {
  SCanvasFixture f;
  // On an empty list both calls answer quietly, with null and false, so callers need no check of
  // the count beforehand.
  EXPECT_EQ(f.canvas.lastOps(), nullptr);
  EXPECT_FALSE(f.canvas.dropLastOp());
  f.canvas += std::make_unique<TStrokeOp>();
  EXPECT_EQ(f.canvas.lastOps()->operations(), "S");
  EXPECT_TRUE(f.canvas.dropLastOp());
  EXPECT_EQ(f.canvas.count(), 0u);
}

// The run is read back from the end of the list to the last operator that is not part of a path.
// The stroke ends the first path, so its move is not counted, while the second path yields its
// move, line and curve.
TEST(Canvas, TrailingPathRun) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c += std::make_unique<TMoveToOps>(0, 0);
  c += std::make_unique<TStrokeOp>();
  EXPECT_TRUE(c.getLineDrawingOps().empty());
  c += std::make_unique<TMoveToOps>(1, 1);
  c += std::make_unique<TLineToOps>(2, 2);
  c += std::make_unique<TArcOps>(3, 3, 4, 4, 5, 5);
  auto run = c.getLineDrawingOps();
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0]->operations(), "1.00 1.00 m");
  EXPECT_EQ(run[2]->operations(), "3.00 3.00 4.00 4.00 5.00 5.00 c");
  c.dropLastOp();
  EXPECT_EQ(c.getLineDrawingOps().size(), 2u);
}

// A rollback leaves the list exactly as at begin, fragments glued onto the last line
// and a width operator corrected since included.
TEST(Canvas, RollbackRestoresTheList) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  // Writes "3.00 w" as a line of its own, so the colour below starts a new line and is the one
  // that later text is glued to.
  c.pen().width(3);
  c += "1 0 0 RG";
  const std::string before = c.text();

  c.begin();
  c += "0 0 1 RG";                  // glued onto the last line
  // Changes "3.00 w" to "1.00 w" in place, a third of the pen width for a double line. This line
  // lies before the transaction, so cutting the list back to its old length would not be enough to
  // undo it.
  c.updateLineWidthStyleOp(LineStyle::Double);  // the width written before begin
  c += std::make_unique<TMoveToOps>(5, 5);
  // Opens an array that is not closed, so the rollback also has to bring back the array state.
  c += std::make_unique<TSquareBrackedOpenOp>();
  // The three drops take the bracket, the move and then the line that existed before the
  // transaction began.
  c.dropLastOp();
  c.dropLastOp();
  c.dropLastOp();                   // the glued line itself
  c += std::make_unique<TStrokeOp>();
  c.rollback();
  EXPECT_EQ(c.text(), before);
  EXPECT_FALSE(c.inArray());
  // The rollback closes the state that begin() opened, and the one from beginPaint stays open.
  EXPECT_TRUE(c.hasGraphicsStackStuff());

  // The kept positions came back as well: the width operator is found again.
  c.updateLineWidthStyleOp(LineStyle::Double);
  EXPECT_EQ(c.text(), "q\n1.00 w\n1 0 0 RG\n");
}

TEST(Canvas, CommitKeepsTheDrawing) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  c.begin();
  c += std::make_unique<TMoveToOps>(1, 1);
  c.brush().mode(BrushMode::Fill);
  c.commit();
  // The transaction has a paint state of its own but writes no "q" or "Q" for it, so the stream
  // shows just the move.
  EXPECT_EQ(c.text(), "q\n1.00 1.00 m\n");
  // The transaction's brush is now the current one.
  EXPECT_EQ(c.brush().mode(), BrushMode::Fill);
  c.endPaint();
  EXPECT_FALSE(c.hasGraphicsStackStuff());
}

// An inner commit hands its drawing over to the outer transaction. Rolling back the outer one
// therefore removes "b" as well as the committed "c" and the stroke.
TEST(Canvas, NestedTransactions) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c += std::make_unique<TPDFOps>("a");
  c.begin();
  c += "b";
  c.begin();
  c += "c";
  c += std::make_unique<TStrokeOp>();
  c.commit();
  EXPECT_EQ(c.text(), "a b c\nS\n");
  c.rollback();
  EXPECT_EQ(c.text(), "a\n");
  // Unbalanced calls act on what is there and never leave the stacks.
  c.commit();
  c.rollback();
  c.begin();
  c.commit();  // one paint state only: it is closed
  EXPECT_FALSE(c.hasGraphicsStackStuff());
  EXPECT_EQ(c.text(), "a\n");
}

TEST(Canvas, ClearKeepsTheLastCharacter) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  // 0xFF is the value before any character has been set.
  EXPECT_EQ(c.lastChar(), 0xFF);
  c.lastChar('x');
  c.beginPaint();
  c.begin();
  c += "abc";
  c.clear();
  // Clearing drops the lines, the open paint state and the start kept by the transaction, so the
  // rollback below ends at an empty list and does not bring the "q" back.
  EXPECT_EQ(c.count(), 0u);
  EXPECT_FALSE(c.hasGraphicsStackStuff());
  EXPECT_EQ(c.lastChar(), 'x');
  c += "d";
  c.rollback();  // the transaction now starts from the empty list
  EXPECT_EQ(c.count(), 0u);
}

// A nested state starts from defaults and inherits nothing: font key 0, size -1, tracking 0.
// Ending it uncovers the values of the outer state again.
TEST(Canvas, PaintStatesAreFresh) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  c.tracking(20);
  c.variant(FontVariant::SmallCaps);
  c.font(SFont::create(2, 10));
  c.beginPaint();
  EXPECT_EQ(c.tracking(), 0);
  EXPECT_EQ(c.variant(), FontVariant::Normal);
  EXPECT_EQ(c.structFont().fontKey(), 0);
  EXPECT_EQ(c.structFont().size(), -1);
  c.endPaint();
  EXPECT_EQ(c.tracking(), 20);
  EXPECT_EQ(c.structFont().fontKey(), 2);
  c.endPaint();
  c.endPaint();  // on an empty stack only "Q"
  EXPECT_EQ(c.text(), "q\n/F2 10.00 Tf\nq\nQ\nQ\nQ\n");
}

// The pen compares with the colour it holds, so setting red twice writes one operator. The
// document's colour space decides the form: red becomes 1 0 0 RG, or 0 1 1 0 K in CMYK.
TEST(Canvas, PenWritesOnChange) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  c.pen().color(SColor("red"));
  c.pen().color(SColor("red"));
  EXPECT_EQ(c.text(), "q\n1.000 0.000 0.000 RG\n");

  SCanvasFixture cmyk("color-space: cmyk");
  cmyk.canvas.beginPaint();
  cmyk.canvas.pen().color(SColor("red"));
  EXPECT_EQ(cmyk.canvas.text(), "q\n0.000 1.000 1.000 0.000 K\n");

  SCanvasFixture gray("color-space: gray");
  gray.canvas.beginPaint();
  gray.canvas.pen().color(SColor("#ffffff"));
  gray.canvas.brush().color(SColor("#ffffff"));
  // Upper case sets the stroke colour and lower case the fill colour. Both are fragments, so they
  // share a line.
  EXPECT_EQ(gray.canvas.text(), "q\n1.000 G 1.000 g\n");

  SCanvasFixture none;
  none.canvas.beginPaint();
  // A transparent colour has no operator, so nothing is written.
  none.canvas.pen().color(SColor("transparent"));
  EXPECT_EQ(none.canvas.text(), "q\n");
}

TEST(Canvas, DashPatterns) {
  struct SCase {
    float width;
    LineStyle style;
    const char* text;
  };
  // A dash is six times the width, and the dots at width 1 are 1 on and 2 off. The double line of
  // width 3 is drawn with 1.00, so the width operator is corrected when the style arrives.
  const SCase cases[] = {
      {1, LineStyle::Dashed, "q\n1.00 w\n[6.000] 0 d\n"},
      {1, LineStyle::Dotted, "q\n1.00 w\n[1.0 2.0] 0 d\n"},
      {1, LineStyle::Solid, "q\n1.00 w\n[] 0 d\n"},
      {3, LineStyle::Double, "q\n1.00 w\n[] 0 d\n"},
      {1, LineStyle::Ridge, "q\n1.00 w\n[] 0 d\n"},
      // Without a width an all-zero dash array would be invalid: the line is solid.
      // (a new pen's empty width reads as 0: no width operator)
      {0, LineStyle::Dashed, "q\n[] 0 d\n"},
      {0, LineStyle::Dotted, "q\n[] 0 d\n"},
      {kNoNumber, LineStyle::Dashed, "q\n0.00 w\n[] 0 d\n"},
  };
  for (const SCase& s : cases) {
    SCanvasFixture f;
    f.canvas.beginPaint();
    // The width goes first because the dash lengths are worked out from it when the style is set.
    f.canvas.pen().width(s.width);
    f.canvas.pen().style(s.style);
    EXPECT_EQ(f.canvas.text(), s.text) << lineStyle2Str(s.style) << " " << s.width;
  }
}

TEST(Canvas, PenFromLine) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  c.pen(line("2pt dashed blue round bevel"));
  // The dash is 6 x 2 = 12. The bevel join gives "2 j" and the round cap "1 J".
  EXPECT_EQ(c.text(), "q\n2.00 w\n0.000 0.000 1.000 RG [12.000] 0 d 2 j 1 J\n");
  c.pen(line("2pt dashed blue round bevel"));
  // The same line again adds nothing: the entries are still "q", the width and the joined line of
  // colour, dash, join and cap.
  EXPECT_EQ(c.count(), 3u);
  // A double line corrects the width operator written before its style.
  c.pen(line("3pt double blue round bevel"));
  // Colour, join and cap are unchanged, so only width and dash are written anew. The first width
  // stays at 2.00, since the correction reaches just the latest one, 3 / 3 = 1.00.
  EXPECT_EQ(c.text(), "q\n2.00 w\n0.000 0.000 1.000 RG [12.000] 0 d 2 j 1 J\n1.00 w\n[] 0 d\n");
}

TEST(Canvas, BrushWritesFillColours) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  // In stroke mode the brush writes no fill colour, so the red below leaves no trace in the
  // stream.
  c.brush().mode(BrushMode::Stroke);
  c.brush().color(SColor("red"));
  EXPECT_EQ(c.text(), "q\n");
  c.brush().mode(BrushMode::Fill);
  c.brush().color(SColor("#0f0"));
  c.brush().color(SColor("#0f0"));
  EXPECT_EQ(c.text(), "q\n0.000 1.000 0.000 rg\n");
  EXPECT_EQ(c.brush().mode(), BrushMode::Fill);

  SCanvasFixture n;
  n.canvas.beginPaint();
  EXPECT_EQ(n.canvas.brush().mode(), BrushMode::Nothing);
  n.canvas.brush().color(SColor("black"));  // a new brush fills
  EXPECT_EQ(n.canvas.text(), "q\n0.000 0.000 0.000 rg\n");
}

TEST(Canvas, FontWritesOnChange) {
  SCanvasFixture f;
  TCanvas& c = f.canvas;
  c.beginPaint();
  // The Tf operator needs both key and size, so a key alone writes nothing.
  c.font().fontKey(3);
  EXPECT_EQ(c.text(), "q\n");
  c.font().size(12);
  c.font().size(12);
  // An unset size is ignored and keeps the 12 set before.
  c.font().size(kNoNumber);
  EXPECT_EQ(c.text(), "q\n/F3 12.00 Tf\n");
  c.font().fontKey(4);
  c.font().size(12);
  c.font(SFont::create(4, 12));
  // The change to key 4 gives one new operator. Setting the same size again and then the whole
  // font with equal values adds none.
  EXPECT_EQ(c.text(), "q\n/F3 12.00 Tf\n/F4 12.00 Tf\n");
  EXPECT_TRUE(c.font().opEquals(SFont::create(4, 12)));
}

TEST(Canvas, FrameTowardsAPoint) {
  SCanvasFixture f;
  float length = 0;
  auto m = f.canvas.getTransformAndAngleOpsWithLength(SPoint(10, 20), SPoint(13, 24), length);
  EXPECT_EQ(m["transform"], "1 0 0 1 10.000 20.000 cm");
  // The step from (10, 20) to (13, 24) is (3, 4) with length 5, so cosine and sine are 0.6 and
  // 0.8, and the matrix reads cos, sin, -sin, cos.
  EXPECT_EQ(m["angle"], "0.600 0.800 -0.800 0.600 0 0 cm");
  EXPECT_EQ(length, 5);
  m = f.canvas.getTransformAndAngleOpsWithLength(SPoint(110, 10), SPoint(10, 10), length);
  // Pointing left gives a cosine of -1. The sine is a negative zero, which keeps its sign in the
  // text, and its negation prints as plain zero.
  EXPECT_EQ(m["angle"], "-1.000 -0.000 0.000 -1.000 0 0 cm");
  EXPECT_EQ(length, 100);
}

TEST(Canvas, ColourSpaceOfTheState) {
  SCanvasFixture f("color-space: cmyk");
  EXPECT_EQ(f.canvas.colorSpace(), ColorSpace::Cmyk);
  f.canvas.beginPaint();
  const SColor red("red");
  EXPECT_EQ(f.canvas.getColorSpace(red).toPDF(), "0.000 1.000 1.000 0.000 k");
  const SColor c("cmyk(0, 1, 1, 0)");
  // A colour already in the document's space is passed through. The document without a space of
  // its own below leaves red as it is too.
  EXPECT_EQ(f.canvas.getColorSpace(c).space, c.space);  // unchanged
  SCanvasFixture a;
  EXPECT_EQ(a.canvas.getColorSpace(red).space, red.space);
}

// Pen, brush and font asked outside any paint state answer without harm.
TEST(Canvas, NoPaintStateOpen) {
  SCanvasFixture f;
  f.canvas.pen().width(2);
  f.canvas.brush().mode(BrushMode::Fill);
  EXPECT_EQ(f.canvas.kerning(), FontKerning::Normal);
  f.canvas.kerning(FontKerning::None);
  EXPECT_EQ(f.canvas.kerning(), FontKerning::None);
  // The width is still written with no "q" before it, and the brush mode writes nothing. The
  // kerning set above is kept and read back even though no state was opened.
  EXPECT_EQ(f.canvas.text(), "2.00 w\n");
}

// A quarter turn shifts the four sides by one place: 1, 2, 3, 4 becomes 2, 3, 4, 1. A turn of -270
// equals one of 90 and -90 equals 270, while a value outside the enumeration leaves the box as it
// is.
TEST(GeometryRecords, CellBoxOrientation) {
  const SCellBox box{1, 2, 3, 4};
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::R0), box);
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::R90), (SCellBox{2, 3, 4, 1}));
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::RMinus270), (SCellBox{2, 3, 4, 1}));
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::R180), (SCellBox{3, 4, 1, 2}));
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::R270), (SCellBox{4, 1, 2, 3}));
  EXPECT_EQ(box.referenceOrientation(ReferenceOrientation::RMinus90), (SCellBox{4, 1, 2, 3}));
  EXPECT_EQ(box.referenceOrientation(static_cast<ReferenceOrientation>(99)), box);
}

TEST(GeometryRecords, BandAndBoundsBox) {
  SBand b{5, 1, 2};
  EXPECT_FALSE(b.isEmpty());
  b.reset();
  EXPECT_TRUE(b.isEmpty());
  EXPECT_EQ(b.top, 0);
  EXPECT_NE(b, SBand{});  // the unset left edge equals nothing
  // Equal hashes do not mean equal bands here: the unset edge hashes alike each time, yet the
  // comparison above fails.
  EXPECT_EQ(std::hash<SBand>()(b), std::hash<SBand>()(SBand{}));

  SBoundsBox x{1, 2, 3, 4};
  SBoundsBox y = x;
  EXPECT_EQ(x, y);
  // The extra values and the mark count for equality as well as the four sides, and the mark also
  // enters the hash.
  y.more[3] = 1;
  EXPECT_NE(x, y);
  y = x;
  y.mark = 2;
  EXPECT_NE(x, y);
  EXPECT_NE(std::hash<SBoundsBox>()(x), std::hash<SBoundsBox>()(y));
  SBoundsBox n{kNoNumber, 0, 0, 0};
  // A box with an unset side is not equal even to itself, so such a box cannot be found again by
  // comparison.
  EXPECT_NE(n, n);
}

}  // namespace
