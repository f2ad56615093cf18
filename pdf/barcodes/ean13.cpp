/*
 * Builds an EAN-13 symbol as a string of modules, which IBinarySequence turns into bars.
 * generate() pads the digits, works out the check digit or compares the one given, and joins
 * guards and digit patterns before it calls _genCode(). The first digit has no pattern of its own:
 * it selects the sets used for the next six.
 */
#include "pdf/barcodes/ean13.h"

#include "pdf/barcodes/mixins.h"

namespace {

constexpr std::string_view kSetA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::string_view kSetB[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                      "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::string_view kSetC[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                      "1001110", "1010000", "1000100", "1001000", "1110100"};
constexpr std::string_view kParity[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

}  // namespace

std::string_view ean13Modules(char set, char digit) {
  if (digit < '0' || digit > '9') return {};
  const int d = digit - '0';
  switch (set) {
    case 'A': return kSetA[d];
    case 'B': return kSetB[d];
    case 'C': return kSetC[d];
    default: return {};
  }
}

std::string_view ean13Parity(char firstDigit) {
  return firstDigit >= '0' && firstDigit <= '9' ? kParity[firstDigit - '0'] : std::string_view();
}

void TEAN13::generate(const std::string& value) {
  original_ = value;
  digits_ = removeDash(value);
  for (char c : digits_) digitValue(c, value);
  // Short values are filled with zeros on the left; an empty one ends up as thirteen zeros.
  if (digits_.size() < 12) digits_.insert(0, 12 - digits_.size(), '0');

  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += (digits_[i] - '0') * (i % 2 == 1 ? 3 : 1);
  // "123456789012" gives 26 + 22x3 = 92, so the check is 8. A sum ending in 0 is handled apart,
  // since 10 - 0 is not a digit.
  const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;

  // Thirteen digits carry their own check digit; more than a symbol holds cannot be
  // encoded without losing some.
  if (digits_.size() > 13 || (digits_.size() == 13 && digits_[12] - '0' != check)) {
    setError();
    return;
  }
  if (digits_.size() == 12) {
    check_ = std::to_string(check);
    digits_ += check_;
  }

  std::string modules = "101";
  // Guards and digits add up to 3 + 42 + 5 + 42 + 3 = 95.
  modules.reserve(95);
  // digits_[0] must be a digit here: for another character the view is empty and parity[i - 1]
  // would read outside it.
  const std::string_view parity = ean13Parity(digits_[0]);
  for (std::size_t i = 1; i <= 6; ++i) modules += ean13Modules(parity[i - 1], digits_[i]);
  modules += "01010";
  for (std::size_t i = 7; i <= 12; ++i) modules += ean13Modules('C', digits_[i]);
  modules += "101";
  _genCode(modules);
}

void TEAN13::_genCode(const std::string& modules) {
  beginBars();
  lines_ = IBinarySequence::binarySequence(modules, maxWidth_);
}
