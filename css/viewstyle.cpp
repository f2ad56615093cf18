// The getters of the view style.
#include "css/viewstyle.h"

#include "commons/tags.h"
#include "commons/unit.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::cachedInt;
using styleread::firstWord;
using styleread::inheritedWord;

namespace {
// One object with static lifetime serves as the fallback word of the readers below, so no getter
// builds a string for it on each call.
const std::string kEmpty;
}  // namespace

// The lambda holds the reading and conversion for a value not yet cached. height() asks this
// getter too, so both see the same position.
Position TViewStyle::position() {
  static const TStyleKey key("position");
  return cachedInt<Position>(*this, key, [&] { return str2Position(inheritedWord(*this, key.name(), kEmpty)); });
}

ReferenceOrientation TViewStyle::referenceOrientation() { return styleread::referenceOrientation(*this); }

// An undeclared height takes "inline" without reading a word. A declared "auto" becomes "inline"
// only when position() is Absolute; with another position it stays "auto", and a word of another
// unit is kept in both cases.
SUnit TViewStyle::height() {
  static const TStyleKey key("height");
  return styleread::cachedUnit(*this, key, [&] {
    static const std::string inlineWord = "inline";
    const std::string word = hasDProperty(key.name()) ? firstWord(*this, key.name(), kEmpty) : inlineWord;
    return SUnit(position() == Position::Absolute && unit(word) == Unit::Auto ? inlineWord : word);
  });
}

// blockBreak() builds on this answer and treats every value other than No as following.
FollowNext TViewStyle::followNext() {
  static const TStyleKey key("follow-next");
  return cachedInt<FollowNext>(*this, key, [&] { return str2FollowNext(inheritedWord(*this, key.name(), kEmpty)); });
}

// Follow-next sets the fallback and the declared word may replace it. With following on, "0" gives
// 1 and "3" gives 3; with it off, "0" gives 0. An unknown keyword ends at the same fallback as no
// declaration.
std::int32_t TViewStyle::blockBreak() {
  static const TStyleKey key("block-break");
  return cachedInt<std::int32_t>(*this, key, [&] {
    // A block that follows the next one avoids a break unless it says otherwise.
    const std::int32_t unlessSaid = followNext() != FollowNext::No ? 1 : 0;
    if (!hasDProperty(key.name())) return unlessSaid;
    const std::string word = firstWord(*this, key.name(), kEmpty);
    std::int32_t v = 0;
    // Numbers are tried before keywords, since a numeric word has no BlockBreak. A word such as
    // "1.5" is numeric but not whole, so EConvertError leaves the getter here and the switch is
    // not reached.
    if (numericWordToInt(word, v)) return v == 0 ? unlessSaid : v;
    switch (str2BlockBreak(word)) {
      case BlockBreak::Avoid: return 1;
      case BlockBreak::AvoidMore: return 2;
      case BlockBreak::No: return -1;
      default: return unlessSaid;
    }
  });
}

// Overwrites these four fields and leaves the rest of the record as the caller filled it.
void TViewStyle::font2Package(SFont2Package& record) {
  record.family = fontFamily();
  record.weight = fontWeight();
  record.style = fontStyle();
  record.subset = fontSubset();
}

std::int32_t TViewStyle::hideNoVarMatch() {
  static const TStyleKey key("hide-novar-match");
  return cachedInt<std::int32_t>(*this, key, [&] {
    std::int32_t v = 0;
    // The result is ignored on purpose: a word that is not numeric leaves v at 0, which is the
    // default. "-3" is read and then raised to 0, while "2.5" throws.
    numericWordToInt(firstWord(*this, key.name(), kEmpty), v);
    return v > 0 ? v : 0;
  });
}

// The base call goes first and empties the caches, the asked flag among them. textDecoration()
// then reads the properties again unless decoration_ already holds a kind.
void TViewStyle::reset() {
  TBlockStyle::reset();
  // An undecorated answer is worked out again for the new properties.
  if (decoration_.decoration == Decoration::NotGiven) decoration_.assign(STextDecoration());
}

STextDecoration TViewStyle::textDecoration() {
  // A style that gives no kind would ask again on every call with the same answer;
  // the flag in the caches keeps that answer until a reset.
  static const TStyleKey asked("text-decoration asked");
  // The flag counts by being found, not by its value, so a stored kind or an earlier question ends
  // the call here.
  if (decoration_.decoration != Decoration::NotGiven || findBooleans(asked)) return decoration_;
  // The reading starts from a record marked NotGiven, so a result without a kind can still be told
  // from one that declares a kind.
  STextDecoration base;
  base.line = SLine::none();
  base.decoration = Decoration::NotGiven;
  base.secondDecoration = Decoration::None;
  decoration_.assign(getTextDecoration(base));
  booleans(asked, true);
  return decoration_;
}

// Both spellings share the cache entry named "valign". The long name wins when both are present,
// and the short one is read only without it.
VerticalAlign TViewStyle::verticalAlign() {
  static const TStyleKey key("valign");
  return cachedInt<VerticalAlign>(*this, key, [&] {
    static const std::string name = "vertical-align", shortName = "valign";
    return str2VerticalAlign(inheritedWord(*this, hasProperty(name, kEmpty) ? name : shortName, kEmpty));
  });
}

// Takes the first word alone: "n1.n2 2cm" gives "n1.n2" here and leaves "2cm" to headingSpace().
std::string TViewStyle::headingNumberFormat() {
  static const TStyleKey key("heading-number-format");
  if (const std::string* hit = findStrings(key)) return *hit;
  return strings(key, firstWord(*this, key.name(), kEmpty));
}

SUnit TViewStyle::headingSpace() {
  static const TStyleKey key("header-number-space");
  return styleread::cachedUnit(*this, key, [&] {
    static const std::string format = "heading-number-format", autom = "auto";
    // "heading-number-format: n1.n2 2cm" gives the space as its second word.
    if (hasDProperty(key.name())) return SUnit(firstWord(*this, key.name(), kEmpty));
    // Index 1 asks for the second word of the format, and "auto" goes along as the fallback.
    return SUnit(hasDProperty(format) ? getDValue(format, autom, 1, 0) : autom);
  });
}

// The truth value is cached as an integer, hence the comparison with 0 at the end. A declaration
// decides before the tag is looked at.
bool TViewStyle::useTopicLevels() {
  static const TStyleKey key("use-topic-levels");
  return cachedInt<std::int32_t>(*this, key, [&] {
    return hasDProperty(key.name()) ? str2Boolean(firstWord(*this, key.name(), kEmpty)) : tag() == Tag::Topic;
  }) != 0;
}

namespace {
// The list is cached under the property's own name, and callers get a copy, so changing it leaves
// the cache as it was.
std::vector<std::string> allWords(TStyle& s, const TStyleKey& key) {
  if (const std::vector<std::string>* hit = s.findArray(key)) return *hit;
  return s.array(key, s.getDArrayValues(key.name()));
}
}  // namespace

std::vector<std::string> TViewStyle::stops() {
  static const TStyleKey key("stops");
  return allWords(*this, key);
}

std::vector<std::string> TViewStyle::stopsLine() {
  static const TStyleKey key("stops-line");
  return allWords(*this, key);
}
