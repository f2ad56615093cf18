// Lists and their items: marker kind, image and font.
#include "css/liststyles.h"

#include <string>
#include <vector>

#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "commons/unit.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::firstWord;
using styleread::SProperty;

namespace {

const std::string kEmpty;
const std::string kMarkerFont = "marker-font";

// The list image of a list or an item, kept in `kept` once worked out (also when there
// is none). The shorthand is spread into its longhands first.
SPositionableImage listImage(TStyle& s, SPositionableImage& kept) {
  if (kept.computed) return kept;
  static const std::string anyOfThem = "list-style-image*", name = "list-style-image";
  if (s.hasDProperty(anyOfThem)) {
    // Parts and defaults are paired by index, so both lists need the same length and order:
    // "height" is third here and takes the third default, "auto".
    static const std::vector<std::string> parts = {"id", "width", "height", "align-x", "align-y"};
    static const std::vector<std::string> defaults = {"", "auto", "auto", "0pt", "auto"};
    static const std::string id = name + "-id", width = name + "-width", height = name + "-height",
                             alignX = name + "-align-x", alignY = name + "-align-y";
    // This has to precede the reads below, which ask for the longhand names and not for the
    // shorthand.
    s.unpackDProperties(name, kEmpty, parts, defaults);
    SPositionableImage image;
    image.id = firstWord(s, id, kEmpty);
    // Without an id the sizes and alignments are not read, and the image keeps its initial values.
    if (!image.id.empty()) {
      image.width = SUnit(firstWord(s, width, "auto")).pt();
      image.height = SUnit(firstWord(s, height, "auto")).pt();
      image.alignX = aN(SUnit(firstWord(s, alignX, "0.0pt")).pt());
      const float y = SUnit(firstWord(s, alignY, "auto")).pt();
      // An "auto" height alignment has no number and copies the horizontal one: align-x 4pt with
      // align-y auto gives 4pt for both, while align-y 2pt stays 2pt.
      image.alignY = isNoNumber(y) ? image.alignX : y;
      image.repeat = 1;
    }
    kept = image;
  }
  // Set after the assignment above, which overwrites the whole of kept, this flag included.
  kept.computed = true;
  return kept;
}

}  // namespace

SPositionableImage TListStyle::listStyleImage() { return listImage(*this, image_); }

// The tag is not part of the cache key, so the first call decides: a style first asked with
// Tag::Ul keeps Dash even if a later call passes another tag. Callers should pass the same tag
// each time.
ListStyleType TListStyle::listStyleType(Tag tag) {
  static const SProperty p("list-style-type");
  return styleread::cachedInt<ListStyleType>(*this, p.key, [&] {
    if (hasDProperty(p.name)) return str2ListStyleType(getDValue(p.name, kEmpty, 0, 0));
    return tag == Tag::Ul ? ListStyleType::Dash : ListStyleType::Decimal;
  });
}

std::string TListStyle::markerFontFamily() {
  // The family is cached under the shorthand's name, so the string stored for "marker-font" is the
  // resolved family and not the text of that property.
  static const TStyleKey key("marker-font");
  if (const std::string* hit = findStrings(key)) return *hit;
  static const std::string name = "marker-font-family";
  std::string family;
  if (hasDProperty(name))
    family = getDValue(name, kEmpty, 0, 0);
  else if (hasDProperty(kMarkerFont))
    family = getDValue(kMarkerFont, styleread::defaultFontFamily(), 0, 0);
  else
    family = fontFamily();
  // An empty quoted name names no font: the default family stands in, as for the text.
  if (family.empty()) family = styleread::defaultFontFamily();
  return strings(key, family);
}

// "marker-font" is not consulted for the subset: without the longhand, the list's own subset
// applies.
FontSubset TListStyle::markerFontSubset() {
  static const SProperty p("marker-font-subset");
  return styleread::cachedInt<FontSubset>(*this, p.key, [this] {
    // The subset a family allows is that of the list's own family.
    return hasDProperty(p.name) ? str2FontSubset(getDValue(p.name, "cid", 0, 0), fontFamily()) : fontSubset();
  });
}

