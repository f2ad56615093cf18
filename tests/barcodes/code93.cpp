// Code 93 in its full-ASCII form with the check symbols C and K.
#include <gtest/gtest.h>

#include <map>

#include "pdf/barcodes/code93.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published Code 93 table as nine modules a symbol, "1" bar, "0" space.
struct SCode93Row {
  const char* name;  // the character, or the shift symbol as "($)"
  char symbol;
  const char* modules;
};
const SCode93Row kPublished[] = {
    {"0", '0', "100010100"},  {"1", '1', "101001000"},  {"2", '2', "101000100"},  {"3", '3', "101000010"},
    {"4", '4', "100101000"},  {"5", '5', "100100100"},  {"6", '6', "100100010"},  {"7", '7', "101010000"},
    {"8", '8', "100010010"},  {"9", '9', "100001010"},  {"A", 'A', "110101000"},  {"B", 'B', "110100100"},
    {"C", 'C', "110100010"},  {"D", 'D', "110010100"},  {"E", 'E', "110010010"},  {"F", 'F', "110001010"},
    {"G", 'G', "101101000"},  {"H", 'H', "101100100"},  {"I", 'I', "101100010"},  {"J", 'J', "100110100"},
    {"K", 'K', "100011010"},  {"L", 'L', "101011000"},  {"M", 'M', "101001100"},  {"N", 'N', "101000110"},
    {"O", 'O', "100101100"},  {"P", 'P', "100010110"},  {"Q", 'Q', "110110100"},  {"R", 'R', "110110010"},
    {"S", 'S', "110101100"},  {"T", 'T', "110100110"},  {"U", 'U', "110010110"},  {"V", 'V', "110011010"},
    {"W", 'W', "101101100"},  {"X", 'X', "101100110"},  {"Y", 'Y', "100110110"},  {"Z", 'Z', "100111010"},
    {"-", '-', "100101110"},  {".", '.', "111010100"},  {" ", ' ', "111010010"},  {"$", '$', "111001010"},
    {"/", '/', "101101110"},  {"+", '+', "101110110"},  {"%", '%', "110101110"},
    {"($)", kC93ShiftDollar, "100100110"},  {"(%)", kC93ShiftPercent, "111011010"},
    {"(/)", kC93ShiftSlash, "111010110"},   {"(+)", kC93ShiftPlus, "100110010"},
    {"*", '*', "101011110"},
};

// Symbols of nine modules; the termination bar at the end is written "|".
std::string decode(const std::vector<SBarLine>& lines) {
  static const std::map<std::string, std::string> byModules = [] {
    std::map<std::string, std::string> m;
    for (const SCode93Row& r : kPublished) m[r.modules] = r.name;
    return m;
  }();
  const std::string modules = moduleText(lines);
  std::string out;
  std::size_t i = 0;
  for (; i + 9 <= modules.size(); i += 9) {
    const auto it = byModules.find(modules.substr(i, 9));
    out += it == byModules.end() ? "?" : it->second;
  }
  if (modules.substr(i) == "1") out += "|";
  return out;
}

TEST(Code93, EverySymbolHasItsPublishedPattern) {
  ASSERT_EQ(std::size(kPublished), 48u);
  for (const SCode93Row& r : kPublished) EXPECT_EQ(modulesOfWidths(code93Pattern(r.symbol)), r.modules) << r.name;
  int known = 0;
  for (int c = 0; c < 256; ++c) known += code93Pattern(static_cast<char>(c)).empty() ? 0 : 1;
  EXPECT_EQ(known, 48);
  // Through the encoder: each symbol right after the start.
  const std::pair<const char*, const char*> reach[] = {{"\x01", "($)"}, {"\x1B", "(%)"}, {"!", "(/)"}, {"a", "(+)"}};
  for (const SCode93Row& r : kPublished) {
    std::string value = r.name;
    // "-" is taken out of values; "$", "/", "+" and "%" are shifted in full ASCII.
    for (const auto& [v, name] : reach)
      if (value == name) value = v;
    if (value == "*" || value == "-" || value == "$" || value == "/" || value == "+" || value == "%") continue;
    const auto obj = encoded(Barcode::C93, value);
    EXPECT_EQ(moduleText(obj->getBarLines()).substr(9, 9), r.modules) << r.name;
  }
}

