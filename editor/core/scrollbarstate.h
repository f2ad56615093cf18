#pragma once
// The arithmetic of the preview's own scroll bars, apart from their drawing: range,
// position, thumb size and offset, dragging and the wheel. `extent` is the host panel's
// length along the bar (height of a vertical bar, width of a horizontal one).
#include <functional>

inline constexpr int kMinThumb = 60;

class TScrollBarState {
public:
  std::function<void(int position)> onChange;  // called when the position changes
  std::function<void()> onRepaint;

  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  int Position() const { return position_; }
  int ThumbSize() const { return thumb_; }
  bool Enabled() const { return enabled_; }
  bool Dragging() const { return dragging_; }
  bool Hover() const { return hover_; }

  void SetEnabled(bool on);
  void SetMaximum(int maximum);
  // Thumb size := page size - maximum, at least the minimum thumb.
  void SetPageSize(int pageSize);
  // Clamped to the range; a change repaints and calls back.
  void SetPosition(int position);
  // A position past the maximum (after the range shrank) moves up so the thumb ends at
  // the end of the bar.
  void KeepThumbInside(int extent);

  int TrackLength(int extent) const { return extent - thumb_; }
  int ThumbOffset(int extent) const;
  // Left button down: starts a drag when `coord` is on the thumb.
  bool StartDrag(int coord, int extent);
  void DragTo(int coord, int extent);
  void EndDrag() { dragging_ = false; }
  void SetHover(bool on);

  // The wheel: position - delta, below 1 taken as 0; a result at or past maximum + limit
  // is ignored. `taken` gets the new offset (unclamped) when taken.
  bool Wheel(int delta, int limit, int* taken);

private:
  void repaint() const {
    if (onRepaint) onRepaint();
  }
  int min_ = 0, max_ = 0, position_ = 0, thumb_ = kMinThumb;
  int dragOffset_ = 0;
  bool enabled_ = false, dragging_ = false, hover_ = false;
};
