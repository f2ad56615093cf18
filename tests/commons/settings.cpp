/*
 * Writes small .conf.json files into a temporary home, builds TSettings from them and compares
 * what the getters, log files and folders show afterwards. A test calls conf() first and make()
 * second, because the constructor reads the file; constructor arguments and environment variables
 * then compete with what it says. Parameterised suites run tables of configurations, log paths and
 * home locations through a single body. The later tests replace the process-wide g_log and
 * g_settings, which the fixture puts back. The last ones check the lenient JSON reader that lets
 * configurations carry # comments and trailing commas.
 */
#include "commons/errors.h"
#include "commons/lenientjson.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>
#include <memory>
#include <string>

namespace {

// Takes the local year, to match a %Y in a log path. tm_year counts from 1900, so 124 stands for
// 2024.
std::string currentYear() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return std::to_string(tm.tm_year + 1900);
}

// Paths are relative and end in a slash, so a test can append them directly to a root that ends in
// one. A parent such as resources/ stands before its subfolders.
const char* const kLayout[] = {"logs/",           "output/",          "resources/",       "resources/fonts/",
                               "resources/hyphenation/", "resources/images/", "resources/pdf/", "resources/profiles/",
                               "resources/xml/"};

// The default configuration, byte for byte.
const char kDefaultConf[] =
    "{\n"
    "   \"default-language\": \"\",\n"
    "   \"log\": {\n"
    "        \"out\": \"file\",\n"
    "        \"info\": true,\n"
    "        \"warnings\": true,\n"
    "        \"start-end\": false,\n"
    "        \"auto-clear\": false,\n"
    "        \"path\": \"$DEFAULT\"\n"
    "   },\n"
    "   \"pathout\": \"$DEFAULT\",\n"
    "   \"scale-small-caps\": 7.5000000000000000E-001,\n"
    "   \"threads\": \"1\",\n"
    "   \"time-limit\": 10\n"
    "}\n"
    "\n";

// Copies both global pointers when built and writes them back when destroyed, so a test may
// overwrite them freely. Holding shared_ptr copies also keeps the previous objects alive in the
// meantime.
struct SGlobalsGuard {
  std::shared_ptr<TLog> log = g_log;
  std::shared_ptr<TSettings> settings = g_settings;
  ~SGlobalsGuard() {
    g_log = log;
    g_settings = settings;
  }
};

}  // namespace

// Home in a temporary folder named by MORVIK_HOME; the profile variables point at
// another temporary folder, so nothing ever reaches the real profile.
class Settings : public testing::Test {
protected:
  // The two folders are declared before the environment guards because the guards' initialisers
  // read their paths, and members are built in declaration order.
  TempDir home;
  TempDir profile;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard homeVar{"HOME", profile.path().c_str()};
  // Declared last and therefore destroyed first: the globals are put back before the environment
  // guards and the temporary folders go.
  SGlobalsGuard globals;

  // Replaces the configuration in home. Settings built earlier keep their values, so call this
  // before make().
  void conf(const std::string& text) { home.write(".conf.json", text); }
  // The defaults leave each choice open: an empty folder makes home the package folder,
  // LogOut::None lets the file's "out" decide, and -1 lets its "time-limit" decide.
  std::unique_ptr<TSettings> make(const std::string& folder = "", LogOut mode = LogOut::None, int limit = -1) {
    return std::make_unique<TSettings>(folder, mode, limit);
  }
};

// ---- Values of the configuration ---------------------------------------------

struct SConfCase {
  // Used as the suffix of the generated test name, so it must be unique within the table and hold
  // just letters, digits or underscores.
  const char* name;
  const char* text;
  // Unsigned, which is why a configured -1 is expected back as 4294967295.
  std::uint32_t memOpt;
  std::int32_t timeLimit;
  const char* font;
  const char* lang;
};

// Joins the fixture with a table row; each row runs on a fresh fixture and so on its own home
// folder.
class SettingsConf : public Settings, public testing::WithParamInterface<SConfCase> {};

// Checks four getters for each row, so a row that sets one key also proves that the other three
// keep their defaults.
TEST_P(SettingsConf, Reads) {
  const SConfCase& c = GetParam();
  conf(c.text);
  auto s = make();
  EXPECT_EQ(s->memOptOnEveryPage(), c.memOpt);
  EXPECT_EQ(s->measurementTimeLimit(), c.timeLimit);
  EXPECT_EQ(s->defaultFont(), c.font);
  EXPECT_EQ(s->defaultLanguage(), c.lang);
}

