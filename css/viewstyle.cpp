// The getters of the view style.
#include "css/viewstyle.h"

#include "commons/tags.h"
#include "commons/unit.h"
#include "css/wholenumber.h"

namespace {
const std::string kEmpty;
}  // namespace

Position TViewStyle::position() {
  static const TStyleKey key("position");
  if (const std::int32_t* hit = findInts(key)) return static_cast<Position>(*hit);
  static const std::string name = "position";
  const Position v = hasProperty(name, kEmpty) ? str2Position(getValue(name, 0, kEmpty, -1, true, 0)) : Position::Static;
  return static_cast<Position>(ints(key, static_cast<std::int32_t>(v)));
}

ReferenceOrientation TViewStyle::referenceOrientation() {
  static const TStyleKey key("reference-orientation");
  if (const std::int32_t* hit = findInts(key)) return static_cast<ReferenceOrientation>(*hit);
  static const std::string name = "reference-orientation";
  const ReferenceOrientation v =
      hasDProperty(name) ? str2ReferenceOrientation(getDValue(name, kEmpty, 0, 0)) : ReferenceOrientation::R0;
  return static_cast<ReferenceOrientation>(ints(key, static_cast<std::int32_t>(v)));
}

SUnit TViewStyle::height() {
  static const TStyleKey key("height");
  if (const SUnit* hit = findUnits(key)) return *hit;
  static const std::string name = "height", inlineWord = "inline";
  std::string word = hasDProperty(name) ? getDValue(name, kEmpty, 0, 0) : inlineWord;
  if (position() == Position::Absolute && unit(word) == Unit::Auto) word = inlineWord;
  return units(key, SUnit(word));
}

FollowNext TViewStyle::followNext() {
  static const TStyleKey key("follow-next");
  if (const std::int32_t* hit = findInts(key)) return static_cast<FollowNext>(*hit);
  static const std::string name = "follow-next";
  const FollowNext v = hasProperty(name, kEmpty) ? str2FollowNext(getValue(name, 0, kEmpty, -1, true, 0)) : FollowNext::No;
  return static_cast<FollowNext>(ints(key, static_cast<std::int32_t>(v)));
}

std::int32_t TViewStyle::blockBreak() {
  static const TStyleKey key("block-break");
  if (const std::int32_t* hit = findInts(key)) return *hit;
  static const std::string name = "block-break";
  // A block that follows the next one avoids a break unless it says otherwise.
  const std::int32_t unlessSaid = followNext() != FollowNext::No ? 1 : 0;
  std::int32_t v = unlessSaid;
  if (hasDProperty(name)) {
    const std::string word = getDValue(name, kEmpty, 0, 0);
    if (numericWordToInt(word, v)) {
      if (v == 0) v = unlessSaid;
    } else {
      switch (str2BlockBreak(word)) {
        case BlockBreak::Avoid: v = 1; break;
        case BlockBreak::AvoidMore: v = 2; break;
        case BlockBreak::No: v = -1; break;
        default: v = unlessSaid; break;
      }
    }
  }
  return ints(key, v);
}

void TViewStyle::font2Package(SFont2Package& record) {
  record.family = fontFamily();
  record.weight = fontWeight();
  record.style = fontStyle();
  record.subset = fontSubset();
}

std::int32_t TViewStyle::hideNoVarMatch() {
  static const TStyleKey key("hide-novar-match");
  if (const std::int32_t* hit = findInts(key)) return *hit;
  static const std::string name = "hide-novar-match";
  std::int32_t v = 0;
  if (hasDProperty(name)) numericWordToInt(getDValue(name, kEmpty, 0, 0), v);
  return ints(key, v > 0 ? v : 0);
}

void TViewStyle::reset() {
  TBlockStyle::reset();
  // An undecorated answer is worked out again for the new properties.
  if (decoration_.decoration == Decoration::NotGiven) decoration_.assign(STextDecoration());
}

STextDecoration TViewStyle::textDecoration() {
  // A style that gives no kind would ask again on every call with the same answer;
  // the flag in the caches keeps that answer until a reset.
  static const TStyleKey asked("text-decoration asked");
  if (decoration_.decoration != Decoration::NotGiven || findBooleans(asked)) return decoration_;
  STextDecoration base;
  base.line = SLine::none();
  base.decoration = Decoration::NotGiven;
  base.secondDecoration = Decoration::None;
  decoration_.assign(getTextDecoration(base));
  booleans(asked, true);
  return decoration_;
}

VerticalAlign TViewStyle::verticalAlign() {
  static const TStyleKey key("valign");
  if (const std::int32_t* hit = findInts(key)) return static_cast<VerticalAlign>(*hit);
  static const std::string name = "vertical-align", shortName = "valign";
  VerticalAlign v = VerticalAlign::Top;
  if (hasProperty(name, kEmpty))
    v = str2VerticalAlign(getValue(name, 0, kEmpty, -1, true, 0));
  else if (hasProperty(shortName, kEmpty))
    v = str2VerticalAlign(getValue(shortName, 0, kEmpty, -1, true, 0));
  return static_cast<VerticalAlign>(ints(key, static_cast<std::int32_t>(v)));
}

std::string TViewStyle::headingNumberFormat() {
  static const TStyleKey key("heading-number-format");
  if (const std::string* hit = findStrings(key)) return *hit;
  static const std::string name = "heading-number-format";
  return strings(key, hasDProperty(name) ? getDValue(name, kEmpty, 0, 0) : kEmpty);
}

SUnit TViewStyle::headingSpace() {
  static const TStyleKey key("header-number-space");
  if (const SUnit* hit = findUnits(key)) return *hit;
  static const std::string name = "header-number-space", format = "heading-number-format", autom = "auto";
  std::string word = autom;
  if (hasDProperty(name))
    word = getDValue(name, kEmpty, 0, 0);
  else if (hasDProperty(format))
    word = getDValue(format, autom, 1, 0);
  return units(key, SUnit(word));
}

bool TViewStyle::useTopicLevels() {
  static const TStyleKey key("use-topic-levels");
  if (const std::int32_t* hit = findInts(key)) return *hit != 0;
  static const std::string name = "use-topic-levels";
  const bool v = hasDProperty(name) ? str2Boolean(getDValue(name, kEmpty, 0, 0)) : tag() == Tag::Topic;
  return ints(key, v ? 1 : 0) != 0;
}

std::vector<std::string> TViewStyle::stops() {
  static const TStyleKey key("stops");
  if (const std::vector<std::string>* hit = findArray(key)) return *hit;
  static const std::string name = "stops";
  return array(key, hasDProperty(name) ? getDArrayValues(name) : std::vector<std::string>{});
}

std::vector<std::string> TViewStyle::stopsLine() {
  static const TStyleKey key("stops-line");
  if (const std::vector<std::string>* hit = findArray(key)) return *hit;
  static const std::string name = "stops-line";
  return array(key, hasDProperty(name) ? getDArrayValues(name) : std::vector<std::string>{});
}
