// Code 39 and its check-character and full-ASCII forms.
#include <gtest/gtest.h>

#include <map>

#include "pdf/barcodes/code39.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published Code 39 table: which of the five bars and of the four spaces are wide.
struct SCode39Row {
  char c;
  const char* wideBars;
  const char* wideSpaces;
};
// Every row has three wide elements out of nine: two bars and one space, or three spaces for $ / +
// and %. So each character with its gap is 3 x 2.5 + 6 + 1 = 14.5 wide, the unit of the widths
// expected below.
constexpr SCode39Row kPublished[] = {
    {'1', "10001", "0100"}, {'2', "01001", "0100"}, {'3', "11000", "0100"}, {'4', "00101", "0100"},
    {'5', "10100", "0100"}, {'6', "01100", "0100"}, {'7', "00011", "0100"}, {'8', "10010", "0100"},
    {'9', "01010", "0100"}, {'0', "00110", "0100"}, {'A', "10001", "0010"}, {'B', "01001", "0010"},
    {'C', "11000", "0010"}, {'D', "00101", "0010"}, {'E', "10100", "0010"}, {'F', "01100", "0010"},
    {'G', "00011", "0010"}, {'H', "10010", "0010"}, {'I', "01010", "0010"}, {'J', "00110", "0010"},
    {'K', "10001", "0001"}, {'L', "01001", "0001"}, {'M', "11000", "0001"}, {'N', "00101", "0001"},
    {'O', "10100", "0001"}, {'P', "01100", "0001"}, {'Q', "00011", "0001"}, {'R', "10010", "0001"},
    {'S', "01010", "0001"}, {'T', "00110", "0001"}, {'U', "10001", "1000"}, {'V', "01001", "1000"},
    {'W', "11000", "1000"}, {'X', "00101", "1000"}, {'Y', "10100", "1000"}, {'Z', "01100", "1000"},
    {'-', "00011", "1000"}, {'.', "10010", "1000"}, {' ', "01010", "1000"}, {'*', "00110", "1000"},
    {'$', "00000", "1110"}, {'/', "00000", "1101"}, {'+', "00000", "1011"}, {'%', "00000", "0111"},
};

// "1" narrow, "2" wide, bar first, as the encoder's lines show them.
std::string widthsOf(const SCode39Row& r) {
  std::string w;
  // Even positions are bars and odd ones spaces, each read from its own text at i / 2. For "A",
  // bars 10001 and spaces 0010 interleave to "211112112".
  for (int i = 0; i < 9; ++i) w += (i % 2 == 0 ? r.wideBars[i / 2] : r.wideSpaces[i / 2]) == '1' ? '2' : '1';
  return w;
}

// Reads the characters of a symbol: nine elements and a narrow gap each.
std::string decode(const std::vector<SBarLine>& lines) {
  static const std::map<std::string, char> byWidths = [] {
    std::map<std::string, char> m;
    for (const SCode39Row& r : kPublished) m[widthsOf(r)] = r.c;
    return m;
  }();
  std::string out;
  // Ten lines a character: nine elements to look up and the gap, which is checked apart from them.
  for (std::size_t i = 0; i < lines.size(); i += 10) {
    const auto it = byWidths.find(elementWidths(lines, i, 9));
    out += it == byWidths.end() ? '?' : it->second;
    // The size is tested first so that a symbol cut short is not read past its end. The last
    // character must have a gap too; a missing or different one leaves its mark in the text, and
    // the comparison with the expected symbol fails.
    if (i + 9 >= lines.size() || lines[i + 9] != SBarLine{1.0f, 1.0f, false, 1.0f}) out += "<no gap>";
  }
  return out;
}

TEST(Code39, EveryCharacterHasItsPublishedPattern) {
  ASSERT_EQ(std::size(kPublished), 44u);
  for (const SCode39Row& r : kPublished) {
    EXPECT_EQ(code39Pattern(r.c), widthsOf(r)) << r.c;
    if (r.c == '*' || r.c == '-') continue;  // not in values: the start, and the dash taken out
    const auto obj = encoded(Barcode::C39, std::string(1, r.c));
    ASSERT_EQ(obj->getBarLines().size(), 30u) << r.c;
    EXPECT_EQ(elementWidths(obj->getBarLines(), 10, 9), widthsOf(r)) << r.c;
  }
  int known = 0;
  // Over all bytes only the 44 of the table may have a pattern. Lower-case letters have none, so a
  // plain Code 39 value must be upper-cased before its characters are looked up.
  for (int c = 0; c < 256; ++c) known += code39Pattern(static_cast<char>(c)).empty() ? 0 : 1;
  EXPECT_EQ(known, 44);
}

