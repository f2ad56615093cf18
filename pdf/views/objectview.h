#pragma once
// The base of every view drawn on a canvas: the shape's id, the ids of the arrows' other
// ends on each of its sides (their order decides where each arrow meets the side) and the
// geometry arrows are routed by.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "commons/graphics/point.h"
#include "commons/graphics/rect.h"
#include "pdf/views/view.h"

class TCanvasView;

enum class Sides : std::int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

// "Top", "Right", "Bottom", "Left"; any other value "Left".
std::string sides2Str(Sides side);

// The elements of a canvas that make object views: the box shapes, pens and arrows.
bool g_isCanvasObjectTag(Tag tag);

class TObjectView : public TView {
public:
  TObjectView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  virtual const std::string& iD() const { return iD_; }
  virtual void iD(const std::string& id) { iD_ = id; }
  // The parent when it is a canvas view, else null.
  virtual TCanvasView* canvasView() const;
  virtual bool isShape() const { return false; }
  virtual bool isArrow() const { return false; }
  virtual bool isLineIntersect(SPoint, SPoint) const { return false; }
  // Where an arrow meets the side; offset (when set) moves the point outwards.
  virtual SPoint getPosOfSide(Sides, float, const std::string&) const { return SPoint(0.0f, 0.0f); }
  virtual Sides getSideByPoint(SPoint) const { return Sides::Top; }
  // Appends the id to the side's list unless it holds it already.
  virtual void setMountingPoint(Sides side, const std::string& id);
  virtual void resolveMountingPoints() {}
  // A way around this shape for a route that came from a, reached b and goes on to c:
  // through the middles of the sides moved out by the detour d, nearest first, up to the
  // one nearest to c.
  virtual std::vector<SPoint> getRouteToPoint(SPoint a, SPoint b, SPoint c, SPoint d) const;
  // The point of the side for the arrow whose other end has the id, spread evenly over
  // the ids the side holds.
  virtual SPoint _getPositionOfSideRect(const SRect& r, Sides side, float offset, const std::string& id) const;

  // A shape takes its size from its coordinates alone.
  void initLayout() override;
  void updateWidth() override {}
  void updateHeight() override {}

  const std::map<Sides, std::vector<std::string>>& mountingPoints() const { return mountingPoints_; }

protected:
  // The view's own box: (left, top, width, height).
  SRect box() const { return SRect{left(), top(), width(), height()}; }
  // The segment from a to b meets one of the box's four edges (bounds included; an
  // edge parallel to the segment is never met).
  bool _boxEdgesIntersect(SPoint a, SPoint b) const { return _rectEdgesIntersect(box(), a, b); }
  static bool _rectEdgesIntersect(const SRect& r, SPoint a, SPoint b);
  // Left of or on the left edge, right of or on the right edge, below, else top.
  Sides _boxSideByPoint(SPoint p) const { return _rectSideByPoint(box(), p); }
  static Sides _rectSideByPoint(const SRect& r, SPoint p);
  // The middle of the side, moved outwards by |offset| when it is set.
  SPoint _middleOfSide(Sides side, float offset) const;

private:
  std::map<Sides, std::vector<std::string>> mountingPoints_;
  std::string iD_;
};
