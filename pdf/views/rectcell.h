#pragma once
// The plainest cell: a fixed box that takes no part in the link and page-number passes.
#include <cmath>

#include "pdf/views/cell.h"

class TRectCell : public TCell {
public:
  // Any NaN, the not-set value or a computed one, counts as 0.
  TRectCell(float left, float top, float width, float height)
      : left_(orZero(left)), top_(orZero(top)), width_(orZero(width)), height_(orZero(height)) {}

  float left() const override { return left_; }
  float top() const override { return top_; }
  float width() const override { return width_; }
  float height() const override { return height_; }
  void findLinkRefs(std::uint32_t, TPageTargets&) override {}
  void setLinksAndPageNums(TLinks*, std::uint32_t) override {}
  void setLinksAndPageNumsForWords(TLinks*, std::uint32_t, std::uint32_t, const TPageTargets&,
                                   const TNumberGenerators&) override {}

private:
  static float orZero(float v) { return std::isnan(v) ? 0.0f : v; }
  float left_, top_, width_, height_;
};
