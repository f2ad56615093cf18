/*
 * Tests the text forms of numbers, dates and times that patterns describe. numberFormatter is
 * checked whole through a table of cases, and its steps for the sign, the decimals, the leading
 * digits and the thousands separator are checked one by one. Dates and times share one case type;
 * text that cannot be read as a date or time comes back unchanged, while bad number patterns,
 * numbers out of range and broken escapes raise. The current time is checked between two readings
 * of the clock.
 */
#include "commons/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "commons/errors.h"

namespace {

SNumberFormat fmt(double value, const std::string& pattern, const std::string& separator = "",
                  const std::string& point = ".", const std::string& zero = "auto") {
  SNumberFormat f;
  f.decimalPoint = point;
  f.thousandsSeparator = separator;
  f.pattern = pattern;
  f.zero = zero;
  f.value = value;
  return f;
}

struct SNumberCase {
  // Becomes the end of the test's name, so it has to be unique in the table and free of blanks and
  // punctuation.
  const char* name;
  SNumberFormat format;
  std::string expected;
};

class NumberFormatter : public testing::TestWithParam<SNumberCase> {};

TEST_P(NumberFormatter, Writes) { EXPECT_EQ(numberFormatter(GetParam().format), GetParam().expected); }

// In a pattern a "0" is a place that is shown in any case, and a "#" one that is dropped when it
// holds an idle zero. 13500.8251 with "0.##" is rounded to 13500.83 and grouped into "13 500.83";
// 2 becomes 2.00 and loses both decimals and the point. Digits beyond the pattern are kept, as in
// 1234 with "##0.0". The zero setting "empty" gives no text, "auto" follows the pattern, and other
// text is used as it stands. It looks at the rounded number, so 0.04 with one decimal counts as
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatter,
    testing::Values(
        SNumberCase{"Padded", fmt(1.5, "000.000"), "001.500"},
        SNumberCase{"Grouped", fmt(13500.8251, "0.##", " "), "13 500.83"},
        SNumberCase{"OneOptionalDecimal", fmt(2.5, "0.##"), "2.5"},
        SNumberCase{"NoDecimalsLeft", fmt(2, "0.##"), "2"},
        SNumberCase{"InnerZeroKept", fmt(1.05, "0.##"), "1.05"},
        SNumberCase{"EmptyIntegerPart", fmt(0.5, "#.00"), ".50"},
        SNumberCase{"NegativeGrouped", fmt(-1234.5, "0.0", ","), "-1,234.5"},
        SNumberCase{"DecimalComma", fmt(3.14159, "0.00", "", ","), "3,14"},
        SNumberCase{"ZeroEmpty", fmt(0, "0.00", "", ".", "empty"), ""},
        SNumberCase{"ZeroReplaced", fmt(0, "0.00", "", ".", "-"), "-"},
        SNumberCase{"ZeroReplacedByNothing", fmt(0, "0.00", "", ".", ""), ""},
        SNumberCase{"ZeroCaseMatters", fmt(0, "0.00", "", ".", "Empty"), "Empty"},
        SNumberCase{"RoundsToZeroEmpty", fmt(0.001, "0.#", "", ".", "empty"), ""},
        SNumberCase{"RoundsToZeroEmpty2", fmt(0.04, "0.#", "", ".", "empty"), ""},
        SNumberCase{"RoundsToZeroAuto", fmt(0.04, "0.#"), "0"},
        SNumberCase{"LongerThanPattern", fmt(1234, "##0.0"), "1234.0"},
        SNumberCase{"OptionalLeadingZeros", fmt(5, "##0.0"), "5.0"},
        SNumberCase{"ZeroAuto", fmt(0, "##0.0"), "0.0"},
        SNumberCase{"ZeroAutoOptional", fmt(0, "#.##"), ""},
        SNumberCase{"NoDecimalPlaces", fmt(2.5, "0."), "2"},  // printf rounds half to even
        SNumberCase{"NoDecimalPlacesUp", fmt(3.5, "0."), "4"},
        SNumberCase{"CorrectRounding", fmt(2.675, "0.00"), "2.67"},  // 2.675 is below the half in binary
        SNumberCase{"Millions", fmt(1234567, "0.", ","), "1,234,567"},
        SNumberCase{"LongSeparator", fmt(1234567.25, "0.00", "'"), "1'234'567.25"},
        SNumberCase{"ThreeDigits", fmt(999, "0.", ","), "999"},
        SNumberCase{"PageNumber", fmt(7, "000."), "007"},
        SNumberCase{"LargestInteger", fmt(2147483647, "0."), "2147483647"},
        SNumberCase{"NegativeSmall", fmt(-0.25, "0.00"), "-0.25"},
        SNumberCase{"NegativeOptional", fmt(-2, "0.##"), "-2"}),
    [](const testing::TestParamInfo<SNumberCase>& info) { return std::string(info.param.name); });

