#pragma once
// Warnings of the image library: a log that cannot be written never fails a load or a
// writing pass.
#include "commons/log.h"

namespace img {

template <class... A>
void warning(const char* fmt, const A&... args) noexcept {
  try {
    g_exclamation(fmt, args...);
  } catch (...) {
  }
}

}  // namespace img
