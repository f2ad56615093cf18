// Leaders: width, pattern, rule line and tab alignment.
#include "css/leaderstyle.h"

#include <string>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::firstWord;
using styleread::SProperty;

namespace {
const std::string kEmpty;
}  // namespace

SUnit TLeaderStyle::width() {
  static const SProperty p("width");
  return styleread::declaredUnit(*this, p, "100%");
}

// An undeclared pattern reaches str2LeaderPattern as an empty word, so that converter chooses the
// default.
LeaderPattern TLeaderStyle::pattern() {
  static const SProperty p("pattern");
  return styleread::cachedInt<LeaderPattern>(
      *this, p.key, [this] { return str2LeaderPattern(firstWord(*this, p.name, kEmpty)); });
}

// The longhand wins even when "pattern" has a second word. A "pattern" of one word gives "auto",
// since position 1 is then missing.
SUnit TLeaderStyle::patternWidth() {
  static const SProperty p("pattern-width");
  return styleread::cachedUnit(*this, p.key, [this] {
    static const std::string shorthand = "pattern";
    if (hasDProperty(p.name)) return SUnit(getDValue(p.name, kEmpty, 0, 0));
    return SUnit(hasDProperty(shorthand) ? getDValue(shorthand, "auto", 1, 0) : std::string("auto"));
  });
}

SLine TLeaderStyle::rule() {
  static const SProperty p("rule");
  // The boolean under this key marks rule_ as filled; its presence is tested, not its value. The
  // line itself is kept in rule_.
  if (findBooleans(p.key)) return rule_;
  rule_ = SLine::def();
  if (hasDProperty(p.name)) {
    // Positional: the words after the width count only when the width is a length.
    const std::string width = getDValue(p.name, "0.5pt", 0, 0);
    rule_.width = SUnit(width);
    // "2pt dashed" gives width 2pt and style dashed, then black, square and miter for the missing
    // words. If the first word is no length, the other fields stay as SLine::def() set them.
    if (unit(width) != Unit::None) {
      rule_.style = str2LineStyle(getDValue(p.name, "solid", 1, 0));
      rule_.color = SColor(getDValue(p.name, "black", 2, 0));
      rule_.cap = str2LineCapStyle(getDValue(p.name, "square", 3, 0));
      rule_.join = str2LineJoinStyle(getDValue(p.name, "miter", 4, 0));
    }
  }
  static const std::string thickness = "rule-thickness", style = "rule-style", colour = "rule-color";
  // The longhands come after the shorthand so that they override it, each in its own field:
  // "rule-color" leaves the width and style of "rule" alone.
  if (hasDProperty(thickness)) rule_.width = SUnit(getDValue(thickness, "0.5pt", 0, 0));
  if (hasDProperty(style)) rule_.style = str2LineStyle(getDValue(style, "solid", 0, 0));
  if (hasDProperty(colour)) rule_.color = SColor(getDValue(colour, "none", 0, 0));
  // Set last: if a conversion above raises, no mark is left and the next call starts again from
  // SLine::def().
  booleans(p.key, true);
  return rule_;
}

float TLeaderStyle::spaceStart() {
  static const SProperty p("space-start");
  return styleread::pointsOf(*this, p, "0pt");
}

float TLeaderStyle::spaceEnd() {
  static const SProperty p("space-end");
  return styleread::pointsOf(*this, p, "0pt");
}

std::uint32_t TLeaderStyle::useTabs() {
  static const SProperty p("use-tabs");
  return styleread::cachedInt<std::uint32_t>(*this, p.key, [&] {
    const std::string word = firstWord(*this, p.name, kEmpty);
    std::int32_t n = 0;
    if (isNumericWord(word)) {
      n = wholeNumber(word);
      // The sign is tested while n is still signed; as the unsigned result, -1 would become
      // 4294967295.
      if (n < 0) throw EConvertError("'" + word + "' is not a valid unsigned integer value");
    } else if (!word.empty()) {
      // Tab stops named by text are not looked up here: only the true words select stop 1.
      n = str2Boolean(word) ? 1 : 0;
    }
    return n;
  });
}