TEST(Code39, ElementsAreTwoAndAHalfWideAndMarked) {
  const auto obj = encoded(Barcode::C39, "A");
  for (const SBarLine& l : obj->getBarLines()) {
    EXPECT_TRUE(l.width == 1.0f || l.width == 2.5f);
    EXPECT_EQ(l.height, 1.0f);
    EXPECT_EQ(l.extra, 1.0f);
  }
  // Three characters of 14.5: the start, "A" and the stop.
  EXPECT_FLOAT_EQ(obj->maxWidth(), 43.5f);
}

TEST(Code39, Cases) {
  // The code never shows the check character, which appears only in the check and in the symbol. A
  // plain value with a bad character stops there and gets no stop character: "A@B" reads "*A", 2 x
  // 14.5 = 29. In the full-ASCII forms a bad character empties the whole value instead, so start
  // and stop are still drawn around nothing, or around the check "0" of an empty sum, and the
  // error flag alone tells the result from that of an empty value.
  checkCases(
      {
          {Barcode::C39, "ab-c", "ABC", "", "*ABC*", 72.5f, false},
          {Barcode::C39, "", "", "", "**", 29.0f, false},
          {Barcode::C39, "---", "", "", "**", 29.0f, false},
          {Barcode::C39, "A B.$/+%", "A B.$/+%", "", "*A B.$/+%*", 10 * 14.5f, false},
          {Barcode::C39, "@", "@", "", "*", 14.5f, true},
          {Barcode::C39, "A@B", "A@B", "", "*A", 29.0f, true},
          // A start/stop character inside the value would end the symbol for a reader.
          {Barcode::C39, "A*B", "A*B", "", "*A", 29.0f, true},
          {Barcode::C39, "*", "*", "", "*", 14.5f, true},
          {Barcode::C39, "\xC3\xA9", "\xC3\xA9", "", "*", 14.5f, true},
          // 12 + 24 + 13 + 14 + 3 + 9 = 75; 75 mod 43 = 32.
          {Barcode::C39Plus, "CODE39", "CODE39", "W", "*CODE39W*", 9 * 14.5f, false},
          {Barcode::C39Plus, "code-39", "CODE39", "W", "*CODE39W*", 9 * 14.5f, false},
          {Barcode::C39Plus, "", "", "0", "*0*", 3 * 14.5f, false},
          {Barcode::C39Plus, "%", "%", "%", "*%%*", 4 * 14.5f, false},   // 42
          {Barcode::C39Plus, "%%", "%%", "+", "*%%+*", 5 * 14.5f, false},  // 84 mod 43 = 41
          {Barcode::C39Plus, "A*B", "A*B", "K", "*A", 29.0f, true},  // "*" counts -1: 10 - 1 + 11
          {Barcode::C39E, "1!", "1/A", "", "*1/A*", 5 * 14.5f, false},
          {Barcode::C39E, "$", "/D", "", "*/D*", 4 * 14.5f, false},
          {Barcode::C39E, "@", "%V", "", "*%V*", 4 * 14.5f, false},
          {Barcode::C39E, "A*B", "A/JB", "", "*A/JB*", 6 * 14.5f, false},
          // Lower-case letters reach the symbol: that is what full ASCII is for.
          {Barcode::C39E, "a!", "+A/A", "", "*+A/A*", 6 * 14.5f, false},
          {Barcode::C39E, "abc", "+A+B+C", "", "*+A+B+C*", 8 * 14.5f, false},
          // The vertical tab is "$K".
          {Barcode::C39E, "\x0B", "$K", "", "*$K*", 4 * 14.5f, false},
          {Barcode::C39E, "", "", "", "**", 29.0f, false},
          // A character full ASCII has not leaves nothing to encode: flagged.
          {Barcode::C39E, "ab\xC3\xA9", "", "", "**", 29.0f, true},
          // "+" 41 and "A" 10: 51 mod 43 = 8.
          {Barcode::C39EPlus, "a", "+A", "8", "*+A8*", 5 * 14.5f, false},
          {Barcode::C39EPlus, "\x0B", "$K", "G", "*$KG*", 5 * 14.5f, false},  // 39 + 20 = 59 mod 43 = 16
          {Barcode::C39EPlus, "", "", "0", "*0*", 3 * 14.5f, false},
          {Barcode::C39EPlus, "\xC3\xA9", "", "0", "*0*", 3 * 14.5f, true},
      },
      decode);
}

// "@" has no pattern, so encoding ends there: the start, "A" and "B" stay in the lines, while "C",
// "D" and the stop are never added. The error flag is what marks such a symbol as incomplete,
// since its lines are not cleared.
TEST(Code39, PartialLinesStayWhenACharacterHasNoPattern) {
  const auto obj = encoded(Barcode::C39, "AB@CD");
  EXPECT_TRUE(obj->hasError());
  EXPECT_EQ(decode(obj->getBarLines()), "*AB");
}

}  // namespace
