/*
 * Zero test and length of a plane vector; only isZero treats unset coordinates as zero, length
 * uses them as stored.
 */
#include "commons/graphics/vector.h"

#include <cmath>

namespace {
float unsetAsZero(float v) { return isNoNumber(v) ? 0.0f : v; }
}  // namespace

bool SVector::isZero() const { return std::fabs(unsetAsZero(x)) < 0.0001f && std::fabs(unsetAsZero(y)) < 0.0001f; }

float SVector::length() const { return std::sqrt(x * x + y * y); }
