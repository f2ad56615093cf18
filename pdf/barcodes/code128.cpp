/*
 * Encodes a value as Code 128 within one code set. The generate() methods turn the value into
 * bytes in values_, and the shared _genCode() maps these to symbol values through the set's
 * position table, first for the modulo-103 check and then for the bars. code_ is kept apart as the
 * text for code(), so it can differ from what the bars hold. With the ean flag _genCode() inserts
 * a byte into values_, which must therefore be filled afresh before each call.
 */
#include "pdf/barcodes/code128.h"

#include <iterator>

#include "commons/textutil.h"

namespace {

constexpr std::string_view kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111", "200000",
};
constexpr int kPatternCount = static_cast<int>(std::size(kPatterns));
constexpr std::uint8_t kFnc1 = 102, kStop = 106, kFinalBar = 107;

// Numbers the bytes first to last from 0 and goes on counting from thenFirst to thenLast; a second
// range of 1 to 0 is empty. In set A " " gets 0, "_" 63, code 0 gets 64 and code 31 gets 95.
constexpr SCode128Set makeSet(int first, int last, int thenFirst, int thenLast) {
  SCode128Set set;
  for (auto& p : set.position) p = -1;
  std::int16_t n = 0;
  for (int c = first; c <= last; ++c) set.position[static_cast<std::size_t>(c)] = n++;
  for (int c = thenFirst; c <= thenLast; ++c) set.position[static_cast<std::size_t>(c)] = n++;
  return set;
}

constexpr SCode128Set kSetA = makeSet(32, 95, 0, 31);
constexpr SCode128Set kSetB = makeSet(32, 127, 1, 0);
constexpr SCode128Set kSetC = makeSet(0, 99, 1, 0);

}  // namespace

std::string_view code128Pattern(int symbolValue) {
  return symbolValue >= 0 && symbolValue < kPatternCount ? kPatterns[symbolValue] : std::string_view();
}

const SCode128Set& code128SetA() { return kSetA; }
const SCode128Set& code128SetB() { return kSetB; }
const SCode128Set& code128SetC() { return kSetC; }

void TC128A::generate(const std::string& value) {
  code_ = removeDash(value);
  // Set A has no lower-case letters, so they are raised here; set B takes them as written.
  values_ = asciiUpper(value);
  _genCode(103, kSetA);
}

void TC128B::generate(const std::string& value) {
  code_ = removeDash(value);
  values_ = value;
  _genCode(104, kSetB);
}

// Set C takes digit pairs: an odd count (dashes counted) cannot be encoded.
void TC128C::generate(const std::string& value) {
  code_ = removeDash(value);
  if (value.size() % 2 != 0) {
    setError();
    return;
  }
  values_.clear();
  values_.reserve(value.size() / 2);
  // "1234" becomes the two bytes 12 and 34, which set C maps to themselves.
  for (std::size_t i = 0; i < value.size(); i += 2)
    values_ += static_cast<char>(digitValue(value[i], value) * 10 + digitValue(value[i + 1], value));
  _genCode(105, kSetC);
}

void TC128A::_genCode(std::uint8_t start, const SCode128Set& set) {
  if (ean_) values_.insert(values_.begin(), static_cast<char>(kFnc1));
  const auto positionOf = [&set](char b) { return set.position[static_cast<unsigned char>(b)]; };

  std::uint64_t sum = start;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const std::uint64_t weight = i + 1;
    // The FNC1 byte is 102, also the code of "f", which set B holds at position 70. A lookup would
    // give the wrong symbol, so the first place is handled apart here and in the loop below.
    if (ean_ && i == 0) {
      sum += kFnc1;
    } else if (const int p = positionOf(values_[i]); p >= 0) {
      // Reducing the weight first keeps the product small and leaves the remainder unchanged. In
      // set C "1234" gives 105 + 12x1 + 34x2 = 185, so the check is 82.
      sum += static_cast<std::uint64_t>(p) * (weight % 103);
    }
    sum %= 103;
  }
  check_ = static_cast<int>(sum % 103);

  beginBars();
  lines_.reserve((values_.size() + 3) * 6);
  const auto add = [this](int symbolValue) {
    const std::string_view pattern = code128Pattern(symbolValue);
    if (pattern.empty()) return false;
    addModuleCounts(pattern);
    return true;
  };
  add(start);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const int symbolValue = ean_ && i == 0 ? kFnc1 : positionOf(values_[i]);
    // The sum passed over a byte outside the set; here it ends the symbol early, without check or
    // stop.
    if (symbolValue < 0 || !add(symbolValue)) {
      setError();
      return;
    }
  }
  add(check_);
  add(kStop);
  add(kFinalBar);
}
