#pragma once
// Words are made by the thousand and live as long as their paragraph: they come from the
// small-object blocks, the word and its count in one room.
#include <memory>
#include <utility>

#include "commons/core/blockarena.h"

template <class T, class... Args>
std::shared_ptr<T> g_makeWord(Args&&... args) {
  return std::allocate_shared<T>(blockarena::TAllocator<T>{}, std::forward<Args>(args)...);
}
