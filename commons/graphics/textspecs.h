#pragma once
// Everything that describes how a run of text is set, copied into every word.
#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "commons/graphics/textdecoration.h"

#include <cstdint>
#include <string>

// Copy construction copies everything; assignment is assign() (the decoration's line
// keeps its image).
struct STextSpecs {
  Weight weight = Weight::Normal;
  Style fontStyle = Style::Normal;
  STextDecoration decoration;
  std::int32_t tracking = 0;
  TextTransform textTransform = TextTransform::None;
  std::string fontFamily;
  SFont font;  // key 0, size -1
  SColor color;
  SColor secondColor;  // carried with the run; the style reader leaves it alone
  std::string baselineShift;
  FontSubset fontSubset = FontSubset::Cid;
  FontVariant fontVariant = FontVariant::Normal;

  STextSpecs() = default;
  STextSpecs(const STextSpecs&) = default;
  STextSpecs(STextSpecs&&) noexcept = default;
  STextSpecs& operator=(const STextSpecs& o) {
    assign(o);
    return *this;
  }
  STextSpecs& operator=(STextSpecs&& o) {
    assign(o);
    return *this;
  }

  // Everything, the decoration as STextDecoration::assign does (its line's image stays).
  void assign(const STextSpecs& o);
};
