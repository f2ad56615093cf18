// MSI over hexadecimal digits, with and without its modulo-11 check digit.
#include <gtest/gtest.h>

#include "commons/errors.h"
#include "pdf/barcodes/msi.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// Published MSI: a digit is its four bits, most significant first; a 0 bit is a
// narrow bar and a wide space (1 + 2 modules), a 1 bit a wide bar and a narrow space.
std::string modulesOf(int v) {
  std::string m;
  for (int bit = 3; bit >= 0; --bit) m += (v >> bit) & 1 ? "110" : "100";
  return m;
}

std::string decode(const std::vector<SBarLine>& lines) {
  const std::string m = moduleText(lines);
  if (m.size() < 7 || m.substr(0, 3) != "110" || m.substr(m.size() - 4) != "1001") return "?frame";
  std::string out;
  for (std::size_t i = 3; i + 4 < m.size(); i += 12) {
    char c = '?';
    for (int v = 0; v < 16; ++v)
      if (m.compare(i, 12, modulesOf(v)) == 0) c = "0123456789ABCDEF"[v];
    out += c;
  }
  return out;
}

TEST(Msi, EveryDigitHasItsPublishedPattern) {
  const std::string digits = "0123456789ABCDEF";
  for (int v = 0; v < 16; ++v) {
    EXPECT_EQ(msiModules(digits[static_cast<std::size_t>(v)]), modulesOf(v)) << v;
    const auto obj = encoded(Barcode::MSI, std::string(1, digits[static_cast<std::size_t>(v)]));
    EXPECT_EQ(moduleText(obj->getBarLines()), "110" + modulesOf(v) + "1001") << v;
  }
  EXPECT_TRUE(msiModules('G').empty());
  EXPECT_TRUE(msiModules('a').empty());  // the encoder upper-cases first
}

TEST(Msi, Cases) {
  checkCases(
      {
          {Barcode::MSI, "1234", "1234", "", "1234", 55, false},
          {Barcode::MSI, "ab", "AB", "", "AB", 31, false},
          {Barcode::MSI, "", "", "", "", 7, false},
          {Barcode::MSI, "1-2", "1-2", "", "", kNoNumber, true},
          {Barcode::MSI, "G", "G", "", "", kNoNumber, true},
          // 4x2 + 3x3 + 2x4 + 1x5 = 30 -> 8 -> 3.
          {Barcode::MSIPlus, "1234", "1234", "3", "12343", 67, false},
          {Barcode::MSIPlus, "9", "9", "4", "94", 31, false},
          {Barcode::MSIPlus, "6", "6", "10", "610", 43, false},  // 12 -> 1 -> 10: two characters
          {Barcode::MSIPlus, "f", "F", "3", "F3", 31, false},     // 15x2 = 30 -> 8
          {Barcode::MSIPlus, "", "", "0", "0", 19, false},
          // Seven digits: the weights go 2 to 7 and start again: 29 -> 7 -> 4.
          {Barcode::MSIPlus, "1111111", "1111111", "4", "11111114", 103, false},
      },
      decode);
}

TEST(Msi, CheckDigitFormReadsOnlyHexadecimalDigits) {
  EXPECT_NO_THROW(encoded(Barcode::MSI, "1-2"));
  for (const std::string bad : {"1-2", "G", " 1", "\xC3\xA9"})
    EXPECT_EQ(conversionFailure(Barcode::MSIPlus, bad),
              "Barcode MSI+: '" + bad + "' holds a character that is not a hexadecimal digit");
}

}  // namespace
