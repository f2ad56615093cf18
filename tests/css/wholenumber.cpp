/*
 * Pins down how words are read as whole numbers, in three layers. isNumericWord judges the
 * spelling alone, numericWordToInt answers false for a word that is not numeric and throws for one
 * that is numeric but not a 32-bit whole number, and wholeNumber throws in both cases.
 */
#include "css/wholenumber.h"

#include <gtest/gtest.h>

#include <string>

#include "commons/errors.h"

namespace {

TEST(WholeNumber, NumericWords) {
  // Range plays no part in the spelling: 99999999999 is numeric here, though converting it throws.
  for (const char* w : {"0", "7", "-3", "+3", "007", "1.5", "1.", "-2.25", "1e5", "1E+5", "2.5e-3", "99999999999"})
    EXPECT_TRUE(isNumericWord(w)) << w;
  for (const char* w : {"", "+", "-", ".5", "1e", "1e+", "e5", "1.5.2", "1,5", " 1", "1 ", "0x10", "top", "nan",
                        "inf", "--1", "+-1", "1pt", "12%", "*", "all"})
    EXPECT_FALSE(isNumericWord(w)) << w;
}

TEST(WholeNumber, Values) {
  // The lowest value is written as a difference because 2147483648 does not fit an int literal.
  const std::pair<const char*, int> cases[] = {{"0", 0},   {"-3", -3}, {"+3", 3}, {"007", 7},
                                               {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& [w, v] : cases) {
    EXPECT_EQ(wholeNumber(w), v) << w;
    std::int32_t got = 99;
    EXPECT_TRUE(numericWordToInt(w, got)) << w;
    EXPECT_EQ(got, v) << w;
  }
}

// Numeric but not whole: the conversion error, naming the word.
TEST(WholeNumber, NumericButNotWhole) {
  for (const char* w : {"1.5", "1.", "1e2", "2147483648", "-2147483649", "99999999999", "+-1"}) {
    std::int32_t got = 99;
    // "+-1" is not numeric, so it skips to wholeNumber, which still has to throw.
    if (isNumericWord(w)) {
      try {
        numericWordToInt(w, got);
        ADD_FAILURE() << w;
      } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("'") + w + "'"), std::string::npos) << e.what();
      }
      // The marker 99 shows that a throwing conversion leaves the output untouched.
      EXPECT_EQ(got, 99);
    }
    EXPECT_THROW(wholeNumber(w), EConvertError) << w;
  }
  // Words that are not numeric leave the value alone and raise nothing.
  const std::string notNumeric[] = {"top", "", "all", "1pt", std::string(10000, '9') + "x"};
  for (const std::string& w : notNumeric) {
    std::int32_t got = 99;
    EXPECT_FALSE(numericWordToInt(w, got)) << w.substr(0, 10);
    EXPECT_EQ(got, 99);
  }
  EXPECT_THROW(wholeNumber("two"), EConvertError);
  EXPECT_THROW(wholeNumber(""), EConvertError);
  EXPECT_THROW(wholeNumber(std::string(10000, '9')), EConvertError);
}

}  // namespace
