/*
 * Tests how TSettings writes the font catalogue into a package folder, reads it back through the
 * current directory, and loads the family aliases that lie beside it. initFontsLocation merges a
 * list of SFontItem records into JSON text, and getFontsCatalog turns such text back into records.
 * Files that are absent or hold nothing useful give an empty result, with a warning in the log for
 * the catalogue, while malformed JSON or wrong types raise. getFontFamilyAliases keeps its map
 * once filled, so the order of file writes and calls within a test matters.
 */
#include "commons/errors.h"
#include "commons/fontitem.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Puts the global log back when the fixture goes, and holds a share in it meanwhile so that
// replacing g_log does not destroy it.
struct SGlobalLogGuard {
  std::shared_ptr<TLog> saved = g_log;
  ~SGlobalLogGuard() { g_log = saved; }
};

}  // namespace

// Settings over a temporary home; a package folder that is also the current directory
// while reading (the libraries change into the package before they load fonts); a
// global log in its own folder to see the warnings.
class FontsCatalog : public testing::Test {
protected:
  // Declaration order matters: the guards read the paths of folders declared above them, and since
  // destruction runs backwards, keep takes the test log out of g_log before the folder logs is
  // destroyed.
  TempDir home;
  TempDir profile;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard homeVar{"HOME", profile.path().c_str()};
  TempDir pkg;
  TempDir logs;
  SGlobalLogGuard keep;
  std::unique_ptr<TSettings> settings;
  std::unique_ptr<TCurrentDirGuard> cwd;

  void SetUp() override {
    home.write(".conf.json", "{}");
    settings = std::make_unique<TSettings>("", LogOut::None, -1);
    TSettings::testPackageFolder(pkg.path());
    cwd = std::make_unique<TCurrentDirGuard>(pkg.path());
    ASSERT_TRUE(cwd->ok());
    g_log = std::make_shared<TLog>(logs.path(), logs.path() + "g.log", LogOut::File, true, true, false, false, false);
  }
  void TearDown() override { cwd.reset(); }

  std::string catalogText() { return readFile(pkg.path() + "resources/fonts/catalog.json"); }
  std::string logText() { return readFile(logs.path() + "g.log"); }
  // The bracket before and the line end after make the message match to the end of its line, not
  // as part of a longer one. The log grows through a test, so a message once logged is found from
  // then on.
  bool logged(const std::string& message) { return logText().find("] " + message + "\n") != std::string::npos; }
  // Sorted by family so that the checks by index do not depend on the order the settings return.
  std::vector<SFontItem> readSorted() {
    auto items = settings->getFontsCatalog();
    std::sort(items.begin(), items.end(), [](const SFontItem& a, const SFontItem& b) { return a.family < b.family; });
    return items;
  }
};

TEST_F(FontsCatalog, FileName) { EXPECT_EQ(TSettings::fontsCatalogFileName(), "resources/fonts/catalog.json"); }

TEST_F(FontsCatalog, EmptyList) {
  settings->initFontsLocation({}, pkg.path(), "");
  EXPECT_EQ(catalogText(), "{\"catalog\":{}}\n");
  EXPECT_TRUE(logged(": Saving fonts ..."));
  EXPECT_TRUE(logged(": Font settings done"));
}

TEST_F(FontsCatalog, FirstRecordWinsAndFilesAreListedOnce) {
  // The fields run family, normal, bold, bold-italic, italic. For Roboto the first record gives
  // normal and bold, the second adds the italic still lacking, and the third finds both its styles
  // taken.
  const std::vector<SFontItem> items = {
      {"Roboto", "Roboto-Regular.ttf", "Roboto-Bold.ttf", "", ""},
      {"Roboto", "Roboto-Regular.ttf", "", "", "Roboto-Italic.ttf"},
      {"Roboto", "Other-Regular.ttf", "Other-Bold.ttf", "", ""},  // styles already there are kept
      {"Same", "same.ttf", "same.ttf", "", ""},                 // bold equals normal
      {"X", "x.ttf", "", "", ""},                               // too short a family
      {std::string("Arial\0", 6), "arial.ttf", "", "", ""},     // NUL at the end
      {"  Italica  ", "", "", "", "it.ttf"},                    // italic alone, blanks stripped
      {"Empty", "", "", "", ""},                                // no file at all
      {"Aa", "", "", "aa-bi.ttf", ""},
  };
  const auto before = items;
  settings->initFontsLocation(items, pkg.path(), "");
  EXPECT_EQ(items, before);
  // The keys come out sorted though the records were not, and a style without a file is left out
  // instead of written as an empty text.
  EXPECT_EQ(catalogText(),
            "{\"catalog\":{"
            "\"Aa\":{\"bold-italic\":\"aa-bi.ttf\",\"family\":\"Aa\"},"
            "\"Arial\":{\"family\":\"Arial\",\"normal\":\"arial.ttf\"},"
            "\"Italica\":{\"family\":\"Italica\",\"italic\":\"it.ttf\"},"
            "\"Roboto\":{\"bold\":\"Roboto-Bold.ttf\",\"family\":\"Roboto\",\"italic\":\"Roboto-Italic.ttf\","
            "\"normal\":\"Roboto-Regular.ttf\"},"
            "\"Same\":{\"family\":\"Same\",\"normal\":\"same.ttf\"}"
            "}}\n");
}

