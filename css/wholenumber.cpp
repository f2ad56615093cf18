/*
 * Recognizes numeric style words and converts the whole ones to 32-bit integers. numericWordToInt
 * first asks isNumericWord for the shape, then wholeNumber for the value, so a keyword returns
 * false while "1.5" or "1e3" throws.
 */
#include "css/wholenumber.h"

#include <charconv>

#include "commons/errors.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves past a run of digits; false when there is none.
bool skipDigits(std::string_view s, std::size_t& i) {
  const std::size_t from = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  return i > from;
}

}  // namespace

bool isNumericWord(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  if (!skipDigits(word, i)) return false;
  if (i < word.size() && word[i] == '.') {
    ++i;
    // The result is ignored because digits after the point are optional: "5." passes, while "1e"
    // fails below.
    skipDigits(word, i);
  }
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (!skipDigits(word, i)) return false;
  }
  return i == word.size();
}

std::int32_t wholeNumber(const std::string& word) {
  std::string_view digits(word);
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  std::int32_t value = 0;
  // from_chars takes a minus but no plus, so the plus is cut off first; this test then keeps "+-5"
  // from passing as -5.
  if (!digits.empty() && !(plus && digits.front() == '-')) {
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end pointer must reach the end of the word, which rejects "12px"; the error code rejects
    // 2147483648.
    if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) return value;
  }
  throw EConvertError("'" + word + "' is not a valid integer value");
}

bool numericWordToInt(const std::string& word, std::int32_t& value) {
  if (!isNumericWord(word)) return false;
  value = wholeNumber(word);
  return true;
}
