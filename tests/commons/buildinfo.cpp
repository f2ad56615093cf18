#include "commons/buildinfo.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

// The build number is compared with the "<!-- Build %u" marker of schema files: it must read
// as a whole unsigned number.
TEST(BuildInfo, ReadsAsUnsignedNumber) {
  unsigned build = 0;
  const char* end = MORVIK_BUILD + std::strlen(MORVIK_BUILD);
  auto r = std::from_chars(MORVIK_BUILD, end, build);
  ASSERT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, end);
  EXPECT_EQ(build, 10208u);
}
