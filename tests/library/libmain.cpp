// The library's singletons, the package's resource files and the road of one document.
#include "pdf/library/libmain.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commons/platform.h"
#include "commons/randomhash.h"
#include "commons/settings.h"
#include "pdf/document/files.h"
#include "fnt/fontslib.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/hyphenation/spell.h"
#include "tests/pdf/package.h"

namespace {

class Library : public testing::Test {
protected:
  SPackage pkg;
  TempDir caller;
  std::unique_ptr<TCurrentDirGuard> dir;

  void SetUp() override { dir = std::make_unique<TCurrentDirGuard>(caller.path()); }
  void TearDown() override {
    releaseInstances();
    dir.reset();
  }
  bool process(const std::string& xml, bool validate = false) {
    return processXMLData("report.xml", xml.data(), static_cast<std::int32_t>(xml.size()), validate);
  }
};

}  // namespace

TEST_F(Library, InitialisationMakesTheSingletons) {
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  EXPECT_TRUE(isInitialised());
  EXPECT_EQ(g_packagePath, pkg.path());
  EXPECT_TRUE(g_log);
  EXPECT_TRUE(g_files && g_fontsLib && g_imageLib && g_spell && g_randomHashGen);
  EXPECT_EQ(g_settings->measurementTimeLimit(), 10);
  releaseInstances();
  EXPECT_FALSE(isInitialised());
  EXPECT_EQ(g_packagePath, "");
  EXPECT_FALSE(g_settings || g_log || g_files || g_fontsLib || g_imageLib);
}

TEST_F(Library, UnusablePackagePathFallsBackToTheHome) {
  for (const char* path : std::initializer_list<const char*>{"", "/no/such/folder", nullptr}) {
    ASSERT_TRUE(libInit(path, 3, -1));
    EXPECT_EQ(g_packagePath, pkg.path()) << (path ? path : "null");
    EXPECT_FALSE(g_log);  // quiet
  }
}

TEST_F(Library, RelativePackagePathIsMadeAbsolute) {
  std::string parent = pkg.path().substr(0, pkg.path().size() - 1);
  parent = parent.substr(0, parent.rfind('/') + 1);
  TCurrentDirGuard here(parent);
  std::string leaf = pkg.path().substr(parent.size());
  ASSERT_TRUE(libInit(leaf.c_str(), 1, -1));
  EXPECT_EQ(g_packagePath, pkg.path());
}

TEST_F(Library, TimeLimitArgument) {
  libInit(pkg.path().c_str(), 1, -5);
  EXPECT_EQ(g_settings->measurementTimeLimit(), 10);
  libInit(pkg.path().c_str(), 1, 0);
  EXPECT_EQ(g_settings->measurementTimeLimit(), 0);
  libInit(pkg.path().c_str(), 1, 42);
  EXPECT_EQ(g_settings->measurementTimeLimit(), 42);
}

TEST_F(Library, HyphenationFilesAreJsonFilesInAnyCaseAndReadOnce) {
  for (const char* name : {"fi.JSON", "de.json", "en.Json", "de.json.bak", "notes.txt"})
    pkg.write(std::string("resources/hyphenation/") + name, "{}");
  pkg.home.mkdir("resources/hyphenation/sub.json");
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  TCurrentDirGuard inPackage(pkg.path());
  loadHyphenFilesFromPackage();
  EXPECT_EQ(g_files->count(), 3u);
  for (const char* name : {"fi.JSON", "de.json", "en.Json"}) {
    TPDFFile* f = g_files->findResourceByID(name);
    ASSERT_TRUE(f) << name;
    EXPECT_EQ(f->type(), "HYPHENATION");
  }
  EXPECT_TRUE(g_files->getHyphenatorPatternFileByLang("de"));
  pkg.write("resources/hyphenation/it.json", "{}");
  loadHyphenFilesFromPackage();
  EXPECT_EQ(g_files->count(), 3u);  // the folder is not read again
}

