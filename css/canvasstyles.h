#pragma once
// Styles of a canvas and the shapes drawn on it.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TCanvasStyle : public TViewStyle {
public:
  explicit TCanvasStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Canvas) {}

  TStyleDescs getDescription() const override;
};

// A document page drawn on a canvas.
class TCanvasDocStyle : public TViewStyle {
public:
  explicit TCanvasDocStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Doc) {}

  TStyleDescs getDescription() const override;
};

class TRectangleStyle : public TViewStyle {
public:
  explicit TRectangleStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Rectangle) {}

  TStyleDescs getDescription() const override;
};

class TPenStyle : public TViewStyle {
public:
  explicit TPenStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Pen) {}

  TStyleDescs getDescription() const override;
};

class TDiamondStyle : public TViewStyle {
public:
  explicit TDiamondStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Diamond) {}

  TStyleDescs getDescription() const override;
};

// Ellipses and circles.
class TEllipseStyle : public TViewStyle {
public:
  TEllipseStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;
};
