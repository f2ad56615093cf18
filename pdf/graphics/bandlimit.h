#pragma once
// A horizontal stretch of a line taken by floats: its start and end x, from the column's
// left edge.
#include <vector>

struct SBandLimit {
  float start = 0.0f;
  float end = 0.0f;

  bool operator==(const SBandLimit&) const = default;
};

using TBandLimits = std::vector<SBandLimit>;
