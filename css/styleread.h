#pragma once
// Reading steps the typed getters share. Used only on a cache miss.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/unit.h"
#include "css/consts.h"
#include "css/style.h"

namespace styleread {

// A property name with the cache key interned for it, kept together so that a getter
// reaches both without looking the key's text up.
struct SProperty {
  explicit SProperty(const char* text) : name(text), key(text) {}
  std::string name;
  TStyleKey key;
};

// A cached length, computed by compute() on the first call only.
template <class F>
SUnit cachedUnit(TStyle& s, const TStyleKey& key, F compute) {
  if (const SUnit* hit = s.findUnits(key)) return *hit;
  return s.units(key, compute());
}

// A cached enumeration (or whole number) in the ints cache.
template <class E, class F>
E cachedInt(TStyle& s, const TStyleKey& key, F compute) {
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<E>(*hit);
  return static_cast<E>(s.ints(key, static_cast<std::int32_t>(compute())));
}

// Word 0 of group 0 of a property declared on the style (no inheritance); def when the
// property or the word is missing.
std::string firstWord(const TStyle& s, const std::string& name, const std::string& def);

// Word index of group 0 of a property declared on the style or inherited from the nearest
// ancestor that declares it (for the inheritable names only); def when none has it.
std::string inheritedWord(const TStyle& s, const std::string& name, const std::string& def, int index = 0);

// "reference-orientation" declared on the style, cached; 0 degrees without it.
ReferenceOrientation referenceOrientation(TStyle& s);

// The words of group n of a property declared on the style, the last group for a later n;
// null when the property is missing.
const std::vector<std::string>* clampedWords(const TStyle& s, const std::string& name, std::uint32_t n);

}  // namespace styleread
