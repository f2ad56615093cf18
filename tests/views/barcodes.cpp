// Barcodes measured from documents: what the elements read and refuse, measuring once
// and again after a reset, the size of the views (symbol, light margins, the line of
// text, paddings, the placeholder), sizes that are no size, the place of a barcode on
// a canvas and what the views draw.
#include <cmath>
#include <limits>

#include "commons/errors.h"
#include "commons/strformat.h"
#include "pdf/graphics/paper.h"
#include "pdf/models/barcode.h"
#include "pdf/models/canvas.h"
#include "pdf/production/page.h"
#include "pdf/views/barcodeview.h"
#include "pdf/views/canvasview.h"
#include "tests/views/viewsfixture.h"

namespace {

// Put in front of the rules of nearly every test, so that the line of text has a known height: 10
// points of font size and 2 more make the 12 points that the expected heights add.
const char* kSheet = "barcode { font-family: courier; font-size: 10pt; } ";

// Matches do not overlap, as each search starts behind the last match. That step is the length of
// `what`, so `what` must not be empty or the loop would not advance.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Most tests go through measureOne(), which loads a document into the fixture and measures it, and
// then hand the view to draw() to compare the PDF operators it writes. Tests that need the models,
// or several blocks, call load() and measureAll() themselves. failureOf() stands apart: it reads
// its content into a document of its own.
class Barcodes : public ViewsTest {
protected:
  // The view of the first block, measured from the content.
  TView* measureOne(const std::string& content, const std::string& sheet = "") {
    // The test's rules follow the common ones, so by the order of CSS they win where both are
    // equally specific.
    load(content, std::string(kSheet) + sheet);
    measureAll();
    // at() throws when the content gave no block, but the view itself can be null, so callers
    // check it before use.
    return blocks().at(0)->view();
  }
  // The message the document fails with while it is read; empty when it is read.
  std::string failureOf(const std::string& content) {
    // The wrapper decides the line number in the expected messages: content is inserted without a
    // line break, so it stays on the line of the frame.
    const std::string xml = documentXml("<frame><region-body>" + content + "</region-body></frame>");
    TPDFDocument d("views.xml", false, "");
    try {
      d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Members and not locals of draw(), because their addresses are handed to setPage() and
  // setPaper() and have to stay valid after draw() returns. The next draw() replaces the paper.
  std::unique_ptr<TPaper> paper;
  SPage page;
  // Returns just the operators that the view writes. With `whole` the background comes first and
  // the borders last, since in PDF what is painted later covers what is there; without it only the
  // content is drawn.
  std::string draw(TView* v, bool whole = false) {
    page.height = 800;
    paper = std::make_unique<TPaper>(doc.get());
    paper->setPage(&page);
    root->setPaper(paper.get());
    paper->beginPaintOrigon(nullptr);
    // Taken after beginPaintOrigon(), so that anything written while painting begins is cut off.
    // Tests that expect an empty string for a placeholder depend on this.
    const std::size_t from = paper->canvas()->text().size();
    if (whole) {
      v->doPaintBackground();
      v->doDraw(1);
      v->doDrawBorders();
    } else {
      v->doDraw(1);
    }
    const std::string out = paper->canvas()->text().substr(from);
    paper->endPaint();
    // Checked on every draw, so any drawing test also fails when saved and restored graphics
    // states (q and Q) do not pair up.
    EXPECT_TRUE(paper->isQqSync());
    return out;
  }
};

}  // namespace

// ---- What the elements read ----

TEST_F(Barcodes, RefusedElementsEndTheDocumentWithTheirMessage) {
  struct SCase {
    const char* element;
    std::string message;
  };
  // The list of types is asked from the code, so a new type does not break the expected message;
  // only the wording around it is fixed here.
  const std::string undefined =
      "Barcode: Undefined type of barcode 'QR': the types are " + barcodeTypesText() + ", in any letter case";
  // A missing type and an empty one give the same message, and so do a missing value and a blank
  // one. The tab and line feed are written as character references because an XML parser turns
  // literal ones in an attribute into spaces. The canvas rows repeat the checks for the other
  // element class.
  const SCase cases[] = {
      {"<barcode value='1'/>", "Barcode: Attribute type can not be empty"},
      {"<barcode type='' value='1'/>", "Barcode: Attribute type can not be empty"},
      {"<barcode type='QR' value='1'/>", undefined},
      {"<barcode type='C39'/>", "Barcode: Attribute value can not be empty"},
      {"<barcode type='C39' value='  '/>", "Barcode: Attribute value can not be empty"},
      {"<barcode type='C39' value='&#9;&#10;'/>", "Barcode: Attribute value can not be empty"},
      {"<canvas><barcode value='1'/></canvas>", "Barcode: Attribute type can not be empty"},
      {"<canvas><barcode type='QR' value='1'/></canvas>", undefined},
      {"<canvas><barcode type='EAN13' value=' '/></canvas>", "Barcode: Attribute value can not be empty"},
  };
  // The element and its line (the frame's, line 3) come first.
  for (const SCase& c : cases) EXPECT_EQ(failureOf(c.element), "Line 3: Element 'barcode': " + c.message) << c.element;
  // The counterpart that is read without an error: it shows that the failures above come from the
  // attributes and not from the document around them.
  EXPECT_EQ(failureOf("<barcode type='c39' value='A'/>"), "");
}

TEST_F(Barcodes, TypeInAnyCaseAndTheValueWithItsBlanks) {
  load("<barcode type='c39' value=' A '/><barcode type='i25' value=' 123 '/>"
       "<canvas><barcode type='Ean13' value='123'/></canvas>",
       kSheet);
  const std::vector<TModel*> b = blocks();
  ASSERT_EQ(b.size(), 3u);
  auto* c39 = dynamic_cast<TBarcode*>(b[0]);
  auto* i25 = dynamic_cast<TBarcode*>(b[1]);
  ASSERT_TRUE(c39 && i25);
  EXPECT_EQ(c39->type(), Barcode::C39);
  EXPECT_EQ(c39->value(), " A ");
  EXPECT_EQ(i25->value(), " 123 ");
  auto* onCanvas = dynamic_cast<TBarcodeCanvas*>(b[2]->child());
  ASSERT_NE(onCanvas, nullptr);
  EXPECT_EQ(onCanvas->type(), Barcode::EAN13);
  measureAll();
  // Code 39 encodes the blank; a blank is no digit for 2 of 5: the placeholder.
  auto* v39 = dynamic_cast<TBarcodeView*>(c39->view());
  auto* v25 = dynamic_cast<TBarcodeView*>(i25->view());
  ASSERT_TRUE(v39 && v25);
  EXPECT_TRUE(v39->drawsBars());
  EXPECT_FALSE(v39->barcode()->hasError());
  // The barcode object exists even when its value could not be encoded. The error is kept on it,
  // and the view then answers false to drawsBars() and takes the placeholder's width.
  ASSERT_NE(v25->barcode(), nullptr);
  EXPECT_TRUE(v25->barcode()->hasError());
  EXPECT_FALSE(v25->drawsBars());
  EXPECT_NEAR(v25->width(), 85.04f, 0.01f);
}

TEST_F(Barcodes, MeasuredOnceThenAnewAfterAReset) {
  load("<barcode type='C128B' value='abc'/>", kSheet);
  auto* m = dynamic_cast<TBarcode*>(blocks().at(0));
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->isGoingToMeasured());
  // doMeasure() is called directly here, without measureAll(), so the test itself has to name the
  // view the new one belongs to.
  parser->currentView = root;
  TView* first = m->doMeasure(*parser);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(m->isMeasured());
  EXPECT_TRUE(m->isGoingToMeasured());
  EXPECT_FALSE(m->isBreakable());
  TBarcodeObj* obj = static_cast<TBarcodeView*>(first)->barcode();
  EXPECT_EQ(m->doMeasure(*parser), first);
  EXPECT_EQ(static_cast<TBarcodeView*>(first)->barcode(), obj);
  const std::int32_t tries = m->tried();
  // The reset lets go of the view and counts one more try. After it `first` and `obj` serve only
  // as addresses to compare and are not read through again.
  m->reset(false, true);
  EXPECT_FALSE(m->isMeasured());
  EXPECT_FALSE(m->isGoingToMeasured());
  EXPECT_EQ(m->tried(), tries + 1);
  TView* again = m->doMeasure(*parser);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_NE(static_cast<TBarcodeView*>(again)->barcode(), obj);
  std::vector<std::string> ids;
  EXPECT_TRUE(m->revert(ids));
  EXPECT_FALSE(m->isMeasured());
}

// ---- Sizes ----

TEST_F(Barcodes, ViewSizes) {
  struct SCase {
    const char* what;
    std::string element;
    std::string sheet;
    float width, height;
  };
  // "C39" of "A": 43.5 modules and two quiet zones of 10 at 0.381 mm.
  const float w39 = 68.58f;
  // The expected width comes from the symbol itself, so the bearer bar row checks that the view
  // adds nothing to the width and 4 points to the height.
  const auto i25 = TBarcodeObj::create(Barcode::I25B, "");
  i25->generate("12");
  const float i25Width = i25->width();
  const SCase cases[] = {
      {"the symbol and its quiet zones, 10 mm of bars", "<barcode type='C39' value='A'/>", "", w39, 28.35f},
      {"the text line: font size and 2 points", "<barcode type='C39' value='A'/>", "barcode { display-code: true; }",
       w39, 40.35f},
      {"the text line of another font size", "<barcode type='C39' value='A' class='big'/>",
       "barcode.big { display-code: true; font-size: 20pt; }", w39, 50.35f},
      {"paddings around", "<barcode type='C39' value='A'/>", "barcode { padding: 5pt 3pt 7pt 2pt; }", w39 + 5,
       28.35f + 12},
      {"size 2 doubles modules and bars, not the font", "<barcode type='C39' value='A'/>",
       "barcode { size: 2; display-code: true; }", 137.16f, 56.69f + 12},
      {"bearer bars: 2 + 2 points of light margins", "<barcode type='I25B' value='12'/>", "", i25Width,
       28.35f + 4},
      {"a value the symbology cannot encode: the placeholder", "<barcode type='EAN13' value='12a'/>", "", 85.04f,
       28.35f},
      {"the placeholder keeps its paddings but no text line", "<barcode type='C128C' value='123'/>",
       "barcode { padding: 1pt; display-code: true; }", 85.04f + 2, 28.35f + 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.element.find("EAN13") != std::string::npos) {
      // The check digit of EAN-13 reads digits: a letter ends the document instead.
      load(c.element, std::string(kSheet) + c.sheet);
      EXPECT_THROW(measureAll(), EConvertError);
      continue;
    }
    TView* v = measureOne(c.element, c.sheet);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->width(), c.width, 0.01f);
    EXPECT_NEAR(v->height(), c.height, 0.01f);
    EXPECT_FLOAT_EQ(v->totalContentWidthWithPaddings(), v->width());
    EXPECT_FLOAT_EQ(v->totalContentHeightWithPaddings(), v->height());
  }
}

