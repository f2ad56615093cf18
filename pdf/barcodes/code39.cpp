/*
 * Encodes Code 39 with its check-character and full-ASCII forms. Each generate() prepares the
 * text, expanding it or appending the check character as its form needs, puts "*" at both ends and
 * passes it to TC39::_genCode(), which draws it through a table indexed by byte. Expansion has to
 * come before the check sum, since the sum covers the characters that are drawn.
 */
#include "pdf/barcodes/code39.h"

#include <array>
#include <utility>

#include "commons/textutil.h"

namespace {

// The characters of the check sum, in value order.
constexpr std::string_view kCheckSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

struct SCode39Tables {
  std::array<std::string_view, 256> pattern{};
  std::array<int, 256> value{};

  constexpr SCode39Tables() {
    constexpr std::pair<char, std::string_view> kPatterns[] = {
        {'0', "111221211"}, {'1', "211211112"}, {'2', "112211112"}, {'3', "212211111"}, {'4', "111221112"},
        {'5', "211221111"}, {'6', "112221111"}, {'7', "111211212"}, {'8', "211211211"}, {'9', "112211211"},
        {'A', "211112112"}, {'B', "112112112"}, {'C', "212112111"}, {'D', "111122112"}, {'E', "211122111"},
        {'F', "112122111"}, {'G', "111112212"}, {'H', "211112211"}, {'I', "112112211"}, {'J', "111122211"},
        {'K', "211111122"}, {'L', "112111122"}, {'M', "212111121"}, {'N', "111121122"}, {'O', "211121121"},
        {'P', "112121121"}, {'Q', "111111222"}, {'R', "211111221"}, {'S', "112111221"}, {'T', "111121221"},
        {'U', "221111112"}, {'V', "122111112"}, {'W', "222111111"}, {'X', "121121112"}, {'Y', "221121111"},
        {'Z', "122121111"}, {'-', "121111212"}, {'.', "221111211"}, {' ', "122111211"}, {'$', "121212111"},
        {'/', "121211121"}, {'+', "121112121"}, {'%', "111212121"}, {'*', "121121211"},
    };
    for (const auto& [c, p] : kPatterns) pattern[static_cast<unsigned char>(c)] = p;
    // "*" has a pattern but no check value, so it stays at -1 like the bytes outside the set.
    for (int& v : value) v = -1;
    for (std::size_t i = 0; i < kCheckSet.size(); ++i) value[static_cast<unsigned char>(kCheckSet[i])] = static_cast<int>(i);
  }
};

constexpr SCode39Tables kCode39;

}  // namespace

std::string_view code39Pattern(char c) { return kCode39.pattern[static_cast<unsigned char>(c)]; }

void TC39::generate(const std::string& value) {
  code_ = asciiUpper(removeDash(value));
  _genCode("*" + code_ + "*");
}

void TC39::_genCode(const std::string& encoded) {
  beginBars();
  lines_.reserve(encoded.size() * 10);
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const std::string_view pattern = code39Pattern(encoded[i]);
    // A "*" between the start and the stop would end the symbol there for a reader.
    const bool innerStar = encoded[i] == '*' && i != 0 && i + 1 != encoded.size();
    // The bars added so far stay in place; the error flag tells that the symbol is incomplete.
    if (pattern.empty() || innerStar) {
      setError();
      return;
    }
    addNarrowWide(pattern, wideRatio_, 1.0f);
    // A pattern's nine elements begin and end with a bar, so this space keeps the next character
    // apart. It makes ten lines per character, as reserved above.
    addLine(1.0f, false, 1.0f);
  }
}

std::string TC39Plus::code() const {
  if (code_.empty()) return {};
  // generate() puts the check character last in code_, and it is taken off again here. For an
  // empty text code_ is "0" and the result is empty.
  if (code_.back() == (check_.empty() ? '\0' : check_[0])) return code_.substr(0, code_.size() - 1);
  return {};
}

std::string TC39Plus::_checkSum(const std::string& text) {
  int sum = 0;
  // Adding 43 keeps the index from going negative when a character has the value -1: a sum of 0
  // then goes to 42. "A1" gives 10 + 1 = 11, which is "B".
  for (char c : text) sum = (sum + kCode39.value[static_cast<unsigned char>(c)] + 43) % 43;
  return std::string(1, kCheckSet[static_cast<std::size_t>(sum)]);
}

void TC39Plus::generate(const std::string& value) {
  const std::string text = asciiUpper(removeDash(value));
  check_ = _checkSum(text);
  code_ = text + check_;
  _genCode("*" + code_ + "*");
}

// Full ASCII expands the value as written: lower-case letters are what it is for.
// A character it cannot expand (a code above 127) leaves an empty symbol, flagged.
void TC39Extend::generate(const std::string& value) {
  const std::string text = removeDash(value);
  code_ = extend(text);
  if (code_.empty() && !text.empty()) setError();
  _genCode("*" + code_ + "*");
}

void TC39ExtendPlus::generate(const std::string& value) {
  const std::string text = removeDash(value);
  const std::string extended = extend(text);
  if (extended.empty() && !text.empty()) setError();
  // The sum runs over the expanded text, and code() returns that form too, not the value as given.
  check_ = _checkSum(extended);
  code_ = extended + check_;
  _genCode("*" + code_ + "*");
}
