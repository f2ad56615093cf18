#pragma once
// One element of an encoded barcode, left to right: a bar or a space so many modules wide.
#include <cstddef>
#include <functional>

struct SBarLine {
  float width = 0.0f;   // in modules; 0 is allowed and draws nothing
  float height = 1.0f;  // relative to the symbol's bar height
  bool isBar = false;
  float extra = 0.0f;   // 1 for Code 39 elements, else 0; kept for the drawing side

  bool operator==(const SBarLine&) const = default;
};

template <>
struct std::hash<SBarLine> {
  std::size_t operator()(const SBarLine& l) const noexcept {
    std::size_t h = std::hash<float>{}(l.width);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>{}(l.height));
    mix(std::hash<bool>{}(l.isBar));
    mix(std::hash<float>{}(l.extra));
    return h;
  }
};