TEST_F(Barcodes, ContentSizesOfSymbolAndPlaceholder) {
  // The content leaves the paddings out: 68.58 is expected and not 68.58 + 8 = 76.58.
  TView* v = measureOne("<barcode type='C39' value='A'/>", "barcode { padding: 4pt; }");
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->totalContentWidth(), 68.58f, 0.01f);
  EXPECT_FLOAT_EQ(v->totalInlineContentWidth(), v->totalContentWidth());
  EXPECT_NEAR(v->totalContentHeight(), 28.35f, 0.01f);
  TView* p = measureOne("<barcode type='C128C' value='1'/>");
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->totalContentWidth(), 85.04f, 0.01f);
  EXPECT_NEAR(p->totalContentHeight(), 28.35f, 0.01f);
}

TEST_F(Barcodes, BlocksStandOneBelowTheOther) {
  load("<barcode type='C39' value='A'/><barcode type='C39' value='B' style='margin-top: 5pt'/>", kSheet, 300.0f);
  measureAll();
  const std::vector<TModel*> b = blocks();
  TView* first = b.at(0)->view();
  TView* second = b.at(1)->view();
  ASSERT_TRUE(first && second);
  EXPECT_FLOAT_EQ(first->top(), 0.0f);
  // The top margin counts in full: 0 + 28.35 + 5 puts the second barcode at 33.35.
  EXPECT_NEAR(second->dispTop(), first->top() + first->height() + 5.0f, 0.01f);
}

