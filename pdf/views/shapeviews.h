#pragma once
// The box shapes of a canvas. They draw nothing of their own: the view base paints their
// background and borders in the form their shape names, and their text like any content.
#include "css/canvasstyles.h"
#include "pdf/views/objectview.h"

class TRectangleView : public TObjectView {
public:
  TRectangleView(TView* parent, Tag tag, const std::string& serial, TRectangleStyle* style)
      : TObjectView(parent, tag, serial, style) {
    shape_ = ViewShape::Rectangle;
  }
  TRectangleStyle* css() const override { return static_cast<TRectangleStyle*>(style_); }
  bool isShape() const override { return true; }
  bool isLineIntersect(SPoint a, SPoint b) const override { return _boxEdgesIntersect(a, b); }
  SPoint getPosOfSide(Sides side, float offset, const std::string& id) const override {
    return _getPositionOfSideRect(box(), side, offset, id);
  }
  Sides getSideByPoint(SPoint p) const override { return _boxSideByPoint(p); }
};

// A caption can be an arrow's end but is never in an arrow's way.
class TCaptionView : public TRectangleView {
public:
  using TRectangleView::TRectangleView;
  bool isLineIntersect(SPoint, SPoint) const override { return false; }
};

// Ellipses and circles; arrows meet the middle of each side.
class TEllipseView : public TObjectView {
public:
  TEllipseView(TView* parent, Tag tag, const std::string& serial, TEllipseStyle* style)
      : TObjectView(parent, tag, serial, style) {
    shape_ = ViewShape::Ellipse;
  }
  TEllipseStyle* css() const override { return static_cast<TEllipseStyle*>(style_); }
  bool isShape() const override { return true; }
  bool isLineIntersect(SPoint a, SPoint b) const override { return _boxEdgesIntersect(a, b); }
  SPoint getPosOfSide(Sides side, float offset, const std::string&) const override {
    return _middleOfSide(side, offset);
  }
  Sides getSideByPoint(SPoint p) const override { return _boxSideByPoint(p); }
};

class TDiamondView : public TObjectView {
public:
  TDiamondView(TView* parent, Tag tag, const std::string& serial, TDiamondStyle* style)
      : TObjectView(parent, tag, serial, style) {
    shape_ = ViewShape::Diamond;
  }
  TDiamondStyle* css() const override { return static_cast<TDiamondStyle*>(style_); }
  bool isShape() const override { return true; }
  bool isLineIntersect(SPoint a, SPoint b) const override { return _boxEdgesIntersect(a, b); }
  SPoint getPosOfSide(Sides side, float offset, const std::string&) const override {
    return _middleOfSide(side, offset);
  }
  Sides getSideByPoint(SPoint p) const override { return _boxSideByPoint(p); }
};

// A sheet with a folded corner, or a stack of three.
class TDocView : public TObjectView {
public:
  TDocView(TView* parent, Tag tag, const std::string& serial, TCanvasDocStyle* style);
  TCanvasDocStyle* css() const override { return static_cast<TCanvasDocStyle*>(style_); }
  bool isShape() const override { return true; }
  bool isLineIntersect(SPoint a, SPoint b) const override { return _boxEdgesIntersect(a, b); }
  SPoint getPosOfSide(Sides side, float offset, const std::string& id) const override {
    return _getPositionOfSideRect(box(), side, offset, id);
  }
  Sides getSideByPoint(SPoint p) const override { return _boxSideByPoint(p); }
};