// The memory value is reduced to 32 bits before the lower bound applies: 4294967396 - 4294967296 =
// 100 is kept, -1 becomes 4294967295 and is kept, while 99 falls below 100 and becomes 0. A
// negative time limit falls back to 10, but 0 is a real value. Font names match without regard to
// case, and one outside the known five gives helvetica. The language comes from "lang";
// "default-language" has no effect.
INSTANTIATE_TEST_SUITE_P(
    Variants, SettingsConf,
    testing::Values(
        SConfCase{"Empty", "{}", 200, 10, "helvetica", ""},
        SConfCase{"Mem99", R"({"mem-opt-on-every-page": 99})", 0, 10, "helvetica", ""},
        SConfCase{"Mem100", R"({"mem-opt-on-every-page": 100})", 100, 10, "helvetica", ""},
        SConfCase{"MemMinus1", R"({"mem-opt-on-every-page": -1})", 4294967295u, 10, "helvetica", ""},
        SConfCase{"MemModulo", R"({"mem-opt-on-every-page": 4294967396})", 100, 10, "helvetica", ""},
        SConfCase{"MemZero", R"({"mem-opt-on-every-page": 0})", 0, 10, "helvetica", ""},
        SConfCase{"TimeMinus5", R"({"time-limit": -5})", 200, 10, "helvetica", ""},
        SConfCase{"Time30", R"({"time-limit": 30})", 200, 30, "helvetica", ""},
        SConfCase{"Time0", R"({"time-limit": 0})", 200, 0, "helvetica", ""},
        SConfCase{"FontArial", R"({"default-font": "Arial"})", 200, 10, "helvetica", ""},
        SConfCase{"FontZapf", R"({"default-font": "ZapfDingbats"})", 200, 10, "zapfdingbats", ""},
        SConfCase{"FontTimes", R"({"default-font": "TIMES"})", 200, 10, "times", ""},
        SConfCase{"FontCourier", R"({"default-font": "courier"})", 200, 10, "courier", ""},
        SConfCase{"FontSymbol", R"({"default-font": "Symbol"})", 200, 10, "symbol", ""},
        SConfCase{"FontVerdana", R"({"default-font": "Verdana"})", 200, 10, "helvetica", ""},
        SConfCase{"Lang", R"({"lang": "de"})", 200, 10, "helvetica", "de"},
        SConfCase{"LangWithComment", "{\n  \"lang\": \"de\" # the language\n}\n", 200, 10, "helvetica", "de"},
        SConfCase{"WholeLineComments", "# heading\n{\n# \"lang\": \"fr\",\n\"lang\": \"it\"\n}\n# tail\n", 200, 10,
                  "helvetica", "it"},
        SConfCase{"HashInsideText", "{\"lang\": \"x#y\", # real comment\n\"time-limit\": 3}", 200, 3, "helvetica",
                  "x#y"},
        SConfCase{"TrailingCommas", "{\n\"lang\": \"en\",\n\"extra\": [1, 2,],\n\"time-limit\": 4,\n}\n", 200, 4,
                  "helvetica", "en"},
        SConfCase{"TrailingCommaBeforeComment", "{\"lang\": \"en\", # c\n}", 200, 10, "helvetica", "en"},
        SConfCase{"CommaInsideText", R"({"lang": "a,}"})", 200, 10, "helvetica", "a,}"},
        SConfCase{"CrLf", "{\r\n\"lang\": \"nl\",\r\n\"time-limit\": 8\r\n}\r\n", 200, 8, "helvetica", "nl"},
        SConfCase{"UnknownKeysIgnored", R"({"threads": "4", "scale-small-caps": 0.5, "default-language": "fi"})",
                  200, 10, "helvetica", ""}),
    [](const testing::TestParamInfo<SConfCase>& i) { return std::string(i.param.name); });

// A constructor limit of 0 or more beats the file, so 0 counts as a limit and not as "unset". With
// -1 the file's 30 comes through.
TEST_F(Settings, ConstructorTimeLimitWins) {
  conf(R"({"time-limit": 30})");
  EXPECT_EQ(make("", LogOut::None, 0)->measurementTimeLimit(), 0);
  EXPECT_EQ(make("", LogOut::None, 7)->measurementTimeLimit(), 7);
  EXPECT_EQ(make("", LogOut::None, -1)->measurementTimeLimit(), 30);
  conf(R"({"time-limit": -5})");
  EXPECT_EQ(make("", LogOut::None, 0)->measurementTimeLimit(), 0);
}

// These values hold for a configuration with no keys. Exact float comparison works because 10 and
// 0.75 have exact binary forms.
TEST_F(Settings, FixedValues) {
  conf("{}");
  auto s = make();
  EXPECT_EQ(s->defaultFontSize(), 10.0f);
  EXPECT_EQ(s->scaleSmallCaps(), 0.75f);
  EXPECT_EQ(s->maxThreads(), 1u);
  // The setter accepts the text but the thread count stays at 1.
  s->maxThreads("8");
  EXPECT_EQ(s->maxThreads(), 1u);
  EXPECT_TRUE(s->getFontPaths().empty());
  // The folder getters are static and return relative paths, so what they name depends on the
  // working folder and not on the package folder.
  EXPECT_EQ(TSettings::getFontsFolder(), "resources/fonts/");
  EXPECT_EQ(TSettings::getHyphenFilesFolder(), "resources/hyphenation/");
  EXPECT_EQ(TSettings::getImagesFolder(), "resources/images/");
  EXPECT_EQ(TSettings::getPDFFolder(), "resources/pdf/");
  EXPECT_EQ(TSettings::getProfilesFolder(), "resources/profiles/");
  EXPECT_EQ(TSettings::getXmlFolder(), "resources/xml/");
}

// Pairs a test name suffix with a configuration text that must be refused.
struct SBadConf {
  const char* name;
  const char* text;
};