TEST_F(FontsCatalog, FileNameAndQuoting) {
  // Quotes and backslashes are escaped, while letters beyond ASCII are written as they are. A file
  // name given replaces the default one, so no catalog.json appears.
  settings->initFontsLocation({{"Q\"uote", "a\\b.ttf", "", "", ""}, {"Ünï", "ü.ttf", "", "", ""}}, pkg.path(),
                              "other.json");
  EXPECT_FALSE(fileExists(pkg.path() + "resources/fonts/catalog.json"));
  EXPECT_EQ(readFile(pkg.path() + "resources/fonts/other.json"),
            "{\"catalog\":{\"Q\\\"uote\":{\"family\":\"Q\\\"uote\",\"normal\":\"a\\\\b.ttf\"},"
            "\"Ünï\":{\"family\":\"Ünï\",\"normal\":\"ü.ttf\"}}}\n");
}

TEST_F(FontsCatalog, UnwritableFileRaises) {
  TempDir bare;  // no resources/fonts/ in it
  EXPECT_THROW(settings->initFontsLocation({{"Roboto", "r.ttf", "", "", ""}}, bare.path(), ""), EFileError);
}

// Libraries read the catalogue at any time: it is replaced whole, never rewritten in place.
TEST_F(FontsCatalog, WrittenWhole) {
  settings->initFontsLocation({{"Roboto", "r.ttf", "", "", ""}}, pkg.path(), "");
  const std::string path = pkg.path() + "resources/fonts/catalog.json";
  EXPECT_TRUE(replacesWhole(path, [&] { settings->initFontsLocation({{"Lato", "l.ttf", "", "", ""}}, pkg.path(), ""); }));
  // Shows that the second call did write, since an untouched file would also be whole.
  EXPECT_NE(catalogText().find("Lato"), std::string::npos);
}

// A "#" inside a family or file name is no comment: the catalogue survives.
TEST_F(FontsCatalog, RoundTripKeepsHashesInNames) {
  const std::vector<SFontItem> items = {{"C# Mono", "c#-regular.ttf", "c#-bold.ttf", "c#-bi.ttf", "c#-it.ttf"},
                                        {"Plain", "p.ttf", "", "", ""}};
  settings->initFontsLocation(items, pkg.path(), "");
  auto back = readSorted();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], items[0]);
  EXPECT_EQ(back[1], items[1]);
}

TEST_F(FontsCatalog, ReadingToleratesCommentsAndTrailingCommas) {
  // Roboto has no "family" member and takes its key as the name; styles that are not listed come
  // back as empty strings.
  pkg.write("resources/fonts/catalog.json",
            "# written by hand\n"
            "{\"catalog\": {\n"
            "  \"Roboto\": {\"normal\": \"r.ttf\", \"italic\": \"i.ttf\",},  # no bold\n"
            "  \"Mono\": {\"family\": \"Mono\", \"bold\": \"b.ttf\"},\n"
            "},}\n");
  auto items = readSorted();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (SFontItem{"Mono", "", "b.ttf", "", ""}));
  EXPECT_EQ(items[1], (SFontItem{"Roboto", "r.ttf", "", "", "i.ttf"}));
}

TEST_F(FontsCatalog, ReadingWarnings) {
  // The three causes give three different messages, so a line left by an earlier step cannot
  // satisfy a later check.
  EXPECT_TRUE(settings->getFontsCatalog().empty());
  EXPECT_TRUE(logged("! File catalog.json doesn't exists"));

  pkg.write("resources/fonts/catalog.json", "# nothing but a comment\n\n");
  EXPECT_TRUE(settings->getFontsCatalog().empty());
  EXPECT_TRUE(logged("! Fonts not defined"));

  pkg.write("resources/fonts/catalog.json", "{\"fonts\": {}}");
  EXPECT_TRUE(settings->getFontsCatalog().empty());
  EXPECT_TRUE(logged("! Invalid catalog.json file"));
}

