// A proxy that cannot find the fonts library (this test has no run path to it).
#include "commons/settings.h"
#include "fnt/fontslib.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyWithoutLibrary, WarnsOnceAndAnswersEmpty) {
  TempDir home;
  EnvGuard morvikHome("MORVIK_HOME", home.path().c_str());
  home.write(".conf.json", "{\"log\": {\"out\": \"file\", \"warnings\": true}}");
  const std::string pkg = TSettings::testPackageFolder(home.path() + "pkg");
  initLibrarySettings(pkg, LogOut::File, -1);
  TFontsLib lib(LogOut::File);
  EXPECT_FALSE(lib.initLibrary(nullptr));
  const std::string log = readFile(pkg + "logs/morvik.log");
  EXPECT_NE(log.find("! Failed to activate fonts library]\n"), std::string::npos) << log;
  EXPECT_EQ(lib.loadFont("times", Weight::Normal, Style::Normal, true), nullptr);
  EXPECT_EQ(lib.saveLoadedFontsTo(pkg, ""), 0);
  EXPECT_FALSE(lib.initFontSettings(pkg, true, ""));
  lib.loadFontsFromPackage(true);
  EXPECT_TRUE(lib.isLoaded());
  lib.reset();  // without a module it calls nothing and changes nothing
  EXPECT_TRUE(lib.isLoaded());
  releaseLibrarySettings();
}

}  // namespace
