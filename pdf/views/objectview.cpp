/*
 * Holds the geometry that canvas shapes share: where an arrow meets a side, which side a point
 * belongs to, whether a segment meets a box, and how a route gets around a shape. Mounting points
 * gathered by setMountingPoint split a side into equal slots, so they have to be registered before
 * positions are asked for. getRouteToPoint builds its detour from the virtual getPosOfSide and
 * isLineIntersect, so its result depends on what the shape overrides.
 */
#include "pdf/views/objectview.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "css/viewstyle.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/routegeometry.h"

std::string sides2Str(Sides side) {
  switch (side) {
    case Sides::Top: return "Top";
    case Sides::Right: return "Right";
    case Sides::Bottom: return "Bottom";
    default: return "Left";
  }
}

// An arrow or a pen counts here just as the box shapes do; a tag outside the list, the canvas
// itself included, gives false.
bool g_isCanvasObjectTag(Tag tag) {
  switch (tag) {
    case Tag::Rectangle: case Tag::Caption: case Tag::Ellipse: case Tag::Circle: case Tag::Diamond:
    case Tag::Doc: case Tag::Pen: case Tag::Arrow: case Tag::CanvasBarcode:
    case Tag::CanvasImage:
      return true;
    default:
      return false;
  }
}

TCanvasView* TObjectView::canvasView() const {
  TView* p = parentView();
  // The tag is compared first, so the cast is tried only on a parent that claims to be a canvas.
  return p && p->tag() == Tag::Canvas ? dynamic_cast<TCanvasView*>(p) : nullptr;
}

