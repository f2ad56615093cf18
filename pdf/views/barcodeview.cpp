/*
 * Measures a barcode box when its view is made and later paints it in separate background, bars
 * and border passes. Both view classes go through the same helpers: sizeView adds the paddings to
 * what contentBox measures, and its result is kept in drawsBars_. That flag decides whether doDraw
 * touches the symbol at all, so a placeholder still gets its background and borders. The measuring
 * also sets the scale on the symbol object, which drawBars reads back, so it must come before any
 * drawing.
 */
#include "pdf/views/barcodeview.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "commons/log.h"
#include "commons/unit.h"
#include "fnt/fontslib.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/boxborders.h"

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

// About 85.04 by 28.35 points.
float placeholderWidth() { return SUnit("3cm").pt(); }
float placeholderHeight() { return SUnit("1cm").pt(); }

// A sum that no float holds stays the largest float: a box is never infinite.
float finiteSum(float a, float b) {
  const float s = a + b;
  return std::isfinite(s) ? s : (s > 0.0f ? kFloatMax : -kFloatMax);
}

// to_chars writes no terminating zero, so the string's end comes from r.ptr; 32 characters hold
// the shortest form of any float.
std::string sizeText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Sizes are in points, without paddings; bars stays false for a placeholder.
struct SBox {
  float width = 0.0f;
  float height = 0.0f;
  bool bars = false;
};

// The size of the view's content: the symbol with its quiet zones and light margins and
// the line of text, or the placeholder.
SBox contentBox(TView& view, TBarcodeObj* obj, TBarcodeStyle* style) {
  SBox box{placeholderWidth(), placeholderHeight(), false};
  if (!obj || obj->hasError()) return box;
  const float size = style ? style->size() : 1.0f;
  // Written as a negated test so that NaN is refused along with infinities, zero and negatives.
  if (!(std::isfinite(size) && size > 0.0f)) {
    TPDFDocument* d = view.doc();
    g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                     "The barcode size '%s' is not a number above 0: a placeholder stands for the barcode",
                     sizeText(size));
    return box;
  }
  // Must precede the width and height calls below, which depend on the scale.
  obj->size(size);
  // A size whose symbol no float measures gives the largest box there is, not none.
  box.width = obj->width() > 0.0f ? obj->width() : kFloatMax;
  // A height of 0 although maxHeight is positive means that the scaled value was lost, so the
  // largest float stands in.
  const float bars = obj->height() == 0.0f && TView::aN(obj->maxHeight()) > 0.0f ? kFloatMax : obj->height();
  box.height = finiteSum(finiteSum(bars, obj->lightTopMargin()), obj->lightBottomMargin());
  if (style && style->displayCode()) {
    // The text line takes its font size plus 2 points: a size of 8 adds 10. A size that is not
    // finite adds only the 2.
    const float font = style->fontSize(kNoNumber);
    box.height = finiteSum(box.height, finiteSum(std::isfinite(font) ? font : 0.0f, 2.0f));
  }
  box.bars = true;
  return box;
}

// Sizes the view from its content and its paddings.
bool sizeView(TView& view, TBarcodeObj* obj, TBarcodeStyle* style, float& width, float& height) {
  const SBox box = contentBox(view, obj, style);
  const SCellBox p = view.getPaddings();
  // With paddings of 5 on each side, a content width of 100 gives 110.
  width = finiteSum(finiteSum(box.width, p.left), p.right);
  height = finiteSum(finiteSum(box.height, p.top), p.bottom);
  return box.bars;
}

