// Margins, paddings and spaces: the four sides of a box from longhands and shorthands.
#include <limits>

#include "commons/propertytext.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/styleread.h"

namespace {

// Each getter names one side of a box and hands it, with the shorthand to fall back on, to one of
// three helpers. A longhand held by this style wins over the shorthand, and with neither the side
// is zero. Sides are read from the style's own store, not from its parents. Results are kept per
// style under the property's key, so a declaration changed after a side was read needs the style's
// caches cleared before the new value shows.
const std::string kEmpty;
const std::string kZero = "0pt";

// Side s (1 top, 2 right, 3 bottom, 4 left) of the longhand p. A side
// the shorthand does not list takes its first word: "1pt 2pt 3pt" gives left 1pt.
SUnit boxSide(TStyle& s, const styleread::SProperty& p, const std::string& shorthand, std::uint32_t side) {
  return styleread::cachedUnit(s, p.key, [&] {
    const std::string& longhand = p.name;
    SUnit value(kZero);
    if (s.hasDProperty(longhand)) {
      value = SUnit(s.getDValue(longhand, kEmpty, 0, 0));
    } else if (s.hasDProperty(shorthand)) {
      // With "1pt 2pt", side 2 reads index 1 and gives 2pt, while side 3 lies past the count,
      // reads index 0 and gives 1pt. A shorthand without words leaves 0pt.
      const std::uint32_t n = s.countDProperties(shorthand, 0);
      if (n > 0) value = SUnit(s.getDValue(shorthand, kZero, static_cast<int>(n >= side ? side - 1 : 0), 0));
    }
    return value;
  });
}

// A space side has no fallback to the first word; "auto" is an unbounded distance.
float spaceSide(TStyle& s, const styleread::SProperty& p, std::uint32_t side) {
  return styleread::cachedPoints(s, p.key, [&] {
    static const std::string shorthand = "space";
    const std::string& longhand = p.name;
    SUnit value(kZero);
    if (s.hasDProperty(longhand))
      value = SUnit(s.getDValue(longhand, kZero, 0, 0));
    else if (s.hasDProperty(shorthand))
      value = SUnit(s.getDValue(shorthand, kZero, static_cast<int>(side - 1), 0));
    // "auto" has to be told apart before the conversion, since lengthPoints raises for text it
    // cannot turn into points. With "space: 2pt 4pt" side 3 asks for index 2, finds no word there
    // and reads the default 0pt.
    return unit(value.text) == Unit::Auto ? std::numeric_limits<float>::max() : aN(TStyle::lengthPoints(value));
  });
}

bool flag(TStyle& s, const styleread::SProperty& p) {
  // The pointer tells a cached false from a value not read yet, so a false flag is converted only
  // once too.
  if (const bool* hit = s.findBooleans(p.key)) return *hit;
  return s.booleans(p.key, str2Boolean(styleread::firstWord(s, p.name, kEmpty)));
}

const std::string kMargin = "margin";
const std::string kPadding = "padding";

}  // namespace

SUnit IMargins::marginTop() {
  // A local static is built once, on the first call, and serves every style after that. The side
  // number passed below has to agree with the name given here.
  static const styleread::SProperty p("margin-top");
  return boxSide(*style(), p, kMargin, 1);
}
SUnit IMargins::marginRight() {
  static const styleread::SProperty p("margin-right");
  return boxSide(*style(), p, kMargin, 2);
}
SUnit IMargins::marginBottom() {
  static const styleread::SProperty p("margin-bottom");
  return boxSide(*style(), p, kMargin, 3);
}
SUnit IMargins::marginLeft() {
  static const styleread::SProperty p("margin-left");
  return boxSide(*style(), p, kMargin, 4);
}
bool IMargins::showMargins() {
  static const styleread::SProperty p("show-margins");
  return flag(*style(), p);
}

SUnit IPaddings::paddingTop() {
  static const styleread::SProperty p("padding-top");
  return boxSide(*style(), p, kPadding, 1);
}
SUnit IPaddings::paddingRight() {
  static const styleread::SProperty p("padding-right");
  return boxSide(*style(), p, kPadding, 2);
}
SUnit IPaddings::paddingBottom() {
  static const styleread::SProperty p("padding-bottom");
  return boxSide(*style(), p, kPadding, 3);
}
SUnit IPaddings::paddingLeft() {
  static const styleread::SProperty p("padding-left");
  return boxSide(*style(), p, kPadding, 4);
}
bool IPaddings::showPaddings() {
  static const styleread::SProperty p("show-paddings");
  return flag(*style(), p);
}

float ISpaces::spaceTop() {
  static const styleread::SProperty p("space-top");
  return spaceSide(*style(), p, 1);
}
float ISpaces::spaceRight() {
  static const styleread::SProperty p("space-right");
  return spaceSide(*style(), p, 2);
}
float ISpaces::spaceBottom() {
  static const styleread::SProperty p("space-bottom");
  return spaceSide(*style(), p, 3);
}
float ISpaces::spaceLeft() {
  static const styleread::SProperty p("space-left");
  return spaceSide(*style(), p, 4);
}
