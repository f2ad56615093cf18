/*
 * Turns line, cap, join and corner kinds into texts or PDF operators and back, and builds,
 * compares and assigns the records that use them. A shorthand text goes through byStyle(), which
 * splits it, fills in missing parts and gives each part to its own reader. Comparison and
 * assignment of lines leave the image out, and corners rely on SLine::assign() for the same
 * effect.
 */
#include "commons/graphics/line.h"
#include "commons/textutil.h"

#include <string_view>
#include <vector>

namespace {

// The second test is needed because a NaN is never equal to itself, so == alone can't match two
// unset values.
bool sameFloat(float a, float b) { return a == b || (isNoNumber(a) && isNoNumber(b)); }

// Splits at every single blank: two blanks in a row give an empty part.
std::vector<std::string> splitAtBlanks(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(' ', from);
    if (at == std::string::npos) {
      // The rest after the last blank is added even when empty: "a " gives "a" and "". Here from
      // is at most the text length, which this string constructor still accepts.
      parts.emplace_back(text, from, std::string::npos);
      return parts;
    }
    parts.emplace_back(text, from, at - from);
    from = at + 1;
  }
}

}  // namespace

LineStyle str2LineStyle(const std::string& text) {
  const std::string s = asciiLower(text);
  if (s == "solid") return LineStyle::Solid;
  if (s == "double") return LineStyle::Double;
  if (s == "dotted") return LineStyle::Dotted;
  if (s == "dashed") return LineStyle::Dashed;
  if (s == "ridge") return LineStyle::Ridge;
  if (s == "insert") return LineStyle::Insert;
  return LineStyle::None;
}

std::string lineStyle2Str(LineStyle v) {
  switch (v) {
    case LineStyle::Solid: return "solid";
    case LineStyle::Double: return "double";
    case LineStyle::Dotted: return "dotted";
    case LineStyle::Dashed: return "dashed";
    case LineStyle::Ridge: return "ridge";
    case LineStyle::Insert: return "insert";
    default: return "none";
  }
}

// An unknown text gives square, yet lineCapStyle2Str() and lineCapStyle2PDF() fall back to butt
// for an unknown number.
LineCapStyle str2LineCapStyle(const std::string& text) {
  const std::string s = asciiLower(text);
  if (s == "butt") return LineCapStyle::Butt;
  if (s == "round") return LineCapStyle::Round;
  return LineCapStyle::Square;
}

std::string lineCapStyle2Str(LineCapStyle v) {
  switch (v) {
    case LineCapStyle::Round: return "round";
    case LineCapStyle::Square: return "square";
    default: return "butt";
  }
}

std::string lineCapStyle2PDF(LineCapStyle v) {
  switch (v) {
    case LineCapStyle::Round: return "1 J";
    case LineCapStyle::Square: return "2 J";
    default: return "0 J";
  }
}

LineJoinStyle str2LineJoinStyle(const std::string& text) {
  const std::string s = asciiLower(text);
  if (s == "round") return LineJoinStyle::Round;
  if (s == "bevel") return LineJoinStyle::Bevel;
  return LineJoinStyle::Miter;
}

std::string lineJoinStyle2Str(LineJoinStyle v) {
  switch (v) {
    case LineJoinStyle::Round: return "round";
    case LineJoinStyle::Bevel: return "bevel";
    default: return "miter";
  }
}

std::string lineJoinStyle2PDF(LineJoinStyle v) {
  switch (v) {
    case LineJoinStyle::Round: return "1 j";
    case LineJoinStyle::Bevel: return "2 j";
    default: return " 0 j";
  }
}

CornerType str2CornerType(const std::string& text) {
  return asciiLower(text) == "arc" ? CornerType::Arc : CornerType::Sharp;
}

std::string cornerType2Str(CornerType v) { return v == CornerType::Arc ? "arc" : "sharp"; }

// ---- images ---------------------------------------------------------------------

bool SPositionableImage::operator==(const SPositionableImage& o) const {
  // The computed flag counts too, so an image differs from its worked-out self even when all else
  // is the same.
  return id == o.id && sameFloat(width, o.width) && sameFloat(height, o.height) && sameFloat(alignX, o.alignX) &&
         sameFloat(alignY, o.alignY) && repeat == o.repeat && position == o.position && computed == o.computed;
}

bool SCornerImage::operator==(const SCornerImage& o) const {
  return id == o.id && sameFloat(width, o.width) && sameFloat(height, o.height) && sameFloat(alignX, o.alignX) &&
         sameFloat(alignY, o.alignY) && sameFloat(angle, o.angle) && zIndex == o.zIndex;
}

// ---- SLine ----------------------------------------------------------------------

SLine SLine::none() {
  // Built once, on the first call, and returned by value, so callers may change what they get. The
  // cap is set because a plain SLine starts with butt.
  static const SLine line = [] {
    SLine l;
    l.width = SUnit("none");
    l.cap = LineCapStyle::Square;
    return l;
  }();
  return line;
}

SLine SLine::def() {
  static const SLine line = [] {
    SLine l;
    l.width = SUnit("0.5pt");
    l.style = LineStyle::Solid;
    l.color = SColor("black");
    return l;
  }();
  return line;
}

SLine SLine::autom() {
  static const SLine line = [] {
    SLine l;
    l.width = SUnit("auto");
    l.style = LineStyle::Solid;
    l.color = SColor("auto");
    return l;
  }();
  return line;
}

SLine SLine::byStyle(const std::string& text) {
  static const char* const kDefaults[5] = {"none", "solid", "black", "butt", "miter"};
  // An empty text has no parts at all; an empty part between two blanks is a given part.
  std::vector<std::string> parts = text.empty() ? std::vector<std::string>() : splitAtBlanks(text);
  // Only parts missing at the end get defaults: "1pt dashed" becomes 1pt, dashed, black, butt,
  // miter. With two blanks, "1pt  red" has an empty second part, so the style is none and red is
  // still the colour. An empty text gives width "none" but style solid, so enabled() is true.
  // Parts after the fifth are ignored, and a colour text must hold no blanks.
  for (std::size_t i = parts.size(); i < 5; ++i) parts.emplace_back(kDefaults[i]);
  SLine l = none();
  l.width = SUnit(parts[0]);
  l.style = str2LineStyle(parts[1]);
  l.color = SColor(parts[2]);
  l.cap = str2LineCapStyle(parts[3]);
  l.join = str2LineJoinStyle(parts[4]);
  return l;
}

bool SLine::operator==(const SLine& o) const {
  return width.pt() == o.width.pt() && style == o.style && color == o.color && cap == o.cap && join == o.join;
}

// A new field has to be added here as well, or "=" will drop it while copy construction keeps it.
void SLine::assign(const SLine& o) {
  width = o.width;
  style = o.style;
  color = o.color;
  cap = o.cap;
  join = o.join;
}

// ---- SCorner --------------------------------------------------------------------

bool SCorner::enabled() const { return radius.pt() > 0.0f; }

bool SCorner::hasLine() const { return enabled() && line.enabled(); }

// The corner's own image is copied; only the image inside its line stays as it was.
void SCorner::assign(const SCorner& o) {
  type = o.type;
  radius = o.radius;
  line.assign(o.line);
  image = o.image;
  inherit = o.inherit;
}
