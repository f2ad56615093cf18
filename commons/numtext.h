#pragma once
// Numbers written into PDF, CSS or JSON text: never through the process locale.
#include <charconv>
#include <cstdint>
#include <string>

// Like printf("%.Nf", v) under the "C" locale.
inline std::string fixedText(double v, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

inline std::string intText(std::int64_t v) { return std::to_string(v); }