TEST_F(FontsCatalog, ReadingOutsideAPackageFolder) {
  // The catalogue is written into the package, but the read looks in the current directory and
  // finds none there. The guard is declared after the folder, so it ends first.
  TempDir elsewhere;
  TCurrentDirGuard there(elsewhere.path());
  ASSERT_TRUE(there.ok());
  settings->initFontsLocation({{"Roboto", "r.ttf", "", "", ""}}, pkg.path(), "");
  EXPECT_TRUE(settings->getFontsCatalog().empty());
  EXPECT_TRUE(logged("! File catalog.json doesn't exists"));
}

TEST_F(FontsCatalog, BadCatalogueRaises) {
  // Unlike a text without "catalog", which gives a warning, these raise.
  const char* const texts[] = {
      "{\"catalog\": {\"A\": ",                          // broken
      "{\"catalog\": {\"Ab\": {\"normal\": 3}}}",           // not a text
      "{\"catalog\": {\"Ab\": \"file.ttf\"}}",              // entry not an object
      "{\"catalog\": []}",                                  // catalogue not an object
  };
  for (const char* t : texts) {
    pkg.write("resources/fonts/catalog.json", t);
    EXPECT_THROW(settings->getFontsCatalog(), TException) << t;
  }
}

TEST_F(FontsCatalog, Aliases) {
  pkg.write("resources/fonts/aliases.json",
            "{ # aliases of the package\n"
            "  \"aliases\": {\n"
            "    \"Helvetica Neue\": \"Arial\",\n"
            "    \"Arial Narrow\": \"arial\",\n"
            "    \"C#\": \"Mono # Sans\",\n"
            "  },\n"
            "}\n");
  // Both sides of an alias are lowercased, so lookups need a lowercase family. The "#" inside the
  // quoted names stays, while the one after the brace starts a comment.
  const auto& map = settings->getFontFamilyAliases();
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("helvetica neue"), "arial");
  EXPECT_EQ(map.at("arial narrow"), "arial");
  EXPECT_EQ(map.at("c#"), "mono # sans");
  // Kept for the life of the settings: a changed file is not read again.
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"New\": \"Family\"}}");
  EXPECT_EQ(&settings->getFontFamilyAliases(), &map);
  EXPECT_EQ(settings->getFontFamilyAliases().count("new"), 0u);
}

TEST_F(FontsCatalog, AliasesTriedAgainWhileEmpty) {
  // An empty result is not remembered: the file is tried again on the next call until it yields an
  // alias, after which the map stays fixed.
  EXPECT_TRUE(settings->getFontFamilyAliases().empty());  // no file
  pkg.write("resources/fonts/aliases.json", "# none yet\n");
  EXPECT_TRUE(settings->getFontFamilyAliases().empty());  // empty text
  pkg.write("resources/fonts/aliases.json", "{\"other\": 1}");
  EXPECT_TRUE(settings->getFontFamilyAliases().empty());  // no "aliases"
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"A\": \"B\"}}");
  EXPECT_EQ(settings->getFontFamilyAliases().at("a"), "b");
}

TEST_F(FontsCatalog, AliasesHandedOutWhileEmptyNeverChange) {
  // A caller may still be reading the empty map when the file appears: filling must not
  // write into the map it holds.
  const auto& before = settings->getFontFamilyAliases();
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"A\": \"B\"}}");
  const auto& after = settings->getFontFamilyAliases();
  EXPECT_TRUE(before.empty());
  EXPECT_NE(&before, &after);
  EXPECT_EQ(after.at("a"), "b");
}

TEST_F(FontsCatalog, BadAliasesRaise) {
  // The good member before the bad one must not stay behind half-filled.
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"A\": \"b\", \"C\": 1}}");
  EXPECT_THROW(settings->getFontFamilyAliases(), TException);
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": ");
  EXPECT_THROW(settings->getFontFamilyAliases(), TException);
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": [\"A\"]}");
  EXPECT_THROW(settings->getFontFamilyAliases(), TException);
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"D\": \"E\"}}");
  // Failures are not remembered either, so the next good file is read; a leftover "a" would make
  // the size 2.
  const auto& map = settings->getFontFamilyAliases();
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.count("a"), 0u);
}

TEST_F(FontsCatalog, AliasesFilledOnceUnderConcurrency) {
  pkg.write("resources/fonts/aliases.json", "{\"aliases\": {\"One\": \"Two\", \"Three\": \"Four\"}}");
  // Sized before the threads start, so each thread writes its own element and nothing reallocates;
  // i is captured by value because the loop goes on changing it.
  std::vector<const std::map<std::string, std::string>*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = &settings->getFontFamilyAliases(); });
  for (auto& t : threads) t.join();
  for (auto* m : seen) {
    // Equal addresses mean that the threads were handed one map, not one apiece.
    ASSERT_EQ(m, seen[0]);
    EXPECT_EQ(m->size(), 2u);
  }
}
