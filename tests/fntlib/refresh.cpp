// Refreshing a package's fonts catalogue: the library starts a stand-in scanner put
// where it looks for the real one, restarts it while the rip list is left over and
// turns the rip files into the catalogue.
#include "commons/files.h"
#include "commons/platform.h"
#include "tests/fntlib/fntfixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Appends its arguments (one run a line) to a file beside itself.
const char* kRecordingBody = "echo \"$@\" >> \"$0.calls\"\n";

// Because set-up initialises the library, settings exist before a test calls initFontSettings. A
// test puts a shell script in the scanner's place, then judges the library by the argument lines
// the script recorded, the catalogue and the log.
class Refresh : public FntLibTest {
protected:
  void SetUp() override {
    FntLibTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a library that
    // did not initialise.
    ASSERT_TRUE(fnt.init(pkg.c_str(), 1));
  }
  // A shell script named like the scanner in the folder.
  static std::string putScanner(const std::string& folder, const std::string& body) {
    // The folder must end in a separator, because the name is appended directly.
    const std::string path = folder + libnames::kFontScanner;
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before it is started. Recording comes before the body, which lets a body count its own run.
    std::ofstream(path) << "#!/bin/sh\n" << kRecordingBody << body;
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  // The shell's echo joins the arguments with spaces, so each element is the whole command line of
  // one run and the boundaries between arguments are lost.
  static std::vector<std::string> calls(const std::string& scanner) {
    std::vector<std::string> out;
    std::istringstream in(readFile(scanner + ".calls"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string catalog(const std::string& name = "catalog.json") const { return readFile(fontsFolder() + name); }
};

class RefreshNeverFinishing : public Refresh, public testing::WithParamInterface<bool> {};

TEST_P(RefreshNeverFinishing, IsStartedTenTimes) {
  const bool refresh = GetParam();
  // $2 is the folder that follows -o and already ends in a slash. Each run creates the list again,
  // so only the library's own limit ends the loop.
  const std::string scanner = putScanner(libDir.path(), ": > \"$2riplist.txt\"\n");
  fnt.initFontSettings(pkg.c_str(), refresh, "");
  const std::vector<std::string> runs = calls(scanner);
  ASSERT_EQ(runs.size(), 10u);
  const std::string base = "-o " + fontsFolder() + " -t 1";
  // Only the first run carries the mode flag: --refresh for true, --locations for false. The
  // restarts get just the folder and -t.
  EXPECT_EQ(runs[0], base + (refresh ? " --refresh" : " --locations"));
  for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i], base);
  // After the tenth run the library removes the leftover list, warns once and still writes a
  // catalogue, which is empty here.
  EXPECT_FALSE(fileExists(fontsFolder() + "riplist.txt"));
  EXPECT_EQ(logCount("! Font initialization may have failed"), 1) << logText();
  EXPECT_EQ(catalog(), "{\"catalog\":{}}\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, RefreshNeverFinishing, testing::Bool());

// The script counts the recorded lines, its own run included: runs 1 and 2 leave the list, run 3
// sees n=3 and deletes it. That makes three starts and no warning.
TEST_F(Refresh, ReRunsWhileTheRipListIsLeft) {
  // Leaves the list on its first two runs only.
  const std::string scanner =
      putScanner(libDir.path(), "n=$(grep -c . \"$0.calls\")\nif [ \"$n\" -lt 3 ]; then : > \"$2riplist.txt\"; "
                                "else rm -f \"$2riplist.txt\"; fi\n");
  fnt.initFontSettings(pkg.c_str(), true, "");
  EXPECT_EQ(calls(scanner).size(), 3u);
  EXPECT_EQ(logCount("Font initialization may have failed"), 0);
}

TEST_F(Refresh, RipFilesBecomeTheCatalogue) {
  putScanner(libDir.path(), "");
  const std::string f = fontsFolder();
  // Spaces around a value are trimmed, and the value ends at a second equals sign: n.ttf=extra
  // gives n.ttf.
  home.write("pkg/resources/fonts/Spaced.rip", "familyName=  Spaced Family  \nbold=  b.ttf \nnormal=n.ttf=extra\n");
  // The extension matches in either case, and a key repeated within one file takes its last value,
  // so one.ttf replaces early.ttf.
  home.write("pkg/resources/fonts/Twice1.RIP", "normal=early.ttf\nfamilyName=Twice\nnormal=one.ttf\nitalic=one-i.ttf\n");
  // Carriage returns are dropped, while unknown keys and lines without an equals sign are ignored.
  // "bold " with its space is not the key bold, so Twice gets no bold entry.
  home.write("pkg/resources/fonts/twice2.rip",
             "familyName=Twice\r\nnormal=two.ttf\r\nbold-italic=two-bi.ttf\r\nweird=1\r\nnoequals\nbold =x.ttf\n");
  home.write("pkg/resources/fonts/Orphan.rip", "normal=orphan.ttf\n");
  home.write("pkg/resources/fonts/Other.txt", "familyName=Other\nnormal=o.ttf\n");
  home.write("pkg/resources/fonts/norip", "familyName=None\nnormal=o.ttf\n");
  // The second of two files of one family overrides: which is second is the listing order.
  bool oneFirst = false;
  // The expected text depends on this order. If Twice1.RIP is listed first, twice2.rip is merged
  // over it and normal is two.ttf, otherwise one.ttf. The styles found in only one file, italic
  // and bold-italic, survive either way.
  for (const std::string& name : g_listDir(f)) {
    if (name == "Twice1.RIP") {
      oneFirst = true;
      break;
    }
    if (name == "twice2.rip") break;
  }
  fnt.initFontSettings(pkg.c_str(), true, "");
  const std::string twice = std::string("\"Twice\":{\"bold-italic\":\"two-bi.ttf\",\"family\":\"Twice\",") +
                            "\"italic\":\"one-i.ttf\",\"normal\":\"" + (oneFirst ? "two.ttf" : "one.ttf") + "\"}";
  EXPECT_EQ(catalog(), "{\"catalog\":{\"Spaced Family\":{\"bold\":\"b.ttf\",\"family\":\"Spaced Family\","
                       "\"normal\":\"n.ttf\"}," + twice + "}}\n");
  // Orphan.rip names no family and adds nothing to the catalogue, yet it is deleted like the
  // others.
  for (const char* gone : {"Spaced.rip", "Twice1.RIP", "twice2.rip", "Orphan.rip"}) EXPECT_FALSE(fileExists(f + gone));
  EXPECT_TRUE(fileExists(f + "Other.txt"));
  EXPECT_TRUE(fileExists(f + "norip"));
}

TEST_F(Refresh, ACatalogueOfAnotherName) {
  putScanner(libDir.path(), "printf 'familyName=Named\\nnormal=n.ttf\\n' > \"$2Named.rip\"\n");
  fnt.initFontSettings(pkg.c_str(), false, "other.json");
  EXPECT_EQ(catalog("other.json"), "{\"catalog\":{\"Named\":{\"family\":\"Named\",\"normal\":\"n.ttf\"}}}\n");
  EXPECT_FALSE(fileExists(fontsFolder() + "catalog.json"));
}

TEST_F(Refresh, ARelativePackagePathAndTheCallersFolder) {
  const std::string scanner = putScanner(libDir.path(), "pwd -P > \"$0.pwd\"\n");
  home.mkdir("other");
  // The relative name "other" is resolved against this folder.
  TCurrentDirGuard cwd(home.path());
  ASSERT_TRUE(cwd.ok());
  // A null catalogue name works like an empty one: catalog.json is written.
  fnt.initFontSettings("other", true, nullptr);
  ASSERT_EQ(calls(scanner).size(), 1u);
  EXPECT_EQ(calls(scanner)[0], "-o " + home.path() + "other/resources/fonts/ -t 1 --refresh");
  // pwd prints no trailing slash, so the last character of the home path is cut off. The scanner
  // runs in the caller's folder, although its -o argument has been made absolute.
  EXPECT_EQ(readFile(scanner + ".pwd"), home.path().substr(0, home.path().size() - 1) + "\n");
  // The missing package folders were made.
  EXPECT_TRUE(folderExists(home.path() + "other/logs"));
  EXPECT_TRUE(fileExists(home.path() + "other/resources/fonts/catalog.json"));
}

TEST_F(Refresh, TheScannerOnTheProgramSearchPath) {
  TempDir bin;
  const std::string scanner = putScanner(bin.path(), "");
  // PATH now holds nothing but this folder. The script still runs because it names /bin/sh in full
  // and its body is empty.
  EnvGuard path("PATH", bin.path().c_str());
  fnt.initFontSettings(pkg.c_str(), true, "");
  EXPECT_EQ(calls(scanner).size(), 1u);
  EXPECT_EQ(catalog(), "{\"catalog\":{}}\n");
}

TEST_F(Refresh, AScannerThatCannotBeStartedLeavesTheCatalogue) {
  TempDir empty;
  // With no scanner beside the library or on PATH nothing can be started. The library then leaves
  // both the old catalogue and the waiting rip file as they were, so a failed start loses no
  // entries.
  EnvGuard path("PATH", empty.path().c_str());
  home.write("pkg/resources/fonts/catalog.json", "{\"catalog\":{\"Kept\":{\"family\":\"Kept\",\"normal\":\"k.ttf\"}}}\n");
  home.write("pkg/resources/fonts/Stale.rip", "familyName=Stale\nnormal=s.ttf\n");
  fnt.initFontSettings(pkg.c_str(), false, "");
  EXPECT_EQ(catalog(), "{\"catalog\":{\"Kept\":{\"family\":\"Kept\",\"normal\":\"k.ttf\"}}}\n");
  EXPECT_TRUE(fileExists(fontsFolder() + "Stale.rip"));
  EXPECT_EQ(logCount("! Font scanner 'glyphomat' could not be started"), 1) << logText();
}

// Without an initialisation there are no settings: rip files are read and deleted,
// no catalogue is written.
TEST(RefreshUninitialised, ReadsAndDeletesRipFilesOnly) {
  TempDir libDir, pkgDir;
  SFntApi fnt;
  // The library is copied into a temporary folder so that the script can be put beside it.
  ASSERT_TRUE(fnt.open(copyFontsLibrary(libDir.path())));
  const std::string scanner = libDir / libnames::kFontScanner;
  std::ofstream(scanner) << "#!/bin/sh\nprintf 'familyName=Left\\n' > \"$2Left.rip\"\n";
  fs::permissions(scanner, fs::perms::owner_all);
  fnt.initFontSettings(pkgDir.path().c_str(), true, "");
  EXPECT_FALSE(fileExists(pkgDir / "resources/fonts/Left.rip"));
  EXPECT_FALSE(fileExists(pkgDir / "resources/fonts/catalog.json"));
}

}  // namespace
