#pragma once
// The base of every element drawn on a canvas: it makes one view when measured, and can
// be found by its id (the shapes, for the arrows that connect them).
#include <string>

#include "commons/graphics/point.h"
#include "pdf/models/pdfobject.h"
#include "pdf/views/view.h"

struct SUnit;
class TObjectView;

class TCanvasObject : public TPDFObject {
public:
  using TPDFObject::TPDFObject;

  // The id attribute; empty when absent.
  virtual std::string getIDValue() const { return getAttribute("id"); }
  virtual TView* view() const { return view_.get(); }

protected:
  // The first measuring call counts one step of the progress.
  void _countCycle();
  // The attribute as a length in points; absent, unset or not finite: the fallback
  // length the same way, then 0.
  float _length(const char* name, const SUnit& fallback) const;
  float _length(const char* name) const;

  TViewRef view_;
};

// A length of a canvas in points: unset and non-finite values are 0.
float g_canvasPoints(const SUnit& u);