class SettingsBadConf : public Settings, public testing::WithParamInterface<SBadConf> {};

// The constructor has to throw a TException whose message names the file, so that a user can tell
// what to correct. An exception of an unrelated type escapes the catch and fails the test.
TEST_P(SettingsBadConf, RaisesAClearError) {
  conf(GetParam().text);
  try {
    make();
    // FAIL() returns from the test body, so a constructor that accepts the bad text never gets as
    // far as the message check.
    FAIL() << "no error";
  } catch (const TException& e) {
    EXPECT_NE(std::string(e.what()).find(".conf.json"), std::string::npos) << e.what();
  }
}

// Three kinds of fault are covered: text without a complete JSON value, a valid value that is not
// an object, and a known key holding the wrong type. Nothing is converted: "10" in quotes is no
// number, 1.5 is not cut to 1, and null does not count as an absent key.
INSTANTIATE_TEST_SUITE_P(
    Variants, SettingsBadConf,
    testing::Values(SBadConf{"Empty", ""}, SBadConf{"OnlyComment", "# nothing\n"}, SBadConf{"Broken", "{\"lang\": "},
                    SBadConf{"NotAnObject", "[1, 2]"}, SBadConf{"Text", "\"text\""},
                    SBadConf{"TimeLimitText", R"({"time-limit": "10"})"},
                    SBadConf{"TimeLimitFraction", R"({"time-limit": 1.5})"},
                    SBadConf{"MemOptBool", R"({"mem-opt-on-every-page": true})"},
                    SBadConf{"LangNumber", R"({"lang": 3})"}, SBadConf{"PathoutBool", R"({"pathout": false})"},
                    SBadConf{"FontNull", R"({"default-font": null})"}, SBadConf{"LogArray", R"({"log": []})"},
                    SBadConf{"LogInfoText", R"({"log": {"info": "yes"}})"},
                    SBadConf{"LogPathNumber", R"({"log": {"path": 1}})"},
                    SBadConf{"LogOutNumber", R"({"log": {"out": 2}})"}),
    [](const testing::TestParamInfo<SBadConf>& i) { return std::string(i.param.name); });

// ---- Log object -------------------------------------------------------------------

TEST_F(Settings, NoLogObject) {
  // Without a "log" object no TLog is made, yet the default log path is still worked out.
  conf("{}");
  auto s = make();
  EXPECT_EQ(s->log(), nullptr);
  EXPECT_EQ(s->logPath(), home.path() + "logs/morvik.log");
}

TEST_F(Settings, DefaultConfigurationLog) {
  conf(kDefaultConf);
  // Makes logs/ and the rest of the layout under home before the settings are built, so the log
  // file has a folder to go into.
  TSettings::testPackageFolder(home.path());
  auto s = make();
  ASSERT_NE(s->log(), nullptr);
  EXPECT_EQ(s->log()->outMode(), LogOut::File);
  EXPECT_TRUE(s->log()->infoLevel());
  EXPECT_TRUE(s->log()->warningsLevel());
  EXPECT_FALSE(s->log()->startEndLevel());
  EXPECT_FALSE(s->log()->autoClear());
  // make() was given no package folder, so home takes that role and $DEFAULT expands below it.
  EXPECT_EQ(s->logPath(), home.path() + "logs/morvik.log");
  EXPECT_EQ(s->log()->logPathFilename(), s->logPath());
  EXPECT_EQ(s->outputPath(), home.path() + "output/");
  EXPECT_EQ(s->defaultLanguage(), "");
}

TEST_F(Settings, LogModeAndOut) {
  // The file asks for quiet, which yields no log object when the caller passes None. A caller's
  // File overrides it, and a caller's Quiet again gives no log.
  conf(R"({"log": {"out": "quiet", "info": true}})");
  EXPECT_EQ(make("", LogOut::None)->log(), nullptr);
  auto file = make("", LogOut::File);
  ASSERT_NE(file->log(), nullptr);
  EXPECT_EQ(file->log()->outMode(), LogOut::File);
  EXPECT_EQ(make("", LogOut::Quiet)->log(), nullptr);

  // The "out" value is matched without regard to case.
  conf(R"({"log": {"out": "STDOUT"}})");
  auto out = make("", LogOut::None);
  ASSERT_NE(out->log(), nullptr);
  EXPECT_EQ(out->log()->outMode(), LogOut::Stdout);

  // Neither the caller nor the file says: a log that writes nothing.
  conf(R"({"log": {"info": true}})");
  auto none = make("", LogOut::None);
  ASSERT_NE(none->log(), nullptr);
  EXPECT_EQ(none->log()->outMode(), LogOut::None);
}

TEST_F(Settings, LogSwitches) {
  // Apart from "warnings", these switches are the opposite of those in kDefaultConf, so a switch
  // that ignored the file and kept that default would show up.
  conf(R"({"log": {"out": "file", "info": false, "warnings": true, "start-end": true, "auto-clear": true}})");
  auto s = make();
  ASSERT_NE(s->log(), nullptr);
  EXPECT_FALSE(s->log()->infoLevel());
  EXPECT_TRUE(s->log()->warningsLevel());
  EXPECT_TRUE(s->log()->startEndLevel());
  EXPECT_TRUE(s->log()->autoClear());
}

