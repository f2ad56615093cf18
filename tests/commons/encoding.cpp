/*
 * Checks Base64 in both directions and the conversion of UTF-8 to Windows-1252 and UTF-16. Bad
 * Base64 raises an error, whereas bad or unmappable characters are replaced and the conversion
 * goes on.
 */
#include "commons/core/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "commons/errors.h"

using namespace std::string_literals;

TEST(Encoding, Base64DecodesKnownTexts) {
  // The expected text is a std::string because "AP8A" decodes to bytes 00 FF 00, and a plain C
  // string would end at the first zero.
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9vYg", "foob"},  // padding may be left out
      {"AP8A", "\x00\xFF\x00"s},
      {"+/+/", "\xFB\xFF\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(base64Decode(c.in), c.out) << c.in;
}

TEST(Encoding, Base64RejectsInvalidText) {
  // White space, the URL alphabet and misplaced padding are refused. "Zm9vY" fails because its
  // fifth character carries 6 bits, too few for a byte.
  for (const char* bad : {"Zm9v!", "Zm 9v", "Z", "Zm9vY", "Zg=a", "=Zg=", "Zg===", "Z===", "Zm9v\n", "-_8="})
    EXPECT_THROW(base64Decode(bad), EConvertError) << bad;
}

TEST(Encoding, Base64RoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // Lengths 0 to 7 cover the three possible remainders of a 3-byte group, and so each padding
  // form.
  for (std::size_t n = 0; n < 8; ++n) EXPECT_EQ(base64Decode(base64Encode(all.substr(0, n))), all.substr(0, n));
  EXPECT_EQ(base64Decode(base64Encode(all)), all);
  EXPECT_EQ(base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(base64Encode("f"), "Zg==");
}

TEST(Encoding, Utf8ToWin1252) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xE2\x82\xAC 5", "\x80 5"},          // euro sign
      {"\xE2\x80\x9C" "q" "\xE2\x80\x9D", "\x93q\x94"},
      {"\xC5\x92\xC5\xBE\xC5\xB8", "\x8C\x9E\x9F"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "??"},     // outside the code page
      {"\xF0\x9F\x98\x80", "?"},
      {"\xC2\x81", "?"},                      // C1 control, no character in 1252
      {"\xFF", "?"},                          // invalid UTF-8
      {"\xC3", "?"},                          // cut short
      {"\xC3\xA9\xC3", "\xE9?"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToWin1252(c.in), c.out) << c.in;
}

TEST(Encoding, Utf8ToUtf16) {
  // Invalid input gives one U+FFFD per byte in these cases. The literal before "b" is split
  // because b would otherwise be read as a further hex digit.
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"A", u"A"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE5\xB0\x8F", u"\u5C0F"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"a\xFF" "b", u"a\uFFFDb"},
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
  // A character beyond U+FFFF takes a surrogate pair, two code units.
  EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}
