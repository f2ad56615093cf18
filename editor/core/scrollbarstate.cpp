/*
 * Turns drags and wheel steps into a position, and the position into a thumb offset. Every change
 * of position goes through SetPosition, which clamps, repaints and then calls onChange, so the
 * callback already sees the new value.
 */
#include "editor/core/scrollbarstate.h"

#include <algorithm>
#include <cmath>

void TScrollBarState::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  repaint();
}

// The position stays as it was, so after the range shrinks KeepThumbInside has to pull it back.
void TScrollBarState::SetMaximum(int maximum) {
  max_ = std::max(min_, maximum);
  repaint();
}

void TScrollBarState::SetPageSize(int pageSize) { thumb_ = std::max(kMinThumb, pageSize - max_); }

void TScrollBarState::SetPosition(int position) {
  const int p = std::clamp(position, min_, max_);
  if (p == position_) return;
  position_ = p;
  repaint();
  if (onChange) onChange(p);
}

void TScrollBarState::KeepThumbInside(int extent) {
  if (ThumbOffset(extent) + thumb_ > extent || position_ > max_) SetPosition(max_);
}

int TScrollBarState::ThumbOffset(int extent) const {
  if (max_ == min_) return 0;
  // With an extent of 300, a thumb of 60 and the range 0 to 100, position 25 gives 240 * 25 / 100
  // = 60.
  return static_cast<int>(std::nearbyint(static_cast<double>(TrackLength(extent)) * (position_ - min_) / (max_ - min_)));
}

bool TScrollBarState::StartDrag(int coord, int extent) {
  const int offset = ThumbOffset(extent);
  if (coord < offset || coord > offset + thumb_) return false;
  dragging_ = true;
  dragOffset_ = coord - offset;
  return true;
}

void TScrollBarState::DragTo(int coord, int extent) {
  if (!dragging_) return;
  const int track = TrackLength(extent);
  if (track <= 0) return;
  const int d = std::max(0, coord - dragOffset_);
  const double range = max_ - min_;
  SetPosition(static_cast<int>(std::nearbyint(range * std::min(track, d) / track)) + min_);
}

void TScrollBarState::SetHover(bool on) {
  if (hover_ == on) return;
  hover_ = on;
  repaint();
}

bool TScrollBarState::Wheel(int delta, int limit, int* taken) {
  int p = position_ - delta;
  if (p < 1) p = 0;
  if (p >= max_ + limit) return false;
  SetPosition(p);
  // With maximum 100 and limit 20, a delta of -20 at position 90 sets the bar to 100 but hands out
  // 110.
  if (taken) *taken = p;  // the column may scroll a little past the bar's end
  return true;
}
