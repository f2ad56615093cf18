#pragma once
// The view of a canvas: a box of fixed size whose children are shape views placed by
// their coordinates. A width or height without a number takes the extent of the shapes.
#include <string>
#include <vector>

#include "commons/graphics/point.h"
#include "css/canvasstyles.h"
#include "pdf/views/view.h"

class TObjectView;

class TCanvasView : public TView {
public:
  TCanvasView(TView* parent, Tag tag, const std::string& serial, TCanvasStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  TCanvasStyle* css() const override { return static_cast<TCanvasStyle*>(style_); }
  // The first shape view with that id (byte for byte); pens and arrows are never found.
  virtual TObjectView* getViewById(const std::string& id);
  // The committed shape views, in their order.
  virtual std::vector<TObjectView*> getShapeViews();

  void initLayout() override;
  // The shapes' text is laid out in the shapes alone: the page's floats are not its business.
  bool keepsFloatsOut() const override { return true; }
  // The shapes stand by their coordinates: the canvas takes its box and margins whole.
  void print() override;
  void updateWidth() override;
  void updateHeight() override;
  // The shapes, moved by the canvas offset inside one saved graphics state.
  void doDraw(std::uint32_t page) override;

  // The right and bottom edges of the drawing: shapes, pen and arrow points, moved by
  // the offsets; never below 0.
  virtual SPoint contentExtent();
};
