/*
 * Measures the box shapes of a canvas and lays their content out inside them. doMeasure gets a
 * view from the shape's _makeView, sets its box from attributes or style, then measures the
 * children one after another with that view as parser.currentView, until processing_ is null. The
 * css overrides narrow the general style to the type that the kind's view and geometry take.
 */
#include "pdf/models/shapes.h"

#include <limits>

#include "commons/errors.h"
#include "commons/log.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/views/shapeviews.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/bandview.h"

namespace {

// A line of text that holds no word placed nothing.
bool placedWords(TView* v) {
  TTypographyView* line = v ? v->asTypography() : nullptr;
  if (!line) return false;
  for (TBandView* b : line->bands())
    if (b->hasWords()) return true;
  return false;
}

// 1.5 widths, kept finite for a huge width.
float sheetHeight(float w) {
  const float h = 1.5f * w;
  const float m = std::numeric_limits<float>::max();
  return h > m ? m : h < -m ? -m : h;
}

template <class S>
S* typedStyle(TBaseStyle* s) {
  // Gives null for a missing style or one of another type, so doMeasure checks the style before
  // each use.
  return dynamic_cast<S*>(s);
}

}  // namespace

TView* TBoxShape::doMeasure(SDocParser& parser) {
  _countCycle();
  TViewStyle* s = _style();
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the shape <" + tagName() + "> into");
  TObjectView* v = _makeView(parentView);
  view_ = v;

  const float x = _length("x", s ? s->left() : SUnit());
  const float y = _length("y", s ? s->top() : SUnit());
  // An "h" attribute counts only under the Own rule: with w = 40, Square gives a height of 40 and
  // Sheet 60, whatever "h" says.
  float h = heightRule() == HeightRule::Own ? _length("h", s ? s->height() : SUnit()) : 0.0f;
  const float w = _length("w", s ? s->width() : SUnit());
  if (heightRule() == HeightRule::Square) h = w;
  if (heightRule() == HeightRule::Sheet) h = sheetHeight(w);
  v->setDimensions(x, y, w, h);
  v->initLayout();

  parser.beginWords();
  if (s) parser.pushTextSpecByCSS(s, false);
  while (processing_) {
    TPDFObject* before = processing_;
    const std::uint64_t attached = g_viewAttachments();
    parser.currentView = v;
    TView* c = processing_->doMeasure(parser);
    bool wasChild = false;
    if (c) {
      // Asked before directCommit, to tell whether measuring alone had already put c among the
      // children of v.
      wasChild = c->parentView() == v && index(v->childViews(), c) >= 0;
      v->directCommit(c);
      c->setDone();
    }
    if (isMeasured()) nextMeasuringObject();
    if (processing_ != before) continue;
    // A block inside the shape does not move the shape on by itself once it is done.
    if (before->isMeasured()) {
      processing_ = before->next();
      continue;
    }
    const std::uint64_t views = g_viewAttachments() - attached;
    // A line of text counts by its words, another view by the attachments made in this round. If c
    // was not yet a child, one attachment is allowed for c itself, so 1 is no progress and 2 is.
    const bool placed = placedWords(c) || (c && !c->asTypography() && views > (wasChild ? 0u : 1u));
    if (!placed) {
      TPDFDocument* d = doc();
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "The text of the <%s> shape could not be placed, the rest of it is left out", tagName());
      // The same child would come round again with nothing placed, so the loop must end here.
      processing_ = nullptr;
    }
  }
  v->setDone();
  v->finalize(true);
  if (s) parser.popTextSpec();
  return v;
}

TRectangleStyle* TRectangle::css(bool useCache) { return typedStyle<TRectangleStyle>(TPDFObject::css(useCache)); }
TObjectView* TRectangle::_makeView(TView* parent) {
  return TView::create<TRectangleView>(parent, tag(), serial(), css(true));
}
TObjectView* TCaption::_makeView(TView* parent) { return TView::create<TCaptionView>(parent, tag(), serial(), css(true)); }

TEllipseStyle* TEllipse::css(bool useCache) { return typedStyle<TEllipseStyle>(TPDFObject::css(useCache)); }
TObjectView* TEllipse::_makeView(TView* parent) { return TView::create<TEllipseView>(parent, tag(), serial(), css(true)); }

// A circle shares the ellipse's style and view; only its Square height rule sets it apart.
TEllipseStyle* TCircle::css(bool useCache) { return typedStyle<TEllipseStyle>(TPDFObject::css(useCache)); }
TObjectView* TCircle::_makeView(TView* parent) { return TView::create<TEllipseView>(parent, tag(), serial(), css(true)); }

TDiamondStyle* TDiamond::css(bool useCache) { return typedStyle<TDiamondStyle>(TPDFObject::css(useCache)); }
TObjectView* TDiamond::_makeView(TView* parent) { return TView::create<TDiamondView>(parent, tag(), serial(), css(true)); }

TCanvasDocStyle* TCanvasDoc::css(bool useCache) { return typedStyle<TCanvasDocStyle>(TPDFObject::css(useCache)); }
TObjectView* TCanvasDoc::_makeView(TView* parent) { return TView::create<TDocView>(parent, tag(), serial(), css(true)); }
