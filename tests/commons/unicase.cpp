// Upper case of UTF-8 text for small capitals.
#include <gtest/gtest.h>

#include "commons/unicase.h"

namespace {

TEST(UniCase, UpperCase) {
  struct SCase {
    const char* text;
    const char* upper;
  };
  const SCase cases[] = {
      {"abc xyz 019", "ABC XYZ 019"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},                   // été
      {"\xC3\x9F", "\xC3\x9F"},                                     // ß has no one-letter upper case
      {"\xC3\xBF", "\xC5\xB8"},                                     // ÿ -> Ÿ
      {"\xC3\xB7", "\xC3\xB7"},                                     // ÷ stays
      {"\xC4\x8D\xC5\xA1\xC5\xBE", "\xC4\x8C\xC5\xA0\xC5\xBD"},     // čšž
      {"\xC5\x82\xC4\xB1", "\xC5\x81I"},                            // łı
      {"\xCE\xB1\xCF\x82\xCE\xAC", "\xCE\x91\xCE\xA3\xCE\x86"},     // αςά
      {"\xD0\xB6\xD1\x91", "\xD0\x96\xD0\x81"},                     // жё
      {"\xE1\xBA\xA1", "\xE1\xBA\xA0"},                             // ạ
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\xFF" "b\xC3", "A\xFF" "B\xC3"},                           // invalid bytes kept
      {"", ""},
  };
  for (const SCase& c : cases) EXPECT_EQ(utf8Upper(c.text), c.upper) << c.text;
}

}  // namespace