// A negative number keeps its sign when its integer part is left out; a number that rounds
// to zero shows no sign.
TEST(NumberFormatter, SignOfNegativeNumbers) {
  EXPECT_EQ(numberFormatter(fmt(-0.5, "#.00")), "-.50");
  EXPECT_EQ(numberFormatter(fmt(-0.5, "#.##")), "-.5");
  EXPECT_EQ(numberFormatter(fmt(-0.001, "#.##")), "");
  // The two "0" places stay, so the zero decimals are shown, but without the integer zero and the
  // sign.
  EXPECT_EQ(numberFormatter(fmt(-0.001, "#.00")), ".00");
  EXPECT_EQ(numberFormatter(fmt(-0.001, "0.00")), "0.00");
  EXPECT_EQ(numberFormatter(fmt(-0.04, "0.#", "", ".", "empty")), "");
  EXPECT_EQ(numberFormatter(fmt(-0.04, "0.#")), "0");
}

TEST(NumberFormatter, PatternNeedsExactlyOnePoint) {
  // No point and two points are both refused. A comma does not count, even though the output may
  // use one: the pattern itself is written with ".".
  for (const char* p : {"0", "##", "", "0.0.0", "..", "0,00"})
    EXPECT_THROW(numberFormatter(fmt(1.5, p)), EFormatError) << p;
}

TEST(NumberFormatter, BeyondTheIntegerRange) {
  // One above the largest 32-bit integer, 2147483647, which the table above still accepts; the
  // next line is one below the smallest.
  EXPECT_THROW(numberFormatter(fmt(2147483648.0, "0.")), EConvertError);
  EXPECT_THROW(numberFormatter(fmt(-2147483649.0, "0.0")), EConvertError);
  EXPECT_THROW(numberFormatter(fmt(2147483647.6, "0.")), EConvertError);  // rounds beyond
  EXPECT_THROW(numberFormatter(fmt(1e300, "0.00")), EConvertError);
  EXPECT_THROW(numberFormatter(fmt(std::numeric_limits<double>::infinity(), "0.0")), EConvertError);
  EXPECT_THROW(numberFormatter(fmt(-std::numeric_limits<double>::infinity(), "0.0")), EConvertError);
  // A NaN compares false with any limit, so a plain test for too large or too small would let it
  // through.
  EXPECT_THROW(numberFormatter(fmt(std::nan(""), "0.0")), EConvertError);
}

TEST(NumberFormatter, ManyDecimalPlaces) {
  // 400 places give 402 characters, which would not fit a small fixed buffer. 0.5 is exact in
  // binary, so the digits after the 5 are true zeros.
  const std::string pattern = "0." + std::string(400, '0');
  const std::string got = numberFormatter(fmt(0.5, pattern));
  EXPECT_EQ(got, "0.5" + std::string(399, '0'));
}

