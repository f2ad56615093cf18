#pragma once
// A free line of a canvas through the points of its path children.
#include "css/canvasstyles.h"
#include "pdf/models/canvasobject.h"

class TPen : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  TPenStyle* css(bool useCache) override;
  // The view with the points of the path children; other children are passed over.
  TView* doMeasure(SDocParser& parser) override;
};