// A barcode over a float stands in the room beside it, aligned there as in the column.
TEST_F(Barcodes, ABarcodeBesideAFloatIsAlignedInTheRoomLeft) {
  load("<p class='f'>aaaa bbbb cccc dddd eeee ffff</p><barcode type='C39' value='AB'/>",
       std::string(kSheet) + ".f { float: left; width: 200pt; } barcode { text-align: center; }", 400.0f);
  measureAll();
  TView* v = blocks().at(1)->view();
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->top(), 0.0f);
  // The room left runs from 200 to 400. Centred in the whole column instead, the barcode would
  // start at (400 - width) / 2, which is left of 200 and so over the float.
  EXPECT_NEAR(v->left(), 200.0f + (200.0f - v->width()) * 0.5f, 0.01f);
}

TEST_F(Barcodes, SizesThatAreNoSizeGiveThePlaceholderWithAWarning) {
  for (const char* size : {"0", "-2", "-0.5"}) {
    SCOPED_TRACE(size);
    auto* v = dynamic_cast<TBarcodeView*>(measureOne("<barcode type='C39' value='A'/>",
                                                     std::string("barcode { size: ") + size + "; }"));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->drawsBars());
    EXPECT_NEAR(v->width(), 85.04f, 0.01f);
    EXPECT_NEAR(v->height(), 28.35f, 0.01f);
    EXPECT_EQ(draw(v), "");
    // The message quotes the size, so a warning from an earlier round of the loop cannot satisfy
    // this one.
    EXPECT_NE(log().find(std::string("The barcode size '") + size + "' is not a number above 0"), std::string::npos)
        << log();
  }
}

