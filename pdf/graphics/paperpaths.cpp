// Paths and strokes of the paper: rectangles, moves, segments, curves and painting, and
// the second line of double pens, which no PDF operator draws by itself.
#include <cmath>
#include <limits>

#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/paper.h"

namespace {

float cornerRadius(const SCorner& c) { return c.radius.pt(); }

}  // namespace

// Painted whole by one operator in the brush's current mode, so no fill() has to follow.
void TPaper::rectangle(float x, float y, float width, float height) {
  if (!canvas_) return;
  *canvas_ += std::make_unique<TFillRectOps>(x, y, width, height, canvas_->brush().mode());
}

void TPaper::rectangle(const SRect& rect) { rectangle(rect.left, rect.top, rect.width, rect.height); }

void TPaper::moveTo(float x, float y) {
  if (canvas_) *canvas_ += std::make_unique<TMoveToOps>(x, y);
}

void TPaper::moveTo(SPoint p) { moveTo(p.x, p.y); }

void TPaper::lineTo(float x, float y) {
  if (canvas_) *canvas_ += std::make_unique<TLineToOps>(x, y);
}

void TPaper::lineTo(SPoint p) { lineTo(p.x, p.y); }

// The first two points steer the curve and the third ends it; it starts where the path stands, so
// a moveTo, lineTo or arc must come before.
void TPaper::arc(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (canvas_) *canvas_ += std::make_unique<TArcOps>(x1, y1, x2, y2, x3, y3);
}

// The brush mode is read at this call: set it before filling.
void TPaper::fill() {
  if (canvas_) *canvas_ += std::make_unique<TFillOp>(canvas_->brush().mode());
}

void TPaper::paint() {
  if (canvas_) *canvas_ += std::make_unique<TPaintOp>();
}

// Two thirds of the pen width for a double pen, so a width of 3 gives 2; kNoNumber tells callers
// that there is no second line.
float TPaper::_doubleLineThick() {
  if (!canvas_) return kNoNumber;
  graphics::TPen& pen = canvas_->pen();
  if (pen.style() != LineStyle::Double) return kNoNumber;
  const float w = pen.width();
  return (w / 3) + (w / 3);
}

void TPaper::stroke() {
  if (!canvas_) return;
  const float d = _doubleLineThick();
  if (isNoNumber(d)) {
    canvas_->addStroke();
    return;
  }
  secondLine(d);
}

