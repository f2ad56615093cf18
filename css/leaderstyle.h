#pragma once
// The style of a leader: the dotted, ruled or blank filler up to the next text.
#include "commons/tags.h"
#include "css/textstyles.h"

class TLeaderStyle : public TTypographyStyle {
public:
  explicit TLeaderStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Leader) {}

  TStyleDescs getDescription() const override;
};