// One log path to resolve. The expected text holds placeholders because the temporary folders are
// not known until the test runs.
struct SLogPathCase {
  const char* name;
  const char* path;      // the configuration's "path"
  // When false, the test passes a package path that was never created, which sends the default log
  // folder to home.
  bool packageExists;
  std::string expected;  // {P} package folder, {H} home, {Y} year
};

class SettingsLogPath : public Settings, public testing::WithParamInterface<SLogPathCase> {};

// Fills in the placeholders, builds the settings and expects the same path from the settings and
// from the log they own.
TEST_P(SettingsLogPath, Resolves) {
  const SLogPathCase& c = GetParam();
  TempDir pkgDir;
  std::string pkg = c.packageExists ? pkgDir.path() : pkgDir.path() + "not-there/";
  std::string expected = c.expected;
  // Replaces each occurrence of a placeholder; the 3 is the length of "{P}", "{H}" and "{Y}". The
  // loop ends only if the inserted text does not contain the placeholder itself.
  auto put = [&](const char* var, const std::string& by) {
    for (auto at = expected.find(var); at != std::string::npos; at = expected.find(var)) expected.replace(at, 3, by);
  };
  put("{P}", pkg);
  put("{H}", home.path());
  put("{Y}", currentYear());
  // The path is pasted into the JSON unescaped, so table rows must carry JSON escapes.
  // MarkerWithBackslash has four backslashes in the source, two in the file and one once parsed.
  conf(std::string(R"({"log": {"out": "file", "path": ")") + c.path + "\"}}");
  auto s = make(pkg);
  EXPECT_EQ(s->logPath(), expected);
  ASSERT_NE(s->log(), nullptr);
  EXPECT_EQ(s->log()->logPathFilename(), expected);
}

// The marker is matched in any case and stands for the logs folder; what follows it, after a slash
// or a backslash, is the file name. A bare name lands in that same folder, an absolute path is
// kept, and a path ending in a slash gets morvik.log added.
INSTANTIATE_TEST_SUITE_P(
    Variants, SettingsLogPath,
    testing::Values(SLogPathCase{"Marker", "$DEFAULT", true, "{P}logs/morvik.log"},
                    SLogPathCase{"MarkerNoPackage", "$DEFAULT", false, "{H}logs/morvik.log"},
                    SLogPathCase{"EmptyIsDefault", "", true, "{P}logs/morvik.log"},
                    SLogPathCase{"MarkerWithName", "$Default/day-%Y.log", true, "{P}logs/day-{Y}.log"},
                    SLogPathCase{"MarkerWithBackslash", "$DEFAULT\\\\run.log", true, "{P}logs/run.log"},
                    SLogPathCase{"MarkerWithNameNoPackage", "$default/run.log", false, "{H}logs/run.log"},
                    SLogPathCase{"BareName", "app.log", true, "{P}logs/app.log"},
                    SLogPathCase{"Absolute", "/var/tmp/x/y.log", true, "/var/tmp/x/y.log"},
                    SLogPathCase{"AbsoluteFolder", "/var/tmp/x/", true, "/var/tmp/x/morvik.log"}),
    [](const testing::TestParamInfo<SLogPathCase>& i) { return std::string(i.param.name); });

TEST_F(Settings, UnknownFontWarnsOnItsOwnLog) {
  // Verdana is not an allowed font, so the settings fall back and must say so in the log
  // configured beside it, not in g_log.
  conf(R"({"default-font": "Verdana", "log": {"out": "file", "warnings": true, "path": "$DEFAULT"}})");
  TSettings::testPackageFolder(home.path());
  auto s = make();
  EXPECT_EQ(s->defaultFont(), "helvetica");
  // Read while the settings still hold their log open, so the warning must reach the disk without
  // waiting for the log to be destroyed. The search starts at "] !", leaving the line's prefix
  // uncompared.
  std::string text = readFile(s->logPath());
  EXPECT_NE(text.find("] ! Allowed default fonts are helvetica, times, courier, symbol or zapfdingbats\n"),
            std::string::npos)
      << text;
}

// ---- Output folder ------------------------------------------------------------------

TEST_F(Settings, OutputFolder) {
  // An empty "pathout" means the same as the marker: output/ under the package folder.
  TempDir pkg;
  TempDir out;
  conf(R"({"pathout": "$default"})");
  EXPECT_EQ(make(pkg.path())->outputPath(), pkg.path() + "output/");
  conf(R"({"pathout": ""})");
  EXPECT_EQ(make(pkg.path())->outputPath(), pkg.path() + "output/");
  // An existing folder exactly as written.
  std::string noSlash = out.path().substr(0, out.path().size() - 1);
  // path() ends in a slash, which is cut off here to show that an existing folder comes back
  // without one being added.
  conf(std::string(R"({"pathout": ")") + noSlash + "\"}");
  EXPECT_EQ(make(pkg.path())->outputPath(), noSlash);
  // No package folder: the profile's Documents.
  conf("{}");
  // The package folder named here does not exist and the file gives no "pathout", so the profile
  // is the next choice.
  EXPECT_EQ(make(pkg.path() + "gone/")->outputPath(), profile.path() + "Documents/");
}

