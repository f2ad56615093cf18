#pragma once
// The views of images: a block image of the flow and an image placed on a canvas. Both
// are sized from the style and the image's pixels, and draw the picture inside their
// paddings.
#include <cstdint>
#include <string>

#include "commons/nonumber.h"
#include "css/textstyles.h"
#include "pdf/views/objectview.h"
#include "pdf/views/view.h"

struct SDocParser;

// The sizes of an image box. width and height are the outer sizes (paddings included),
// imageW and imageH the picture's; not-a-number while the image is unknown.
struct SImageBox {
  float width = kNoNumber;
  float height = kNoNumber;
  float imageW = kNoNumber;
  float imageH = kNoNumber;
};

// The box of a pw x ph pixel image under the style of the view: "inline" takes the
// pixels, a given side scales an "inline" or "auto" other side in proportion, two given
// sides distort the picture. Every value is finite.
SImageBox g_imageBoxOf(TView* view, TImageStyle* style, std::int32_t pw, std::int32_t ph);

class TImageView : public TView {
public:
  TImageView(TView* parent, Tag tag, const std::string& serial, TImageStyle* style, const std::string& name,
             std::uint64_t number);

  TImageStyle* css() const override { return static_cast<TImageStyle*>(style_); }
  float totalContentWidth() override { return imageW(); }
  float totalContentWidthWithPaddings() override { return width(); }
  float totalInlineContentWidth() override { return width(); }
  void print() override;
  void updateWidth() override;
  void updateHeight() override;
  float totalContentHeight() override { return imageH(); }
  bool hasChildViews() const override { return number_ != 0; }
  void doPaintBackground() override;
  void doDraw(std::uint32_t page) override;
  void doDrawBorders() override;

  virtual const std::string& sourceName() const { return name_; }
  virtual std::uint64_t objectNum() const { return number_; }
  virtual float imageW() const { return aN(imageW_); }
  virtual float imageH() const { return aN(imageH_); }
  // Sizes the view when the image library knows the image; else leaves it unset.
  virtual void setupDimensions(SDocParser& parser);

private:
  std::string name_;
  std::uint64_t number_ = 0;
  float imageW_ = kNoNumber;
  float imageH_ = kNoNumber;
};

class TImageCanvasView : public TObjectView {
public:
  TImageCanvasView(TView* parent, Tag tag, const std::string& serial, TImageStyle* style, const std::string& name,
                   std::uint64_t number);

  TImageStyle* css() const override { return static_cast<TImageStyle*>(style_); }
  // Arrows end on the image and go around it.
  bool isShape() const override { return true; }
  void doPaintBackground() override;
  void doDraw(std::uint32_t page) override;
  void doDrawBorders() override;
  bool isLineIntersect(SPoint a, SPoint b) const override;
  SPoint getPosOfSide(Sides side, float offset, const std::string& id) const override;
  Sides getSideByPoint(SPoint p) const override;

  virtual const std::string& sourceName() const { return name_; }
  virtual std::uint64_t objectNum() const { return number_; }
  virtual float imageW() const { return aN(imageW_); }
  virtual float imageH() const { return aN(imageH_); }
  virtual void setupDimensions(SDocParser& parser);
  // The picture's box: the view's corner moved by its (turned) paddings, the image's size.
  SRect imageBox() const;

private:
  std::string name_;
  std::uint64_t number_ = 0;
  float imageW_ = kNoNumber;
  float imageH_ = kNoNumber;
};
