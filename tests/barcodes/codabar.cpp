// Codabar, with the start and stop characters a reader needs.
#include <gtest/gtest.h>

#include <map>

#include "pdf/barcodes/codabar.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published Codabar table: which of the seven elements (bar first) are wide.
const std::pair<char, const char*> kPublished[] = {
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
    {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
};

// Eight digits come out: the seven elements of the character and then its narrow gap, so "0000011"
// for 0 gives "11111221".
std::string widthsOf(const char* wide) { return widthsWithGap(wide, '2'); }

std::string decode(const std::vector<SBarLine>& lines) {
  static const std::map<std::string, char> byWidths = tableOfWidths(kPublished, '2');
  // Each step takes eight lines, seven elements and the gap. A symbol broken off after a whole
  // character still reads, without a stop.
  return decodeByWidths(lines, 8, byWidths);
}

TEST(Codabar, EveryCharacterHasItsPublishedPattern) {
  for (const auto& [c, wide] : kPublished) {
    EXPECT_EQ(codabarPattern(c), widthsOf(wide)) << c;
    if (c == '-') continue;  // taken out of values
    const auto obj = encoded(Barcode::Codabar, std::string("A") + c + "B");
    EXPECT_EQ(elementWidths(obj->getBarLines(), 8, 8), widthsOf(wide)) << c;
  }
  int known = 0;
  // Counting over all 256 bytes proves that no byte outside the table has a pattern, lower-case a
  // to d included.
  for (int c = 0; c < 256; ++c) known += codabarPattern(static_cast<char>(c)).empty() ? 0 : 1;
  EXPECT_EQ(known, 20);
}

TEST(Codabar, Cases) {
  // A to D have three wide elements and take 3 x 2.5 + 4 + 1 = 12.5; a digit has two and takes 11.
  // So A123B is 12.5 + 33 + 12.5 = 58, and the flagged 1X2 keeps only A and 1, 23.5.
  checkCases(
      {
          {Barcode::Codabar, "a123b", "A123B", "", "A123B", 58, false},
          // A value without start and stop characters gets "A" at both ends.
          {Barcode::Codabar, "123", "123", "", "A123A", 58, false},
          {Barcode::Codabar, "1-2", "12", "", "A12A", 47, false},
          {Barcode::Codabar, "", "", "", "AA", 25, false},
          {Barcode::Codabar, "---", "", "", "AA", 25, false},
          {Barcode::Codabar, "A", "A", "", "AA", 25, false},
          {Barcode::Codabar, "d", "D", "", "DA", 25, false},
          {Barcode::Codabar, "C1", "C1", "", "C1A", 36, false},
          {Barcode::Codabar, "1B", "1B", "", "A1B", 36, false},
          {Barcode::Codabar, "$:/.+", "$:/.+", "", "A$:/.+A", 86, false},
          {Barcode::Codabar, "1X2", "1X2", "", "A1", 23.5f, true},
          {Barcode::Codabar, "\xC3\xA9", "\xC3\xA9", "", "A", 12.5f, true},
      },
      decode);
}

}  // namespace
