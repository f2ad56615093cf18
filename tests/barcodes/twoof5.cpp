// The 2-of-5 codes: standard, interleaved and interleaved with bearer bars.
#include <gtest/gtest.h>

#include "commons/errors.h"
#include "pdf/barcodes/twoof5.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published 2-of-5 table: which of the five elements of a digit are wide.
const char* const kWide[] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

int digitOfWide(const std::string& wide) {
  for (int d = 0; d < 10; ++d)
    if (wide == kWide[d]) return d;
  return -1;
}

// Standard 2 of 5: bars of 1 or 3 modules, each followed by a 1-module space.
std::string s25ModulesOf(int d) {
  std::string m;
  for (int i = 0; i < 5; ++i) m += kWide[d][i] == '1' ? "1110" : "10";
  return m;
}

std::string decodeS25(const std::vector<SBarLine>& lines) {
  const std::string m = moduleText(lines);
  if (m.size() < 15 || m.substr(0, 8) != "11011010" || m.substr(m.size() - 7) != "1101011") return "?frame";
  std::string out;
  for (std::size_t i = 8; i + 7 < m.size(); i += 14) {
    char c = '?';
    for (int d = 0; d < 10; ++d)
      if (m.compare(i, 14, s25ModulesOf(d)) == 0) c = static_cast<char>('0' + d);
    out += c;
  }
  return out;
}

// Interleaved: "[" the start (four narrow elements), digit pairs in ten elements (bars
// the first digit, spaces the second), "]" the stop (wide bar, narrow space, narrow
// bar, narrow space). Wide is 2.5 modules.
std::string decodeI25(const std::vector<SBarLine>& lines) {
  std::string out;
  const auto w = [&](std::size_t i) { return lines[i].width; };
  std::size_t i = 0;
  if (lines.size() >= 4 && w(0) == 1 && w(1) == 1 && w(2) == 1 && w(3) == 1) {
    out += '[';
    i = 4;
  }
  for (; i + 10 <= lines.size(); i += 10) {
    std::string bars, spaces;
    for (std::size_t k = 0; k < 10; ++k) {
      if (lines[i + k].isBar != (k % 2 == 0)) return out + "?colour";
      (k % 2 == 0 ? bars : spaces) += w(i + k) == 2.5f ? '1' : '0';
    }
    const int a = digitOfWide(bars), b = digitOfWide(spaces);
    out += a < 0 || b < 0 ? std::string("??") : std::string{static_cast<char>('0' + a), static_cast<char>('0' + b)};
  }
  if (i + 4 == lines.size() && w(i) == 2.5f && w(i + 1) == 1 && w(i + 2) == 1 && w(i + 3) == 1 && lines[i].isBar)
    out += ']';
  else if (i != lines.size())
    out += '?';
  return out;
}

TEST(TwoOf5, EveryDigitHasItsPublishedPattern) {
  for (int d = 0; d < 10; ++d) {
    const char digit = static_cast<char>('0' + d);
    EXPECT_EQ(s25Modules(digit), s25ModulesOf(d)) << d;
    std::string widths;
    for (char c : std::string_view(kWide[d])) widths += c == '1' ? '2' : '1';
    EXPECT_EQ(i25Pattern(digit), widths) << d;
    // Through the encoders: the digit as bars and as spaces of a pair.
    const auto s = encoded(Barcode::S25, std::string{digit, digit});
    EXPECT_EQ(moduleText(s->getBarLines()).substr(8, 14), s25ModulesOf(d)) << d;
    const std::string pair = {digit, static_cast<char>('0' + (d + 1) % 10)};
    EXPECT_EQ(decodeI25(encoded(Barcode::I25, pair)->getBarLines()), "[" + pair + "]");
  }
  EXPECT_EQ(i25Pattern('A'), "11");
  EXPECT_EQ(i25Pattern('Z'), "21");
  EXPECT_TRUE(s25Modules('A').empty());
  EXPECT_EQ(kS25Start, "11011010");
  EXPECT_EQ(kS25Stop, "1101011");
}

TEST(TwoOf5, StandardCases) {
  checkCases(
      {
          {Barcode::S25, "123", "123", "", "0123", 71, false},
          {Barcode::S25, "1234", "1234", "", "1234", 71, false},
          {Barcode::S25, "", "", "", "", 15, false},
          {Barcode::S25, "12-34", "12-34", "", "", kNoNumber, true},
          {Barcode::S25, " 1", " 1", "", "", kNoNumber, true},
          // The check digit weighs the rightmost digit 3: 4x3 + 3 + 2x3 + 1 = 22 -> 8.
          {Barcode::S25Plus, "1234", "1234", "8", "012348", 99, false},
          {Barcode::S25Plus, "123", "123", "6", "1236", 71, false},
          {Barcode::S25Plus, "", "", "0", "00", 43, false},
      },
      decodeS25);
}

TEST(TwoOf5, InterleavedCases) {
  checkCases(
      {
          {Barcode::I25, "1234", "1234", "", "[1234]", 41.5f, false},
          {Barcode::I25, "123", "123", "", "[0123]", 41.5f, false},
          {Barcode::I25, "", "", "", "[]", 9.5f, false},
          // The dash is taken out of the text only: the symbol meets it and is flagged.
          {Barcode::I25, "12-34", "1234", "", "[01", 20, true},  // "012-34": "01", then "2-"
          // "A" and "Z" make the start and the stop, nothing else.
          {Barcode::I25, "1A", "1A", "", "[", 4, true},
          {Barcode::I25, "Z1", "Z1", "", "[", 4, true},
          {Barcode::I25, "AA", "AA", "", "[", 4, true},
          {Barcode::I25Plus, "1234", "1234", "8", "[012348]", 57.5f, false},
          // 5x3 + 4 + 3x3 + 2 + 1x3 = 33 -> 7.
          {Barcode::I25Plus, "12345", "12345", "7", "[123457]", 57.5f, false},
          {Barcode::I25B, "1234", "1234", "", "[1234]", 41.5f, false},
          {Barcode::I25BPlus, "1234", "1234", "8", "[012348]", 57.5f, false},
      },
      decodeI25);
}

TEST(TwoOf5, BearerBarFormsHaveTheirMargins) {
  for (Barcode type : {Barcode::I25B, Barcode::I25BPlus}) {
    const auto obj = encoded(type, "1234");
    EXPECT_TRUE(obj->hasBearerBars());
    EXPECT_EQ(obj->lightTopMargin(), 2.0f);
    EXPECT_EQ(obj->lightBottomMargin(), 2.0f);
    EXPECT_FLOAT_EQ(obj->height(), mmPt(10.0f));  // the margins are the view's
  }
  EXPECT_FALSE(encoded(Barcode::I25, "1234")->hasBearerBars());
}

TEST(TwoOf5, CheckDigitFormsReadOnlyDigits) {
  for (Barcode type : {Barcode::S25Plus, Barcode::I25Plus, Barcode::I25BPlus})
    EXPECT_EQ(conversionFailure(type, "12-4"), "Barcode " + barcode2Str(type) + ": '12-4' holds a character that is not a digit");
}

}  // namespace
