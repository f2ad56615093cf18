#pragma once
// A laid-out box of the page: what drawing reads of it. The layout engine derives every
// view kind from it and fills the geometry.
#include "commons/consts.h"
#include "pdf/graphics/cellbox.h"

class TBlockStyle;

class TView {
public:
  TView() = default;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;
  virtual ~TView() = default;

  // Position relative to the parent and size, in points.
  virtual float left() const { return left_; }
  virtual float top() const { return top_; }
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  // Position on the page.
  virtual float dispLeft() const { return dispLeft_; }
  virtual float dispTop() const { return dispTop_; }
  virtual float paperLeft() const { return paperLeft_; }
  virtual SCellBox getPaddings() const { return paddings_; }
  // The vertical offset of the content asked for by the vertical alignment.
  virtual float verticalAlignPos() const { return verticalAlignPos_; }
  virtual Placement placement() const { return placement_; }
  // The computed block style; owned by the style sheet.
  virtual TBlockStyle* css() const { return css_; }

protected:
  float left_ = 0.0f;
  float top_ = 0.0f;
  float width_ = 0.0f;
  float height_ = 0.0f;
  float dispLeft_ = 0.0f;
  float dispTop_ = 0.0f;
  float paperLeft_ = 0.0f;
  float verticalAlignPos_ = 0.0f;
  SCellBox paddings_;
  Placement placement_ = Placement::Only;
  TBlockStyle* css_ = nullptr;
};
