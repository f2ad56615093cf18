// How an arrow is put on the page: its pen and brush, the line with square or rounded
// corners, and the heads at its ends.
#include "pdf/views/arrowview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "commons/log.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/routegeometry.h"
#include "pdf/views/viewlength.h"

namespace {

float ptOr(const SUnit& u, float fallback) {
  const float v = viewlength::pt(u);
  return std::isfinite(v) ? v : fallback;
}

// The unit direction of the rounded angle from p towards q, in radians.
float directionOf(const SPoint& p, const SPoint& q) {
  return static_cast<float>(static_cast<double>(route::angle(p, q)) * std::numbers::pi / 180.0);
}

}  // namespace

TArrowView::Points TArrowView::drawnPoints() {
  if (pathPoints_.size() >= 2) return pathPoints_;
  if (!from_.view || !to_.view) return {};
  return bestRoute();
}

void TArrowView::doDraw(std::uint32_t) {
  // Without a path of its own an arrow needs both of its ends.
  if (pathPoints_.size() < 2 && (!from_.view || !to_.view)) return;
  TPaper* paper = this->paper();
  if (!paper) return;
  const Points path = pathPoints_.size() >= 2 ? pathPoints_ : _chooseRoute();
  if (path.empty()) return;
  graphics::TCanvas* c = paper->beginPaint();
  if (!c) return;
  TArrowStyle* s = css();
  if (s) {
    c->brush().color(s->color());
    c->pen().width(ptOr(s->width(), 1.0f));
    c->pen().color(s->color());
    c->pen().style(s->lineStyle());
  }
  if (s && s->draw() == ArrowDraw::Round)
    _drawArrowRound(*c, path);
  else
    _drawArrowSquare(*c, path);
  paper->endPaint();
}

void TArrowView::_drawArrowSquare(graphics::TCanvas& c, const Points& path) {
  const std::size_t n = path.size();
  if (n < 2) return;
  c.beginPaint();
  c += std::make_unique<TMoveToOps>(path[0]);
  for (std::size_t i = 1; i < n; ++i) c += std::make_unique<TLineToOps>(path[i]);
  c += std::make_unique<TStrokeOp>();
  c.endPaint();
  _drawArrowHeadBegin(c, path[0], path[1]);
  _drawArrowHeadEnd(c, path[n - 2], path[n - 1]);
}

void TArrowView::_drawArrowRound(graphics::TCanvas& c, const Points& path) {
  const std::size_t n = path.size();
  if (n < 2) {
    g_logInfo(log(), "The number of arrow paths must be 2 or more, now %u", static_cast<unsigned>(n));
    return;
  }
  TArrowStyle* s = css();
  const float r = std::max(0.0f, s ? ptOr(s->cornerSize(), 8.0f) : 8.0f);
  // A corner's curve takes at most half of either segment beside it, so that no straight
  // part runs backwards past its corner.
  auto radiusAt = [&](std::size_t i) {
    return std::min({r, route::distance(path[i], path[i - 1]) * 0.5f, route::distance(path[i + 1], path[i]) * 0.5f});
  };
  c.beginPaint();
  const float len = route::distance(path[1], path[0]);
  const float cut = n == 2 ? 0.0f : radiusAt(1);
  c += std::make_unique<TMoveToOps>(path[0]);
  SPoint b = path[0].rotatePoint(directionOf(path[0], path[1]), len - cut);
  c += std::make_unique<TLineToOps>(b);
  SPoint corner = path[1];
  for (std::size_t i = 2; i < n; ++i) {
    const SPoint& q = path[i];
    const float a = directionOf(corner, q);
    const float segment = route::distance(q, corner);
    const float before = radiusAt(i - 1);
    const float after = i + 1 == n ? 0.0f : radiusAt(i);
    const SPoint past = corner.rotatePoint(a, before);
    c += std::make_unique<TArcOps>(b, corner, past);
    c += std::make_unique<TMoveToOps>(past);
    b = corner.rotatePoint(a, segment - after);
    c += std::make_unique<TLineToOps>(b);
    corner = q;
  }
  c += std::make_unique<TStrokeOp>();
  c.endPaint();
  _drawArrowHeadBegin(c, path[0], path[1]);
  _drawArrowHeadEnd(c, path[n - 2], path[n - 1]);
}

void TArrowView::_drawArrowHeadBegin(graphics::TCanvas& c, SPoint p0, SPoint p1) {
  TArrowStyle* s = css();
  if (!s) return;
  const std::vector<ArrowHead>& heads = s->heads();
  if (heads.size() < 2 || heads[1] == ArrowHead::None) return;
  drawHeadOnSegment(c, p0, p1, heads[1], ptOr(s->headSizeBegin(), 5.0f), false);
}

void TArrowView::_drawArrowHeadEnd(graphics::TCanvas& c, SPoint pa, SPoint pb) {
  TArrowStyle* s = css();
  if (!s) return;
  const std::vector<ArrowHead>& heads = s->heads();
  if (heads.empty() || heads[0] == ArrowHead::None) return;
  drawHeadOnSegment(c, pa, pb, heads[0], ptOr(s->headSizeEnd(), 5.0f), true);
}

void TArrowView::drawHeadOnSegment(graphics::TCanvas& c, SPoint p, SPoint q, ArrowHead head, float size,
                                   bool atEnd) {
  float length = 0.0f;
  std::map<std::string, std::string> frame = c.getTransformAndAngleOpsWithLength(p, q, length);
  c.beginPaint();
  // A head is stroked solid: a dash pattern would break its short sides into stubs. The
  // saved state holds the line's pattern, which a fresh paint state does not know of.
  TArrowStyle* s = css();
  const LineStyle line = s ? s->lineStyle() : LineStyle::Solid;
  if (line == LineStyle::Dashed || line == LineStyle::Dotted) c.operations("[] 0 d");
  c += std::make_unique<TPDFSingleOps>(std::move(frame["transform"]));
  c += std::make_unique<TPDFSingleOps>(std::move(frame["angle"]));
  _drawArrowHead(c, head, size, atEnd ? length : 0.0f);
  c.endPaint();
}

void TArrowView::_drawArrowHead(graphics::TCanvas& c, ArrowHead head, float size, float length) {
  const float s = length > 0.0f ? size : -size;
  const float a = length - s;
  c += std::make_unique<TMoveToOps>(a, -s);
  c += std::make_unique<TLineToOps>(length, 0.0f);
  c += std::make_unique<TLineToOps>(a, s);
  if (head == ArrowHead::TriangleFilled) {
    c += std::make_unique<TLineToOps>(a, -s);
    c += std::make_unique<TFillOp>(BrushMode::Fill);
  } else if (head == ArrowHead::Triangle) {
    c += std::make_unique<TLineToOps>(a, -s);
    c += std::make_unique<TStrokeOp>();
  } else {
    c += std::make_unique<TStrokeOp>();
  }
}
