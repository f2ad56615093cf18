#pragma once
// The decoration of a text run and the decorated runs collected on a line.
#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/nonumber.h"

#include <cstdint>

// Copy construction copies everything; assignment is assign() (the line's image stays).
struct STextDecoration {
  SLine line = SLine::none();
  Decoration decoration = Decoration::NotGiven;
  Decoration secondDecoration = Decoration::None;

  STextDecoration() = default;
  STextDecoration(const STextDecoration&) = default;
  STextDecoration(STextDecoration&&) noexcept = default;
  STextDecoration& operator=(const STextDecoration& o) {
    assign(o);
    return *this;
  }
  STextDecoration& operator=(STextDecoration&& o) {
    assign(o);
    return *this;
  }

  // An underline, overline, line-through or wavy line that is drawn.
  bool enabled() const;
  bool operator==(const STextDecoration& o) const;
  bool operator!=(const STextDecoration& o) const { return !(*this == o); }
  // The line as SLine::assign does (its image stays) and both kinds.
  void assign(const STextDecoration& o);
};

// One decorated run on a line. Copy construction copies everything; assignment is
// assign() (the decoration's line keeps its image).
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

  STextSequence() = default;
  STextSequence(const STextSequence&) = default;
  STextSequence(STextSequence&&) noexcept = default;
  STextSequence& operator=(const STextSequence& o) {
    assign(o);
    return *this;
  }
  STextSequence& operator=(STextSequence&& o) {
    assign(o);
    return *this;
  }

  // Everything, the decoration's line as SLine::assign does.
  void assign(const STextSequence& o);
};
