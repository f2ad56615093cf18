#pragma once
// The style of a leader: the dotted, ruled or blank filler up to the next text.
#include <cstdint>

#include "commons/graphics/line.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/textstyles.h"

class TLeaderStyle : public TTypographyStyle {
public:
  explicit TLeaderStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Leader) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;  // "100%" of the room left on the line unless declared
  virtual LeaderPattern pattern();
  // "pattern-width", else the second word of "pattern"; "auto" without either.
  virtual SUnit patternWidth();
  // "rule: width style colour cap join" (the further words only after a length), then
  // the longhands; a solid black line 0.5pt wide without any.
  virtual SLine rule();
  virtual float spaceStart();
  virtual float spaceEnd();
  // The number of the tab stops the leader aligns to; "yes" is 1, other words 0.
  virtual std::uint32_t useTabs();

private:
  SLine rule_;
};
