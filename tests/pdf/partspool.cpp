// The parts of waiting pages set aside in a temporary file: each comes back as it was
// put, in whatever order they are taken, empty parts and binary bytes included, whether
// the spool packs them on its own thread or on the caller's.
#include "pdf/partspool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/errors.h"
#include "tests/support/testutil.h"

namespace {

std::vector<std::string> someParts() {
  std::vector<std::string> given;
  for (int i = 0; i < 200; ++i) {
    std::string bytes;
    for (int k = 0; k < (i * 37) % 3000; ++k) bytes += static_cast<char>((i * 131 + k * 7) & 0xFF);
    given.push_back(bytes);
  }
  given[5].clear();
  return given;
}

class PartSpoolBothWays : public testing::TestWithParam<bool> {};

}  // namespace

TEST_P(PartSpoolBothWays, PartsComeBackAsPutInAnyOrder) {
  const std::vector<std::string> given = someParts();
  TPartSpool spool(GetParam());
  std::vector<TPartSpool::TPartId> parts;
  for (const std::string& bytes : given) parts.push_back(spool.put(bytes));
  for (std::size_t i = parts.size(); i-- > 0;) {
    std::string out = "before ";
    spool.take(parts[i], out);
    EXPECT_EQ(out, "before " + given[i]) << "part " << i;
    if (i % 50 == 0) parts.push_back(spool.put("after " + std::to_string(i)));  // puts between takes
  }
  std::string last;
  spool.take(parts.back(), last);
  EXPECT_EQ(last, "after 0");
  EXPECT_THROW(spool.take(parts.front(), last), TException) << "a part comes back once";
  EXPECT_THROW(spool.take(parts.back() + 1, last), TException) << "a part never put";
}

// More than the spool lets wait unpacked: the caller waits for the packing and nothing
// is lost; taken in order, the parts go from the spool as they are taken.
TEST_P(PartSpoolBothWays, ManyLargePartsInPageOrder) {
  TPartSpool spool(GetParam());
  std::vector<TPartSpool::TPartId> parts;
  for (int i = 0; i < 40; ++i) parts.push_back(spool.put(std::string(1u << 20, static_cast<char>('a' + i % 26))));
  for (int i = 0; i < 40; ++i) {
    std::string out;
    spool.take(parts[i], out);
    ASSERT_EQ(out.size(), 1u << 20);
    EXPECT_EQ(out.find_first_not_of(static_cast<char>('a' + i % 26)), std::string::npos) << "part " << i;
  }
}

// A spool let go with parts still being packed stops cleanly.
TEST_P(PartSpoolBothWays, GoesWithPartsNotTaken) {
  TPartSpool spool(GetParam());
  for (int i = 0; i < 30; ++i) spool.put(std::string(1u << 19, 'x'));
}

// A short document (a page or two that wait) packs its parts in place and starts no
// thread; more parts start the spool's own.
TEST(PartSpoolThread, StartsOnlyForMoreThanAShortDocument) {
  const std::size_t before = threadsOfThisProcess();
  TPartSpool spool(true);
  std::vector<TPartSpool::TPartId> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(spool.put("part " + std::to_string(i)));
  EXPECT_EQ(threadsOfThisProcess(), before);
  parts.push_back(spool.put("part 4"));
  EXPECT_GT(threadsOfThisProcess(), before);  // (a thread sanitizer adds one of its own)
  for (int i = 0; i < 5; ++i) {
    std::string out;
    spool.take(parts[i], out);
    EXPECT_EQ(out, "part " + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(Spool, PartSpoolBothWays, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OwnThread") : std::string("CallersThread");
                         });
