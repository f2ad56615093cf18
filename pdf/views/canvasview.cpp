/*
 * Sizes and paints a canvas box whose child shapes stand by their own coordinates. A finite style
 * length gives the width or height; without one, contentExtent measures the children and the
 * paddings are added. The layout holds a single column, as wide as the measure width less the
 * paddings. Drawing leaves the shapes' coordinates alone and moves the whole picture by the
 * style's offsets, the same offsets that contentExtent counts into the size.
 */
#include "pdf/views/canvasview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/layout.h"
#include "pdf/views/arrowview.h"
#include "pdf/views/objectview.h"
#include "pdf/views/penview.h"
#include "pdf/views/viewlength.h"

namespace {

// The tag alone decides the downcast, so a tag accepted here must belong to a class derived from
// TObjectView. Other children give null, and the callers skip them.
TObjectView* asObjectView(TView* v) { return g_isCanvasObjectTag(v->tag()) ? static_cast<TObjectView*>(v) : nullptr; }

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

float offsetOf(const SUnit& u) { return finiteOr0(viewlength::pt(u)); }

// A finite sum that stays finite: huge coordinates add up to the largest float.
float bounded(float v) {
  // std::clamp would hand not-a-number back unchanged, so it is caught first; an infinity ends at
  // the largest float of its sign.
  if (std::isnan(v)) return 0.0f;
  const float m = std::numeric_limits<float>::max();
  return std::clamp(v, -m, m);
}

}  // namespace

std::vector<TObjectView*> TCanvasView::getShapeViews() {
  std::vector<TObjectView*> out;
  for (TView* c : childViews_)
    if (TObjectView* o = asObjectView(c); o && o->isShape()) out.push_back(o);
  return out;
}

TObjectView* TCanvasView::getViewById(const std::string& id) {
  for (TView* c : childViews_)
    if (TObjectView* o = asObjectView(c); o && o->isShape() && o->iD() == id) return o;
  return nullptr;
}

void TCanvasView::initLayout() {
  const SCellBox p = getPaddings();
  const float w = g_layoutResolveViewMeasureWidthForContents(this) - (p.left + p.right);
  TCanvasStyle* s = css();
  const float styled = s ? viewlength::pt(s->height()) : kNoNumber;
  SLayout* l = newLayout();
  l->tag = tag_;
  l->width = w;
  // Without a height in numbers the layout is unbounded, and updateHeight takes the height from
  // the shapes.
  l->height = std::isfinite(styled) ? styled : kUnbounded;
  SColumn c;
  c.width = w;
  l->columns.push_back(c);
  pushLayout(l);
}

SPoint TCanvasView::contentExtent() {
  float right = 0.0f, bottom = 0.0f;
  auto reach = [&](float x, float y) {
    right = std::max(right, bounded(x));
    bottom = std::max(bottom, bounded(y));
  };
  for (TView* c : childViews_) {
    TObjectView* o = asObjectView(c);
    if (!o) continue;
    if (o->tag() == Tag::Pen) {
      for (const SPoint& p : static_cast<TPenView*>(o)->pathPoints()) reach(p.x, p.y);
    } else if (o->tag() == Tag::Arrow) {
      auto* arrow = static_cast<TArrowView*>(o);
      for (const SPoint& p : arrow->pathPoints()) reach(p.x, p.y);
      // A routed arrow's detours may run past every shape.
      if (arrow->pathPoints().size() < 2)
        for (const SPoint& p : arrow->drawnPoints()) reach(p.x, p.y);
    } else {
      reach(o->dispLeft() + o->dispWidth(), o->dispTop() + o->dispHeight());
    }
  }
  TCanvasStyle* s = css();
  const float ox = s ? offsetOf(s->offsetX()) : 0.0f;
  const float oy = s ? offsetOf(s->offsetY()) : 0.0f;
  // The offset counts because doDraw moves the shapes by it: a right edge at 120 with an offset of
  // -20 gives 100, and an edge at 10 gives 0.
  return SPoint(std::max(0.0f, bounded(right + ox)), std::max(0.0f, bounded(bottom + oy)));
}

void TCanvasView::print() {
  const SCellBox m = getMargins();
  printedHeight_ = m.top + height() + m.bottom;
}

void TCanvasView::updateWidth() {
  TCanvasStyle* s = css();
  const SUnit W = s ? s->width() : SUnit();
  float w = viewlength::pt(W);
  // A percentage arrives as a fraction of the column: 0.5 in a column of 400 points gives 200.
  if (viewlength::unitOf(W) == Unit::Percent && std::isfinite(w)) {
    w *= g_layoutColumnWidth(this);
  } else if (!std::isfinite(w)) {
    const SCellBox p = getPaddings();
    w = contentExtent().x + p.left + p.right;
  }
  setWidthValue(bounded(w));
  geometryChanged();
}

void TCanvasView::updateHeight() {
  TCanvasStyle* s = css();
  float h = s ? viewlength::pt(s->height()) : kNoNumber;
  if (!std::isfinite(h)) {
    const SCellBox p = getPaddings();
    h = contentExtent().y + p.top + p.bottom;
  }
  setHeightValue(bounded(h));
  geometryChanged();
}

void TCanvasView::doDraw(std::uint32_t page) {
  TCanvasStyle* s = css();
  TPaper* p = paper();
  const float ox = s ? offsetOf(s->offsetX()) : 0.0f;
  const float oy = s ? offsetOf(s->offsetY()) : 0.0f;
  if (!p || (ox == 0.0f && oy == 0.0f)) {
    TView::doDraw(page);
    return;
  }
  graphics::TCanvas* c = p->beginPaint();
  // The shift is a translation matrix written into the state that beginPaint opened. The children
  // must be drawn before endPaint, or the shift would not reach them.
  if (c) {
    std::string shift = "1 0 0 1 ";
    addFixed(shift, ox, 3);
    shift += ' ';
    addFixed(shift, oy, 3);
    shift += " cm";
    *c += std::make_unique<TPDFSingleOps>(std::move(shift));
  }
  TView::doDraw(page);
  p->endPaint();
}
