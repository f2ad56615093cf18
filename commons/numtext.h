#pragma once
// Numbers written into PDF, CSS or JSON text: never through the process locale.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

// Like printf("%.Nf", v) under the "C" locale ("nan" and "inf" for those values).
inline std::string fixedText(double v, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec == std::errc()) return std::string(buf, r.ptr);
  // A value of 300 digits with many decimals: room for the largest double and them all.
  std::string big(static_cast<std::size_t>(decimals > 0 ? decimals : 0) + 320, '\0');
  r = std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed, decimals);
  big.resize(static_cast<std::size_t>(r.ptr - big.data()));
  return big;
}

// The same for text that others read as a number (PDF operands, CSS and JSON values):
// a value that is not finite is written as 0.
inline std::string finiteFixedText(double v, int decimals) {
  return fixedText(v - v == 0.0 ? v : 0.0, decimals);
}

inline std::string intText(std::int64_t v) { return std::to_string(v); }
