/*
 * Builds a Code 11 symbol: generate() appends one or two modulo-11 check characters to the cleaned
 * value and adds the "S" at both ends last, so that it stays out of the sums.
 */
#include "pdf/barcodes/code11.h"

#include "commons/textutil.h"

namespace {

constexpr std::string_view kDigits[] = {"111121", "211121", "121121", "221111", "112121",
                                        "212111", "122111", "111221", "211211", "211111"};

}  // namespace

std::string_view code11Pattern(char c) {
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c == '-') return "112111";
  if (c == 'S') return "112211";
  return {};
}

char TCode11::checkCharacter(std::string_view text, int maxWeight, std::string_view value) const {
  int sum = 0, weight = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    // Runs from 1 to maxWeight, then starts at 1 again. "123" gives 3x1 + 2x2 + 1x3 = 10, written
    // "-".
    weight = weight % maxWeight + 1;
    const int v = text[i] == '-' ? 10 : digitValue(text[i], value);
    sum = (sum + v * weight) % 11;
  }
  return sum == 10 ? '-' : static_cast<char>('0' + sum);
}

void TCode11::generate(const std::string& value) {
  code_ = asciiUpper(removeDash(value));
  encoded_ = code_;
  check_ = checkCharacter(code_, 10, value);
  encoded_ += check_;
  if (code_.size() >= 11) {
    // K also covers C, which is already in encoded_ and may itself be "-", counted as 10.
    const char k = checkCharacter(encoded_, 9, value);
    check_ += k;
    encoded_ += k;
  }
  encoded_ = "S" + encoded_ + "S";
  addCharacters(encoded_, code11Pattern, wideRatio_);
}
