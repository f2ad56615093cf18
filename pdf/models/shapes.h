#pragma once
// The box shapes of a canvas: rectangle, caption, ellipse, circle, diamond and document
// sheet. Each is placed by its x, y, w and h (attributes before style) and lays its text
// out inside its own box.
#include "css/canvasstyles.h"
#include "pdf/models/canvasobject.h"

class TObjectView;

class TBoxShape : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  TView* doMeasure(SDocParser& parser) override;

protected:
  // How the height follows from the attributes and the width.
  enum class HeightRule { Own, Square, Sheet };
  virtual HeightRule heightRule() const { return HeightRule::Own; }
  // The view of the kind, made in the parent with the shape's style.
  virtual TObjectView* _makeView(TView* parent) = 0;
  // The style the geometry falls back to.
  virtual TViewStyle* _style() = 0;
};

class TRectangle : public TBoxShape {
public:
  using TBoxShape::TBoxShape;
  TRectangleStyle* css(bool useCache) override;

protected:
  TObjectView* _makeView(TView* parent) override;
  TViewStyle* _style() override { return css(true); }
};

class TCaption : public TRectangle {
public:
  using TRectangle::TRectangle;

protected:
  TObjectView* _makeView(TView* parent) override;
};

class TEllipse : public TBoxShape {
public:
  using TBoxShape::TBoxShape;
  TEllipseStyle* css(bool useCache) override;

protected:
  TObjectView* _makeView(TView* parent) override;
  TViewStyle* _style() override { return css(true); }
};

class TCircle : public TBoxShape {
public:
  using TBoxShape::TBoxShape;
  TEllipseStyle* css(bool useCache) override;

protected:
  HeightRule heightRule() const override { return HeightRule::Square; }
  TObjectView* _makeView(TView* parent) override;
  TViewStyle* _style() override { return css(true); }
};

class TDiamond : public TBoxShape {
public:
  using TBoxShape::TBoxShape;
  TDiamondStyle* css(bool useCache) override;

protected:
  HeightRule heightRule() const override { return HeightRule::Square; }
  TObjectView* _makeView(TView* parent) override;
  TViewStyle* _style() override { return css(true); }
};

class TCanvasDoc : public TBoxShape {
public:
  using TBoxShape::TBoxShape;
  TCanvasDocStyle* css(bool useCache) override;

protected:
  HeightRule heightRule() const override { return HeightRule::Sheet; }
  TObjectView* _makeView(TView* parent) override;
  TViewStyle* _style() override { return css(true); }
};
