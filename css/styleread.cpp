/*
 * Turns the words of a style's declarations into typed values and keeps each in the style's typed
 * caches. Most readers pass a lambda to cachedInt, cachedUnit or cachedPoints, which runs it on a
 * miss and stores the result under the key interned for the property name. The words come from the
 * style's own declarations through firstWord, or also from its ancestors through inheritedWord. A
 * default is cached like a declared value, so callers must ask for one property of one style with
 * the same default each time.
 */
#include "css/styleread.h"

#include <iterator>
#include <memory>

#include "commons/settings.h"
#include "css/blockstyle.h"
#include "css/wholenumber.h"

namespace styleread {

namespace {
const std::string kEmpty;
}  // namespace

std::string firstWord(const TStyle& s, const std::string& name, const std::string& def) {
  return s.hasDProperty(name) ? s.getDValue(name, def, 0, 0) : def;
}

std::string inheritedWord(const TStyle& s, const std::string& name, const std::string& def, int index) {
  return s.getValue(name, index, def, -1, true, 0);
}

ReferenceOrientation referenceOrientation(TStyle& s) {
  static const TStyleKey key("reference-orientation");
  return cachedInt<ReferenceOrientation>(s, key, [&] { return str2ReferenceOrientation(firstWord(s, key.name(), "")); });
}

SUnit unitOf(TStyle& s, const SProperty& p, const char* def) {
  return cachedUnit(s, p.key, [&] { return SUnit(firstWord(s, p.name, def)); });
}

SUnit declaredUnit(TStyle& s, const SProperty& p, const char* whenAbsent) {
  return cachedUnit(s, p.key, [&] {
    return s.hasDProperty(p.name) ? SUnit(s.getDValue(p.name, kEmpty, 0, 0)) : SUnit(whenAbsent);
  });
}

// Only the presence of the longhand is tested: one without a word gives def, not the shorthand's
// word.
SUnit longhandOr(TStyle& s, const SProperty& p, const std::string& shorthand, bool second, const char* def) {
  return cachedUnit(s, p.key, [&] {
    if (s.hasDProperty(p.name)) return SUnit(s.getDValue(p.name, def, 0, 0));
    if (!s.hasDProperty(shorthand)) return SUnit(def);
    // For a shorthand "5pt 8pt" the first direction reads 5pt and the second 8pt; for "5pt" alone
    // the count is 1 and both read index 0.
    const int index = second && s.countDProperties(shorthand, 0) >= 2 ? 1 : 0;
    return SUnit(s.getDValue(shorthand, def, index, 0));
  });
}

LineStyle penLineStyle(TStyle& s) {
  static const SProperty p("style");
  return cachedInt<LineStyle>(s, p.key, [&] { return str2LineStyle(firstWord(s, p.name, "solid")); });
}

float pointsOf(TStyle& s, const SProperty& p, const char* def) {
  return cachedPoints(s, p.key, [&] { return TStyle::lengthPoints(SUnit(firstWord(s, p.name, def))); });
}

// Both names share one key. An inherited "vertical-align" wins over a "valign" on the style
// itself, since the longer name is looked up through the ancestors first.
VerticalAlign verticalAlignOf(TStyle& s, VerticalAlign def) {
  static const TStyleKey key("valign");
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<VerticalAlign>(*hit);
  static const std::string name = "vertical-align", shortName = "valign";
  VerticalAlign v = def;
  if (s.hasProperty(name, kEmpty))
    v = str2VerticalAlign(s.getValue(name, 0, kEmpty, -1, true, 0));
  else if (s.hasProperty(shortName, kEmpty))
    v = str2VerticalAlign(s.getValue(shortName, 0, kEmpty, -1, true, 0));
  return static_cast<VerticalAlign>(s.ints(key, static_cast<std::int32_t>(v)));
}

// Every path sets value. The result lets blockBreakOf tell a written 0 from a keyword whose value
// happens to be 0.
bool blockBreakWord(const std::string& word, std::int32_t other, std::int32_t& value) {
  if (numericWordToInt(word, value)) return true;
  switch (str2BlockBreak(word)) {
    case BlockBreak::Avoid: value = 1; break;
    case BlockBreak::AvoidMore: value = 2; break;
    case BlockBreak::No: value = -1; break;
    default: value = other; break;
  }
  return false;
}

std::int32_t blockBreakOf(TBlockStyle& s, std::int32_t absent, std::int32_t other, bool zeroFollows) {
  static const SProperty p("block-break");
  return cachedInt<std::int32_t>(s, p.key, [&] {
    std::int32_t v = absent;
    // v is already set once blockBreakWord has run, even when a later test fails: "3" stays 3 and
    // "avoid" stays 1. Only a written 0 with zeroFollows asks followNext(), and that answer is
    // cached with the value.
    if (s.hasDProperty(p.name) && blockBreakWord(s.getDValue(p.name, kEmpty, 0, 0), other, v) && v == 0 && zeroFollows)
      v = s.followNext() != FollowNext::No ? 1 : 0;
    return v;
  });
}

namespace {
const std::string kFont = "font";
}  // namespace

Weight ownFontWeight(TStyle& s, Weight def) {
  static const SProperty p("font-weight");
  return fontWord(s, p, kFont, &TStyle::findWeightValue, str2Weight, [def] { return def; });
}

Style ownFontStyle(TStyle& s, Style def) {
  static const SProperty p("font-style");
  return fontWord(s, p, kFont, &TStyle::findStyleValue, str2Style, [def] { return def; });
}

std::string defaultFontFamily() {
  // One reference for the whole read: the settings may be replaced meanwhile.
  const std::shared_ptr<TSettings> settings = g_settings;
  return settings ? settings->defaultFont() : std::string("helvetica");
}

// The result points into the style's own property map, so it must not outlive a change to that
// map.
const std::vector<std::string>* clampedWords(const TStyle& s, const std::string& name, std::uint32_t n) {
  const TPropertyMap& props = s.getProperties();
  auto it = props.find(name);
  if (it == props.end() || it->second.empty()) return nullptr;
  // The mark takes the address of the map's key, not of name, which may be a temporary of the
  // caller.
  TStyle::lastRead() = TStyle::SReadMark{&s, &it->first};
  const TPropertyGroups& groups = it->second;
  auto g = groups.find(n);
  if (g != groups.end()) return &g->second;
  // Groups run from 0 without gaps: past the end reads the last one.
  auto last = std::prev(groups.end());
  // With groups 0 and 1, n = 5 misses the lookup, is beyond 1 and reads group 1.
  return n > last->first ? &last->second : nullptr;
}

}  // namespace styleread
