#pragma once
// A point of a pen line or of an arrow.
#include "pdf/models/canvasobject.h"

class TPath : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  // (x, y) in points; unset values are 0.
  virtual SPoint getPathPoint() const { return SPoint(_length("x"), _length("y")); }

  static TPath* asPath(TPDFObject* object);
};