// 68.58 points times 1e37 is about 6.9e38, above the largest float of about 3.4e38, so the plain
// product would be infinite. The lower bounds of 1e30 make sure that the box stays huge and is not
// swapped for the 85.04 points of the placeholder.
TEST_F(Barcodes, AHugeSizeKeepsTheBoxFinite) {
  auto* v = dynamic_cast<TBarcodeView*>(
      measureOne("<barcode type='C39' value='A'/>", "barcode { size: 1e37; display-code: true; }"));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(std::isfinite(v->width()));
  EXPECT_TRUE(std::isfinite(v->height()));
  EXPECT_GT(v->width(), 1e30f);
  EXPECT_GT(v->height(), 1e30f);
  EXPECT_NE(log().find("The barcode width exceeds the document layout by"), std::string::npos) << log();
}

// ---- On a canvas ----

TEST_F(Barcodes, CanvasBarcodeFromAttributesThenStyleThenZero) {
  struct SCase {
    const char* what;
    const char* element;
    const char* sheet;
    float x, y;
  };
  // Each axis is resolved on its own: in the second row x comes from the attribute and y, which
  // has none, from the style. 20mm is 20 / 25.4 * 72 = 56.69 points.
  const SCase cases[] = {
      {"attributes", "<barcode type='C39' value='A' x='10' y='20mm'/>", "", 10.0f, 56.69f},
      {"attributes before the style", "<barcode type='C39' value='A' x='10'/>",
       "barcode { left: 30pt; top: 40pt; }", 10.0f, 40.0f},
      {"the style", "<barcode type='C39' value='A'/>", "barcode { left: 30pt; top: 40pt; }", 30.0f, 40.0f},
      {"neither: 0", "<barcode type='C39' value='A'/>", "", 0.0f, 0.0f},
      {"a length that is none: 0", "<barcode type='C39' value='A' x='none' y='abc'/>", "", 0.0f, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(std::string("<canvas>") + c.element + "</canvas>", std::string(kSheet) + c.sheet);
    measureAll();
    auto* canvas = dynamic_cast<TCanvasView*>(blocks().at(0)->view());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childViews().size(), 1u);
    auto* v = dynamic_cast<TBarcodeCanvasView*>(canvas->childViews()[0]);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->left(), c.x, 0.01f);
    EXPECT_NEAR(v->top(), c.y, 0.01f);
    EXPECT_NEAR(v->width(), 68.58f, 0.01f);
    EXPECT_NEAR(v->height(), 28.35f, 0.01f);
    EXPECT_TRUE(v->drawsBars());
  }
}

// Unlike a barcode block, which returns the same view until it is reset, this model builds a view
// and a barcode object on each call, and view() gives the latest. The first view is still read
// after the second measure, so measuring again must not destroy it.
TEST_F(Barcodes, CanvasBarcodeIsMadeAnewOnEveryMeasure) {
  load("<canvas><barcode type='C39' value='A' id='code'/></canvas>", kSheet);
  auto* m = dynamic_cast<TBarcodeCanvas*>(blocks().at(0)->child());
  ASSERT_NE(m, nullptr);
  parser->currentView = root;
  TView* a = m->doMeasure(*parser);
  TView* b = m->doMeasure(*parser);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(static_cast<TBarcodeCanvasView*>(a)->barcode(), static_cast<TBarcodeCanvasView*>(b)->barcode());
  EXPECT_EQ(m->view(), b);
  EXPECT_TRUE(b->isDone());
}

// ---- Drawing ----

