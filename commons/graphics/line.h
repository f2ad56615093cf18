#pragma once
// Line, cap, join and corner kinds, and the line and corner records of borders and rules.
#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/unit.h"

#include <cstdint>
#include <string>

enum class LineStyle : std::int32_t { None = 0, Solid = 1, Double = 2, Dotted = 3, Dashed = 4, Ridge = 5, Insert = 6 };
// The numbers are the PDF line cap and line join codes.
enum class LineCapStyle : std::int32_t { Butt = 0, Round = 1, Square = 2 };
enum class LineJoinStyle : std::int32_t { Miter = 0, Round = 1, Bevel = 2 };
enum class CornerType : std::int32_t { Sharp = 0, Arc = 1 };

// Texts are compared lower-cased; unknown texts give none, square, miter and sharp.
LineStyle str2LineStyle(const std::string& text);
std::string lineStyle2Str(LineStyle v);
LineCapStyle str2LineCapStyle(const std::string& text);
std::string lineCapStyle2Str(LineCapStyle v);
std::string lineCapStyle2PDF(LineCapStyle v);  // "0 J", "1 J", "2 J"
LineJoinStyle str2LineJoinStyle(const std::string& text);
std::string lineJoinStyle2Str(LineJoinStyle v);
std::string lineJoinStyle2PDF(LineJoinStyle v);  // " 0 j" (leading blank), "1 j", "2 j"
CornerType str2CornerType(const std::string& text);
std::string cornerType2Str(CornerType v);

// An image placed with size and position: along a border side, as a list image or a background.
struct SPositionableImage {
  std::string id;  // image resource of the document; empty: no image
  float width = kNoNumber;   // points; unset for "auto" or not given
  float height = kNoNumber;
  float alignX = 0.0f;
  float alignY = 0.0f;
  std::int32_t repeat = 0;
  BackgroundPosition position = BackgroundPosition::Auto;
  bool computed = false;  // set by the list styles once the image is worked out

  // All fields; two unset floats count as equal.
  bool operator==(const SPositionableImage& o) const;
  bool operator!=(const SPositionableImage& o) const { return !(*this == o); }
};

// An image placed at a box corner.
struct SCornerImage {
  std::string id;
  float width = kNoNumber;
  float height = kNoNumber;
  float alignX = 0.0f;
  float alignY = 0.0f;
  float angle = 0.0f;  // degrees
  std::int32_t zIndex = 1;

  bool operator==(const SCornerImage& o) const;
  bool operator!=(const SCornerImage& o) const { return !(*this == o); }
};

// A drawn line: border side, rule or pen. Copy construction copies everything;
// assignment ("=", also from a temporary) is assign(): the image of the target stays.
// Containers that shift elements by assignment (vector erase or insert, sort) would
// leave images behind: keep lines in maps or by pointer there.
struct SLine {
  SUnit width;  // the width text as written ("0.5pt", "auto", "none")
  LineStyle style = LineStyle::None;
  SColor color = SColor::absent();
  LineCapStyle cap = LineCapStyle::Butt;
  LineJoinStyle join = LineJoinStyle::Miter;
  SPositionableImage image;

  SLine() = default;
  SLine(const SLine&) = default;
  SLine(SLine&&) noexcept = default;
  SLine& operator=(const SLine& o) {
    assign(o);
    return *this;
  }
  SLine& operator=(SLine&& o) {
    assign(o);
    return *this;
  }

  // Width "none", style none, colour "none", cap square, join miter.
  static SLine none();
  // Width "0.5pt", solid, black, butt, miter.
  static SLine def();
  // Width "auto", solid, colour "auto" (absent), butt, miter.
  static SLine autom();
  // The shorthand "width style colour cap join", split at single blanks.
  static SLine byStyle(const std::string& text);

  bool enabled() const { return style != LineStyle::None; }
  // Widths in points (a width without a number never equals), style, colour, cap
  // and join; the image is not compared.
  bool operator==(const SLine& o) const;
  bool operator!=(const SLine& o) const { return !(*this == o); }
  // Width, style, colour, cap and join of the other line; the image stays.
  void assign(const SLine& o);
};

// One corner of a box. Copy construction copies everything; assignment is assign():
// every field but the image of the line.
struct SCorner {
  CornerType type = CornerType::Sharp;
  SUnit radius;
  SLine line;
  SCornerImage image;
  bool inherit = true;

  SCorner() = default;
  SCorner(const SCorner&) = default;
  SCorner(SCorner&&) noexcept = default;
  SCorner& operator=(const SCorner& o) {
    assign(o);
    return *this;
  }
  SCorner& operator=(SCorner&& o) {
    assign(o);
    return *this;
  }

  // The radius in points is above 0.
  bool enabled() const;
  // Enabled and the line is drawn.
  bool hasLine() const;
  // Every field of the other corner except the image of its line.
  void assign(const SCorner& o);
};
