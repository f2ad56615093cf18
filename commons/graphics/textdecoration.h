#pragma once
// The decoration of a text run and the decorated runs collected on a line.
#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/nonumber.h"

#include <cstdint>

struct STextDecoration {
  SLine line = SLine::none();
  Decoration decoration = Decoration::NotGiven;
  Decoration secondDecoration = Decoration::None;

  // An underline, overline, line-through or wavy line that is drawn.
  bool enabled() const;
  bool operator==(const STextDecoration& o) const;
  bool operator!=(const STextDecoration& o) const { return !(*this == o); }
  // The line as SLine::assign does (its image stays) and both kinds.
  void assign(const STextDecoration& o);
};

// One decorated run on a line.
struct STextSequence {
  float x = kNoNumber;          // start of the run
  float width = kNoNumber;
  float fontSize = kNoNumber;
  float xHeight = kNoNumber;
  float capHeight = kNoNumber;
  float linePosition = kNoNumber;
  float lineThickness = kNoNumber;  // thousandths of the font size
  std::int32_t reserved = 0;
  STextDecoration decoration;
  SColor color;

  // Everything, the decoration's line as SLine::assign does.
  void assign(const STextSequence& o);
};
