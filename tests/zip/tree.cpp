// Tree walks and removals that never follow a link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "pac/zip/membername.h"
#include "pac/zip/tree.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

// The tree holds a link to a folder and a link to a file, both leading into a second temporary
// folder, so following either would show in the walk or in what the removal leaves there.
TEST(Tree, WalksDepthFirstAndLeavesLinksOut) {
  TempDir dir, other;
  dir.write("w/b/c.txt", "c");
  dir.write("w/a.txt", "a");
  dir.mkdir("w/b/d");
  other.write("secret.txt", "s");
  ASSERT_EQ(::symlink(other.path().c_str(), (dir / "w/b/linked").c_str()), 0);
  ASSERT_EQ(::symlink((other / "secret.txt").c_str(), (dir / "w/secret.txt").c_str()), 0);
  std::vector<std::string> seen;
  // The slash is added here to tell folders from files in the expected list.
  for (const STreeEntry& e : walkTree(dir / "w")) seen.push_back(e.relative + (e.folder ? "/" : ""));
  // A folder comes after all it contains, the order in which a tree can be deleted, since a folder
  // must be empty to go. The root itself is not listed.
  EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "b/c.txt", "b/d/", "b/"}));
  // The links are not in the walk, yet the removal has to unlink them too, or their folders would
  // not be empty.
  EXPECT_TRUE(removeTree(dir / "w"));
  EXPECT_FALSE(pathExists(dir / "w"));
  EXPECT_EQ(readFile(other / "secret.txt"), "s");
}

TEST(Tree, ANewFolderIsNeverOneThatExists) {
  TempDir dir, other;
  EXPECT_TRUE(createNewFolder(dir / "a"));
  EXPECT_FALSE(createNewFolder(dir / "a"));
  ASSERT_EQ(::symlink(other.path().c_str(), (dir / "l").c_str()), 0);
  // A link to a folder counts as existing, so a caller that gets true knows the folder was made by
  // this call.
  EXPECT_FALSE(createNewFolder(dir / "l"));
  // Neither x nor x/y is there beforehand: the missing parents are made on the way.
  EXPECT_TRUE(createFolders(dir / "x/y/z"));
  EXPECT_TRUE(folderExists(dir / "x/y/z"));
}

struct SNameCase {
  const char* name;
  NameFault fault;
  // Compared only when the fault is None.
  const char* normalised;
};

class Names : public testing::TestWithParam<SNameCase> {};

TEST_P(Names, AreCheckedAndNormalised) {
  std::string normalised;
  EXPECT_EQ(checkRelativeName(GetParam().name, normalised), GetParam().fault);
  if (GetParam().fault == NameFault::None) {
    EXPECT_EQ(normalised, GetParam().normalised);
  }
}

// Both slashes separate. Climbing is judged step by step: "a\..\..\x" goes one level down, back to
// 0 and then to -1, while "a/b/../c" never falls below 0. "a/.." has no fault but leaves an empty
// name, which callers must expect. One letter before a colon is a drive, two are not, and three
// dots are an ordinary name.
INSTANTIATE_TEST_SUITE_P(Archive, Names,
                         testing::Values(SNameCase{"resources\\images\\a.png", NameFault::None, "resources/images/a.png"},
                                         SNameCase{"a//b/./c", NameFault::None, "a/b/c"},
                                         SNameCase{"a/b/../c", NameFault::None, "a/c"},
                                         SNameCase{"a/..", NameFault::None, ""},
                                         SNameCase{"..", NameFault::Climbs, ""},
                                         SNameCase{"../../x.png", NameFault::Climbs, ""},
                                         SNameCase{"a\\..\\..\\x", NameFault::Climbs, ""},
                                         SNameCase{"/home/u/.ssh/id_rsa", NameFault::Absolute, ""},
                                         SNameCase{"\\x", NameFault::Absolute, ""},
                                         SNameCase{"D:x", NameFault::Drive, ""},
                                         SNameCase{"", NameFault::Empty, ""},
                                         SNameCase{"tab\there", NameFault::Control, ""},
                                         SNameCase{"del\x7f", NameFault::Control, ""},
                                         SNameCase{"...", NameFault::None, "..."},
                                         SNameCase{"a:b", NameFault::Drive, ""}, SNameCase{"ab:c", NameFault::None, "ab:c"}));

}  // namespace