// With both profile variables unset as well, nothing is left to fall back on and the path is
// empty; no error is raised. The local guards undo their change before the fixture's own guards
// run.
TEST_F(Settings, OutputFolderWithoutPackageOrProfile) {
  EnvGuard u("USERPROFILE", nullptr);
  EnvGuard h("HOME", nullptr);
  conf("{}");
  EXPECT_EQ(make(home.path() + "gone/")->outputPath(), "");
}

TEST_F(Settings, MissingOutputFolderWarnsOnTheCurrentGlobalLog) {
  TempDir pkg;
  TempDir logs;
  // Must be in place before make(). The configuration below has no "log" object, so the settings
  // own no log and the warning goes to the global one.
  g_log = std::make_shared<TLog>(logs.path(), logs.path() + "g.log", LogOut::File, true, true, false, false, false);
  std::string missing = pkg.path() + "no-such-folder";
  conf(std::string(R"({"pathout": ")") + missing + "\"}");
  auto s = make(pkg.path());
  EXPECT_EQ(s->outputPath(), pkg.path() + "output/");
  std::string text = readFile(logs.path() + "g.log");
  EXPECT_NE(text.find("] ! Output folder '" + missing + "' does not exists, using '" + pkg.path() + "output/'\n"),
            std::string::npos)
      << text;
}

// ---- Package folder, home and default configuration -----------------------------------

TEST_F(Settings, PackageFolderGetsTrailingSlash) {
  // Folder arguments are normalised to end in a slash, and an empty one stands for home.
  conf("{}");
  TempDir pkg;
  std::string noSlash = pkg.path().substr(0, pkg.path().size() - 1);
  EXPECT_EQ(make(noSlash)->packageHome(), pkg.path());
  EXPECT_EQ(make("")->packageHome(), home.path());
  EXPECT_EQ(make("")->homeDir(), home.path());
}

// A non-empty MORVIK_HOME is final even when its folder is missing: just the slash is added, and
// the profile is neither used nor filled.
TEST_F(Settings, MorvikHomeWithoutSlashIsTakenAsGivenAndNotCreated) {
  std::string missing = home.path() + "elsewhere";
  EnvGuard g("MORVIK_HOME", missing.c_str());
  EXPECT_EQ(TSettings::resolveHomeFolder(), missing + "/");
  EXPECT_FALSE(pathExists(missing));
  EXPECT_FALSE(pathExists(profile.path() + "Morvik"));
}

TEST_F(Settings, MissingConfigurationIsFatal) {
  std::string missing = home.path() + "elsewhere";
  EnvGuard g("MORVIK_HOME", missing.c_str());
  // The statement runs in a child process, because it ends by exiting with code 1; the pattern is
  // matched against that child's error output. The child works on the same disk, so the check that
  // follows would notice a folder it had made.
  EXPECT_EXIT(make(), testing::ExitedWithCode(1),
              "^Config file is missing, create default config file with --create-conf argument\n$");
  EXPECT_FALSE(pathExists(missing));
}

// Describes which environment variables lead to the profile folder. In each row that folder is the
// expected winner.
struct SHomeCase {
  const char* name;
  bool morvikHomeEmpty;  // MORVIK_HOME set but empty (else unset)
  bool userProfile;      // USERPROFILE set to the profile folder (else unset; HOME is set)
};

class SettingsHome : public Settings, public testing::WithParamInterface<SHomeCase> {};

// Without a usable MORVIK_HOME, the profile's Morvik folder is made with the package
// layout and the default configuration, and then read.
TEST_P(SettingsHome, CreatesTheHomeInTheProfile) {
  const SHomeCase& c = GetParam();
  EnvGuard m("MORVIK_HOME", c.morvikHomeEmpty ? "" : nullptr);
  // A decoy: when USERPROFILE is set, HOME points here, so a Morvik folder appearing in it would
  // mean the two were tried in the wrong order.
  TempDir other;
  EnvGuard u("USERPROFILE", c.userProfile ? profile.path().c_str() : nullptr);
  EnvGuard h("HOME", c.userProfile ? other.path().c_str() : profile.path().c_str());
  std::string expected = profile.path() + "Morvik/";
  // Resolving has a side effect here: this call also creates the folder, its layout and the
  // configuration checked next.
  EXPECT_EQ(TSettings::resolveHomeFolder(), expected);
  for (const char* sub : kLayout) EXPECT_TRUE(folderExists(expected + sub)) << sub;
  EXPECT_EQ(readFile(expected + ".conf.json"), kDefaultConf);
  EXPECT_FALSE(pathExists(other.path() + "Morvik"));

  // Builds on the home just created, proving that the generated configuration is accepted and that
  // its $DEFAULT markers resolve inside that home.
  auto s = make();
  EXPECT_EQ(s->homeDir(), expected);
  EXPECT_EQ(s->packageHome(), expected);
  ASSERT_NE(s->log(), nullptr);
  EXPECT_EQ(s->log()->outMode(), LogOut::File);
  EXPECT_TRUE(s->log()->infoLevel());
  EXPECT_TRUE(s->log()->warningsLevel());
  EXPECT_EQ(s->outputPath(), expected + "output/");
  EXPECT_EQ(s->logPath(), expected + "logs/morvik.log");
  // Once there, the home is left alone.
  EXPECT_EQ(TSettings::resolveHomeFolder(), expected);
  EXPECT_EQ(readFile(expected + ".conf.json"), kDefaultConf);
}

