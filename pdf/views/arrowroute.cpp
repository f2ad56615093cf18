// The automatic route of an arrow: out of the start shape by the detour, orthogonal
// steps towards the end shape, ways around the shapes in between, then straightened and
// cleaned; of the two turn preferences the style's route picks one.
#include <cmath>

#include "commons/log.h"
#include "pdf/document/document.h"
#include "pdf/views/arrowview.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/routegeometry.h"
#include "pdf/views/viewlength.h"

namespace {

// Every routing loop stops after this many passes.
constexpr int kPasses = 50;

// An own distance counts only when it is finite and above 0; otherwise the styled one is used.
// That one is checked for being finite but not for its sign, so a styled 0 stays 0, and 10 is the
// last resort. With own 0 and a style of 12 points the answer is 12.
float positiveOr(float own, const SUnit& styled) {
  if (std::isfinite(own) && own > 0.0f) return own;
  const float v = viewlength::pt(styled);
  return std::isfinite(v) ? v : 10.0f;
}

// One coordinate that is infinite or not a number spoils the whole path; an empty path passes.
bool allFinite(const std::vector<SPoint>& path) {
  for (const SPoint& p : path)
    if (!route::isFinite(p)) return false;
  return true;
}

}  // namespace

std::shared_ptr<TLog> TArrowView::log() const {
  TPDFDocument* d = doc();
  return d ? d->log() : std::shared_ptr<TLog>(g_log);
}

float TArrowView::_angleBetweenPoints(SPoint p, SPoint q) { return route::angle(p, q); }

float TArrowView::_angleBetweenPointsAndLength(SPoint p, SPoint q, float& length) {
  length = route::distance(q, p);
  return route::angle(p, q);
}

// Each axis falls back by itself, so an arrow may set its own x distance and still take y from the
// style.
SPoint TArrowView::_getDetour() const {
  TArrowStyle* s = css();
  const float x = positiveOr(detour_.x, s ? s->detourX() : SUnit());
  const float y = positiveOr(detour_.y, s ? s->detourY() : SUnit());
  return SPoint(x, y);
}

// The y axis grows downwards here, so leaving a top side subtracts: from (50, 100) with d.y 10 the
// point is (50, 90).
SPoint TArrowView::_getDetourPoint(SPoint p, Sides side, SPoint d) const {
  switch (side) {
    case Sides::Top: return SPoint(p.x, p.y - d.y);
    case Sides::Right: return SPoint(p.x + d.x, p.y);
    case Sides::Bottom: return SPoint(p.x, p.y + d.y);
    case Sides::Left: return SPoint(p.x - d.x, p.y);
  }
  // Reached only by a value outside the four sides; the point then stays where it is.
  return p;
}

// The order of the list decides, not the distance from a: when a segment crosses two shapes, the
// one listed earlier is answered. Null entries are skipped.
TObjectView* TArrowView::_getObstacle(const Shapes& shapes, SPoint a, SPoint b) const {
  for (TObjectView* s : shapes)
    if (s && s->isLineIntersect(a, b)) return s;
  return nullptr;
}

