/*
 * Holds strFormat to the output of C's snprintf for integers and floating-point numbers, and to
 * fixed texts where the argument's C++ type decides the result. Unlike C, a directive that does
 * not fit its argument, or a wrong argument count, must raise EFormatError. The last test switches
 * the process locale and puts it back.
 */
#include "commons/errors.h"
#include "commons/strformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Produces the reference text. snprintf cuts output that does not fit, so results must stay below
// 256 characters; the longest "%f" here, for 1e20, takes 28.
template <class T>
std::string cFormat(const char* fmt, T v) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

// The directives the libraries use render as the C printf family renders them.
TEST(StrFormat, IntegersMatchPrintf) {
  // The bar after a left-aligned field makes its padding visible in a failure message. Precision
  // counts digits, so "%8.3d" turns 5 into 005 with five blanks before it.
  const char* const formats[] = {"%d", "%5d", "%-5d|", "%05d", "%02d", "%04d", "%+d", "% d", "%.3d", "%8.3d", "%x", "%X", "%#x", "%08X"};
  // The smallest int is included because its magnitude does not fit in an int, which breaks code
  // that simply negates.
  const int values[] = {0, 5, -5, 42, 123456, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (const char* f : formats)
    for (int v : values) EXPECT_EQ(strFormat(f, v), cFormat(f, v)) << f << " " << v;
}

TEST(StrFormat, UnsignedMatchPrintf) {
  // The largest value would print as -1 if it were treated as signed.
  const unsigned values[] = {0u, 7u, 4294967295u};
  for (const char* f : {"%u", "%10u", "%010u", "%-10u|"})
    for (unsigned v : values) EXPECT_EQ(strFormat(f, v), cFormat(f, v)) << f << " " << v;
}

TEST(StrFormat, FloatsMatchPrintf) {
  // -0.004 with two decimals must keep its sign as -0.00, and 1e20 is too large to pass through a
  // 64-bit integer.
  const double values[] = {0.0, 1.5, -2.25, 3.14159265, 1234567.891, -0.004, 1e20};
  for (const char* f : {"%f", "%.2f", "%.0f", "%8.3f", "%-8.1f|", "%08.2f", "%+.1f"})
    for (double v : values) EXPECT_EQ(strFormat(f, v), cFormat(f, v)) << f << " " << v;
}

TEST(StrFormat, TextsOfEveryKind) {
  std::string s = "abc";
  std::string_view sv = "view";
  const char* cs = "ptr";
  EXPECT_EQ(strFormat("%s-%s-%s-%s", s, sv, cs, "lit"), "abc-view-ptr-lit");
  EXPECT_EQ(strFormat("[%5s][%-5s][%.2s]", s, s, s), "[  abc][abc  ][ab]");
  // A null pointer, typed or literal, has a defined result here, whereas C leaves it undefined.
  EXPECT_EQ(strFormat("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(strFormat("%s", nullptr), "(null)");
  EXPECT_EQ(strFormat("%s", std::string()), "");
}

TEST(StrFormat, IntegerWidthsAndSigns) {
  // A 64-bit count formats with "%u", as the document end marker does.
  EXPECT_EQ(strFormat("'%s' -> End (%u)", "a.xml", std::numeric_limits<std::uint64_t>::max()),
            "'a.xml' -> End (18446744073709551615)");
  // The argument's type sets the width, so a 64-bit value needs no length modifier.
  EXPECT_EQ(strFormat("%d", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(strFormat("%d", std::uint64_t{5}), "5");
  // %u of a negative value wraps at the argument's own width, as in C.
  EXPECT_EQ(strFormat("%u", -1), "4294967295");
  EXPECT_EQ(strFormat("%u", std::int64_t{-1}), "18446744073709551615");
  // The 16-bit width is kept: 65536 - 1 = 65535.
  EXPECT_EQ(strFormat("%u", static_cast<std::int16_t>(-1)), "65535");
  EXPECT_EQ(strFormat("%lu %lld %hd %zu", 1ul, 2ll, static_cast<short>(3), std::size_t{4}), "1 2 3 4");
  EXPECT_EQ(strFormat("%c%c", 'o', 'k'), "ok");
  EXPECT_EQ(strFormat("%d", true), "1");
  EXPECT_EQ(strFormat("%.2f", 2.5f), "2.50");
  // Enumerations print as their underlying type. 4000000000 exceeds the largest int, so its
  // unsignedness must be preserved.
  enum class EKind : std::int32_t { A = 3 };
  enum class ETag : std::uint32_t { Big = 4000000000u };
  EXPECT_EQ(strFormat("%d %u", EKind::A, ETag::Big), "3 4000000000");
}

TEST(StrFormat, PercentAndPlainText) {
  EXPECT_EQ(strFormat("100%% done"), "100% done");
  EXPECT_EQ(strFormat(""), "");
  EXPECT_EQ(strFormat("no directives"), "no directives");
  EXPECT_EQ(strFormat("%s%%%d", "a", 1), "a%1");
}

// Arguments are never converted to suit a directive, and leftover ones count as errors just like
// missing ones.
TEST(StrFormat, MismatchesRaise) {
  EXPECT_THROW(strFormat("%s"), EFormatError);                 // too few
  EXPECT_THROW(strFormat("%d %d", 1), EFormatError);           // too few
  EXPECT_THROW(strFormat("plain", 1), EFormatError);           // left over
  EXPECT_THROW(strFormat("%s", 1, "x"), EFormatError);         // wrong kind and left over
  EXPECT_THROW(strFormat("%d", "text"), EFormatError);         // text for an integer
  EXPECT_THROW(strFormat("%s", 7), EFormatError);              // integer for a text
  EXPECT_THROW(strFormat("%f", 7), EFormatError);              // integer for a float
  EXPECT_THROW(strFormat("%d", 1.5), EFormatError);            // float for an integer
  EXPECT_THROW(strFormat("%e", 1.5), EFormatError);            // not supported
  EXPECT_THROW(strFormat("50%"), EFormatError);                // lone percent
  EXPECT_THROW(strFormat("%.2", 1.0), EFormatError);           // unfinished directive
  EXPECT_THROW(strFormat("%999999999d", 1), EFormatError);     // absurd width
  try {
    // The 3 satisfies %d, then %s finds no argument. The message must quote the whole format so
    // the faulty call can be found.
    strFormat("value %d of %s", 3);
    FAIL();
  } catch (const EFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("value %d of %s"), std::string::npos);
  }
}

// Numbers never follow the process locale.
TEST(StrFormat, IgnoresLocale) {
  // Systems spell the same locale differently, so several names are tried; setlocale returns null
  // and changes nothing for one that is not installed.
  const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  const char* set = nullptr;
  for (const char* l : locales)
    if ((set = std::setlocale(LC_NUMERIC, l)) != nullptr) break;
  if (!set) GTEST_SKIP() << "no locale with a decimal comma installed";
  // Formatted under the foreign locale but compared after the reset, so a failed comparison cannot
  // leave a decimal comma behind for later tests.
  std::string text = strFormat("%.2f", 1.5);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, "1.50");
}
