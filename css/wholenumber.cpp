#include "css/wholenumber.h"

#include <charconv>

#include "commons/errors.h"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool isNumericWord(const std::string& word) {
  std::size_t i = 0;
  const std::size_t n = word.size();
  if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && isDigit(word[i])) ++i, ++digits;
  if (i < n && word[i] == '.') {
    ++i;
    while (i < n && isDigit(word[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < n && isDigit(word[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == n;
}

std::int32_t wholeNumber(const std::string& word, std::int32_t def) {
  if (!isNumericWord(word)) return def;
  const char* first = word.data();
  const char* last = first + word.size();
  if (*first == '+') ++first;
  std::int32_t value = 0;
  auto r = std::from_chars(first, last, value);
  if (r.ec != std::errc() || r.ptr != last)
    throw EConvertError("'" + word + "' is not a valid integer value");
  return value;
}