// Tries two candidate points, one on each hand of the obstacle, and takes the first whose next
// step towards q does not cross that obstacle. Other shapes are not looked at here. An empty point
// means neither is free, and both callers then give up on the preference.
SPoint TArrowView::_getNewDetourPoint(TObjectView* obstacle, Sides side, SPoint d, SPoint p, SPoint q,
                                      ArrowRoute preference) const {
  if (!obstacle) return SPoint();
  const SPoint L = obstacle->getPosOfSide(Sides::Left, kNoNumber, "");
  const SPoint R = obstacle->getPosOfSide(Sides::Right, kNoNumber, "");
  const SPoint T = obstacle->getPosOfSide(Sides::Top, kNoNumber, "");
  const SPoint B = obstacle->getPosOfSide(Sides::Bottom, kNoNumber, "");
  auto freeH = [&](const SPoint& c) { return !obstacle->isLineIntersect(c, route::cornerH(c, q)); };
  auto freeV = [&](const SPoint& c) { return !obstacle->isLineIntersect(c, route::cornerV(c, q)); };
  if (side == Sides::Top || side == Sides::Bottom) {
    SPoint first(p.x + d.y, R.y), second(p.x - d.y, L.y);
    // The preference only sets which candidate is tried first; the other still serves when the
    // first is blocked.
    if (preference == kPassLeft) std::swap(first, second);
    if (freeH(first)) return first;
    if (freeH(second)) return second;
    return SPoint();
  }
  if (side == Sides::Left || side == Sides::Right) {
    // The candidates keep p's x and clear the obstacle by d.x: with its top at y 100 and d.x 10,
    // the one above lies at y 90.
    const SPoint above(p.x, T.y - d.x), below(p.x, B.y + d.x);
    if (preference == kPassLeft) {
      if (freeH(above)) return above;
      if (freeH(below)) return below;
    } else {
      if (freeV(below)) return below;
      if (freeV(above)) return above;
    }
  }
  return SPoint();
}

// Builds the route in two stages. The loop steps from the start's detour point towards the end's,
// minding only the two end shapes; the shapes in between come into play afterwards, in
// _checkRouteObstacles.
TArrowView::Points TArrowView::_getArrowPathPoints(const Shapes& shapes, ArrowRoute preference) {
  if (!from_.view || !to_.view) return {};
  const SPoint d = _getDetour();
  const SPoint start = from_.view->getPosOfSide(from_.side, kNoNumber, to_.iD);
  const SPoint end = to_.view->getPosOfSide(to_.side, kNoNumber, from_.iD);
  const SPoint s1 = _getDetourPoint(start, from_.side, d);
  const SPoint e1 = _getDetourPoint(end, to_.side, d);
  Points path{start, s1};
  SPoint cur = s1;
  bool reached = false;
  for (int pass = 0; pass < kPasses; ++pass) {
    // The first pass skips this test, so at least one step is tried even when the two shapes stand
    // close together.
    if (pass > 0 && route::isNear(cur, end, d)) {
      reached = true;
      break;
    }
    SPoint t = route::cornerH(cur, e1);
    if (!from_.view->isLineIntersect(cur, t)) {
      path.push_back(t);
    } else {
      t = _getNewDetourPoint(from_.view, from_.side, d, cur, e1, preference);
      // No free point beside the start shape: this preference gives no route.
      if (t.isEmpty()) return {};
      // The side step becomes the new position and the pass ends, so the next pass tries again
      // from there. It uses up one of the passes, which keeps a route that goes on being blocked
      // from looping forever.
      path.push_back(t);
      cur = t;
      continue;
    }
    const SPoint v = route::cornerV(t, e1);
    if (!to_.view->isLineIntersect(t, v)) {
      path.push_back(v);
    } else {
      const Points around = to_.view->getRouteToPoint(start, t, e1, d);
      path.insert(path.end(), around.begin(), around.end());
    }
    // The path already holds start and s1, so back() is valid even when getRouteToPoint gave no
    // points; the next pass then goes on from t.
    cur = path.back();
  }
  if (!reached) return {};
  // Straightening comes first because it moves points and appends the end, so obstacles are tested
  // against the segments as moved. Cleaning comes last, as the ways around can bring in repeated
  // points. An empty path from the obstacle check passes through _cleanLine and ends as no route.
  path = _straightenPath(path, end);
  path = _checkRouteObstacles(path, SPoint(), d, shapes, preference);
  path = _cleanLine(path);
  if (path.empty()) return {};
  bool lined = false;
  // Straightening may have slid the end along its side, but one coordinate still matches: (100,
  // 50) slid to (95, 50) keeps y 50, so no second end is added.
  for (const SPoint& p : path) lined = lined || p.x == end.x || p.y == end.y;
  if (!lined) path.push_back(end);
  // Shapes too large for the numbers give no route rather than one through the origin.
  if (!allFinite(path)) return {};
  return path;
}

