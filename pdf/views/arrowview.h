#pragma once
// An arrow of a canvas: either along its own path points, or bound to a side of the
// shape at each end, where the route between them is found when it is drawn.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "css/arrowstyle.h"
#include "pdf/views/objectview.h"

class TLog;
namespace graphics {
class TCanvas;
}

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

// The turn a route prefers around a shape in its way; only the routing passes these two
// values, the style's keywords choose between the two routes they give.
inline constexpr ArrowRoute kPassLeft = static_cast<ArrowRoute>(2);   // on the left, or above
inline constexpr ArrowRoute kPassRight = static_cast<ArrowRoute>(3);  // on the right, or below

class TArrowView : public TObjectView {
public:
  using Points = std::vector<SPoint>;
  using Shapes = std::vector<TObjectView*>;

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
  // The points the arrow is drawn through: its own path, else the route between its bound
  // ends; empty when it has neither or no route is found. Nothing is logged.
  Points drawnPoints();
  const SMountingPoint& from() const { return from_; }
  const SMountingPoint& to() const { return to_; }
  const SPoint& detour() const { return detour_; }

  // Routing. Each step stands on its own so that it can be tried with any shapes.
  // The detour in use: the arrow's own distances when greater than 0, else the style's.
  virtual SPoint _getDetour() const;
  // The point d away from p, outwards from the side.
  virtual SPoint _getDetourPoint(SPoint p, Sides side, SPoint d) const;
  // The first shape the segment crosses, else null.
  virtual TObjectView* _getObstacle(const Shapes& shapes, SPoint a, SPoint b) const;
  // One whole route between the two ends with the turn preference; empty when none is found.
  virtual Points _getArrowPathPoints(const Shapes& shapes, ArrowRoute preference);
  // A point beside the obstacle from which the way to q is free; empty when there is none.
  virtual SPoint _getNewDetourPoint(TObjectView* obstacle, Sides side, SPoint d, SPoint p, SPoint q,
                                    ArrowRoute preference) const;
  // Every checked segment that crosses a shape is replaced by a way around it; empty
  // when a way around could not be found. The point p is not used.
  virtual Points _checkRouteObstacles(const Points& path, SPoint p, SPoint d, const Shapes& shapes,
                                      ArrowRoute preference);
  // The way from a to b around the obstacle; nothing when it runs into a side without a
  // free point beside it.
  virtual std::optional<Points> _goARoundTheObstacle(TObjectView* obstacle, SPoint a, SPoint b, SPoint d,
                                                     ArrowRoute preference);
  // Pulls ends that nearly line up into one line (short routes), or drops the points of
  // a long route that wander back; end is appended.
  virtual Points _straightenPath(const Points& path, SPoint end) const;
  // Without repeated points and without the middle point of three on one line.
  static Points _cleanLine(const Points& path);
  static float _routeLength(const Points& path);
  // The route drawn when the arrow has no path of its own: of the two preferences the one
  // the style's route asks for; empty (and logged) when neither gives a route.
  virtual Points _chooseRoute();
  // The same choice without the line in the log.
  Points bestRoute();

  // Whole degrees from p towards q.
  static float _angleBetweenPoints(SPoint p, SPoint q);
  static float _angleBetweenPointsAndLength(SPoint p, SPoint q, float& length);

  // Drawing: the line in its form and the heads.
  void doDraw(std::uint32_t page) override;
  void doPaintBackground() override {}
  void doDrawBorders() override {}
  virtual void _drawArrowSquare(graphics::TCanvas& c, const Points& path);
  virtual void _drawArrowRound(graphics::TCanvas& c, const Points& path);
  virtual void _drawArrowHeadBegin(graphics::TCanvas& c, SPoint p0, SPoint p1);
  virtual void _drawArrowHeadEnd(graphics::TCanvas& c, SPoint pa, SPoint pb);
  // One head in the segment's own system: x along it, its tip at (length, 0).
  virtual void _drawArrowHead(graphics::TCanvas& c, ArrowHead head, float size, float length);

private:
  // The head in the frame of the segment from p to q: at q, else at p.
  void drawHeadOnSegment(graphics::TCanvas& c, SPoint p, SPoint q, ArrowHead head, float size, bool atEnd);
  // The document's log, else the library's.
  std::shared_ptr<TLog> log() const;

  std::vector<SPoint> pathPoints_;
  bool autoPath_ = true;
  SMountingPoint from_;
  SMountingPoint to_;
  SPoint detour_;
};
