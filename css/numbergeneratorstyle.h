#pragma once
// The style of a number generator (ng): counters of figures, tables and the like.
#include <cstdint>
#include <string>

#include "commons/tags.h"
#include "css/consts.h"
#include "css/textstyles.h"

class TNumberGeneratorStyle : public TTypographyStyle {
public:
  explicit TNumberGeneratorStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Ng) {}

  TStyleDescs getDescription() const override;

  virtual bool visible();  // true unless declared
  // The counter group, blanks removed; "*" unless a group is named.
  std::string group();
  // 1 unless declared with a number; a number that is not whole raises.
  std::int32_t start();
  NumberGeneratorMode mode();
};