TEST(NumberFormatter, Steps) {
  std::string text = "-12";
  EXPECT_EQ(checkSign(text), "-");
  EXPECT_EQ(text, "12");
  text = "+3";
  EXPECT_EQ(checkSign(text), "+");
  EXPECT_EQ(text, "3");
  text = "4";
  EXPECT_EQ(checkSign(text), "");
  EXPECT_EQ(text, "4");
  text = "";
  EXPECT_EQ(checkSign(text), "");

  // Zeros are cut from the right while the pattern has "#" there, and the point goes with the last
  // decimal. Without a point nothing is cut: "10" keeps its zero.
  EXPECT_EQ(checkDecimals("2.50", "##"), "2.5");
  EXPECT_EQ(checkDecimals("2.00", "##"), "2");
  EXPECT_EQ(checkDecimals("2.00", "0#"), "2.0");
  EXPECT_EQ(checkDecimals("2.00", "#0"), "2.00");  // the walk stops at the first "0" place
  EXPECT_EQ(checkDecimals("10", ""), "10");

  // Text and pattern are compared place by place from the left. In "0050" with "##0#" the two
  // leading zeros fall under "#" and go, while the last zero stays because a digit other than zero
  // came before it.
  EXPECT_EQ(checkDigits("005", "##0"), "5");
  EXPECT_EQ(checkDigits("000", "##0"), "0");
  EXPECT_EQ(checkDigits("0050", "##0#"), "50");
  EXPECT_EQ(checkDigits("005", "0#0"), "05");  // a "0" under a "0" stays, one under a "#" goes
  EXPECT_EQ(checkDigits("1234", "##0"), "1234");  // lengths differ: unchanged
  EXPECT_EQ(checkDigits("-05", "-#0"), "-5");

  // Groups of three count from the right, and no separator is put in front of a full first group,
  // as 123456 shows.
  EXPECT_EQ(checkThousandsSeparator("1234567", ","), "1,234,567");
  EXPECT_EQ(checkThousandsSeparator("123456", " "), "123 456");
  EXPECT_EQ(checkThousandsSeparator("123", ","), "123");
  EXPECT_EQ(checkThousandsSeparator("1234", ""), "1234");
  EXPECT_EQ(checkThousandsSeparator("", ","), "");
}

struct SDateCase {
  const char* text;
  const char* pattern;
  const char* expected;
};

class DateFormatter : public testing::TestWithParam<SDateCase> {};

TEST_P(DateFormatter, Writes) {
  EXPECT_EQ(dateFormatter(GetParam().text, GetParam().pattern), GetParam().expected)
      << GetParam().text << " / " << GetParam().pattern;
}

// Y, m and d pad with zeros, n and j do not, and y is the year's last two digits. When Y is in the
// pattern y stays a plain letter, and likewise n beside m, so "Y y" gives "0005 y". A repeated
// letter is replaced wherever it stands: "Year Y" gives "2023ear 2023". Percent escapes are
// decoded, and a time after the day is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, DateFormatter,
                         testing::Values(SDateCase{"2023-09-03", "Y-m-d", "2023-09-03"},
                                         SDateCase{"2023-09-03", "d.m.Y", "03.09.2023"},
                                         SDateCase{"2023-09-03", "j.n.y", "3.9.23"},
                                         SDateCase{"2023-09-03", "d%20m%20Y", "03 09 2023"},
                                         SDateCase{"2023-9-3", "Y-m-d", "2023-09-03"},
                                         SDateCase{"2023-09-03", "Year Y", "2023ear 2023"},
                                         SDateCase{"2023-09-03T10:00", "Y/m/d", "2023/09/03"},
                                         SDateCase{"5-1-2", "Y y", "0005 y"},
                                         SDateCase{"5-1-2", "y", "05"},
                                         SDateCase{"2023-09-03", "m n", "09 n"},
                                         SDateCase{"2023-09-03", "", ""},
                                         SDateCase{"tomorrow", "Y-m-d", "tomorrow"},
                                         SDateCase{"2023-09", "Y-m-d", "2023-09"},
                                         SDateCase{"2023/09/03", "Y-m-d", "2023/09/03"},
                                         SDateCase{"-2023-09-03", "Y", "-2023-09-03"},
                                         SDateCase{"", "Y", ""}));

