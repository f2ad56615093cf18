#pragma once
// A plane vector for the corner and arrow geometry.
#include "commons/nonumber.h"

struct SVector {
  float x = kNoNumber;
  float y = kNoNumber;

  SVector() = default;
  SVector(float vx, float vy) : x(vx), y(vy) {}

  float dot(const SVector& v) const { return x * v.x + y * v.y; }
  // x·f + y·f: a number, not a vector.
  float multiply(float f) const { return x * f + y * f; }
  SVector sub(const SVector& v) const { return SVector(x - v.x, y - v.y); }
  // Both coordinates within 0.0001 of 0; unset ones count as 0.
  bool isZero() const;
  float length() const;
  // Divides both coordinates in place.
  void divide(float f) {
    x /= f;
    y /= f;
  }
};
