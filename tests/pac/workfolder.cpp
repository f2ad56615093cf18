// The work folder of a ZIP path: derived from its name, always a fresh folder of the run.
#include <gtest/gtest.h>

#include "commons/platform.h"
#include "pac/workfolder.h"
#include "tests/support/testutil.h"

namespace {

struct SDeriveCase {
  const char* zip;
  const char* extension;
  const char* folder;
};

class Derive : public testing::TestWithParam<SDeriveCase> {};

TEST_P(Derive, FollowsTheName) {
  EXPECT_EQ(pac::zipExtension(GetParam().zip), GetParam().extension);
  EXPECT_EQ(pac::deriveWorkFolder(GetParam().zip), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(WorkFolder, Derive,
                         testing::Values(SDeriveCase{"/out/doc.zip", ".zip", "/out/doc/"},
                                         SDeriveCase{"/out/a.zip.zip", ".zip", "/out/a/"},
                                         SDeriveCase{"/out/doc.ZIP", ".ZIP", "/out/doc/"},
                                         SDeriveCase{"/out/doc.tmp", ".tmp", "/out/doc/"},
                                         SDeriveCase{"/out/doc", "", "/out/doc/"},
                                         SDeriveCase{"/out/.zip", "", "/out/.zip/"},
                                         SDeriveCase{"C:\\out\\doc.zip", ".zip", "C:\\out\\doc/"}));

TEST(WorkFolder, IsFreshAndRememberedPerZipPath) {
  TempDir dir;
  dir.write("pkg/doc.xml", "<document/>");  // a package beside the ZIP, of the stem's name
  const std::string zip = dir / "pkg.zip";
  const std::string made = pac::createWorkFolder(zip);
  EXPECT_EQ(made, dir / "pkg-1/");
  EXPECT_TRUE(folderExists(made));
  EXPECT_EQ(pac::rememberedWorkFolder(zip), made);
  // Another run for the same path before its compress gathers into the same folder.
  EXPECT_EQ(pac::createWorkFolder(zip), made);
  pac::forgetWorkFolder(zip);
  EXPECT_EQ(pac::rememberedWorkFolder(zip), "");
  EXPECT_EQ(pac::createWorkFolder(zip), dir / "pkg-2/");
  const std::string other = dir / "free.zip";
  EXPECT_EQ(pac::createWorkFolder(other), dir / "free/");
  pac::forgetWorkFolders();
  EXPECT_EQ(pac::rememberedWorkFolder(other), "");
  EXPECT_EQ(readFile(dir / "pkg/doc.xml"), "<document/>");
}

TEST(WorkFolder, NoneWhereNothingCanBeMade) {
  EXPECT_EQ(pac::createWorkFolder("/no/such/place/x.zip"), "");
  EXPECT_EQ(pac::rememberedWorkFolder("/no/such/place/x.zip"), "");
}

}  // namespace