// The style word is found in "marker-font" by its kind, not by a fixed position; the lambda
// supplies the list's own style when neither property gives one.
Style TListStyle::markerFontStyle() {
  static const SProperty p("marker-font-style");
  return styleread::fontWord(*this, p, kMarkerFont, &TStyle::findStyleValue, str2Style, [this] { return fontStyle(); });
}

Weight TListStyle::markerFontWeight() {
  static const SProperty p("marker-font-weight");
  return styleread::fontWord(*this, p, kMarkerFont, &TStyle::findWeightValue, str2Weight,
                             [this] { return fontWeight(); });
}

float TListStyle::markerFontSize() {
  static const SProperty p("marker-font-size");
  return styleread::cachedPoints(*this, p.key, [&] {
    int position = -1;
    if (hasDProperty(p.name)) return nonNegativePoints(SUnit(getDValue(p.name, kEmpty, 0, 0)));
    // findUnitValue returns the position of the length among the words, negative if there is none:
    // "helvetica bold 12pt" gives 2 and so 12pt, while "helvetica" alone falls through to the
    // list's own size.
    if (hasDProperty(kMarkerFont) && (position = findUnitValue(kMarkerFont, 0)) >= 0)
      return nonNegativePoints(SUnit(getDValue(kMarkerFont, "9pt", position, 0)));
    // No parent size is known here, so a percentage in the list's own font size is taken of the
    // base 10.
    return fontSize(kNoNumber);
  });
}

// Without its own colour the marker takes the list's text colour, and that result is cached under
// the marker's key too.
SColor TListStyle::markerColor() {
  static const SProperty p("marker-color");
  if (const SColor* hit = findColors(p.key)) return *hit;
  return colors(p.key, converting([&] { return hasDProperty(p.name) ? SColor(getDValue(p.name, "black", 0, 0)) : color(); }));
}

// The no-number result keeps an undeclared space apart from a declared "0pt", which gives 0.
// Callers have to test for it before calculating.
float TListStyle::markerSpace() {
  static const SProperty p("marker-space");
  return styleread::cachedPoints(*this, p.key, [&] {
    const std::string word = firstWord(*this, p.name, kEmpty);
    return word.empty() ? kNoNumber : lengthPoints(SUnit(word));
  });
}

std::int32_t TListStyle::start() {
  static const SProperty p("start");
  return styleread::cachedInt<std::int32_t>(*this, p.key, [&] {
    return hasDProperty(p.name) ? wholeNumber(getDValue(p.name, "1", 0, 0)) : 1;
  });
}

std::string TListStyle::group() {
  static const SProperty p("group");
  // The look-up returns a pointer, so a cached empty name, the result for an undeclared group,
  // still counts as a hit.
  if (const std::string* hit = findStrings(p.key)) return *hit;
  return strings(p.key, firstWord(*this, p.name, kEmpty));
}

std::string TListStyle::markerBaselineShift() {
  static const SProperty p("marker-baseline-shift");
  if (const std::string* hit = findStrings(p.key)) return *hit;
  // This uses hasProperty and getValue, the same look-up as the inherited "font-weight", where the
  // other marker getters use the declared-value calls. The tag decides only when that look-up
  // finds nothing.
  if (hasProperty(p.name, kEmpty)) return strings(p.key, getValue(p.name, 0, kEmpty, -1, true, 0));
  const Tag t = tag();
  return strings(p.key, t == Tag::Sub ? "sub" : t == Tag::Sup ? "super" : "normal");
}

// The reading is shared with TListStyle, but the result goes into the item's own image_, so an
// item and its list keep separate images.
SPositionableImage TLiStyle::listStyleImage() { return listImage(*this, image_); }

bool TLiStyle::isMarkerVisible() {
  static const SProperty p("marker-visible");
  // The pointer tells a cached false from a missing entry; testing the value alone would read the
  // property again for each hidden marker.
  if (const bool* hit = findBooleans(p.key)) return *hit;
  return booleans(p.key, str2Boolean(firstWord(*this, p.name, "true")));
}
