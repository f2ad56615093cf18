// The collected-file set: what it takes, under which key, and what it writes.
#include <gtest/gtest.h>

#include "commons/files.h"
#include "commons/inventory.h"
#include "pac/files.h"
#include "tests/support/logcapture.h"
#include "tests/support/testutil.h"

namespace {

struct Files : testing::Test {
  TempDir pkg;
  TLogCapture log;
  TCurrentDirGuard dir{pkg.path()};
  TInventory inventory{pkg.path()};
  pac::TFiles files{&inventory};
};

struct SAddCase {
  const char* file;
  const char* name;
  bool added;
  const char* key;  // "" when nothing is added
  const char* warning;
};

class Adding : public Files, public testing::WithParamInterface<SAddCase> {};

TEST_P(Adding, TakesWhatLiesInside) {
  pkg.write("resources/images/a.png", "a");
  pkg.write("top.css", "p{}");
  EXPECT_EQ(files.add(GetParam().file, nullptr, GetParam().name), GetParam().added);
  const std::vector<std::string> keys = files.getFileNames();
  if (*GetParam().key) {
    EXPECT_EQ(keys, std::vector<std::string>{GetParam().key});
  } else {
    EXPECT_TRUE(keys.empty());
  }
  if (*GetParam().warning) {
    EXPECT_NE(log.text().find(GetParam().warning), std::string::npos) << log.text();
  } else {
    EXPECT_EQ(log.text(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Adding,
    testing::Values(SAddCase{"", "", false, "", ""},
                    SAddCase{"resources/images/a.png", "", true, "resources/images/a.png", ""},
                    SAddCase{"resources\\images\\a.png", "", true, "resources/images/a.png", ""},
                    SAddCase{"top.css", "top~session~H.css", true, "top~session~H.css", ""},
                    SAddCase{"missing.png", "", false, "", "! File 'missing.png' does not exists"},
                    SAddCase{"../../x.png", "", false, "",
                             "! The reference '../../x.png' leads outside the package: it is not collected"},
                    SAddCase{"/etc/hostname", "", false, "",
                             "! The reference '/etc/hostname' leads outside the package: it is not collected"},
                    SAddCase{"top.css", "../top.css", false, "",
                             "! The reference '../top.css' leads outside the package: it is not collected"}));

TEST_F(Files, AFileIsTakenOnce) {
  pkg.write("resources/images/a.png", "a");
  EXPECT_TRUE(files.add("resources/images/a.png", nullptr, ""));
  EXPECT_FALSE(files.add("resources/images/a.png", nullptr, ""));
  EXPECT_EQ(files.getFileNames().size(), 1u);
  files.freeFiles();
  EXPECT_TRUE(files.getFileNames().empty());
}

TEST_F(Files, WritesWhatHasAFolderAndCountsOnlyThat) {
  TempDir work;
  work.mkdir("resources/images");
  pkg.write("resources/images/a.png", "a");
  pkg.write("images/loose.png", "loose");
  EXPECT_TRUE(files.add("resources/images/a.png", nullptr, ""));
  EXPECT_TRUE(files.add("images/loose.png", nullptr, ""));
  EXPECT_TRUE(files.add("sheet.css", std::make_unique<TBuffer>(std::string_view("p{}")), "look.css"));
  EXPECT_EQ(files.saveLoadedFilesTo(work.path()), 2u);
  EXPECT_EQ(readFile(work / "resources/images/a.png"), "a");
  EXPECT_EQ(readFile(work / "look.css"), "p{}");
  EXPECT_FALSE(pathExists(work / "images"));
  EXPECT_NE(log.text().find("! File 'images/loose.png' has no folder in the package: it is not written"),
            std::string::npos)
      << log.text();
}

}  // namespace
