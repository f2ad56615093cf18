#pragma once
// Width and height of a block in the frame of its reference orientation: a box turned by
// 90 or 270 degrees is measured with width and height exchanged.
#include <optional>

#include "commons/unit.h"

class TBlockStyle;

class TOrientationBox {
public:
  explicit TOrientationBox(TBlockStyle* style) : style_(style) {}
  TOrientationBox(const TOrientationBox&) = delete;
  TOrientationBox& operator=(const TOrientationBox&) = delete;
  virtual ~TOrientationBox() = default;

  // Each keeps its first answer, even if the orientation changes later.
  virtual SUnit width();
  virtual SUnit height();
  virtual SUnit maxWidth();
  virtual SUnit maxHeight();

private:
  enum Slot { kWidth, kHeight, kMaxWidth, kMaxHeight, kSlots };
  SUnit answer(Slot slot);

  TBlockStyle* style_;
  std::optional<SUnit> slots_[kSlots];
};
