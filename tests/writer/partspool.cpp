// The parts of waiting pages set aside: each comes back as it was put, in whatever order
// they are taken, empty parts and binary bytes included, whether they are still gathered
// in memory or already in the temporary file.
#include "pdf/writer/partspool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commons/errors.h"

namespace {

// 200 parts of up to `longest` bytes, one of them empty.
std::vector<std::string> someParts(int longest) {
  std::vector<std::string> given;
  for (int i = 0; i < 200; ++i) {
    std::string bytes;
    for (int k = 0; k < (i * 37) % longest; ++k) bytes += static_cast<char>((i * 131 + k * 7) & 0xFF);
    given.push_back(bytes);
  }
  given[5].clear();
  return given;
}

std::size_t openFiles() {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) n += entry.is_symlink() ? 1 : 0;
  return n;
}

// The longest part: a few hundred kilobytes in all stay gathered, megabytes go to the file.
class PartSpoolSizes : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(PartSpoolSizes, PartsComeBackAsPutInAnyOrder) {
  const std::vector<std::string> given = someParts(GetParam());
  TPartSpool spool;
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

// Taken in order, every other part skipped and then taken: reading on past a part must
// not lose the ones it passed over.
TEST_P(PartSpoolSizes, PartsTakenInPageOrderWithGaps) {
  const std::vector<std::string> given = someParts(GetParam());
  TPartSpool spool;
  std::vector<TPartSpool::TPartId> parts;
  for (const std::string& bytes : given) parts.push_back(spool.put(bytes));
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = pass; i < parts.size(); i += 2) {
      std::string out;
      spool.take(parts[i], out);
      EXPECT_EQ(out, given[i]) << "part " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Spool, PartSpoolSizes, testing::Values(3000, 30000),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param < 10000 ? std::string("Gathered") : std::string("InTheFile");
                         });

// Parts larger than a run of the file come back whole, in page order.
TEST(PartSpool, ManyLargePartsInPageOrder) {
  TPartSpool spool;
  std::vector<TPartSpool::TPartId> parts;
  for (int i = 0; i < 40; ++i) parts.push_back(spool.put(std::string((1u << 20) + 7, static_cast<char>('a' + i % 26))));
  for (int i = 0; i < 40; ++i) {
    std::string out;
    spool.take(parts[i], out);
    ASSERT_EQ(out.size(), (1u << 20) + 7);
    EXPECT_EQ(out.find_first_not_of(static_cast<char>('a' + i % 26)), std::string::npos) << "part " << i;
  }
}

// A spool let go with parts not taken goes cleanly, its file with it.
TEST(PartSpool, GoesWithPartsNotTaken) {
  const std::size_t before = openFiles();
  {
    TPartSpool spool;
    for (int i = 0; i < 30; ++i) spool.put(std::string(1u << 19, 'x'));
  }
  EXPECT_EQ(openFiles(), before);
}

// A short document (a page or two that wait) keeps its parts gathered and makes no file.
TEST(PartSpool, ShortDocumentMakesNoFile) {
  const std::size_t before = openFiles();
  TPartSpool spool;
  std::vector<TPartSpool::TPartId> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(spool.put("part " + std::to_string(i)));
  EXPECT_EQ(openFiles(), before);
  parts.push_back(spool.put(std::string(2u << 20, 'y')));
  EXPECT_EQ(openFiles(), before + 1);
  for (int i = 0; i < 4; ++i) {
    std::string out;
    spool.take(parts[i], out);
    EXPECT_EQ(out, "part " + std::to_string(i));
  }
}
