#pragma once
// A style's length in points, worked out once and kept in the style's caches under the
// key: the layout asks a style the same lengths many times, and a style never changes
// what it answered.
#include "css/style.h"
#include "pdf/views/viewlength.h"

// `get` reads the length as written, only when the caches have no points for the key.
template <class Get>
float stylePoints(TStyle& s, const TStyleKey& key, Get get) {
  if (const float* hit = s.findPoints(key)) return *hit;
  return s.points(key, viewlength::pt(get()));
}