class TimeFormatter : public testing::TestWithParam<SDateCase> {};

TEST_P(TimeFormatter, Writes) {
  EXPECT_EQ(timeFormatter(GetParam().text, GetParam().pattern), GetParam().expected)
      << GetParam().text << " / " << GetParam().pattern;
}

// Doubled letters pad to two digits and single ones do not. H is the hour of the day and h the one
// on the 12-hour dial, so 18:45 becomes 06:45. Where "A" is in the pattern, "a" stays a plain
// letter.
INSTANTIATE_TEST_SUITE_P(Cases, TimeFormatter,
                         testing::Values(SDateCase{"13:05:09", "HH:mm:ss", "13:05:09"},
                                         SDateCase{"13:05:09", "hh:mm A", "01:05 PM"},
                                         SDateCase{"18:45:00", "hh:mm:ss", "06:45:00"},
                                         SDateCase{"7:5:9", "H:m:s", "7:5:9"},
                                         SDateCase{"7:5:9", "HH-mm-ss", "07-05-09"},
                                         SDateCase{"9:30:00", "h:mm a", "9:30 am"},
                                         SDateCase{"9:30:00", "h%20A", "9 AM"},
                                         SDateCase{"23:59:59", "h:mm:ss a", "11:59:59 pm"},
                                         SDateCase{"13:05:09", "A a", "PM a"},
                                         SDateCase{"noon", "HH:mm", "noon"},
                                         SDateCase{"12:30", "HH:mm", "12:30"}));

// The 12-hour dial shows 12 at midnight and at noon.
TEST(TimeFormatter, TwelveHourClockShowsTwelve) {
  // The hour modulo 12 is 0 at both midnight and noon, where 12 has to be shown; PM starts at
  // 12:00, not at 13:00.
  EXPECT_EQ(timeFormatter("12:30:00", "h:mm a"), "12:30 pm");
  EXPECT_EQ(timeFormatter("00:15:00", "h A"), "12 AM");
  EXPECT_EQ(timeFormatter("0:00:00", "hh:mm A"), "12:00 AM");
  EXPECT_EQ(timeFormatter("12:00:00", "hh A"), "12 PM");
  EXPECT_EQ(timeFormatter("13:00:00", "h A"), "1 PM");
  EXPECT_EQ(timeFormatter("11:00:00", "h A"), "11 AM");
}

TEST(Formatters, NowInAnyCase) {
  for (const char* now : {"NOW()", "now()", "Now()"}) {
    // The hour or the day may turn between the calls, so either reading of the clock counts as
    // right.
    const SLocalDateTime before = localNow();
    const std::string date = dateFormatter(now, "Y-m-d");
    const std::string time = timeFormatter(now, "HH");
    const SLocalDateTime after = localNow();
    // dateFormatter itself pads the month and day, so 2023-9-3 becomes 2023-09-03 and can be
    // compared.
    auto dateOf = [](const SLocalDateTime& d) {
      return dateFormatter(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day),
                           "Y-m-d");
    };
    auto hourOf = [](const SLocalDateTime& d) { return timeFormatter(std::to_string(d.hour) + ":0:0", "HH"); };
    EXPECT_TRUE(date == dateOf(before) || date == dateOf(after)) << now << " " << date;
    EXPECT_TRUE(time == hourOf(before) || time == hourOf(after)) << now << " " << time;
  }
  EXPECT_EQ(dateFormatter("now", "Y"), "now");
}

TEST(Formatters, BadEscapeInPatternFails) {
  // Two hex digits must follow the percent sign.
  EXPECT_THROW(dateFormatter("2023-09-03", "d%zzm"), EConvertError);
  EXPECT_THROW(timeFormatter("10:00:00", "HH%xx"), EConvertError);
  // An unreadable date is returned before the pattern is looked at.
  EXPECT_EQ(dateFormatter("soon", "%zz"), "soon");
}

}  // namespace
