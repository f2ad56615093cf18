#pragma once
// A horizontal band of a line between floats: its top and its left and right edges.
#include <cstddef>
#include <functional>
#include <limits>

#include "commons/nonumber.h"

struct SBand {
  float top = 0.0f;
  float left = kNoNumber;
  float right = std::numeric_limits<float>::max();

  void reset() {
    top = 0.0f;
    left = kNoNumber;
    right = std::numeric_limits<float>::max();
  }
  bool isEmpty() const { return isNoNumber(left) && right == std::numeric_limits<float>::max(); }

  bool operator==(const SBand& o) const { return top == o.top && left == o.left && right == o.right; }
};

template <>
struct std::hash<SBand> {
  std::size_t operator()(const SBand& b) const noexcept {
    std::hash<float> h;
    std::size_t seed = h(b.top);
    for (float v : {b.left, b.right}) seed ^= h(v) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
  }
};
