#pragma once
// A link area on a page: left, top and right edges and the height of its line, in points.
#include <cstddef>
#include <functional>

struct SBoundsBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float height = 0;

  bool operator==(const SBoundsBox&) const = default;
};

template <>
struct std::hash<SBoundsBox> {
  std::size_t operator()(const SBoundsBox& b) const noexcept {
    std::hash<float> h;
    std::size_t seed = h(b.left);
    for (float v : {b.top, b.right, b.height}) seed ^= h(v) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
  }
};
