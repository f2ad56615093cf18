#pragma once
// The class of a word as the walks over every word of a page need it: plain texts and
// spaces, nearly all the words there are, are told by their type alone, with no call;
// any other class goes the general way, through the word's own answers.
#include <cstdint>
#include <typeinfo>

#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

enum class WordKind : std::uint8_t { Text, Space, Other };

// The identities are compared by address: should a type ever have two, its words only
// take the general way.
inline WordKind wordKind(const TWord& w) {
  const std::type_info& t = typeid(w);
  if (&t == &typeid(TWordText)) return WordKind::Text;
  if (&t == &typeid(TWordSpace)) return WordKind::Space;
  return WordKind::Other;
}

// The width of a word; plain texts and spaces without the virtual call.
inline float wordWidth(const TWord& w, WordKind kind) {
  switch (kind) {
    case WordKind::Text: return static_cast<const TWordText&>(w).TWordText::width();
    case WordKind::Space: return static_cast<const TWordSpace&>(w).TWordSpace::width();
    default: return w.width();
  }
}
