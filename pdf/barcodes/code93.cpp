/*
 * Encodes a value as full-ASCII Code 93. generate() turns each character into one symbol byte or a
 * shift byte and a letter, appends the check symbols C and K, frames the result with "*" and looks
 * up the bars byte by byte. Shift symbols travel as bytes 128 to 131, so that one string can carry
 * them beside the plain symbols. The checks must follow the expansion, as they weigh symbols and
 * not the characters of the value.
 */
#include "pdf/barcodes/code93.h"

#include <utility>

namespace {

constexpr std::string_view kSymbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Values 43 to 46 in order.
constexpr char kShifts[] = {kC93ShiftDollar, kC93ShiftPercent, kC93ShiftSlash, kC93ShiftPlus};

// char may be signed, and a shift byte would then be a negative index.
constexpr unsigned char u8(char c) { return static_cast<unsigned char>(c); }

struct SCode93Tables {
  std::array<std::string_view, 256> pattern{};
  std::array<int, 256> value{};
  std::array<std::uint16_t, 128> encodes{};

  constexpr SCode93Tables() {
    constexpr std::pair<char, std::string_view> kPatterns[] = {
        {'0', "131112"}, {'1', "111213"}, {'2', "111312"}, {'3', "111411"}, {'4', "121113"}, {'5', "121212"},
        {'6', "121311"}, {'7', "111114"}, {'8', "131211"}, {'9', "141111"}, {'A', "211113"}, {'B', "211212"},
        {'C', "211311"}, {'D', "221112"}, {'E', "221211"}, {'F', "231111"}, {'G', "112113"}, {'H', "112212"},
        {'I', "112311"}, {'J', "122112"}, {'K', "132111"}, {'L', "111123"}, {'M', "111222"}, {'N', "111321"},
        {'O', "121122"}, {'P', "131121"}, {'Q', "212112"}, {'R', "212211"}, {'S', "211122"}, {'T', "211221"},
        {'U', "221121"}, {'V', "222111"}, {'W', "112122"}, {'X', "112221"}, {'Y', "122121"}, {'Z', "123111"},
        {'-', "121131"}, {'.', "311112"}, {' ', "311211"}, {'$', "321111"}, {'/', "112131"}, {'+', "113121"},
        {'%', "211131"}, {kC93ShiftDollar, "121221"}, {kC93ShiftPercent, "312111"}, {kC93ShiftSlash, "311121"},
        {kC93ShiftPlus, "122211"}, {'*', "111141"},
    };
    for (const auto& [c, p] : kPatterns) pattern[u8(c)] = p;
    for (int& v : value) v = -1;
    for (std::size_t i = 0; i < kSymbols.size(); ++i) value[u8(kSymbols[i])] = static_cast<int>(i);
    // The shifts follow the 43 plain symbols in the order of kShifts, not of their bytes: (%) is
    // byte 131 but has value 44.
    for (std::size_t i = 0; i < 4; ++i) value[u8(kShifts[i])] = static_cast<int>(kSymbols.size() + i);

    const auto shifted = [](char shift, char c) {
      return static_cast<std::uint16_t>(u8(shift) * 256 + u8(c));
    };
    encodes[0] = shifted(kC93ShiftPercent, 'U');
    for (int c = 1; c <= 26; ++c) encodes[c] = shifted(kC93ShiftDollar, static_cast<char>('A' + c - 1));
    for (int c = 27; c <= 31; ++c) encodes[c] = shifted(kC93ShiftPercent, static_cast<char>('A' + c - 27));
    // "$", "%", "+" and "*" fall in this range and become pairs although they have patterns of
    // their own. "*" turns into (/) and "J", so a value cannot place a start or stop symbol inside
    // the data.
    for (int c = 33; c <= 44; ++c) encodes[c] = shifted(kC93ShiftSlash, static_cast<char>('A' + c - 33));
    encodes['/'] = shifted(kC93ShiftSlash, 'O');
    encodes[':'] = shifted(kC93ShiftSlash, 'Z');
    for (int c = 59; c <= 63; ++c) encodes[c] = shifted(kC93ShiftPercent, static_cast<char>('F' + c - 59));
    encodes['@'] = shifted(kC93ShiftPercent, 'V');
    for (int c = 91; c <= 95; ++c) encodes[c] = shifted(kC93ShiftPercent, static_cast<char>('K' + c - 91));
    encodes['`'] = shifted(kC93ShiftPercent, 'W');
    for (int c = 'a'; c <= 'z'; ++c) encodes[c] = shifted(kC93ShiftPlus, static_cast<char>('A' + c - 'a'));
    for (int c = 123; c <= 127; ++c) encodes[c] = shifted(kC93ShiftPercent, static_cast<char>('P' + c - 123));
    // These characters stand for themselves; with them each of the 128 codes has an entry.
    for (char c : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.")) encodes[u8(c)] = u8(c);
  }
};

constexpr SCode93Tables kCode93;

// Needs a value from 0 to 46, which the modulo 47 in weightedSum() ensures.
char symbolOf(int value) {
  return value < 43 ? kSymbols[static_cast<std::size_t>(value)] : kShifts[value - 43];
}

// Weights 1 to maxWeight from the right, then 1 again; bytes without a value are skipped.
int weightedSum(std::string_view data, int maxWeight) {
  int sum = 0, weight = 0;
  for (std::size_t i = data.size(); i-- > 0;) {
    const int v = kCode93.value[u8(data[i])];
    if (v < 0) continue;
    weight = weight % maxWeight + 1;
    sum = (sum + v * weight) % 47;
  }
  return sum;
}

}  // namespace

std::string_view code93Pattern(char symbol) { return kCode93.pattern[u8(symbol)]; }

const std::array<std::uint16_t, 128>& TC93::_getEncodes() const { return kCode93.encodes; }

std::string TC93::_calcCheckSum(const std::string& data) {
  const char c = symbolOf(weightedSum(data, 20));
  // K covers C as well. For "A1", C is 1x1 + 10x2 = 21, which is "L"; K is 21x1 + 1x2 + 10x3 = 53,
  // and 53 modulo 47 is 6, which is "6".
  const char k = symbolOf(weightedSum(data + c, 15));
  return std::string{c, k};
}

// Full ASCII takes the value as written, lower-case letters included. A character
// above 127 cannot be encoded: it is left out and the symbol flagged.
void TC93::generate(const std::string& value) {
  code_ = removeDash(value);
  const std::array<std::uint16_t, 128>& encodes = _getEncodes();
  std::string data;
  data.reserve(code_.size() * 2 + 2);
  for (char ch : code_) {
    // The table has 128 entries, so this test must come before the lookup.
    if (u8(ch) >= 128) {
      setError();
      continue;
    }
    const std::uint16_t e = encodes[u8(ch)];
    // A pair is at least 128 x 256, far above a single byte. "a" is 130 x 256 + 65 = 33345 and
    // splits into (+) and "A".
    if (e < 256) {
      data += static_cast<char>(e);
    } else {
      data += static_cast<char>(e >> 8);
      data += static_cast<char>(e & 0xFF);
    }
  }
  checks_ = _calcCheckSum(data);
  data += checks_;
  const std::string encoded = "*" + data + "*";

  beginBars();
  lines_.reserve(encoded.size() * 6 + 1);
  for (char symbol : encoded) {
    const std::string_view pattern = code93Pattern(symbol);
    if (pattern.empty()) {
      setError();
      break;
    }
    addModuleCounts(pattern);
  }
  // A symbol's six elements end in a space, so the last one needs this bar to mark where it stops.
  addLine(1.0f, true);  // termination bar
}