TArrowView::Points TArrowView::_checkRouteObstacles(const Points& path, SPoint, SPoint d, const Shapes& shapes,
                                                    ArrowRoute preference) {
  if (path.empty()) return {};
  if (shapes.empty()) return path;
  const std::size_t n = path.size();
  Points out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The first two points and the last are kept unchecked, since those segments touch the arrow's
    // own end shapes. Of six points, only the segments arriving at indices 2, 3 and 4 are tested.
    if (i < 2 || i + 1 >= n) {
      out.push_back(path[i]);
      continue;
    }
    TObjectView* obstacle = _getObstacle(shapes, path[i - 1], path[i]);
    if (!obstacle) {
      out.push_back(path[i]);
      continue;
    }
    const std::optional<Points> around = _goARoundTheObstacle(obstacle, path[i - 1], path[i], d, preference);
    if (!around) return {};
    // The way around takes the place of path[i]; its starting point path[i - 1] was output before
    // and is not part of the result.
    out.insert(out.end(), around->begin(), around->end());
  }
  return out;
}

// Steps like the loop in _getArrowPathPoints, but around a single shape. The two failures differ:
// nullopt makes the caller drop the whole route, while an empty list merely adds no points.
// Running out of passes returns the points gathered so far.
std::optional<TArrowView::Points> TArrowView::_goARoundTheObstacle(TObjectView* ob, SPoint a, SPoint b, SPoint d,
                                                                   ArrowRoute preference) {
  Points result;
  if (!ob) return result;
  SPoint cur = a;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (pass > 0 && route::isNear(cur, b, d)) return result;
    SPoint t = route::cornerH(cur, b);
    if (!ob->isLineIntersect(cur, t)) {
      result.push_back(t);
    } else {
      t = _getNewDetourPoint(ob, ob->getSideByPoint(cur), d, cur, b, preference);
      // No free point beside the obstacle: no way around it with this preference.
      if (t.isEmpty()) return std::nullopt;
      result.push_back(t);
      cur = t;
      continue;
    }
    const SPoint v = route::cornerV(t, b);
    if (!ob->isLineIntersect(t, v)) {
      result.push_back(v);
      cur = v;
    } else {
      const Points around = ob->getRouteToPoint(a, t, b, d);
      result.insert(result.end(), around.begin(), around.end());
      // Nothing to go on from: what was found so far is the way.
      if (result.empty()) return result;
      cur = result.back();
    }
  }
  return result;
}

// Up to five points count as a short route, which is pulled onto one line when its ends nearly
// agree; longer ones are thinned instead. A path of fewer than two points comes back without the
// end appended.
TArrowView::Points TArrowView::_straightenPath(const Points& path, SPoint end) const {
  if (path.size() < 2) return path;
  const SPoint first = path.front();
  const SPoint last = path.back();
  Points rest(path.begin() + 1, path.end());
  Points out{first};
  if (rest.size() <= 4) {
    const float a = route::angle(first, rest.front());
    const SPoint d = _getDetour();
    // The end may only slide along its own side: a line that reached a top or bottom side
    // sideways would stop short of the shape.
    const bool endOnTopOrBottom = to_.side == Sides::Top || to_.side == Sides::Bottom;
    // The exact comparison works because route::angle gives whole degrees. For a vertical start
    // with first.x 100, last.x 106 and d.x 10, the gap of 6 is below 10, so every x becomes 100,
    // the end's too.
    if (a == 90.0f || a == -90.0f) {
      if (endOnTopOrBottom && std::fabs(last.x - first.x) < d.x) {
        for (SPoint& p : rest) p.x = first.x;
        end.x = first.x;
      }
    } else if (!endOnTopOrBottom && std::fabs(last.y - first.y) < d.y) {
      for (SPoint& p : rest) p.y = first.y;
      end.y = first.y;
    }
    out.insert(out.end(), rest.begin(), rest.end());
    out.push_back(end);
    return out;
  }
  auto fromOrigin = [](const SPoint& p) { return route::distance(p, SPoint(0.0f, 0.0f)); };
  Points pending;
  bool hasBest = false;
  float best = 0.0f;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const SPoint& p = rest[i];
    // The terms for first and last are the same on every turn, so the comparison really ranks
    // points by their distance from the origin.
    const float L = fromOrigin(first) + fromOrigin(p) + fromOrigin(last);
    if (!hasBest) {
      out.push_back(p);
      best = L;
      hasBest = true;
    } else if (L > best) {
      // Points moving further out are held back until it is known whether the route turns back.
      // With distances 10, 20, 30, 25, 40 the first is kept, 20 and 30 wait, 25 replaces them with
      // a corner, and 40 starts afresh and is kept.
      pending.push_back(p);
      best = L;
    } else if (!pending.empty()) {
      SPoint c = route::cornerH(out.back(), p);
      if (c.isEmpty()) c = route::cornerV(out.back(), p);
      if (!c.isEmpty()) out.push_back(c);
      pending.clear();
      hasBest = false;
    } else if (i + 1 == rest.size()) {
      out.push_back(p);
      best = L;
    } else {
      best = L;
    }
  }
  // Points still waiting were never followed by a turn back, so they belong to the route.
  out.insert(out.end(), pending.begin(), pending.end());
  out.push_back(end);
  return out;
}