TEST_F(Library, MissingHyphenationFolderIsNoError) {
  std::filesystem::remove_all(pkg.path() + "resources/hyphenation");
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  TCurrentDirGuard inPackage(pkg.path());
  loadHyphenFilesFromPackage();
  EXPECT_TRUE(g_files->isHyphenationFilesLoaded());
  EXPECT_EQ(g_files->count(), 0u);
}

TEST_F(Library, ProfilesAreReadOnceThereAreAny) {
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  TCurrentDirGuard inPackage(pkg.path());
  loadColorProfileFileFromPackage();
  EXPECT_FALSE(g_files->isColorProfilesLoaded());  // empty: read again next time
  pkg.write("resources/profiles/cmyk.icc", "ICC");
  loadColorProfileFileFromPackage();
  EXPECT_TRUE(g_files->isColorProfilesLoaded());
  ASSERT_TRUE(g_files->findResourceByID("cmyk.icc"));
  EXPECT_EQ(g_files->findResourceByID("cmyk.icc")->type(), "COLOR-PROFILE");
  pkg.write("resources/profiles/rgb.icc", "ICC");
  loadColorProfileFileFromPackage();
  EXPECT_EQ(g_files->count(), 1u);
}

TEST_F(Library, TheCallersFolderIsBackOnEveryPath) {
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  const std::string here = currentDir();
  EXPECT_FALSE(process(documentXml("<frame><region-body><p>x</p></region-body></frame>")));  // no layout yet
  EXPECT_EQ(currentDir(), here);
  EXPECT_FALSE(process("<document>"));
  EXPECT_EQ(currentDir(), here);
  EXPECT_FALSE(process(documentXml("<frame><p/></frame>")));  // an exception inside
  EXPECT_EQ(currentDir(), here);
  EXPECT_FALSE(process(documentXml("<frame/>"), true));
  EXPECT_EQ(currentDir(), here);
  g_packagePath = pkg.path() + "gone/";
  EXPECT_FALSE(process(documentXml("<frame/>")));
  EXPECT_EQ(currentDir(), here);
  EXPECT_NE(pkg.log().find("The package folder '" + pkg.path() + "gone/' cannot be entered"), std::string::npos);
}

TEST_F(Library, TheRoadReadsTheDocumentInThePackageFolder) {
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  pkg.write("report.css", "p { color: red; }");
  EXPECT_TRUE(process(documentXml("<style location=\".\"/><frame><region-body/></frame>"), true));
  std::string log = pkg.log();
  EXPECT_EQ(log.find("Failed to load CSS"), std::string::npos) << log;
}

TEST_F(Library, CallsWithoutInitialisationOrBytes) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(process(documentXml("<frame/>")));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("libpdf_processXMLData called before libpdf_init or after lib_uninit"), std::string::npos);
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  EXPECT_FALSE(processXMLData("x.xml", "<a/>", -3, false));
  EXPECT_FALSE(processXMLData("x.xml", nullptr, 3, false));
  EXPECT_NE(pkg.log().find("libpdf_processXMLData: no document bytes (size -3)"), std::string::npos);
}

TEST_F(Library, LogIsClearedAtEachDocumentWhenAsked) {
  SPackage clearing(R"({"log": {"out": "file", "info": true, "warnings": true, "auto-clear": true}})");
  ASSERT_TRUE(libInit(clearing.path().c_str(), 1, -1));
  process("<first");
  EXPECT_NE(clearing.log().find("first"), std::string::npos);
  process("<second");
  EXPECT_EQ(clearing.log().find("first"), std::string::npos);
  EXPECT_NE(clearing.log().find("second"), std::string::npos);
}

TEST_F(Library, CleanSessionFiles) {
  ASSERT_TRUE(libInit(pkg.path().c_str(), 1, -1));
  pkg.write("a~session~ABC.xml", "x");
  pkg.write("b~session~ABC.css", "x");
  pkg.write("c.xml", "x");
  EXPECT_EQ(cleanSessionFiles(""), 0u);
  EXPECT_EQ(cleanSessionFiles("ABC"), 2u);
  EXPECT_TRUE(fileExists(pkg.path() + "c.xml"));
}