void TObjectView::setMountingPoint(Sides side, const std::string& id) {
  // The lookup creates an empty list for a side not used before. The order of arrival is kept,
  // because an id's index picks its slot on the side.
  std::vector<std::string>& ids = mountingPoints_[side];
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void TObjectView::initLayout() {
  const SCellBox p = getPaddings().referenceOrientation(orientation());
  // A quarter turn makes the text run along the shape's height, so the height is then the line
  // width, and the paddings are turned to match.
  const float w = (isHorizDir(orientation()) ? width() : height()) - (p.left + p.right);
  SLayout* l = newLayout();
  l->tag = tag_;
  l->width = w;
  // The text of a shape has no height limit.
  l->height = kUnbounded;
  SColumn c;
  c.width = w;
  l->columns.push_back(c);
  pushLayout(l);
}

// The side is cut into as many equal parts as it holds ids, and the arrow meets the middle of its
// own part. On a top side 90 wide with three ids, the second has seg 30 and k 1, so it lands 45
// from the left. An empty id, or a side with fewer than two ids, gives the middle of the side.
SPoint TObjectView::_getPositionOfSideRect(const SRect& r, Sides side, float offset, const std::string& id) const {
  float n = 1.0f, k = 0.0f;
  if (!id.empty())
    if (auto it = mountingPoints_.find(side); it != mountingPoints_.end() && it->second.size() >= 2) {
      n = static_cast<float>(it->second.size());
      auto at = std::find(it->second.begin(), it->second.end(), id);
      // An id the side does not hold falls into the first part.
      k = at == it->second.end() ? 0.0f : static_cast<float>(at - it->second.begin());
    }
  const bool vertical = side == Sides::Left || side == Sides::Right;
  const float seg = (vertical ? r.height : r.width) / n;
  const float along = seg * k + seg * 0.5f;
  SPoint p;
  switch (side) {
    case Sides::Left: p = SPoint(r.left, r.top + along); break;
    case Sides::Right: p = SPoint(r.left + r.width, r.top + along); break;
    case Sides::Bottom: p = SPoint(r.left + along, r.top + r.height); break;
    default: p = SPoint(r.left + along, r.top); break;
  }
  if (!isNoNumber(offset)) {
    // The sign of the offset is dropped, so the point moves outwards for a negative value as well.
    const float d = std::fabs(offset);
    switch (side) {
      case Sides::Left: p.x -= d; break;
      case Sides::Right: p.x += d; break;
      case Sides::Bottom: p.y += d; break;
      default: p.y -= d; break;
    }
  }
  return p;
}

SPoint TObjectView::_middleOfSide(Sides side, float offset) const { return _getPositionOfSideRect(box(), side, offset, ""); }

Sides TObjectView::_rectSideByPoint(const SRect& r, SPoint p) {
  // The left and right edges are tested first, so a point beyond a corner belongs to a vertical
  // side. A point inside the box falls through to Top.
  if (p.x <= r.left) return Sides::Left;
  if (p.x >= r.left + r.width) return Sides::Right;
  if (p.y >= r.top + r.height) return Sides::Bottom;
  return Sides::Top;
}

namespace {

bool segmentsMeet(SPoint a, SPoint b, SPoint q1, SPoint q2) {
  // uA and uB tell how far along each segment the crossing lies, from 0 to 1. For (0,0)-(10,0)
  // against (5,-5)-(5,5), den is 100 and both come to 0.5, so they meet. Parallel segments give
  // den 0 and would divide by zero.
  const float den = (q2.y - q1.y) * (b.x - a.x) - (q2.x - q1.x) * (b.y - a.y);
  if (den == 0.0f) return false;
  const float uA = ((q2.x - q1.x) * (a.y - q1.y) - (q2.y - q1.y) * (a.x - q1.x)) / den;
  const float uB = ((b.x - a.x) * (a.y - q1.y) - (b.y - a.y) * (a.x - q1.x)) / den;
  return uA >= 0.0f && uA <= 1.0f && uB >= 0.0f && uB <= 1.0f;
}

}  // namespace

bool TObjectView::_rectEdgesIntersect(const SRect& r, SPoint a, SPoint b) {
  const SPoint lt(r.left, r.top), rt(r.left + r.width, r.top);
  const SPoint rb(r.left + r.width, r.top + r.height), lb(r.left, r.top + r.height);
  return segmentsMeet(a, b, lt, rt) || segmentsMeet(a, b, rt, rb) || segmentsMeet(a, b, rb, lb) ||
         segmentsMeet(a, b, lb, lt);
}

std::vector<SPoint> TObjectView::getRouteToPoint(SPoint a, SPoint b, SPoint c, SPoint d) const {
  const SPoint candidates[] = {getPosOfSide(Sides::Top, d.y, ""), getPosOfSide(Sides::Right, d.x, ""),
                               getPosOfSide(Sides::Bottom, d.y, ""), getPosOfSide(Sides::Left, d.x, "")};
  // Nearest to both points first; of equal keys the later side stays.
  std::map<float, SPoint> byKey;
  for (const SPoint& k : candidates) {
    const float key = route::distance(k, b) + route::distance(k, a);
    // A key that is no number has no place in the order.
    if (!std::isnan(key)) byKey[key] = k;
  }
  // The way ends at the side nearest to c: going on past it would wind around the whole
  // shape and end beside c inside the shape.
  auto last = byKey.end();
  float nearest = 0.0f;
  for (auto it = byKey.begin(); it != byKey.end(); ++it)
    if (const float dc = route::distance(it->second, c); !std::isnan(dc) && (last == byKey.end() || dc < nearest)) {
      last = it;
      nearest = dc;
    }
  // Moves one past the chosen side, since the loop below treats last as an exclusive end.
  if (last != byKey.end()) ++last;
  std::vector<SPoint> out;
  SPoint prev;
  // From prev to k by a corner that stays off this shape; moving is false when the
  // corner is where the step should have got to already.
  auto step = [&](const SPoint& corner, const SPoint& k, bool moving) {
    if (corner.isEmpty() || !moving || isLineIntersect(prev, corner)) return false;
    out.push_back(corner);
    out.push_back(k);
    prev = k;
    return true;
  };
  for (auto it = byKey.begin(); it != last; ++it) {
    const SPoint& k = it->second;
    // An empty prev means nothing has been placed yet, so the first side is taken without a
    // corner.
    if (prev.isEmpty()) {
      out.push_back(k);
      prev = k;
      continue;
    }
    const SPoint h = route::cornerH(prev, k);
    if (step(h, k, !route::same(h, k))) continue;
    const SPoint v = route::cornerV(prev, k);
    // The vertical corner is tried only after the horizontal one was refused. If this fails too,
    // the side is left out and prev stays, so the next side is joined to the last point that was
    // placed.
    step(v, k, !route::same(v, prev));
  }
  if (out.empty()) return out;
  // The ends line up with the points the route joins.
  auto align = [](const SPoint& p, const SPoint& to) {
    if (SPoint h = route::cornerH(p, to); !h.isEmpty()) return h;
    if (SPoint v = route::cornerV(p, to); !v.isEmpty()) return v;
    return p;
  };
  out.front() = align(out.front(), b);
  // With a single point the front is also the back, and it stays lined up with b.
  if (out.size() > 1) out.back() = align(out.back(), c);
  return out;
}