TEST_F(Barcodes, BarsStartAfterTheQuietZoneAndTheTextStandsUnderThem) {
  auto* v = dynamic_cast<TBarcodeView*>(measureOne("<barcode type='C39' value='A'/>",
                                                   "barcode { display-code: true; padding: 4pt 0 0 6pt; color: red; }"));
  ASSERT_NE(v, nullptr);
  const std::string ops = draw(v);
  // The first bar: 6 points of padding and the quiet zone of 3.81 mm (10.80 points).
  EXPECT_NE(ops.find("16.80 4.00 1.08 28.35 re f"), std::string::npos) << ops;
  EXPECT_NE(ops.find("1.000 0.000 0.000 rg"), std::string::npos) << ops;
  // The text in the style's font, size and colour, at the bars' left, its baseline 38.35
  // points below the content's top (4 points of padding).
  const std::size_t text = ops.find("BT");
  ASSERT_NE(text, std::string::npos) << ops;
  EXPECT_NE(ops.find("/F1 10.00 Tf\n1.000 0.000 0.000 rg\nBT"), std::string::npos) << ops;
  // Searched from BT onwards, so that the match lies after the start of the text object. The -1
  // turns the glyphs upright on a canvas whose y grows downwards. The baseline is 4 + 28.346 + 10
  // = 42.346: padding, bars and font size.
  EXPECT_NE(ops.find("1 0 0 -1 16.800 42.346 Tm\n[(A)", text), std::string::npos) << ops;
  // Without the text property no text object.
  TView* plain = measureOne("<barcode type='C39' value='A'/>");
  const std::string bars = draw(plain);
  EXPECT_EQ(bars.find("BT"), std::string::npos) << bars;
  // One Code 39 character has five bars, so more than five means that more than a single character
  // was drawn.
  EXPECT_GT(count(bars, " re f"), 5u);
}

TEST_F(Barcodes, AFontThatCannotBeFoundLeavesTheBarsWithoutText) {
  // The class selector is more specific than the common `barcode` rule, so the unknown family
  // replaces courier. Measuring still has to give a view.
  TView* v = measureOne("<barcode type='C39' value='A' class='lost'/>",
                        "barcode.lost { display-code: true; font-family: nowhere-to-be-found; }");
  ASSERT_NE(v, nullptr);
  const std::string ops = draw(v);
  EXPECT_EQ(ops.find("BT"), std::string::npos) << ops;
  EXPECT_GT(count(ops, " re f"), 5u);
}

TEST_F(Barcodes, BackgroundAndBordersAroundTheBoxAlsoForThePlaceholder) {
  const char* sheet = "barcode { background-color: red; border: 1pt solid black; margin-left: 10pt; }";
  for (const char* element : {"<barcode type='C39' value='A'/>", "<barcode type='C128C' value='1'/>"}) {
    SCOPED_TRACE(element);
    TView* v = measureOne(element, sheet);
    ASSERT_NE(v, nullptr);
    const std::string ops = draw(v, true);
    // The background where the borders are: the margin left of both.
    const std::string w = strFormat("%.2f", v->width()), h = strFormat("%.2f", v->height());
    // B fills and strokes the background's rectangle, while the border's is closed by S alone.
    // Both start at x = 10, behind the margin, and have the view's size, so the width does not
    // include the margin.
    EXPECT_NE(ops.find("10.00 0.00 " + w + " " + h + " re B"), std::string::npos) << ops;
    EXPECT_NE(ops.find("10.00 0.00 " + w + " " + h + " re\nS"), std::string::npos) << ops;
  }
  // Nothing at all without a background or a border.
  TView* bare = measureOne("<barcode type='C128C' value='1'/>");
  EXPECT_EQ(draw(bare, true), "");
}

TEST_F(Barcodes, CanvasBarcodeDrawsAtItsPlace) {
  load("<canvas><barcode type='C39' value='A' x='20' y='30'/></canvas>",
       std::string(kSheet) + "barcode { border: 1pt solid black; }");
  measureAll();
  auto* canvas = dynamic_cast<TCanvasView*>(blocks().at(0)->view());
  ASSERT_NE(canvas, nullptr);
  const std::string ops = draw(canvas);
  // The bars start at 20 + 10.80 = 30.80, behind the quiet zone, while the border starts at 20 and
  // spans all 68.58 points. draw() is called without `whole`, so the child's border has to come
  // from the canvas's own doDraw().
  EXPECT_NE(ops.find("30.80 30.00 1.08 28.35 re f"), std::string::npos) << ops;
  EXPECT_NE(ops.find("20.00 30.00 68.58 28.35 re"), std::string::npos) << ops;
}
