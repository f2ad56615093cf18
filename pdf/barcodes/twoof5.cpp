/*
 * Encodes digits as 2-of-5 bars in two ways. The standard form looks up one module string per
 * digit, while the interleaved form takes digits in pairs, the first giving the bars and the
 * second the spaces between them. In both, generate keeps the value for code(), encodeDigits pads
 * it and stores the text to draw, and _genCode draws from that stored text.
 */
#include "pdf/barcodes/twoof5.h"

namespace {

constexpr std::string_view kS25[] = {"10101110111010", "11101010101110", "10111010101110", "11101110101010",
                                     "10101110101110", "11101011101010", "10111011101010", "10101011101110",
                                     "11101010111010", "10111010111010"};
// Two of the five elements are wide in every pattern.
constexpr std::string_view kI25[] = {"11221", "21112", "12112", "22111", "11212",
                                     "21211", "12211", "11122", "21121", "12121"};

}  // namespace

std::string_view s25Modules(char digit) {
  return digit >= '0' && digit <= '9' ? kS25[digit - '0'] : std::string_view();
}

std::string_view i25Pattern(char c) {
  if (c >= '0' && c <= '9') return kI25[c - '0'];
  if (c == 'A') return "11";
  if (c == 'Z') return "21";
  return {};
}

void TS25::encodeDigits(std::string digits) {
  // "123" is drawn as "0123", while code_ stays without the added zero.
  if (digits.size() % 2 != 0) digits.insert(0, 1, '0');
  digits_ = std::move(digits);
  _genCode();
}

void TS25::generate(const std::string& value) {
  code_ = value;
  encodeDigits(value);
}

void TS25::_genCode() { addModuleStrings(kS25Start, digits_, s25Modules, kS25Stop); }

void TS25Plus::generate(const std::string& value) {
  code_ = value;
  // Computed before the padding; a zero in front would not change it, as the weights count from
  // the right.
  check_ = calcCheckSum(value);
  encodeDigits(value + check_);
}

void TI25::encodeDigits(std::string digits) {
  if (digits.size() % 2 != 0) digits.insert(0, 1, '0');
  // "AA" gives four narrow elements as the start; "ZA" gives a wide bar, then a narrow space, bar
  // and space as the stop.
  encoded_ = "AA" + digits + "ZA";
  _genCode();
}

void TI25::generate(const std::string& value) {
  code_ = removeDash(value);
  encodeDigits(value);
}

void TI25::_genCode() {
  beginBars();
  lines_.reserve(encoded_.size() * 5);
  // "A" and "Z" exist for the start and the stop only: between them a letter of the
  // value is no digit (and its short pattern would not interleave with a digit's).
  const std::size_t dataEnd = encoded_.size() - 2;
  const auto patternAt = [&](std::size_t i) {
    const char c = encoded_[i];
    return i >= 2 && i < dataEnd && (c < '0' || c > '9') ? std::string_view() : i25Pattern(c);
  };
  for (std::size_t i = 0; i + 1 < encoded_.size(); i += 2) {
    const std::string_view bars = patternAt(i);
    const std::string_view spaces = patternAt(i + 1);
    if (bars.empty() || spaces.empty() || bars.size() != spaces.size()) {
      setError();
      return;
    }
    for (std::size_t k = 0; k < bars.size(); ++k) {
      // For the pair "12" the bars follow "21112" and the spaces "12112": a wide bar, a narrow
      // space, a narrow bar, a wide space and so on.
      addLine(bars[k] == '2' ? wideRatio_ : 1.0f, true);
      addLine(spaces[k] == '2' ? wideRatio_ : 1.0f, false);
    }
  }
}

void TI25Plus::generate(const std::string& value) {
  code_ = value;
  check_ = calcCheckSum(value);
  encodeDigits(value + check_);
}