// C weighs 1 to 20 from the right, K 1 to 15 over the data and C.
std::pair<int, int> checks(const std::vector<int>& values) {
  int c = 0, k = 0;
  for (std::size_t i = 0; i < values.size(); ++i) c += values[values.size() - 1 - i] * static_cast<int>(i % 20 + 1);
  c %= 47;
  std::vector<int> withC = values;
  withC.push_back(c);
  for (std::size_t i = 0; i < withC.size(); ++i) k += withC[withC.size() - 1 - i] * static_cast<int>(i % 15 + 1);
  return {c, k % 47};
}

TEST(Code93, Cases) {
  checkCases(
      {
          {Barcode::C93, "TEST93", "TEST93", "+6", "*TEST93+6*|", 91, false},
          {Barcode::C93, "TE-ST93", "TEST93", "+6", "*TEST93+6*|", 91, false},
          {Barcode::C93, "", "", "00", "*00*|", 37, false},
          // "1" then (/)A: 10 + 45x2 + 1x3 = 103 -> 9; K 9 + 20 + 135 + 4 = 168 -> 27 "R".
          {Barcode::C93, "1!", "1!", "9R", "*1(/)A9R*|", 64, false},
          // Lower-case letters are full ASCII's own: (+)A (+)B (+)C.
          {Barcode::C93, "abc", "abc", "-8", "*(+)A(+)B(+)C-8*|", 91, false},
          {Barcode::C93, "a-b", "ab", "Z%", "*(+)A(+)BZ%*|", 73, false},
          // The vertical tab is ($)K.
          {Barcode::C93, "\x0B", "\x0B", "C/", "*($)KC/*|", 55, false},
          // A check value above 42 is a shift symbol: N 23 + A 10 x 2 = 43, ($).
          {Barcode::C93, "AN", "AN", std::string(1, kC93ShiftDollar) + "P", "*AN($)P*|", 55, false},
          // A character above 127 cannot be encoded: it is left out and the symbol flagged.
          {Barcode::C93, "\xC3\xA9", "\xC3\xA9", "00", "*00*|", 37, true},
      },
      decode);
}

TEST(Code93, LongValuesCycleTheWeights) {
  const std::string value = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ. 0123456789ABCDE";
  const std::string symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  std::vector<int> values;
  for (char c : value) values.push_back(static_cast<int>(symbols.find(c)));
  const auto [c, k] = checks(values);
  const auto byte = [&](int v) { return v < 43 ? symbols[static_cast<std::size_t>(v)] : kPublished[v].symbol; };
  const auto name = [&](int v) { return std::string(kPublished[v].name); };
  const auto obj = encoded(Barcode::C93, value);
  EXPECT_EQ(obj->checkSum(), std::string({byte(c), byte(k)}));
  EXPECT_EQ(decode(obj->getBarLines()), "*" + value + name(c) + name(k) + "*|");
  EXPECT_FLOAT_EQ(obj->maxWidth(), 9.0f * static_cast<float>(value.size() + 4) + 1);
}

TEST(Code93, LinesAreModuleCountsWithoutExtra) {
  const auto obj = encoded(Barcode::C93, "A");
  for (const SBarLine& l : obj->getBarLines()) {
    EXPECT_GE(l.width, 1.0f);
    EXPECT_LE(l.width, 4.0f);
    EXPECT_EQ(l.extra, 0.0f);
  }
  EXPECT_EQ(obj->getBarLines().back(), (SBarLine{1.0f, 1.0f, true, 0.0f}));
}

}  // namespace