// The bars at the content box's corner plus the left quiet zone, and the text under
// them spread over the bars' width, its baseline one font size below the bottom light
// margin.
void drawBars(TView& view, const TBarcodeObj& obj, TBarcodeStyle* style) {
  TPaper* p = view.paper();
  if (!p) return;
  const SCellBox pad = view.getPaddings();
  // The width of one module in millimetres, by which margins counted in modules are multiplied:
  // nomX 0.33 at size 2 gives 0.66, so a left margin of 11 modules is 7.26 mm, about 20.6 points.
  const float module = obj.nomX() * obj.size();
  const float x = view.dispLeft() + pad.left + TBarcodeObj::millimetresToPoints(obj.lightLeftMargin() * module);
  const float y = view.dispTop() + pad.top;
  const SColor colour = style ? style->color() : SColor("black");
  p->beginPaint();
  p->drawBarcode(x, y, obj, colour);
  p->endPaint();
  if (!style || !style->displayCode()) return;
  TFont* font = g_fontsLib ? g_fontsLib->loadFont(style->fontFamily(), style->fontWeight(), style->fontStyle(), false)
                           : nullptr;
  if (!font) return;
  // The bars alone, without the quiet zones, so the text lines up with them.
  const float textWidth = TBarcodeObj::millimetresToPoints(module * TView::aN(obj.maxWidth()));
  const float fontSize = style->fontSize(kNoNumber);
  const FontSubset subset = style->fontSubset();
  if (graphics::TCanvas* c = p->beginPaint()) {
    TPDFDocument* d = p->doc();
    c->font().fontKey(d ? d->toSubsets(font, subset, "") : 0);
    c->font().size(fontSize);
    c->brush().color(colour);
  }
  // contentBox reserved 2 points more than the font size, which leaves that much below the
  // baseline.
  p->textOutStretch(x, y + obj.lightTopMargin() + obj.height() + obj.lightBottomMargin() + fontSize, textWidth,
                    obj.code(), subset);
  p->endPaint();
}

// The background fills the box where its borders are drawn.
void paintBackground(TView& view) {
  TPaper* p = view.paper();
  if (!p) return;
  SRectangle r = p->getPaintRectForView(&view);
  // Only the corner is replaced; the rest of the rectangle stays as the paper gave it.
  r.rect.left = view.dispLeft();
  r.rect.top = view.dispTop();
  if (!r.isVisible() || !r.hasBackgrounds()) return;
  p->beginPaint();
  p->fillRect(r);
  p->endPaint();
}

}  // namespace

// ---- Block ----

TBarcodeView::TBarcodeView(TView* parent, Tag tag, const std::string& serial, TBarcodeStyle* style,
                           std::unique_ptr<TBarcodeObj> barcode)
    : TView(parent, tag, serial, style, 0.0f, 0.0f), barcode_(std::move(barcode)) {
  float w = 0.0f, h = 0.0f;
  // Reads the member, since the parameter was emptied by the move. A true result guarantees a
  // non-null barcode_, on which the later dereferences rely.
  drawsBars_ = sizeView(*this, barcode_.get(), style, w, h);
  setWidthValue(w);
  setHeightValue(h);
}

float TBarcodeView::totalContentWidth() { return drawsBars_ ? barcode_->width() : placeholderWidth(); }

float TBarcodeView::totalContentHeight() { return drawsBars_ ? barcode_->height() : placeholderHeight(); }

void TBarcodeView::print() {
  const SCellBox m = getMargins();
  // Assigned rather than added, so repeated calls give the same height: margins of 10 around a
  // height of 50 make 70.
  printedHeight_ = m.top + height() + m.bottom;
}

void TBarcodeView::doPaintBackground() { paintBackground(*this); }

void TBarcodeView::doDraw(std::uint32_t) {
  if (drawsBars_) drawBars(*this, *barcode_, css());
}

void TBarcodeView::doDrawBorders() {
  if (TBarcodeStyle* s = css()) drawBoxBorders(this, *s);
}

// ---- Canvas ----

TBarcodeCanvasView::TBarcodeCanvasView(TView* parent, Tag tag, const std::string& serial, TBarcodeStyle* style,
                                       std::unique_ptr<TBarcodeObj> barcode)
    : TObjectView(parent, tag, serial, style), barcode_(std::move(barcode)) {
  float w = 0.0f, h = 0.0f;
  drawsBars_ = sizeView(*this, barcode_.get(), style, w, h);
  setWidthValue(w);
  setHeightValue(h);
}

void TBarcodeCanvasView::doPaintBackground() { paintBackground(*this); }

void TBarcodeCanvasView::doDraw(std::uint32_t) {
  if (drawsBars_) drawBars(*this, *barcode_, css());
}

void TBarcodeCanvasView::doDrawBorders() {
  if (TBarcodeStyle* s = css()) drawBoxBorders(this, *s);
}
