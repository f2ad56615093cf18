#pragma once
// The style of an arrow drawn between two shapes of a canvas.
#include <vector>

#include "commons/graphics/line.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/viewstyle.h"

class TArrowStyle : public TViewStyle {
public:
  explicit TArrowStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Arrow) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;  // the pen's width, 1pt unless declared
  virtual ArrowDraw draw();
  virtual ArrowRoute route();
  // The heads of "head" in order: the first at the end the arrow points to, the second
  // at its beginning. Kept until a reset.
  virtual const std::vector<ArrowHead>& heads();
  // "head-size-begin" ("head-size-end"), else "head-size"; 5pt without either.
  virtual SUnit headSizeBegin();
  virtual SUnit headSizeEnd();
  virtual SUnit cornerSize();  // 8pt unless declared
  virtual LineStyle lineStyle();  // solid unless declared; an unknown word none
  // The distance kept from shapes: "detour-x", else the first word of "detour"; 10pt.
  virtual SUnit detourX();
  // "detour-y", else the second word of "detour", or its only one; 10pt.
  virtual SUnit detourY();

private:
  std::vector<ArrowHead> heads_;
};