// An empty MORVIK_HOME must behave like an unset one. The last row unsets USERPROFILE, leaving
// HOME to name the profile.
INSTANTIATE_TEST_SUITE_P(Variants, SettingsHome,
                         testing::Values(SHomeCase{"MorvikHomeUnset", false, true},
                                         SHomeCase{"MorvikHomeEmpty", true, true},
                                         SHomeCase{"NoUserProfileUsesHome", false, false}),
                         [](const testing::TestParamInfo<SHomeCase>& i) { return std::string(i.param.name); });

TEST_F(Settings, NoProfileVariablesUseTheCurrentFolder) {
  EnvGuard m("MORVIK_HOME", nullptr);
  EnvGuard u("USERPROFILE", nullptr);
  EnvGuard h("HOME", nullptr);
  TempDir cwd;
  // Built after the temporary folder and so destroyed before it: the process leaves the folder
  // before it goes.
  TCurrentDirGuard guard(cwd.path());
  // Must stop the test on failure, since the next call would otherwise create Morvik/ in whatever
  // folder the tests were started from.
  ASSERT_TRUE(guard.ok());
  EXPECT_EQ(TSettings::resolveHomeFolder(), "Morvik/");
  EXPECT_TRUE(fileExists(cwd.path() + "Morvik/.conf.json"));
  EXPECT_TRUE(folderExists(cwd.path() + "Morvik/resources/xml/"));
}

TEST_F(Settings, CreateDefaultConfigFile) {
  // Home exists but holds no configuration yet, the one state in which a plain write is expected.
  EXPECT_TRUE(TSettings::createDefaultConfigFile());
  EXPECT_EQ(readFile(home.path() + ".conf.json"), kDefaultConf);
  EXPECT_EQ(TSettings::defaultConfigText(), kDefaultConf);
  // The default text itself reads as the documented defaults.
  auto s = make();
  EXPECT_EQ(s->measurementTimeLimit(), 10);
  // The default text has no memory key, so 200 comes from the built-in fallback, whereas the 10
  // above is written in the file.
  EXPECT_EQ(s->memOptOnEveryPage(), 200u);
}

// On a fresh profile the home is made while resolving it, configuration included;
// that is success, not the "already exists" failure.
TEST_F(Settings, CreateDefaultConfigFileOnAFreshProfile) {
  EnvGuard m("MORVIK_HOME", nullptr);
  EXPECT_TRUE(TSettings::createDefaultConfigFile());
  EXPECT_EQ(readFile(profile.path() + "Morvik/.conf.json"), kDefaultConf);
  EXPECT_TRUE(folderExists(profile.path() + "Morvik/resources/fonts/"));
  // A second call meets the file and is fatal, as asked.
  EXPECT_EXIT(TSettings::createDefaultConfigFile(), testing::ExitedWithCode(1),
              "^Config file .conf.file already exists\n$");
}

// Unlike a configuration that already exists, a missing home is reported by returning false; the
// process does not exit and the folder is not created.
TEST_F(Settings, CreateDefaultConfigFileNeedsAnExistingHome) {
  std::string missing = home.path() + "elsewhere/";
  EnvGuard g("MORVIK_HOME", missing.c_str());
  EXPECT_FALSE(TSettings::createDefaultConfigFile());
  EXPECT_FALSE(pathExists(missing));
}

TEST_F(Settings, CreateDefaultConfigFileOverAnExistingOneIsFatal) {
  conf("{\"lang\": \"keep\"}");
  EXPECT_EXIT(TSettings::createDefaultConfigFile(), testing::ExitedWithCode(1),
              "^Config file .conf.file already exists\n$");
  // Although the call exits in a child process, overwriting the file would show here, because the
  // disk is shared.
  EXPECT_EQ(readFile(home.path() + ".conf.json"), "{\"lang\": \"keep\"}");
}

// The configuration goes into the folder being created, not into whatever home
// MORVIK_HOME names.
TEST_F(Settings, CreateMorvikHomeWritesIntoThatFolder) {
  // The new folder is given without a trailing slash, so the slash is added in the checks.
  // MORVIK_HOME still names the fixture's home throughout, which is how a misplaced configuration
  // would be noticed.
  TempDir parent;
  std::string folder = parent.path() + "NewHome";
  TSettings::_createMorvikHome(folder);
  for (const char* sub : kLayout) EXPECT_TRUE(folderExists(folder + "/" + sub)) << sub;
  EXPECT_EQ(readFile(folder + "/.conf.json"), kDefaultConf);
  EXPECT_FALSE(pathExists(home.path() + ".conf.json"));
  // An existing folder is left as it is.
  TSettings::_createMorvikHome(home.path());
  EXPECT_FALSE(pathExists(home.path() + "logs"));
}

