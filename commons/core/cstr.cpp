#include "commons/core/cstr.h"

#include <array>
#include <cstddef>

namespace {
// Callers copy at once; a ring per thread keeps the last copies valid so that a call
// taking several such texts as arguments sees them all.
constexpr std::size_t kKept = 64;
thread_local std::array<std::string, kKept> t_copies;
thread_local std::size_t t_next = 0;
}  // namespace

const char* cStr(std::string_view text) {
  std::string& slot = t_copies[t_next];
  t_next = (t_next + 1) % kKept;
  slot.assign(text.data(), text.size());
  return slot.c_str();
}

const char* c_str(const std::string& text) { return cStr(text); }

void cStrRelease() {
  for (std::string& slot : t_copies) std::string().swap(slot);
  t_next = 0;
}
