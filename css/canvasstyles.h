#pragma once
// Styles of a canvas and the shapes drawn on it.
#include <cstdint>

#include "commons/graphics/line.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/viewstyle.h"

class TCanvasStyle : public TViewStyle {
public:
  explicit TCanvasStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Canvas) {}

  TStyleDescs getDescription() const override;

  // "inline" unless declared: the canvas takes the size of its contents. An absolutely
  // placed canvas reads "auto" as "inline" too.
  SUnit width() override;
  SUnit height() override;
  // 1 unless declared; an unknown word 1, the number 0 as a view reads it.
  std::int32_t blockBreak() override;
  // The shift of the whole drawing: "offset-x", else the first word of "offset".
  virtual SUnit offsetX();
  // "offset-y", else the second word of "offset", or its only one.
  virtual SUnit offsetY();
};

// A page drawn with a folded corner, or a stack of them.
class TCanvasDocStyle : public TViewStyle {
public:
  explicit TCanvasDocStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Doc) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;  // 32pt unless declared
  // One and a half widths unless declared ("auto" for a width without a number).
  SUnit height() override;
  VerticalAlign verticalAlign() override;  // middle unless declared
  virtual PaperCorner paperCorner();
  virtual bool multiple();
};

// rectangle and caption.
class TRectangleStyle : public TViewStyle {
public:
  explicit TRectangleStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Rectangle) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;   // 32pt unless declared
  SUnit height() override;  // 24pt unless declared
  VerticalAlign verticalAlign() override;  // middle unless declared
};

class TPenStyle : public TViewStyle {
public:
  explicit TPenStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Pen) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;  // the pen's width, 1pt unless declared
  virtual LineStyle lineStyle();  // solid unless declared; an unknown word none
};

class TDiamondStyle : public TViewStyle {
public:
  explicit TDiamondStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Diamond) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;   // 32pt unless declared
  SUnit height() override;  // 24pt unless declared
  // A diamond always centres its text.
  VerticalAlign verticalAlign() override { return VerticalAlign::Middle; }
};

// Ellipses and circles.
class TEllipseStyle : public TViewStyle {
public:
  TEllipseStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;   // 32pt unless declared
  SUnit height() override;  // 24pt unless declared
  // An ellipse always centres its text.
  VerticalAlign verticalAlign() override { return VerticalAlign::Middle; }
};
