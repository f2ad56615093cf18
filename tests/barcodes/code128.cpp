// Code 128 in the fixed sets A, B and C, and the GS1 forms with FNC1.
#include <gtest/gtest.h>

#include <map>

#include "commons/errors.h"
#include "pdf/barcodes/code128.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// The published Code 128 table, symbol values 0 to 105, as eleven modules each.
const char* const kPublished[] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100", "10011001000",
    "10011000100", "10001100100", "11001001000", "11001000100", "11000100100", "10110011100", "10011011100",
    "10011001110", "10111001100", "10011101100", "10011100110", "11001110010", "11001011100", "11001001110",
    "11011100100", "11001110100", "11101101110", "11101001100", "11100101100", "11100100110", "11101100100",
    "11100110100", "11100110010", "11011011000", "11011000110", "11000110110", "10100011000", "10001011000",
    "10001000110", "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110", "11101110110",
    "11010001110", "11000101110", "11011101000", "11011100010", "11011101110", "11101011000", "11101000110",
    "11100010110", "11101101000", "11101100010", "11100011010", "11101111010", "11001000010", "11110001010",
    "10100110000", "10100001100", "10010110000", "10010000110", "10000101100", "10000100110", "10110010000",
    "10110000100", "10011010000", "10011000010", "10000110100", "10000110010", "11000010010", "11001010000",
    "11110111010", "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110", "11011110110",
    "11110110110", "10101111000", "10100011110", "10001011110", "10111101000", "10111100010", "11110101000",
    "11110100010", "10111011110", "10111101110", "11101011110", "11110101110", "11010000100", "11010010000",
    "11010011100",
};
// Thirteen modules, two more than any other symbol, so the stop cannot be looked up in steps of
// eleven. Those two modules are the + 2 in the expected widths.
constexpr const char* kStop = "1100011101011";  // the stop with its final bar

// The symbol values of a symbol as numbers, the stop as "STOP".
std::string decode(const std::vector<SBarLine>& lines) {
  // Built on the first call and kept, since decode runs once for each row of the cases.
  static const std::map<std::string, int> byModules = [] {
    std::map<std::string, int> m;
    for (int v = 0; v < 106; ++v) m[kPublished[v]] = v;
    return m;
  }();
  const std::string modules = moduleText(lines);
  std::string out;
  std::size_t i = 0;
  // The rest of the text is compared with the whole stop before each step. Without that test the
  // first eleven modules of the stop would be taken for a symbol and written "?".
  for (; i + 11 <= modules.size() && modules.compare(i, std::string::npos, kStop) != 0; i += 11) {
    const auto it = byModules.find(modules.substr(i, 11));
    out += (out.empty() ? "" : " ") + (it == byModules.end() ? std::string("?") : std::to_string(it->second));
  }
  // Nothing left over means the symbol broke off after a whole character, as for a flagged value
  // whose only symbol is the start: it reads "104", with no STOP. A rest that is not exactly the
  // stop gives "?".
  if (i < modules.size()) out += modules.compare(i, std::string::npos, kStop) == 0 ? " STOP" : " ?";
  return out;
}

TEST(Code128, EverySymbolValueHasItsPublishedPattern) {
  for (int v = 0; v < 106; ++v) EXPECT_EQ(modulesOfWidths(code128Pattern(v)), kPublished[v]) << v;
  // The encoder's table holds the stop in two entries, 106 and 107, which make up the thirteen
  // modules only when joined. Beyond them, and below zero, the pattern must be empty.
  EXPECT_EQ(modulesOfWidths(code128Pattern(106)) + modulesOfWidths(code128Pattern(107)), kStop);
  EXPECT_TRUE(code128Pattern(108).empty());
  EXPECT_TRUE(code128Pattern(-1).empty());
  // Through the encoder: every value of set C right after its start.
  for (int v = 0; v < 100; ++v) {
    // Always two digits, with a leading zero below 10: 7 becomes "07", because set C encodes
    // digits in pairs.
    const std::string pair = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    const auto obj = encoded(Barcode::C128C, pair);
    // Modules 0 to 10 are the start symbol, so the pair's own symbol begins at module 11.
    EXPECT_EQ(moduleText(obj->getBarLines()).substr(11, 11), kPublished[v]) << v;
  }
  // The start symbols and FNC1 as the encoder writes them.
  EXPECT_EQ(moduleText(encoded(Barcode::C128A, "")->getBarLines()).substr(0, 11), kPublished[103]);
  EXPECT_EQ(moduleText(encoded(Barcode::C128B, "")->getBarLines()).substr(0, 11), kPublished[104]);
  // The first 22 modules are two symbols: start C (105), then FNC1 (102), which is there even for
  // an empty value.
  EXPECT_EQ(moduleText(encoded(Barcode::EAN128C, "")->getBarLines()).substr(0, 22),
            std::string(kPublished[105]) + kPublished[102]);
}

