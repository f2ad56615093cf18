#pragma once
// An arrow of a canvas: along the points of its path children, or between a side of one
// shape and a side of another, named by their ids in the from-* and to-* attributes.
#include "css/arrowstyle.h"
#include "pdf/models/canvasobject.h"

class TArrowView;

class TArrow : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  TArrowStyle* css(bool useCache) override;
  // The path children, then the detour: "detour" for both distances, "detour-x" and
  // "detour-y" for one each; absent ones stay unset.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  TView* doMeasure(SDocParser& parser) override;
  // Binds the view to the shapes at its ends: they must be measured already.
  virtual void resolveMountingPoints(TArrowView* view);

  const SPoint& detour() const { return detour_; }

private:
  SPoint detour_;
};
