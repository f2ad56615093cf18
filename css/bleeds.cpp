// Bleeds of the page sides and the printer marks of the document.
#include <string>

#include "commons/propertytext.h"
#include "commons/textutil.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/styleread.h"

// Takes the place of "auto" on a side.
const char* const IBleeds::DEF_BLEED = "10mm";

namespace {

// One side: its longhand property and its place in the shorthand, counted top, right, bottom,
// left.
struct SBleedSide {
  const char* name;
  int index;  // position in "bleed"
};

// The longhand wins over "bleed", and with neither the side is "none". Tracing "bleed: 3mm 8mm":
// two values, so top takes the first and right the second; bottom and left have indexes 2 and 3,
// past the end, and take the first again. The minimum then lifts 3mm to 5mm, leaving 5, 8, 5 and
// 5mm.
SUnit bleedSide(TStyle& s, const TStyleKey& key, const SBleedSide& side) {
  return styleread::cachedUnit(s, key, [&] {
    static const std::string bleed = "bleed";
    std::string v = "none";
    if (s.hasDProperty(side.name)) {
      v = s.getDValue(side.name, "", 0, 0);
    } else if (s.hasDProperty(bleed)) {
      // A missing value falls back to the first one, not to the opposite side.
      const int n = static_cast<int>(s.countDProperties(bleed, 0));
      v = s.getDValue(bleed, "", n > side.index ? side.index : 0, 0);
    }
    // Has to come before the minimum, which expects a length. That minimum also lifts "0mm" to
    // 5mm; "none" is the way to ask for no bleed.
    if (equalsNoCaseAscii(v, "auto")) v = IBleeds::DEF_BLEED;
    // A text without a number stays as written and counts as no bleed.
    if (!equalsNoCaseAscii(v, "none") && holdsDigit(v) && SUnit(v).mm() < 5.0f) v = "5mm";
    return SUnit(v);
  });
}

// A printer mark: "marks" decides when declared, else the longhand(s).
bool markTest(TStyle& s, const TStyleKey& key, const char* keyword, const char* alternative,
              const char* longhand, const char* longhandAlternative) {
  if (const bool* hit = s.findBooleans(key)) return *hit;
  static const std::string marks = "marks";
  bool on = false;
  // Once "marks" is declared the longhands are not read: with "marks: crop", a true "marks-bleed"
  // stays without effect. "all" counts only as the first value.
  if (s.hasDProperty(marks)) {
    on = s.indexOfValue(marks, keyword) >= 0 || (alternative && s.indexOfValue(marks, alternative) >= 0) ||
         equalsNoCaseAscii(s.getDValue(marks, "", 0, 0), "all");
  } else if (s.hasDProperty(longhand)) {
    on = str2Boolean(s.getDValue(longhand, "false", 0, 0));
  } else if (longhandAlternative && s.hasDProperty(longhandAlternative)) {
    // Reached only if the first spelling is undeclared; a declared false there is final.
    on = str2Boolean(s.getDValue(longhandAlternative, "false", 0, 0));
  }
  return s.booleans(key, on);
}

}  // namespace

SUnit IBleeds::bleedTop() {
  static const TStyleKey key("bleed-top");
  return bleedSide(*style(), key, {"bleed-top", 0});
}
SUnit IBleeds::bleedRight() {
  static const TStyleKey key("bleed-right");
  return bleedSide(*style(), key, {"bleed-right", 1});
}
SUnit IBleeds::bleedBottom() {
  static const TStyleKey key("bleed-bottom");
  return bleedSide(*style(), key, {"bleed-bottom", 2});
}
SUnit IBleeds::bleedLeft() {
  static const TStyleKey key("bleed-left");
  return bleedSide(*style(), key, {"bleed-left", 3});
}

SUnit IBleeds::offset() {
  static const TStyleKey key("offset");
  TStyle& s = *style();
  return styleread::cachedUnit(s, key, [&] {
    static const std::string name = "offset";
    std::string v = s.hasDProperty(name) ? s.getDValue(name, "", 0, 0) : "auto";
    // Unlike a bleed, the offset has no minimum: other texts are kept as written.
    if (equalsNoCaseAscii(v, "auto")) v = "3mm";
    return SUnit(v);
  });
}

bool IBleeds::isBleeds() {
  // Names a derived result, not a property of the sheet. It is built from the four cached sides,
  // so a reset must drop it along with them.
  static const TStyleKey key("is-bleeds");
  TStyle& s = *style();
  if (const bool* hit = s.findBooleans(key)) return *hit;
  int sides = 0;
  for (const SUnit& u : {bleedTop(), bleedRight(), bleedBottom(), bleedLeft()})
    if (aN(u.pt()) > 0.0f) ++sides;
  // One bleeding side is not enough: "bleed-top: 10mm" alone counts 1 and gives false.
  return s.booleans(key, sides >= 2);
}

float IBleeds::bleedMargin() {
  static const TStyleKey key("bleed-margin");
  TStyle& s = *style();
  if (const float* hit = s.findPoints(key)) return *hit;
  // In points, and non-zero only when the page bleeds and the bleed mark is on; either one alone
  // gives 0.
  return s.points(key, isBleeds() && isMarkBleed() ? 21.0f : 0.0f);
}

bool IBleeds::isMarkCrop() {
  static const TStyleKey key("marks-crop");
  return markTest(*style(), key, "crop", nullptr, "marks-crop", nullptr);
}
bool IBleeds::isMarkBleed() {
  static const TStyleKey key("marks-bleed");
  return markTest(*style(), key, "bleed", nullptr, "marks-bleed", nullptr);
}
bool IBleeds::isMarkColorBar() {
  static const TStyleKey key("marks-colorbar");
  // Both spellings are accepted, as a word of "marks" and as a longhand.
  return markTest(*style(), key, "colorbar", "colourbar", "marks-colorbar", "marks-colourbar");
}
bool IBleeds::isMarkRegistration() {
  static const TStyleKey key("marks-registration");
  return markTest(*style(), key, "registration", nullptr, "marks-registration", nullptr);
}
bool IBleeds::isMarkInformation() {
  static const TStyleKey key("marks-information");
  return markTest(*style(), key, "information", nullptr, "marks-information", nullptr);
}
