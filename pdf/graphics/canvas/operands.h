#pragma once
// Operand numbers written straight into an operator's text, never through the locale.
// A value that is not finite is written as 0: readers refuse "nan" and "inf".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// Like printf("%.Nf", v) under the "C" locale; "-0.000" stays as printf writes it.
void addFixed(std::string& out, double v, int decimals);
// The room fixedChars needs at p.
inline constexpr std::size_t kFixedChars = 16;
// addFixed's text written at p (at most 15 characters, but p has room for kFixedChars)
// for a value that a float holds, well inside the range of lengths, with one to three
// decimals (or not finite): the end of the text; null, with nothing written, for any
// other value.
char* fixedChars(char* p, double v, int decimals);
void addInt(std::string& out, std::int64_t v);
void addUInt(std::string& out, std::uint64_t v);
// "cos sin -sin cos 0 0 cm": the turn by the angle (radians), as computed.
void addTurn(std::string& out, double angle);
// The value truncated toward zero, limited to the 32-bit range; 0 when not finite.
// Inline: every displacement of a justified line goes through it.
inline std::int32_t truncInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);  // the conversion truncates toward zero
}
// The TJ displacement of a width at a font size: -trunc(width * 1000 / size) in float
// arithmetic; 0 when that is not finite.
inline std::int32_t tjUnits(float width, float size) {
  const float units = width * 1000.0f / size;
  const std::int32_t t = truncInt(units);
  return t == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -t;
}
