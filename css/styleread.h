#pragma once
// Reading steps the typed getters share. Used only on a cache miss.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/graphics/line.h"
#include "commons/unit.h"
#include "css/consts.h"
#include "css/style.h"

class TBlockStyle;

namespace styleread {

// A property name with the cache key interned for it, kept together so that a getter
// reaches both without looking the key's text up.
struct SProperty {
  explicit SProperty(const char* text) : name(text), key(text) {}
  std::string name;
  TStyleKey key;
};

// A cached length, computed by compute() on the first call only.
// A length that does not convert drops its declaration (TStyle::converting).
template <class F>
SUnit cachedUnit(TStyle& s, const TStyleKey& key, F compute) {
  if (const SUnit* hit = s.findUnits(key)) return *hit;
  return s.units(key, TStyle::converting([&] { return SUnit(TStyle::checkLength(compute())); }));
}

// A cached enumeration (or whole number) in the ints cache.
template <class E, class F>
E cachedInt(TStyle& s, const TStyleKey& key, F compute) {
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<E>(*hit);
  return static_cast<E>(s.ints(key, static_cast<std::int32_t>(TStyle::converting(compute))));
}

// A cached value in points, computed on the first call only; not finite drops the declaration.
template <class F>
float cachedPoints(TStyle& s, const TStyleKey& key, F compute) {
  if (const float* hit = s.findPoints(key)) return *hit;
  return s.points(key, TStyle::converting(compute));
}

// Word 0 of group 0 of a property declared on the style (no inheritance); def when the
// property or the word is missing.
std::string firstWord(const TStyle& s, const std::string& name, const std::string& def);

// Word index of group 0 of a property declared on the style or inherited from the nearest
// ancestor that declares it (for the inheritable names only); def when none has it.
std::string inheritedWord(const TStyle& s, const std::string& name, const std::string& def, int index = 0);

// "reference-orientation" declared on the style, cached; 0 degrees without it.
ReferenceOrientation referenceOrientation(TStyle& s);

// The first word of a property declared on the style as a length, cached; def without it.
SUnit unitOf(TStyle& s, const SProperty& p, const char* def);

// The first word as written (empty when the declaration has none) of a property declared
// on the style, cached; whenAbsent without the declaration.
SUnit declaredUnit(TStyle& s, const SProperty& p, const char* whenAbsent);

// A length with a shorthand of one or two words for two directions: the longhand, else
// the shorthand's word (for the second direction its second word when it has two or
// more, else its first); def without either.
SUnit longhandOr(TStyle& s, const SProperty& p, const std::string& shorthand, bool second, const char* def);

// The line style of a pen or an arrow, "style": solid unless declared, an unknown word none.
LineStyle penLineStyle(TStyle& s);

// The first word of a property declared on the style in points, cached; def without it.
float pointsOf(TStyle& s, const SProperty& p, const char* def);

// "vertical-align", else "valign", declared here or inherited; def without either.
VerticalAlign verticalAlignOf(TStyle& s, VerticalAlign def);

// A "block-break" word: true with its value when it is a whole number; otherwise false
// with the keyword's value: "avoid" 1, "avoid-more" 2, "no" -1, any other word `other`.
bool blockBreakWord(const std::string& word, std::int32_t other, std::int32_t& value);

// "block-break" of the kinds that keep together unless told otherwise: absent without a
// declaration, a whole number as written, "avoid" 1, "avoid-more" 2, "no" -1, any other
// word other. The number 0 is 0, or with zeroFollows 1 while the block follows the next.
std::int32_t blockBreakOf(TBlockStyle& s, std::int32_t absent, std::int32_t other, bool zeroFollows);

// A font property declared on the style, else the word of its own shorthand at the
// position find gives (the weight or style word), else fallback().
template <class E, class Fallback>
E fontWord(TStyle& s, const SProperty& p, const std::string& shorthand,
           int (TStyle::*find)(const std::string&) const, E (*convert)(const std::string&),
           Fallback fallback) {
  return cachedInt<E>(s, p.key, [&] {
    if (s.hasDProperty(p.name)) return convert(s.getDValue(p.name, std::string(), 0, 0));
    const int position = s.hasDProperty(shorthand) ? (s.*find)(shorthand) : -1;
    return position >= 0 ? convert(s.getDValue(shorthand, "normal", position, 0)) : fallback();
  });
}

// "font-weight" declared on the style, else the weight word of its own "font"; def
// without either. Inherited weights do not count.
Weight ownFontWeight(TStyle& s, Weight def);
// The same for "font-style" and the style word of "font".
Style ownFontStyle(TStyle& s, Style def);

// The family a style takes when nothing names one: the configured default font.
std::string defaultFontFamily();

// The words of group n of a property declared on the style, the last group for a later n;
// null when the property is missing.
const std::vector<std::string>* clampedWords(const TStyle& s, const std::string& name, std::uint32_t n);

}  // namespace styleread
