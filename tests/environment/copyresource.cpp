// Copying a resource folder of one package into the package this thread made last.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>

#include "commons/platform.h"
#include "tests/environment/envfixture.h"

namespace {

class CopyResource : public EnvLibrary {
protected:
  TempDir work;
  TempDir source;
  std::string target = work.path() + "new/";

  void SetUp() override {
    EnvLibrary::SetUp();
    ASSERT_TRUE(init());
  }
  std::string log() const { return pkg.log(); }
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST_F(CopyResource, BeforeAnyNewPackageOnThisThreadCopiesNothing) {
  source.write("resources/fonts/a.ttf", "font");
  // The main thread makes a package; another thread has made none.
  ASSERT_TRUE(initNewPackage(target));
  std::thread other([&] { copyResource("fonts", source.path()); });
  other.join();
  EXPECT_FALSE(pathExists(target + "resources/fonts/a.ttf"));
  EXPECT_EQ(occurrences(log(), "'fonts'"), 1) << log();
  EXPECT_NE(log().find("! No new package folder is defined to copy the resource 'fonts' into"), std::string::npos);
}

TEST_F(CopyResource, AfterTheNewPackageFolderWasRemoved) {
  source.write("resources/fonts/a.ttf", "font");
  ASSERT_TRUE(initNewPackage(target));
  std::filesystem::remove_all(target);
  copyResource("fonts", source.path());
  EXPECT_FALSE(pathExists(target));
  EXPECT_NE(log().find("No new package folder is defined to copy the resource 'fonts' into"), std::string::npos);
}

TEST_F(CopyResource, SourceWithoutThatFolderIsAnUndefinedResource) {
  ASSERT_TRUE(initNewPackage(target));
  source.mkdir("resources/fonts");
  copyResource("images", source.path());
  EXPECT_NE(log().find("! Undefined resource 'images'"), std::string::npos) << log();
}

TEST_F(CopyResource, FilesOnlyAndSameNamesOverwritten) {
  source.write("resources/fonts/a.ttf", "new a");
  source.write("resources/fonts/b.ttf", "new b");
  source.write("resources/fonts/catalog.json", "{}");
  source.write("resources/fonts/sub/c.ttf", "in a sub-folder");
  ::chmod((source.path() + "resources/fonts/b.ttf").c_str(), 0640);
  ASSERT_TRUE(initNewPackage(target));
  work.write("new/resources/fonts/a.ttf", "old a");
  work.write("new/resources/fonts/mine.ttf", "kept");

  copyResource("fonts", source.path().substr(0, source.path().size() - 1));  // no trailing "/"
  const std::string fonts = target + "resources/fonts/";
  EXPECT_EQ(readFile(fonts + "a.ttf"), "new a");
  EXPECT_EQ(readFile(fonts + "b.ttf"), "new b");
  EXPECT_EQ(readFile(fonts + "catalog.json"), "{}");
  EXPECT_EQ(readFile(fonts + "mine.ttf"), "kept");
  EXPECT_FALSE(pathExists(fonts + "sub"));
  EXPECT_EQ(modeOf(fonts + "b.ttf"), 0640u);
  EXPECT_EQ(std::filesystem::last_write_time(fonts + "b.ttf"),
            std::filesystem::last_write_time(source.path() + "resources/fonts/b.ttf"));
  EXPECT_EQ(log().find("! "), std::string::npos) << log();
}

TEST_F(CopyResource, EmptyFolderCopiesNothingSilently) {
  source.mkdir("resources/pdf");
  ASSERT_TRUE(initNewPackage(target));
  copyResource("pdf", source.path());
  EXPECT_TRUE(std::filesystem::is_empty(target + "resources/pdf"));
  EXPECT_EQ(log().find("! "), std::string::npos) << log();
}

// The next package of the thread replaces the one copied into.
TEST_F(CopyResource, GoesIntoTheLatestNewPackage) {
  source.write("resources/xml/v.xml", "<variables/>");
  ASSERT_TRUE(initNewPackage(work.path() + "first/"));
  ASSERT_TRUE(initNewPackage(target));
  copyResource("xml", source.path());
  EXPECT_TRUE(fileExists(target + "resources/xml/v.xml"));
  EXPECT_FALSE(fileExists(work.path() + "first/resources/xml/v.xml"));
}

// A folder that the new package lacks: each file is reported, and the others still go.
TEST_F(CopyResource, FileThatCannotBeCopiedIsReportedAndTheCopyGoesOn) {
  source.write("resources/extra/one.txt", "1");
  source.write("resources/extra/two.txt", "2");
  source.write("resources/fonts/a.ttf", "a");
  source.write("resources/fonts/b.ttf", "b");
  ASSERT_TRUE(initNewPackage(target));
  copyResource("extra", source.path());
  for (const char* name : {"one.txt", "two.txt"})
    EXPECT_NE(log().find("! Can not copy the file '" + source.path() + "resources/extra/" + name + "' to '" + target +
                         "resources/extra/" + name + "'"),
              std::string::npos)
        << log();
  EXPECT_FALSE(pathExists(target + "resources/extra"));

  work.mkdir("new/resources/fonts/a.ttf/blocking");  // a folder where one file goes
  copyResource("fonts", source.path());
  EXPECT_NE(log().find("Can not copy the file '" + source.path() + "resources/fonts/a.ttf'"), std::string::npos);
  EXPECT_EQ(readFile(target + "resources/fonts/b.ttf"), "b");
}

// A resource name is one folder of the resources: anything else could copy from and into
// folders outside both packages.
TEST_F(CopyResource, NamesThatAreNotOneFolderAreUndefined) {
  // source/resources/../.. is the folder above the source package, and
  // new/resources/../.. the folder above the new package.
  TempDir outside;
  const std::string src = outside.path() + "a/src/";
  outside.write("a/src/resources/fonts/x.ttf", "x");
  outside.write("a/secret.txt", "not for copying");
  outside.write("a/src/resources/fonts/sub/y.ttf", "y");
  const std::string newPackage = outside.mkdir("b") + "new/";
  ASSERT_TRUE(initNewPackage(newPackage));
  for (const char* name : {"../..", "..", ".", "fonts/sub", "fonts/../fonts", "/etc", "fonts\\sub", ""}) {
    SCOPED_TRACE(name);
    copyResource(name, src);
    EXPECT_NE(log().find(std::string("! Undefined resource '") + name + "'"), std::string::npos) << log();
  }
  EXPECT_FALSE(pathExists(outside.path() + "b/secret.txt"));
  EXPECT_FALSE(pathExists(newPackage + "resources/fonts/y.ttf"));
  EXPECT_FALSE(pathExists(newPackage + "resources/fonts/x.ttf"));
  copyResource("fonts", src);  // the plain name still works
  EXPECT_EQ(readFile(newPackage + "resources/fonts/x.ttf"), "x");
}