// Repeats go first, so that the test for three points on one line compares distinct neighbours.
// (0, 0), (0, 10), (0, 20) becomes (0, 0), (0, 20).
TArrowView::Points TArrowView::_cleanLine(const Points& path) {
  if (path.empty()) return {};
  Points d{path.front()};
  for (std::size_t i = 1; i < path.size(); ++i)
    if (!route::same(path[i], d.back())) d.push_back(path[i]);
  if (d.size() < 2) return d;
  Points r{d[0], d[1]};
  for (std::size_t i = 2; i < d.size(); ++i) {
    const bool vertical = std::fabs(d[i - 1].x - d[i - 2].x) <= 0.001f && std::fabs(d[i - 1].x - d[i].x) <= 0.001f;
    const bool horizontal =
        std::fabs(d[i - 1].y - d[i - 2].y) <= 0.001f && std::fabs(d[i - 1].y - d[i].y) <= 0.001f;
    // The last point in r is d[i - 1] at every turn, so this removes exactly the middle one.
    if (vertical || horizontal) r.pop_back();
    r.push_back(d[i]);
  }
  return r;
}

float TArrowView::_routeLength(const Points& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += route::distance(path[i], path[i - 1]);
  return length;
}

TArrowView::Points TArrowView::_chooseRoute() {
  Points route = bestRoute();
  if (route.empty())
    g_logInfo(log(), "Can not draw arrow between '%s.%s' -> '%s.%s'", from_.view ? from_.view->iD() : std::string(),
              sides2Str(from_.side), to_.view ? to_.view->iD() : std::string(), sides2Str(to_.side));
  return route;
}

TArrowView::Points TArrowView::bestRoute() {
  TCanvasView* canvas = canvasView();
  // Without a canvas the list is empty, and the obstacle check then returns the path unchanged.
  const Shapes shapes = canvas ? canvas->getShapeViews() : Shapes();
  Points left = _getArrowPathPoints(shapes, kPassLeft);
  Points right = _getArrowPathPoints(shapes, kPassRight);
  const bool hasLeft = left.size() >= 2, hasRight = right.size() >= 2;
  if (hasLeft && hasRight) {
    TArrowStyle* s = css();
    const ArrowRoute wanted = s ? s->route() : ArrowRoute::Shortest;
    const float a = _routeLength(left), b = _routeLength(right);
    // Any setting but Longest takes the shorter route. Equal lengths give the right one in both
    // cases, as both comparisons are strict.
    const bool takeLeft = wanted == ArrowRoute::Longest ? a > b : b > a;
    return takeLeft ? left : right;
  }
  if (hasLeft) return left;
  if (hasRight) return right;
  return {};
}
