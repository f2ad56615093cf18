#pragma once
// A link area on a page: left, top and right edges and the height of its line, in
// points, and what the link registry and the layout keep with it.
#include <cstddef>
#include <cstdint>
#include <functional>

struct SBoundsBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float height = 0;
  std::int32_t mark = 0;
  float more[4] = {0, 0, 0, 0};

  // Every field exactly: a NaN makes two boxes unequal.
  bool operator==(const SBoundsBox&) const = default;
};

template <>
struct std::hash<SBoundsBox> {
  std::size_t operator()(const SBoundsBox& b) const noexcept {
    std::hash<float> h;
    std::size_t seed = h(b.left);
    auto mix = [&seed](std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    for (float v : {b.top, b.right, b.height}) mix(h(v));
    mix(std::hash<std::int32_t>()(b.mark));
    for (float v : b.more) mix(h(v));
    return seed;
  }
};
