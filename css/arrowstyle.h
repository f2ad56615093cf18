#pragma once
// The style of an arrow drawn between two shapes of a canvas.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TArrowStyle : public TViewStyle {
public:
  explicit TArrowStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Arrow) {}

  TStyleDescs getDescription() const override;
};
