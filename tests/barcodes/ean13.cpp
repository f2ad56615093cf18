// EAN-13, also as ISBN and ISSN.
#include <gtest/gtest.h>

#include <map>

#include "commons/errors.h"
#include "pdf/barcodes/ean13.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published element widths of the left odd-parity set (space first); the right
// set has the same widths bar first, and the even-parity set is them reversed.
const char* const kOddWidths[] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
// The parity of the six left digits by the first digit: L odd, G even.
const char* const kParity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                               "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

std::string modules(std::string widths, bool barFirst) {
  std::string m;
  for (std::size_t i = 0; i < widths.size(); ++i)
    m.append(static_cast<std::size_t>(widths[i] - '0'), (i % 2 == 0) == barFirst ? '1' : '0');
  return m;
}
std::string setL(int d) { return modules(kOddWidths[d], false); }
std::string setG(int d) {
  const std::string w = kOddWidths[d];
  return modules(std::string(w.rbegin(), w.rend()), false);
}
std::string setR(int d) { return modules(kOddWidths[d], true); }

// The 13 digits a reader takes from the 95 modules; "?" where something does not fit.
std::string decode(const std::vector<SBarLine>& lines) {
  const std::string m = moduleText(lines);
  if (m.size() != 95 || m.substr(0, 3) != "101" || m.substr(45, 5) != "01010" || m.substr(92) != "101") return "?guards";
  std::string digits, parity;
  for (int i = 0; i < 6; ++i) {
    const std::string s = m.substr(3 + 7 * static_cast<std::size_t>(i), 7);
    char d = '?', p = '?';
    for (int v = 0; v < 10; ++v) {
      if (s == setL(v)) d = static_cast<char>('0' + v), p = 'L';
      if (s == setG(v)) d = static_cast<char>('0' + v), p = 'G';
    }
    digits += d;
    parity += p;
  }
  for (int i = 0; i < 6; ++i) {
    const std::string s = m.substr(50 + 7 * static_cast<std::size_t>(i), 7);
    char d = '?';
    for (int v = 0; v < 10; ++v)
      if (s == setR(v)) d = static_cast<char>('0' + v);
    digits += d;
  }
  for (int v = 0; v < 10; ++v)
    if (parity == kParity[v]) return static_cast<char>('0' + v) + digits;
  return "?" + digits;
}

TEST(Ean13, EveryDigitOfEverySetHasItsPublishedPattern) {
  for (int d = 0; d < 10; ++d) {
    const char digit = static_cast<char>('0' + d);
    EXPECT_EQ(ean13Modules('A', digit), setL(d)) << d;
    EXPECT_EQ(ean13Modules('B', digit), setG(d)) << d;
    EXPECT_EQ(ean13Modules('C', digit), setR(d)) << d;
    std::string parity = ean13Parity(digit).data();
    for (char& c : parity) c = c == 'A' ? 'L' : c == 'B' ? 'G' : '?';
    EXPECT_EQ(parity, kParity[d]) << d;
    // Through the encoder: first digit 1 (LLGLGG), so the digit shows in all three sets.
    const std::string value = "1" + std::string(11, digit);
    const std::string m = moduleText(encoded(Barcode::EAN13, value)->getBarLines());
    EXPECT_EQ(m.substr(3, 7), setL(d)) << d;
    EXPECT_EQ(m.substr(3 + 14, 7), setG(d)) << d;
    EXPECT_EQ(m.substr(50, 7), setR(d)) << d;
  }
  EXPECT_TRUE(ean13Modules('D', '1').empty());
  EXPECT_TRUE(ean13Modules('A', 'x').empty());
}

TEST(Ean13, Cases) {
  checkCases(
      {
          // 3 x (0+6+8+3+3+3) + (4+0+3+1+3+9) = 89 -> 1.
          {Barcode::EAN13, "400638133393", "400638133393", "1", "4006381333931", 95, false},
          {Barcode::EAN13, "4006381333931", "4006381333931", "", "4006381333931", 95, false},
          {Barcode::EAN13, "4006381333930", "4006381333930", "", "", kNoNumber, true},
          {Barcode::EAN13, "123", "123", "6", "0000000001236", 95, false},
          {Barcode::EAN13, "", "", "0", "0000000000000", 95, false},
          {Barcode::EAN13, "978-3-16-148410-0", "978-3-16-148410-0", "", "9783161484100", 95, false},
          // More digits than a symbol holds would be encoded unchecked: flagged instead.
          {Barcode::EAN13, "40063813339310", "40063813339310", "", "", kNoNumber, true},
          {Barcode::EAN13, std::string(100, '1'), std::string(100, '1'), "", "", kNoNumber, true},
          {Barcode::ISBN, "978030640615", "978030640615", "7", "9780306406157", 95, false},
          {Barcode::ISBN, "978-0-306-40615-7", "978-0-306-40615-7", "", "9780306406157", 95, false},
          {Barcode::ISSN, "977123456700", "977123456700", "3", "9771234567003", 95, false},
      },
      decode);
}

TEST(Ean13, NonDigitsFailNamingTheType) {
  const std::pair<Barcode, const char*> cases[] = {
      {Barcode::EAN13, "Barcode EAN13: '12a4' holds a character that is not a digit"},
      {Barcode::ISBN, "Barcode ISBN: '12a4' holds a character that is not a digit"},
      {Barcode::ISSN, "Barcode ISSN: '12a4' holds a character that is not a digit"},
  };
  for (const auto& [type, message] : cases) EXPECT_EQ(conversionFailure(type, "12a4"), message);
  // Every character is read, the 13th and those beyond too.
  EXPECT_THROW(encoded(Barcode::EAN13, "400638133393x"), EConvertError);
  EXPECT_THROW(encoded(Barcode::EAN13, "40063813339310 "), EConvertError);
}

}  // namespace
