#include "pdf/graphics/canvas/operands.h"

#include <charconv>
#include <cmath>
#include <limits>

void addFixed(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[384];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  out.append(buf, r.ptr);
}

void addInt(std::string& out, std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void addUInt(std::string& out, std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void addTurn(std::string& out, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  addFixed(out, c, 3);
  out += ' ';
  addFixed(out, s, 3);
  out += ' ';
  addFixed(out, -s, 3);
  out += ' ';
  addFixed(out, c, 3);
  out += " 0 0 cm";
}

std::int32_t truncInt(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::trunc(v);
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::int32_t tjUnits(float width, float size) {
  const float units = width * 1000.0f / size;
  const std::int32_t t = truncInt(units);
  return t == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -t;
}
