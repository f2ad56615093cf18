#include "pdf/graphics/canvas/operands.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

// Times the scale the value is exact (24 bits of mantissa and at most 10 more), so
// rounding it to an integer, ties to even, rounds the decimal digits as to_chars does.
char* fixedChars(char* p, double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  if (decimals < 1 || decimals > 3 || !(v > -1e9 && v < 1e9)) return nullptr;
  if (static_cast<double>(static_cast<float>(v)) != v) return nullptr;
  const bool negative = std::signbit(v);
  if (v == 0.0 && !negative) {
    // Origins and text positions start at nought more often than not.
    std::memcpy(p, "0.000", 5);
    return p + 2 + decimals;
  }
  const double x = std::fabs(v) * kScale[decimals];
  std::uint64_t n = static_cast<std::uint64_t>(x);
  const double rest = x - static_cast<double>(n);
  if (rest > 0.5 || (rest == 0.5 && (n & 1) != 0)) ++n;
  // Written backwards before the middle, two digits at a time; the text is then moved by
  // a copy of fixed size.
  char digits[2 * kFixedChars] = {};
  char* end = digits + kFixedChars;
  char* q = end;
  auto pair = [&q](std::uint64_t two) {
    q -= 2;
    std::memcpy(q, kPairs + 2 * two, 2);
  };
  std::uint64_t whole;
  switch (decimals) {
    case 1:
      whole = n / 10;
      *--q = static_cast<char>('0' + n % 10);
      break;
    case 2:
      whole = n / 100;
      pair(n % 100);
      break;
    default: {
      whole = n / 1000;
      const std::uint64_t part = n % 1000;
      pair(part % 100);
      *--q = static_cast<char>('0' + part / 100);
      break;
    }
  }
  *--q = '.';
  while (whole >= 100) {
    pair(whole % 100);
    whole /= 100;
  }
  if (whole >= 10)
    pair(whole);
  else
    *--q = static_cast<char>('0' + whole);
  if (negative) *--q = '-';
  std::memcpy(p, q, kFixedChars);
  return p + (end - q);
}

void addFixed(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[384];
  char* end = fixedChars(buf, v, decimals);
  if (!end) end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr;
  out.append(buf, end);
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
