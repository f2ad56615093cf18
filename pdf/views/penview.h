#pragma once
// A free line of a canvas through its path points.
#include <vector>

#include "css/canvasstyles.h"
#include "pdf/views/objectview.h"

class TPenView : public TObjectView {
public:
  TPenView(TView* parent, Tag tag, const std::string& serial, TPenStyle* style)
      : TObjectView(parent, tag, serial, style) {
    shape_ = ViewShape::None;
  }
  TPenStyle* css() const override { return static_cast<TPenStyle*>(style_); }
  virtual void addPathPoint(SPoint p) { pathPoints_.push_back(p); }
  const std::vector<SPoint>& pathPoints() const { return pathPoints_; }

  // The line alone: no background, borders or children.
  void doDraw(std::uint32_t page) override;
  void doPaintBackground() override {}
  void doDrawBorders() override {}

private:
  std::vector<SPoint> pathPoints_;
};
