/*
 * Checks the text helpers for style properties: splitting a declaration's value into keyed pieces,
 * reading property names, decoding escapes and filling in date and number placeholders, along with
 * a few float guards. The splitting rules sit in a parameterised table that runs through split(),
 * and later tests put the same function under very long input and several threads. The other tests
 * are independent and share no state.
 */
#include "commons/propertytext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <thread>

#include "commons/errors.h"
#include "commons/formatting.h"
#include "commons/nonumber.h"

namespace {

using KeyValues = std::map<int, std::vector<std::string>>;

// Wraps the value as the second element after a dummy property name, the form
// getPropertyAndKeyValues reads.
KeyValues split(const std::string& value) { return getPropertyAndKeyValues({"prop", value}); }

// One row of the table. The name becomes the last part of the test's name, so it must be unique
// and made of characters that GoogleTest accepts there.
struct SSplitCase {
  const char* name;
  std::string value;
  KeyValues expected;
};

class DeclarationValues : public testing::TestWithParam<SSplitCase> {};

TEST_P(DeclarationValues, Split) { EXPECT_EQ(split(GetParam().value), GetParam().expected) << GetParam().value; }

INSTANTIATE_TEST_SUITE_P(
    Rules, DeclarationValues,
    testing::Values(
        // Plain values: single blanks split, consecutive blanks leave empty pieces.
        SSplitCase{"Plain", "solid 1pt red", {{0, {"solid", "1pt", "red"}}}},
        SSplitCase{"PlainTrimmed", "  solid 1pt  ", {{0, {"solid", "1pt"}}}},
        SSplitCase{"PlainDoubleBlank", "a  b", {{0, {"a", "", "b"}}}},
        SSplitCase{"CommaFirst", ",a", {{0, {",a"}}}},
        // Comma lists: one key per group, blanks split inside a group, empty pieces dropped.
        SSplitCase{"Commas", "Arial, Times New Roman", {{0, {"Arial"}}, {1, {"Times", "New", "Roman"}}}},
        SSplitCase{"EmptyGroup", "a,,b", {{0, {"a"}}, {1, {}}, {2, {"b"}}}},
        SSplitCase{"TrailingComma", "a,", {{0, {"a"}}, {1, {}}}},
        // Function values: the whole call, its name and the text up to the first ")".
        SSplitCase{"Function", "rgb(10, 20, 30)", {{0, {"rgb(10, 20, 30)", "rgb", "10, 20, 30"}}}},
        SSplitCase{"FunctionAmongWords", "1pt solid rgb(1,2,3)", {{0, {"rgb(1,2,3)", "rgb", "1,2,3"}}}},
        SSplitCase{"TwoFunctions", "scale(2) translate(1pt, 2pt)",
                   {{0, {"scale(2)", "scale", "2", "translate(1pt, 2pt)", "translate", "1pt, 2pt"}}}},
        SSplitCase{"FunctionOverLines", "cmyk(1,\n2)", {{0, {"cmyk(1,\n2)", "cmyk", "1,\n2"}}}},
        SSplitCase{"FunctionCaseless", "rgb(1) RGB(2)", {{0, {"rgb(1)", "rgb", "1", "RGB(2)", "RGB", "2"}}}},
        // Only the listed calls, in exactly this case, make a function value.
        SSplitCase{"NotAFunction", "calc(2, 3)", {{0, {"calc(2"}}, {1, {"3)"}}}},
        SSplitCase{"CaseOfCall", "translateX(5pt)", {{0, {"translateX(5pt)"}}}},
        // Quoted values.
        SSplitCase{"Empty", "", {{0, {}}}},
        SSplitCase{"Blank", "   ", {{0, {}}}},
        SSplitCase{"Quoted", "\"Helvetica\"", {{0, {"Helvetica", ""}}}},
        SSplitCase{"QuotedThenWords", "\"Times New Roman\", serif", {{0, {"Times New Roman", ""}}}},
        SSplitCase{"SingleInside", "\"a\" 'b'", {{0, {"a", "", "'b'", "'", ""}}}},
        SSplitCase{"Escape", "\"a\\\"b\"", {{0, {"a\\b", ""}}}},
        SSplitCase{"EscapeLast", "\"a\\\\\"", {{0, {"a\\\\", "\\"}}}},
        SSplitCase{"Unclosed", "\"abc", {{0, {}}}},
        SSplitCase{"UnclosedThenSingle", "\"abc 'd'", {{0, {"'d'", "'", ""}}}},
        SSplitCase{"TrailingBackslash", "\"abc\\", {{0, {}}}},
        SSplitCase{"EmptyQuotes", "\"\"", {{0, {"", ""}}}}),
    [](const testing::TestParamInfo<SSplitCase>& info) { return std::string(info.param.name); });

TEST(PropertyText, OnlyTheSecondPartIsRead) {
  // The pieces of index 0 and 2 have no effect on the result.
  EXPECT_EQ(getPropertyAndKeyValues({"border", "1pt solid", "ignored"}), (KeyValues{{0, {"1pt", "solid"}}}));
}

// Long values must not exhaust the matcher.
TEST(PropertyText, LongValues) {
  const std::string text(200000, 'a');
  EXPECT_EQ(split("\"" + text + "\""), (KeyValues{{0, {text, ""}}}));
  // The run ends in an escaped quote before the closing one. The inner quote is removed and its
  // backslash stays, both at the end of the text and as the second piece.
  const std::string escaped = "\"" + std::string(100000, 'x') + "\\\"" + "\"";
  EXPECT_EQ(split(escaped), (KeyValues{{0, {std::string(100000, 'x') + "\\", "\\"}}}));
  const std::string args(200000, '1');
  EXPECT_EQ(split("rgb(" + args + ")"), (KeyValues{{0, {"rgb(" + args + ")", "rgb", args}}}));
}

TEST(PropertyText, SplittingFromManyThreads) {
  std::vector<std::thread> threads;
  // One counter for each thread, so the threads write to different elements and need no lock. The
  // sums are read after the joins.
  std::vector<int> bad(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &bad] {
      for (int i = 0; i < 500; ++i) {
        if (split("rgb(1, 2, 3)") != KeyValues{{0, {"rgb(1, 2, 3)", "rgb", "1, 2, 3"}}}) ++bad[t];
        if (split("\"x\"") != KeyValues{{0, {"x", ""}}}) ++bad[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int b : bad) EXPECT_EQ(b, 0);
}

// The name is what stands before the first colon, trimmed and in lower case. Without a colon there
// is no name.
TEST(PropertyText, PropertyName) {
  EXPECT_EQ(parsePropertyName(" Font-Size : 12pt"), "font-size");
  EXPECT_EQ(parsePropertyName("color:red:blue"), "color");
  EXPECT_EQ(parsePropertyName("no colon"), "");
  EXPECT_EQ(parsePropertyName(""), "");
}

TEST(PropertyText, HasFunc) {
  // A listed name directly followed by "(" is enough, anywhere in the text: "cmyk(" has no closing
  // bracket and still counts.
  for (const char* t : {"rgb(1,2,3)", "rgba(1,2,3,4)", "cmyk(", "x gray(1)", "spot(a)", "rotate(5deg)", "skew(1)",
                        "skewx(1)", "skewy(1)", "scale(2)", "scalex(2)", "scaley(2)", "translate(1)", "translatex(1)",
                        "translatey(1)"})
    EXPECT_TRUE(hasFunc(t)) << t;
  // Case matters and no blank may stand before the bracket, so "translateX(1)" fails where
  // "translatex(1)" passes.
  for (const char* t : {"RGB(1,2,3)", "rgb (1)", "ROTATE(45deg)", "url(a.png)", "translateX(1)", "rgb"})
    EXPECT_FALSE(hasFunc(t)) << t;
}

TEST(PropertyText, ConvertHexas) {
  EXPECT_EQ(convertHexas("Y%20m%20d"), "Y m d");
  EXPECT_EQ(convertHexas("50%"), "50%");
  // Fewer than two characters follow the percent sign, so it stays as plain text.
  EXPECT_EQ(convertHexas("5%1"), "5%1");
  EXPECT_EQ(convertHexas("a%41"), "aA");
  EXPECT_EQ(convertHexas("%C3%A9"), "\xC3\xA9");
  EXPECT_EQ(convertHexas("%41%42%41"), "ABA");
  // Both characters after the sign are used up: 4 gives the value, g ends it, and x is the first
  // character copied again.
  EXPECT_EQ(convertHexas("%4gx"), std::string("\x04") + "x");  // the value stops at a non-hex digit
  EXPECT_EQ(convertHexas("no escapes"), "no escapes");
  EXPECT_EQ(convertHexas("%2541"), "%41");  // decoded once: the result is not read again
  EXPECT_THROW(convertHexas("%zz"), EConvertError);
  // The two characters read are a blank and b. The first is no hex digit, so there is no value and
  // the call throws.
  EXPECT_THROW(convertHexas("a % b"), EConvertError);
}

TEST(PropertyText, InheritableProperties) {
  const char* names[] = {
      "font", "zero", "color", "pitch", "speak", "cursor", "format", "quotes", "stress", "volume", "widows",
      "azimuth", "hyphens", "orphans", "richness", "direction", "elevation", "font-size", "font-style",
      "list-style", "text-align", "visibility", "block-break", "empty-cells", "font-family", "font-subset",
      "font-weight", "format-date", "format-time", "line-height", "pitch-range", "speech-rate", "text-indent",
      "white-space", "caption-side", "font-kerning", "font-variant", "speak-header", "voice-family",
      "word-spacing", "format-number", "speak-numeral", "baseline-shift", "border-spacing", "letter-spacing",
      "text-transform", "border-collapse", "list-style-type", "text-align-last", "list-style-image",
      "hyphenator-method", "speak-punctuation", "list-style-position", "format-decimal-point",
      "format-thousands-separator"};
  for (const char* n : names) EXPECT_TRUE(isInheritableProperty(n)) << n;
  // The whole name must match, in lower case: "format-zero" fails although "format" and "zero" are
  // both listed.
  for (const char* n : {"Color", "margin", "", "font ", "border", "format-zero", "background-color"})
    EXPECT_FALSE(isInheritableProperty(n)) << n;
}

TEST(PropertyText, ColorSpaceModification) {
  // The marker needs something before it, so one at the very start does not count. In "+RGB+RGB"
  // below, the second marker has the first in front of it.
  EXPECT_FALSE(hasColorSpaceModification("+RGB"));
  EXPECT_TRUE(hasColorSpaceModification("a.png+RGB"));
  EXPECT_TRUE(hasColorSpaceModification("photo.jpg+GRAY"));
  EXPECT_TRUE(hasColorSpaceModification("x+CMYK.jpg"));
  EXPECT_FALSE(hasColorSpaceModification("a.png+rgb"));
  EXPECT_FALSE(hasColorSpaceModification(""));
  EXPECT_TRUE(hasColorSpaceModification("+RGB+RGB"));
}

TEST(PropertyText, DateVariables) {
  // Capital letters pad with zeros, to four digits for the year and two for month and day. Small
  // letters do not pad, and %y is the year modulo 100, so 2005 gives "5".
  EXPECT_EQ(replaceDateVars("log-%Y%M%D.txt", 2024, 3, 9), "log-20240309.txt");
  EXPECT_EQ(replaceDateVars("%d.%m.%y", 2024, 3, 9), "9.3.24");
  EXPECT_EQ(replaceDateVars("%y", 2005, 12, 31), "5");
  EXPECT_EQ(replaceDateVars("%Y-%Y", 987, 1, 1), "0987-0987");
  // Unknown letters after the percent sign are left as they are.
  EXPECT_EQ(replaceDateVars("%H %x", 2024, 3, 9), "%H %x");
  EXPECT_EQ(replaceDateVars("plain.log"), "plain.log");
  // Today's date; read the clock on both sides of the call so a midnight does not matter.
  const SLocalDateTime before = localNow();
  const std::string got = replaceDateVars("%Y-%M-%D");
  const SLocalDateTime after = localNow();
  auto text = [](const SLocalDateTime& d) { return replaceDateVars("%Y-%M-%D", d.year, d.month, d.day); };
  EXPECT_TRUE(got == text(before) || got == text(after)) << got;
}

TEST(PropertyText, NumberVariable) {
  EXPECT_EQ(replaceNumberVar("doc%n", 12), "doc12");
  EXPECT_EQ(replaceNumberVar("doc%0n", 5), "doc5");
  // Two or more zeros give a width of their count plus one, so two zeros turn 5 into "005". The
  // single zero in the row above adds no padding.
  EXPECT_EQ(replaceNumberVar("doc%00n", 5), "doc005");
  EXPECT_EQ(replaceNumberVar("page-%000n.pdf", 7), "page-0007.pdf");
  // The width is a minimum: six digits in a field of four are kept whole. The letter may be a
  // capital.
  EXPECT_EQ(replaceNumberVar("page-%000N.pdf", 123456), "page-123456.pdf");
  // Without a closing n there is no placeholder, and the text is returned unchanged.
  EXPECT_EQ(replaceNumberVar("doc%5", 3), "doc%5");
  EXPECT_EQ(replaceNumberVar("no placeholder", 3), "no placeholder");
  EXPECT_EQ(replaceNumberVar("", 3), "");
  EXPECT_EQ(replaceNumberVar("%n-%n", 4), "4-4");
  // Everything from the percent sign to the n is replaced. The two zeros in between are counted,
  // and the other characters disappear.
  EXPECT_EQ(replaceNumberVar("a%x0y0n", 1), "a001");
  EXPECT_EQ(replaceNumberVar("%n", 18446744073709551615ull), "18446744073709551615");
}

TEST(PropertyText, Index) {
  const std::vector<std::string> list = {"a", "b", "a"};
  // The first match wins, although "a" stands at 0 and at 2.
  EXPECT_EQ(index(list, "a"), 0);
  EXPECT_EQ(index(list, "b"), 1);
  EXPECT_EQ(index(list, "A"), -1);
  EXPECT_EQ(index({}, "a"), -1);
}

TEST(PropertyText, FloatGuards) {
  EXPECT_EQ(aN(kNoNumber), 0.0f);
  EXPECT_EQ(aN(2.5f), 2.5f);
  const float negativeNaN = std::bit_cast<float>(0xFFC00000u);
  // Compared as bits because a NaN is not equal to itself. This NaN passes through unchanged,
  // while kNoNumber becomes 0.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(aN(negativeNaN)), 0xFFC00000u);

  // The value is clamped to the range 0 to 1, and kNoNumber ends up as 0.
  EXPECT_EQ(zeon(1.5f), 1.0f);
  EXPECT_EQ(zeon(-0.2f), 0.0f);
  EXPECT_EQ(zeon(0.4f), 0.4f);
  EXPECT_EQ(zeon(kNoNumber), 0.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(mins(3.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_EQ(mins(nan, 4.0f, nan), 4.0f);
  // The search behaves as if it began at FLT_MAX: NaN arguments are skipped, and infinity is not
  // smaller, so neither replaces that start value.
  EXPECT_EQ(mins(nan, nan, nan), FLT_MAX);
  EXPECT_EQ(mins(inf, inf, nan), FLT_MAX);
  EXPECT_EQ(mins(-inf, 0.0f, 1.0f), -inf);
  EXPECT_EQ(mins(kNoNumber, -1.0f, 5.0f), -1.0f);
}

}  // namespace