// Strokes the pending path, then adds its twin at distance d. The canvas is not checked here,
// stroke() has done so.
void TPaper::secondLine(float d) {
  graphics::TCanvas& c = *canvas_;
  // Copied before addStroke, so that the twin is built from the path being stroked.
  const std::vector<TLineDrawOps*> path = c.getLineDrawingOps();
  c.addStroke();
  if (path.size() == 2) {
    // One segment: the second line runs parallel on its right-hand side (seen on the
    // page, from the first point to the second).
    const SPoint p0(path[0]->posX(), path[0]->posY());
    const SPoint p1(path[1]->posX(), path[1]->posY());
    float length = 0.0f;
    // This call also fills length, which the twin's end point needs.
    auto frame = c.getTransformAndAngleOpsWithLength(p1, p0, length);
    c.beginPaint();
    c += std::make_unique<TPDFSingleOps>(frame["transform"]);
    c += std::make_unique<TPDFSingleOps>(frame["angle"]);
    c += std::make_unique<TMoveToOps>(0.0f, -d);
    c += std::make_unique<TLineToOps>(length, -d);
    c += std::make_unique<TStrokeOp>();
    c.endPaint();
    return;
  }
  // Any other path: the same path shrunk into its box inset by d on every side. A path
  // without operators or without width or height has nothing to shrink.
  constexpr float kMax = std::numeric_limits<float>::max();
  SPoint minimum(kMax, kMax);
  SPoint maximum(-kMax, -kMax);
  for (TLineDrawOps* op : path) op->scanSize(minimum, maximum);
  const float W = maximum.x - minimum.x;
  const float H = maximum.y - minimum.y;
  // The negated comparisons catch NaN as well. The first line is already stroked by now, so a flat
  // path of three points merely goes without its twin.
  if (path.empty() || !(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H)) return;
  // This comes to 1 - 2d / W: a path 100 wide with d 2 is scaled by 0.96, leaving 2 free at either
  // side.
  const float sx = 1 - (W - (W - 2 * d)) / W;
  const float sy = 1 - (H - (H - 2 * d)) / H;
  c.beginPaint();
  // Shared by all the scale calls and read by normalize only afterwards, hence the two separate
  // loops.
  SPoint reference = SPoint::max();
  std::vector<std::unique_ptr<TLineDrawOps>> copies;
  copies.reserve(path.size());
  for (TLineDrawOps* op : path) {
    std::unique_ptr<TLineDrawOps> copy = op->scale(SPoint(sx, sy), reference);
    if (copy) copies.push_back(std::move(copy));
  }
  // Moves the origin to the inset corner: a path whose smallest point is 10, 20 gets a shift of
  // 12, 22 for d 2.
  std::string shift = "1 0 0 1 ";
  addFixed(shift, minimum.x + d, 3);
  shift += ' ';
  addFixed(shift, minimum.y + d, 3);
  shift += " cm";
  c += std::make_unique<TPDFSingleOps>(std::move(shift));
  for (auto& copy : copies) {
    // Normalised before the move, which leaves copy empty and hands the operator to the canvas.
    copy->normalize(reference);
    c += std::move(copy);
  }
  // The bare operator, not stroke(): the pen is still double, and stroke() would come back here
  // for another twin.
  c += std::make_unique<TStrokeOp>();
  c.endPaint();
}

// Lays the outline clockwise from the top left and paints nothing; the caller fills it. k is the
// share of the radius by which control points reach towards the corner: with k 0.5 and radius 10
// they stop 5 short of it.
void TPaper::_drawArcRect(float k, const SRectangle& box) {
  if (!canvas_) return;
  const float x = box.rect.left, y = box.rect.top, w = box.rect.width, h = box.rect.height;
  const TCornerMap& corners = box.corners();
  auto corner = [&corners](const char* key) -> const SCorner* {
    auto it = corners.find(key);
    return it == corners.end() || !it->second.enabled() ? nullptr : &it->second;
  };
  auto isArc = [](const SCorner* c) { return c && c->type == CornerType::Arc; };
  const SCorner* lt = corner("LT");
  const SCorner* rt = corner("RT");
  const SCorner* rb = corner("RB");
  const SCorner* lb = corner("LB");

  // A sharp corner here also starts the path a radius in, yet the path ends at x, y; filling
  // closes the gap along the top edge.
  if (lt)
    moveTo(x + cornerRadius(*lt), y);
  else
    moveTo(x, y);
  // Only arcs are cut back by their radius; a missing, disabled or sharp corner is filled out to
  // its point.
  if (isArc(rt)) {
    const float r = cornerRadius(*rt);
    lineTo(x + w - r, y);
    arc(x + w - r + k * r, y, x + w, y + r - k * r, x + w, y + r);
  } else {
    lineTo(x + w, y);
  }
  if (isArc(rb)) {
    const float r = cornerRadius(*rb);
    lineTo(x + w, y + h - r);
    arc(x + w, y + h - r + k * r, x + w - r + k * r, y + h, x + w - r, y + h);
  } else {
    lineTo(x + w, y + h);
  }
  if (isArc(lb)) {
    const float r = cornerRadius(*lb);
    lineTo(x + r, y + h);
    arc(x + r - k * r, y + h, x, y + h - r + k * r, x, y + h - r);
  } else {
    lineTo(x, y + h);
  }
  if (isArc(lt)) {
    const float r = cornerRadius(*lt);
    lineTo(x, y + r);
    arc(x, y + r - k * r, x + r - k * r, y, x + r, y);
  } else {
    lineTo(x, y);
  }
}
