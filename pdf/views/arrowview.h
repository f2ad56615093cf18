#pragma once
// An arrow of a canvas: either along its own path points, or bound to a side of the
// shape at each end, where the route between them is found when it is drawn.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "css/arrowstyle.h"
#include "pdf/views/objectview.h"

// One end of an arrow: the shape, its id and the side the arrow meets.
struct SMountingPoint {
  std::string iD;
  Sides side = Sides::Top;
  TObjectView* view = nullptr;

  bool operator==(const SMountingPoint& o) const { return iD == o.iD && side == o.side && view == o.view; }
};

template <>
struct std::hash<SMountingPoint> {
  std::size_t operator()(const SMountingPoint& m) const noexcept {
    std::size_t h = std::hash<std::string>()(m.iD);
    h ^= std::hash<std::int32_t>()(static_cast<std::int32_t>(m.side)) + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= std::hash<const void*>()(m.view) + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
  }
};

class TArrowView : public TObjectView {
public:
  TArrowView(TView* parent, Tag tag, const std::string& serial, TArrowStyle* style, const SPoint& detour)
      : TObjectView(parent, tag, serial, style), detour_(detour) {
    shape_ = ViewShape::None;
  }
  TArrowStyle* css() const override { return static_cast<TArrowStyle*>(style_); }
  bool isArrow() const override { return true; }

  virtual void addPathPoint(SPoint p) { pathPoints_.push_back(p); }
  virtual bool autoPath() const { return autoPath_; }
  // Back to an automatic route forgets the explicit points.
  virtual void autoPath(bool on) {
    autoPath_ = on;
    if (on) pathPoints_.clear();
  }
  virtual void setFromPointView(TObjectView* view, Sides side, const std::string& id) { from_ = {id, side, view}; }
  virtual void setToPointView(TObjectView* view, Sides side, const std::string& id) { to_ = {id, side, view}; }

  const std::vector<SPoint>& pathPoints() const { return pathPoints_; }
  const SMountingPoint& from() const { return from_; }
  const SMountingPoint& to() const { return to_; }
  const SPoint& detour() const { return detour_; }

  // Routes and heads are drawn by the arrow drawing, which is not part of this view yet.
  void doDraw(std::uint32_t) override {}
  void doPaintBackground() override {}
  void doDrawBorders() override {}

private:
  std::vector<SPoint> pathPoints_;
  bool autoPath_ = true;
  SMountingPoint from_;
  SMountingPoint to_;
  SPoint detour_;
};
