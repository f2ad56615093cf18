#include "pdf/graphics/canvas/operands.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};

// The common case of addFixed: a value that a float holds, well inside the range of
// lengths, with one to three decimals. Times the scale the value is exact (24 bits of
// mantissa and at most 10 more), so rounding it to an integer, ties to even, rounds
// the decimal digits as to_chars does.
bool addFixedFloat(std::string& out, double v, int decimals) {
  if (decimals < 1 || decimals > 3 || !(v > -1e9 && v < 1e9)) return false;
  if (static_cast<double>(static_cast<float>(v)) != v) return false;
  const bool negative = std::signbit(v);
  const double x = std::fabs(v) * kScale[decimals];
  std::uint64_t n = static_cast<std::uint64_t>(x);
  const double rest = x - static_cast<double>(n);
  if (rest > 0.5 || (rest == 0.5 && (n & 1) != 0)) ++n;
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
  return true;
}

}  // namespace

void addFixed(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  if (addFixedFloat(out, v, decimals)) return;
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
