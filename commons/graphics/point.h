#pragma once
// A point of the page and the few line intersections the drawing needs.
#include "commons/nonumber.h"

struct SPoint {
  float x = kNoNumber;
  float y = kNoNumber;

  SPoint() = default;
  SPoint(float px, float py) : x(px), y(py) {}

  // The largest float in both coordinates.
  static SPoint max();
  // The smallest positive normal float in both coordinates (not the most negative one).
  static SPoint min();
  // The intersection of the line through (x1, y1), (x2, y2) with the one through
  // (x3, y3), (x4, y4). Parallel lines give infinite or NaN coordinates.
  static SPoint findLinesIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

  // Both coordinates unset.
  bool isEmpty() const { return isNoNumber(x) && isNoNumber(y); }
  // The horizontal line through this point crossed with the vertical one through p: (p.x, y).
  SPoint intersectionPointHorizontal(const SPoint& p) const;
  // The vertical line through this point crossed with the horizontal one through p: (x, p.y).
  SPoint intersectionPointVertical(const SPoint& p) const;
  // The point at this distance in this direction (radians).
  SPoint rotatePoint(float angle, float distance) const;
};