// The loops together cover all 256 entries of each set, with -1 for what a set cannot encode. Sets
// A and B are indexed by character, so "A" (65) is 33 in both, and a control code such as 1 is 65
// in set A. Set C is indexed by the number of a digit pair, so entry 12 stands for "12".
TEST(Code128, SetsGiveEachCharacterItsValue) {
  for (int c = 32; c <= 95; ++c) EXPECT_EQ(code128SetA().position[static_cast<std::size_t>(c)], c - 32);
  for (int c = 0; c <= 31; ++c) EXPECT_EQ(code128SetA().position[static_cast<std::size_t>(c)], c + 64);
  for (int c = 32; c <= 127; ++c) EXPECT_EQ(code128SetB().position[static_cast<std::size_t>(c)], c - 32);
  for (int c = 0; c <= 99; ++c) EXPECT_EQ(code128SetC().position[static_cast<std::size_t>(c)], c);
  for (int c = 96; c < 256; ++c) EXPECT_EQ(code128SetA().position[static_cast<std::size_t>(c)], -1) << c;
  for (int c = 0; c < 32; ++c) EXPECT_EQ(code128SetB().position[static_cast<std::size_t>(c)], -1) << c;
  for (int c = 128; c < 256; ++c) EXPECT_EQ(code128SetB().position[static_cast<std::size_t>(c)], -1) << c;
  for (int c = 100; c < 256; ++c) EXPECT_EQ(code128SetC().position[static_cast<std::size_t>(c)], -1) << c;
}

TEST(Code128, Cases) {
  // The check is kept as one raw byte with the check value, not as digits. Building it by count
  // also works for 0, where a literal "\0" would end up as an empty string.
  const auto ch = [](int v) { return std::string(1, static_cast<char>(v)); };
  // Each symbol takes 11 modules and the stop 2 more: ABC has start, three characters, check and
  // stop, 6 x 11 + 2 = 68. The dash is missing from the code but still encoded in sets A and B, as
  // value 13. When a character is not in the set, only the start is drawn and the check is the
  // start's own value mod 103, so 104 gives 1 and 103 gives 0.
  checkCases(
      {
          // 104 + 33 + 34x2 + 35x3 = 310 -> 1.
          {Barcode::C128B, "ABC", "ABC", ch(1), "104 33 34 35 1 STOP", 68, false},
          {Barcode::C128B, "", "", ch(1), "104 1 STOP", 35, false},
          {Barcode::C128B, "a~\x7F", "a~\x7F", ch(24), "104 65 94 95 24 STOP", 68, false},
          {Barcode::C128B, "a-b", "ab", ch(84), "104 65 13 66 84 STOP", 68, false},  // 104+65+26+198 = 393
          {Barcode::C128B, "\x01", "\x01", ch(1), "104", 11, true},  // no control codes in set B
          {Barcode::C128B, "\xC3\xA9", "\xC3\xA9", ch(1), "104", 11, true},
          // Set A: upper-cased data (dashes kept), control codes after "_".
          {Barcode::C128A, "a-b", "ab", ch(58), "103 33 13 34 58 STOP", 68, false},
          {Barcode::C128A, "\x01", "\x01", ch(65), "103 65 65 STOP", 46, false},
          {Barcode::C128A, "_", "_", ch(63), "103 63 63 STOP", 46, false},
          {Barcode::C128A, "\xC3\xA9", "\xC3\xA9", ch(0), "103", 11, true},
          // Set C: 105 + 12 + 34x2 = 185 -> 82.
          {Barcode::C128C, "1234", "1234", "R", "105 12 34 82 STOP", 57, false},
          {Barcode::C128C, "99", "99", ch(101), "105 99 101 STOP", 46, false},
          {Barcode::C128C, "", "", ch(2), "105 2 STOP", 35, false},
          // An odd count of digits cannot be paired: flagged, nothing encoded.
          {Barcode::C128C, "123", "123", "", "", kNoNumber, true},
          {Barcode::C128C, "1-2", "12", "", "", kNoNumber, true},
          // GS1: FNC1 after the start, weighed 1. 105 + 102 + 12x2 + 34x3 = 333 -> 24.
          {Barcode::EAN128C, "1234", "1234", ch(24), "105 102 12 34 24 STOP", 68, false},
          {Barcode::EAN128C, "123", "123", "", "", kNoNumber, true},
          {Barcode::EAN128A, "A", "A", ch(65), "103 102 33 65 STOP", 57, false},  // 103 + 102 + 66 = 271
          {Barcode::EAN128B, "", "", ch(0), "104 102 0 STOP", 46, false},
      },
      decode);
}

// Each of these values has an even number of bytes, so it gets past the odd-count flag and fails
// in the conversion of a pair instead. The dash counts as a byte here, which is why "12-4" throws
// while "1-2" is only flagged.
TEST(Code128, SetCReadsOnlyDigitPairs) {
  for (const std::string bad : {"1-", "12-4", "1a", " 1", "\xC3\xA9"})
    EXPECT_EQ(conversionFailure(Barcode::C128C, bad), "Barcode C128C: '" + bad + "' holds a character that is not a digit");
  EXPECT_EQ(conversionFailure(Barcode::EAN128C, "1a"), "Barcode EAN128C: '1a' holds a character that is not a digit");
}

TEST(Code128, LongValuesKeepTheCheckRight) {
  // Weights beyond 103 wrap: 2000 times "A" (33) in set B.
  const std::string value(2000, 'A');
  long sum = 104;
  // The first character weighs 1 and each later one 1 more. The sum is 104 + 33 x 2001000 =
  // 66033104, which still fits a 32-bit long; mod 103 it is 10.
  for (long p = 1; p <= 2000; ++p) sum += 33 * p;
  const auto obj = encoded(Barcode::C128B, value);
  EXPECT_EQ(static_cast<unsigned char>(obj->checkSum()[0]), sum % 103);
  // The three extra symbols are start, check and stop.
  EXPECT_FLOAT_EQ(obj->maxWidth(), 11.0f * (2000 + 3) + 2);
}

}  // namespace
