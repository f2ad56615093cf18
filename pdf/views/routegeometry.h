#pragma once
// The plane geometry arrow routes are made of: orthogonal corners between two points,
// distances, whole-degree directions and the test that a route has come close enough.
#include "commons/graphics/point.h"
#include "commons/graphics/vector.h"

namespace route {

// Where the horizontal line through p meets the vertical one through q.
inline SPoint cornerH(const SPoint& p, const SPoint& q) { return p.intersectionPointHorizontal(q); }
// Where the vertical line through p meets the horizontal one through q.
inline SPoint cornerV(const SPoint& p, const SPoint& q) { return p.intersectionPointVertical(q); }

inline SVector diff(const SPoint& p, const SPoint& q) { return SVector(p.x, p.y).sub(SVector(q.x, q.y)); }
inline float distance(const SPoint& p, const SPoint& q) { return diff(p, q).length(); }
// The two points coincide within 0.0001 in both coordinates.
inline bool same(const SPoint& p, const SPoint& q) { return diff(p, q).isZero(); }

// atan2 from p towards q in degrees, rounded to the nearest whole number.
float angle(const SPoint& p, const SPoint& q);
// cur has come within the detour of t: the y detour along a vertical, else the x detour.
bool isNear(const SPoint& cur, const SPoint& t, const SPoint& d);
// Both coordinates are numbers that can be written.
bool isFinite(const SPoint& p);

}  // namespace route
