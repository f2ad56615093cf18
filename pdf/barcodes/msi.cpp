/*
 * Draws hexadecimal digits as bars from a table built at compile time. Both generate methods store
 * the upper-case value in code_ and the text to draw in encoded_, and must do so before _genCode,
 * which reads only encoded_.
 */
#include "pdf/barcodes/msi.h"

#include <array>

#include "commons/textutil.h"

namespace {

struct SMsiTable {
  std::array<std::array<char, 12>, 16> modules{};

  // Three modules per bit, highest bit first: 5 is 0101 and gives "100110100110".
  constexpr SMsiTable() {
    for (int v = 0; v < 16; ++v)
      for (int bit = 0; bit < 4; ++bit) {
        const bool one = (v >> (3 - bit)) & 1;
        modules[v][bit * 3] = '1';
        modules[v][bit * 3 + 1] = one ? '1' : '0';
        modules[v][bit * 3 + 2] = '0';
      }
  }
};

constexpr SMsiTable kMsi;

}  // namespace

std::string_view msiModules(char digit) {
  int v = -1;
  if (digit >= '0' && digit <= '9') v = digit - '0';
  if (digit >= 'A' && digit <= 'F') v = digit - 'A' + 10;
  // The length is given because the table rows have no closing null character.
  return v < 0 ? std::string_view() : std::string_view(kMsi.modules[v].data(), 12);
}

void TMSI::generate(const std::string& value) {
  code_ = asciiUpper(value);
  encoded_ = code_;
  _genCode();
}

void TMSI::_genCode() { addModuleStrings(kMsiStart, encoded_, msiModules, kMsiStop); }

void TMSIPlus::generate(const std::string& value) {
  code_ = asciiUpper(value);
  int sum = 0, weight = 1;
  // Weights grow from the right: "12" gives 2*2 + 1*3 = 7, so the check digit is 11 - 7 = 4.
  for (std::size_t i = code_.size(); i-- > 0;) {
    weight = weight == 7 ? 2 : weight + 1;  // 2, 3, ... 7, then 2 again
    sum = (sum + hexDigitValue(code_[i], value) * weight) % 11;
  }
  check_ = std::to_string(sum == 0 ? 0 : 11 - sum);
  encoded_ = code_ + check_;
  _genCode();
}
