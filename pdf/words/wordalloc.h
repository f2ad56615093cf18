#pragma once
// Words are made by the thousand and live as long as their paragraph: they come from the
// small-object blocks, the word and its count in one room.
#include <memory>
#include <type_traits>
#include <utility>

#include "commons/core/blockarena.h"

class TWordSpace;
class TWordText;

// A text word or a space made here knows its kind (see TWord::kind).
template <class T, class... Args>
std::shared_ptr<T> g_makeWord(Args&&... args) {
  std::shared_ptr<T> word = std::allocate_shared<T>(blockarena::TAllocator<T>{}, std::forward<Args>(args)...);
  if constexpr (std::is_same_v<T, TWordText>)
    word->knownKind(T::Kind::Text);
  else if constexpr (std::is_same_v<T, TWordSpace>)
    word->knownKind(T::Kind::Space);
  return word;
}
