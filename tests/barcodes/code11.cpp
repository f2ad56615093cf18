// Code 11 with its check characters C and K.
#include <gtest/gtest.h>

#include <map>

#include "commons/errors.h"
#include "pdf/barcodes/code11.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published Code 11 table: which of the five elements (bar first) are wide;
// "S" is the start/stop character.
const std::pair<char, const char*> kPublished[] = {
    {'0', "00001"}, {'1', "10001"}, {'2', "01001"}, {'3', "11000"}, {'4', "00101"}, {'5', "10100"},
    {'6', "01100"}, {'7', "00011"}, {'8', "10010"}, {'9', "10000"}, {'-', "00100"}, {'S', "00110"},
};

// Wide elements are 3 modules.
std::string widthsOf(const char* wide) { return widthsWithGap(wide, '3'); }

std::string decode(const std::vector<SBarLine>& lines) {
  static const std::map<std::string, char> byWidths = tableOfWidths(kPublished, '3');
  return decodeByWidths(lines, 6, byWidths);
}

TEST(Code11, EveryCharacterHasItsPublishedPattern) {
  for (const auto& [c, wide] : kPublished) {
    std::string pattern;
    for (char w : widthsOf(wide)) pattern += w == '3' ? '2' : '1';
    EXPECT_EQ(code11Pattern(c), pattern) << c;
    if (c == '-' || c == 'S') continue;
    const auto obj = encoded(Barcode::Code11, std::string(1, c));
    EXPECT_EQ(elementWidths(obj->getBarLines(), 6, 6), widthsOf(wide)) << c;
  }
}

TEST(Code11, Cases) {
  checkCases(
      {
          // 3x1 + 2x2 + 1x3 = 10: C is "-".
          {Barcode::Code11, "123", "123", "-", "S123-S", 58, false},
          {Barcode::Code11, "1-2", "12", "4", "S124S", 50, false},
          {Barcode::Code11, "", "", "0", "S0S", 28, false},
          // Ten characters get C only: 210 -> 1.
          {Barcode::Code11, "1234567890", "1234567890", "1", "S12345678901S", 126, false},
          // Eleven get C (246 -> 4) and K over the data and C (252 -> 10, "-").
          {Barcode::Code11, "12345678901", "12345678901", "4-", "S123456789014-S", 144, false},
      },
      decode);
}

TEST(Code11, ChecksReadOnlyDigits) {
  for (const std::string bad : {"12a", " 1", "S", "\xC3\xA9"})
    EXPECT_EQ(conversionFailure(Barcode::Code11, bad), "Barcode CODE11: '" + bad + "' holds a character that is not a digit");
}

}  // namespace