TEST_F(Settings, TestPackageFolder) {
  TempDir parent;
  // Creates the folder with its layout and returns the path with a slash. Just the last level may
  // be missing: no/parent/pkg raises EFileError.
  std::string made = TSettings::testPackageFolder(parent.path() + "pkg");
  EXPECT_EQ(made, parent.path() + "pkg/");
  for (const char* sub : kLayout) EXPECT_TRUE(folderExists(made + sub)) << sub;
  EXPECT_EQ(TSettings::testPackageFolder(made), made);  // again: nothing to do
  EXPECT_THROW(TSettings::testPackageFolder(parent.path() + "no/parent/pkg"), EFileError);

  TempDir logs;
  // An empty path is no exception but a warning on the global log, so a readable log is installed
  // first.
  g_log = std::make_shared<TLog>(logs.path(), logs.path() + "g.log", LogOut::File, true, true, false, false, false);
  EXPECT_EQ(TSettings::testPackageFolder(""), "");
  EXPECT_NE(readFile(logs.path() + "g.log").find("] ! Package folder can not be empty ''\n"), std::string::npos);
}

TEST_F(Settings, ValidPackageFolder) {
  conf(R"({"log": {"out": "file", "warnings": true}})");
  TSettings::testPackageFolder(home.path());
  // The settings need a log of their own, since the refusal of the half-made folder below is
  // looked up there.
  auto s = make();
  TempDir pkg;
  pkg.mkdir("logs");
  pkg.mkdir("output");
  EXPECT_TRUE(s->isValidPackageFolder(pkg.path()));  // no resources needed
  TempDir half;
  // output/ is left out on purpose; logs/ alone does not make a valid package folder.
  half.mkdir("logs");
  EXPECT_FALSE(s->isValidPackageFolder(half.path()));
  EXPECT_NE(readFile(s->logPath()).find("] ! Folder '" + half.path() + "' is not valid Morvik Packaging folder\n"),
            std::string::npos);
}

// The lookup happens at each call: the same object first answers with the home path, then with the
// package path once the schema has been written there.
TEST_F(Settings, XsdSchema) {
  conf("{}");
  TempDir pkg;
  auto s = make(pkg.path());
  EXPECT_EQ(s->xsdSchema(), home.path() + "resources/morvik.xsd");  // home exists, not tested further
  pkg.write("resources/morvik.xsd", "<xs:schema/>");
  EXPECT_EQ(s->xsdSchema(), pkg.path() + "resources/morvik.xsd");
}

TEST_F(Settings, XsdSchemaWithoutHome) {
  conf("{}");
  TempDir pkg;
  auto s = make(pkg.path());
  std::string missing = home.path() + "gone";
  // Set after the settings are built, because building them with a home that lacks a configuration
  // ends the process. The answer changes, so the home is resolved again during the call; the
  // package path is returned although no schema exists there.
  EnvGuard g("MORVIK_HOME", missing.c_str());
  EXPECT_EQ(s->xsdSchema(), pkg.path() + "resources/morvik.xsd");
}

// ---- Session log and the globals ---------------------------------------------------------

TEST_F(Settings, SessionLogReplacesTheLog) {
  conf(R"({"log": {"out": "file", "info": true}})");
  TSettings::testPackageFolder(home.path());
  auto s = make();
  // A second owner, so the first log survives when sessionLog() replaces it inside the settings.
  std::shared_ptr<TLog> old = s->log();
  ASSERT_NE(old, nullptr);
  g_log = old;
  // The session name goes before the extension, turning morvik.log into morvik.S7.log. g_log is
  // not touched and still refers to the old log.
  auto fresh = s->sessionLog("S7");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(s->log(), fresh);
  EXPECT_EQ(fresh->session(), "S7");
  EXPECT_EQ(s->logPath(), home.path() + "logs/morvik.S7.log");
  // The old object lives on for whoever still holds it.
  g_info("through the old log");
  EXPECT_NE(readFile(home.path() + "logs/morvik.log").find("through the old log"), std::string::npos);

  conf("{}");
  // Without a "log" object there is nothing to replace: the call returns null and the path stays
  // without a session name.
  auto none = make();
  EXPECT_EQ(none->sessionLog("S1"), nullptr);
  EXPECT_EQ(none->log(), nullptr);
  EXPECT_EQ(none->logPath(), home.path() + "logs/morvik.log");
}

TEST_F(Settings, LibraryGlobalsLifeCycle) {
  conf(R"({"log": {"out": "file", "info": true}})");
  TSettings::testPackageFolder(home.path());
  auto s = initLibrarySettings("", LogOut::None, -1);
  EXPECT_EQ(g_settings, s);
  EXPECT_EQ(g_log, s->log());
  // A weak pointer watches the log without owning it, so its expiry shows exactly when the last
  // owner lets go.
  std::weak_ptr<TLog> weakLog = g_log;
  releaseLibrarySettings();
  EXPECT_EQ(g_settings, nullptr);
  EXPECT_EQ(g_log, nullptr);
  EXPECT_FALSE(weakLog.expired());  // still owned by the settings held here
  // Drops the last reference to the settings and with them the log; the globals were cleared
  // before.
  s.reset();
  EXPECT_TRUE(weakLog.expired());
}

