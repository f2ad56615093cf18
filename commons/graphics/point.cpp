/*
 * Works out points from plain float arithmetic; both axis-parallel helpers go through
 * findLinesIntersection().
 */
#include "commons/graphics/point.h"

#include <cmath>
#include <limits>

SPoint SPoint::max() {
  const float v = std::numeric_limits<float>::max();
  return SPoint(v, v);
}

SPoint SPoint::min() {
  const float v = std::numeric_limits<float>::min();
  return SPoint(v, v);
}

SPoint SPoint::findLinesIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const float a = x1 * y2 - y1 * x2;
  const float b = x3 * y4 - y3 * x4;
  // The determinant is 0 for parallel lines. For (0,0)-(2,2) and (0,2)-(2,0), a = 0, b = -4 and d
  // = -8, giving (1, 1).
  const float d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
  return SPoint((a * (x3 - x4) - (x1 - x2) * b) / d, (a * (y3 - y4) - (y1 - y2) * b) / d);
}

SPoint SPoint::intersectionPointHorizontal(const SPoint& p) const {
  // The end points only set directions, so 9999 is no limit on the result.
  return findLinesIntersection(-9999.0f, y, 9999.0f, y, p.x, -9999.0f, p.x, 9999.0f);
}

SPoint SPoint::intersectionPointVertical(const SPoint& p) const {
  return findLinesIntersection(x, -9999.0f, x, 9999.0f, -9999.0f, p.y, 9999.0f, p.y);
}

SPoint SPoint::rotatePoint(float angle, float distance) const {
  return SPoint(x + std::cos(angle) * distance, y + std::sin(angle) * distance);
}
