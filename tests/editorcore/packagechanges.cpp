// A package made in a folder is undone by removing only what it added; a package is
// deleted only when it is plainly a package and nothing else.
#include "editor/core/packagechanges.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

namespace {

// What making a package does to its folder: the layout, the schema and two copied files.
void makePackage(const std::string& folder) {
  for (const char* sub : {"", "logs", "output", "resources", "resources/fonts", "resources/xml", "resources/images"})
    fs::create_directories(folder + sub);
  writeFileReplacing(folder + "resources/morvik.xsd", "<schema/>");
  writeFileReplacing(folder + "resources/images/preview-logo.svg", "<svg/>");
  writeFileReplacing(folder + "resources/fonts/catalog.json", "{}");
  writeFileReplacing(folder + "resources/fonts/F.ttf", "font");
}

TEST(PackageCreation, ANewFolderGoesWhole) {
  TempDir dir;
  const std::string folder = dir / "new/";
  TPackageCreation made(folder);
  makePackage(folder);
  made.Finish();
  EXPECT_EQ(made.Created(), std::vector<std::string>{""});
  made.Undo();
  EXPECT_FALSE(pathExists(folder));
}

TEST(PackageCreation, AnExistingFolderKeepsEverythingItHad) {
  TempDir dir;
  const std::string folder = dir.mkdir("mine");
  dir.write("mine/letter.txt", "mine");
  dir.write("mine/photos/a.jpg", "jpg");
  dir.write("mine/output/result.pdf", "pdf");
  dir.write("mine/resources/notes.txt", "notes");
  dir.write("mine/resources/fonts/Own.ttf", "own");
  dir.write("mine/resources/fonts/deep/x.ttf", "deep");
  TPackageCreation made(folder);
  makePackage(folder);
  made.Finish();
  EXPECT_EQ(made.Created(), (std::vector<std::string>{"logs", "resources/fonts/F.ttf", "resources/fonts/catalog.json",
                                                      "resources/images", "resources/morvik.xsd", "resources/xml"}));
  made.Undo();
  for (const char* kept : {"letter.txt", "photos/a.jpg", "output/result.pdf", "resources/notes.txt",
                           "resources/fonts/Own.ttf", "resources/fonts/deep/x.ttf"})
    EXPECT_TRUE(fileExists(folder + kept)) << kept;
  for (const char* gone : {"logs", "resources/xml", "resources/morvik.xsd", "resources/fonts/F.ttf", "resources/images"})
    EXPECT_FALSE(pathExists(folder + gone)) << gone;
}

TEST(PackageCreation, LinksInTheFolderAreNotFollowed) {
  TempDir dir;
  const std::string outside = dir.mkdir("outside");
  dir.write("outside/precious.txt", "p");
  const std::string folder = dir.mkdir("pkg");
  fs::create_directory_symlink(outside, folder + "resources");
  TPackageCreation made(folder);
  dir.write("outside/added.txt", "a");
  made.Finish();
  EXPECT_TRUE(made.Created().empty());
  made.Undo();
  EXPECT_TRUE(fileExists(outside + "precious.txt"));
  EXPECT_TRUE(fileExists(outside + "added.txt"));
}

TEST(PackageDeletion, OnlyAPlainPackageMayGo) {
  TempDir dir;
  const std::string home = dir.mkdir("home");
  const std::string pkg = dir.mkdir("pkg");
  dir.write("pkg/doc.xml", "<a/>");
  const std::string other = dir.mkdir("other");
  fs::create_directory_symlink(pkg, dir / "link");
  auto valid = [&](const std::string& f) { return f != other; };
  struct Case {
    std::string folder, openDocument;
    const char* refusal;
  } cases[] = {
      {pkg, "", ""},
      {pkg, dir / "elsewhere.xml", ""},
      {pkg, pkg + "doc.xml", "it holds the open document"},
      {pkg, dir / "pkg/./doc.xml", "it holds the open document"},
      {home, "", "it is the package home"},
      {dir / "home/../home", "", "it is the package home"},
      {other, "", "it is not a valid Morvik package"},
      {dir / "link/", "", "it is reached through a link"},
      {dir / "link", "", "it is reached through a link"},
      {dir / "missing/", "", "it does not exist"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_packageDeletionRefusal(c.folder, home, c.openDocument, valid), c.refusal) << c.folder;
  EXPECT_EQ(g_packageDeletionRefusal(pkg, home, "", nullptr), "it is not a valid Morvik package");
}

TEST(PackageDeletion, LinksInsideAreRemovedNotFollowed) {
  TempDir dir;
  const std::string outside = dir.mkdir("outside");
  dir.write("outside/precious.txt", "p");
  const std::string pkg = dir.mkdir("pkg");
  dir.write("pkg/resources/fonts/a.ttf", "a");
  fs::create_directory_symlink(outside, pkg + "resources/linked");
  EXPECT_TRUE(g_removeFolderTree(pkg));
  EXPECT_FALSE(pathExists(pkg));
  EXPECT_TRUE(fileExists(outside + "precious.txt"));
}

}  // namespace
