/*
 * Strokes a pen's points as one open path, in the order they were added. Both early returns come
 * before beginPaint, so the closing endPaint always has its partner.
 */
#include "pdf/views/penview.h"

#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/viewlength.h"

void TPenView::doDraw(std::uint32_t) {
  // A pen without points would stroke an empty path.
  if (pathPoints_.empty()) return;
  TPaper* p = paper();
  TPenStyle* s = css();
  if (!p) return;
  graphics::TCanvas* c = p->beginPaint();
  if (c && s) {
    c->pen().width(aN(viewlength::pt(s->width())));
    c->pen().color(s->color());
    c->pen().style(s->lineStyle());
  }
  p->moveTo(pathPoints_.front());
  for (std::size_t i = 1; i < pathPoints_.size(); ++i) p->lineTo(pathPoints_[i]);
  p->stroke();
  p->endPaint();
}