// Four threads keep logging and reading the globals while the main thread sets and clears them. A
// worker may meet null or a pointer about to be replaced, so it works on its own shared_ptr
// copies.
TEST_F(Settings, GlobalsReadOnWorkersWhileTheLibraryStartsAndStops) {
  conf(R"({"log": {"out": "file", "info": true, "warnings": true}})");
  TSettings::testPackageFolder(home.path());
  home.write("resources/fonts/aliases.json", "{\"aliases\": {\"Helvetica Neue\": \"Arial\"}}");
  // getFontsFolder() is relative to the working folder, so entering home makes it name the folder
  // that holds the aliases written above.
  TCurrentDirGuard cwd(home.path());
  // Asserted before the threads start: returning from the test with joinable threads would call
  // std::terminate.
  ASSERT_TRUE(cwd.ok());
  std::atomic<bool> done{false};
  std::atomic<int> logged{0}, aliasesSeen{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; !done.load(); ++i) {
        g_info("worker %d line %d", w, i);
        // The copy is tested and used as one local pointer. Reading g_log twice could find it
        // cleared between the test and the call.
        if (std::shared_ptr<TLog> l = g_log) l->isParallelMode();
        std::shared_ptr<TSettings> s = g_settings;
        // Alias names are looked up in lower case, although the file spells this one "Helvetica
        // Neue".
        if (s && s->getFontFamilyAliases().count("helvetica neue")) ++aliasesSeen;
        if (auto l = s ? s->log() : nullptr) g_logExclamation(l, "worker %d warning %d", w, i);
        ++logged;
      }
    });
  // Each round swaps the globals in and out again, dropping the main thread's result at once so
  // that a worker's copy may be the last owner.
  for (int round = 0; round < 50; ++round) {
    initLibrarySettings("", LogOut::None, -1);
    releaseLibrarySettings();
  }
  // Started once more and left running while the workers go on, until they have counted 200 passes
  // between them.
  initLibrarySettings("", LogOut::None, -1);
  while (logged.load() < 200) std::this_thread::yield();
  // Must precede the joins, as the workers loop until they see it. The globals are released after
  // the last worker has ended.
  done = true;
  for (auto& t : workers) t.join();
  releaseLibrarySettings();
  EXPECT_GT(aliasesSeen.load(), 0);
  EXPECT_NE(readFile(home.path() + "logs/morvik.log").find("worker "), std::string::npos);
}

TEST_F(Settings, FailedInitialisationLeavesTheGlobals) {
  conf("{}");
  auto first = initLibrarySettings("", LogOut::None, -1);
  // Broken JSON makes the second start throw; the globals must still point to the first settings,
  // so they may change only after construction has succeeded.
  conf("{not json");
  EXPECT_THROW(initLibrarySettings("", LogOut::None, -1), TException);
  EXPECT_EQ(g_settings, first);
}

// ---- Reading JSON leniently ----------------------------------------------------------------

TEST_F(Settings, LoadJSONData) {
  // A missing file gives an empty text and no exception.
  EXPECT_EQ(TSettings::loadJSONData(home.path() + "none.json"), "");
  // Each line loses its comment and its outer blanks, and the rest is joined without line breaks.
  // The blanks inside a line and the # within "x # y" survive; the empty line and the final
  // comment leave nothing.
  std::string path = home.write("a.json", "  {  \r\n\t\"a\": \"x # y\",  # note\r\n\n   \"b\": 1 }  \n# end");
  EXPECT_EQ(TSettings::loadJSONData(path), "{\"a\": \"x # y\",\"b\": 1 }");
  // The escaped quote does not end the text, so the first # still belongs to it and the second
  // starts the comment.
  path = home.write("esc.json", "{\"a\": \"q\\\"#not\" # yes\n}");
  EXPECT_EQ(TSettings::loadJSONData(path), "{\"a\": \"q\\\"#not\"}");
}

// Covers the steps separately and then together. Blanks before a comment and line breaks stay, so
// the results differ from the trimmed lines of loadJSONData().
TEST(LenientJson, CommentsAndTrailingCommas) {
  EXPECT_EQ(cutJsonComment("\"a#b\" # c"), "\"a#b\" ");
  EXPECT_EQ(cutJsonComment("# all"), "");
  // Here the backslash is itself escaped, so the quote after it does close the text and the #
  // starts a comment.
  EXPECT_EQ(cutJsonComment("\"\\\\\" # after an escaped backslash"), "\"\\\\\" ");
  EXPECT_EQ(stripJsonComments("{ # one\n\"k#\": 1 # two\n}"), "{ \n\"k#\": 1 \n}");
  EXPECT_EQ(removeTrailingCommas("[1,2,]"), "[1,2]");
  EXPECT_EQ(removeTrailingCommas("{\"a\":[1,],\n}"), "{\"a\":[1]\n}");
  // The comma inside the quotes is kept. Removing the outer one leaves the blanks on both sides of
  // it, hence two in a row.
  EXPECT_EQ(removeTrailingCommas("{\"a\": \",}\" , }"), "{\"a\": \",}\"  }");
  EXPECT_EQ(removeTrailingCommas("[1, 2]"), "[1, 2]");
  // Comments must go first: until then the comma is followed by a # and not by the closing brace,
  // and would not be recognised as trailing.
  EXPECT_EQ(lenientJsonText("{\"a\": 1, # c\n}"), "{\"a\": 1 \n}");
}
