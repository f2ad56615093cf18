#pragma once
// The style of a number generator (ng): counters of figures, tables and the like.
#include "commons/tags.h"
#include "css/textstyles.h"

class TNumberGeneratorStyle : public TTypographyStyle {
public:
  explicit TNumberGeneratorStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Ng) {}

  TStyleDescs getDescription() const override;
};
