/*
 * Works out whole-degree directions between points and the closeness test built on them; the
 * rounding lets isNear compare against exactly 90 and -90.
 */
#include "pdf/views/routegeometry.h"

#include <cmath>

namespace route {

float angle(const SPoint& p, const SPoint& q) {
  return std::round(std::atan2(q.y - p.y, q.x - p.x) * 57.29577951308232f);
}

bool isNear(const SPoint& cur, const SPoint& t, const SPoint& d) {
  const float a = angle(cur, t);
  // From (0,0) to (0,5) the angle is 90, so d.y sets the limit.
  const float threshold = (a == 90.0f || a == -90.0f) ? std::fabs(d.y) : std::fabs(d.x);
  return distance(cur, t) - threshold < 0.001f;
}

bool isFinite(const SPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace route
