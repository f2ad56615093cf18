/*
 * Checks an inventory that records the MD5 sums of a package's resource files by section and tells
 * from them which files are new or changed. The sums enter the section maps from JSON text through
 * parse and load, or from the folder through update, while make and save walk the folder and leave
 * the maps alone. acceptFile compares a file on disk with its listed sum, and compare sets two
 * inventories side by side. A new object ignores its lists and accepts files until a load, parse
 * or update switches that off. The fixture supplies a temporary package and a log file.
 */
#include "commons/inventory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

// The sums are written in upper case hex, and the tests compare them as text, so the case of the
// letters counts.
const char* const kMd5Abc = "900150983CD24FB0D6963F7D28E17F72";    // "abc"
const char* const kMd5Empty = "D41D8CD98F00B204E9800998ECF8427E";  // no bytes
const char* const kMd5A = "0CC175B9C0F1B6A831C399E269772661";      // "a"

class Inventory : public ::testing::Test {
protected:
  // The global log is swapped for one that writes to a file, so a test can read the warnings. That
  // file lies outside the package folder and cannot turn up among its files.
  void SetUp() override {
    savedLog = g_log;
    g_log = std::make_shared<TLog>(logDir.path(), logDir / "test.log", LogOut::File, true, true, false, false, false);
    for (const char* f : {"resources/fonts", "resources/hyphenation", "resources/images", "resources/pdf",
                          "resources/profiles", "resources/xml"})
      pkg.mkdir(f);
  }
  void TearDown() override { g_log = savedLog; }
  // The log file comes into being with its first line, so a missing file means that nothing was
  // logged.
  std::string logText() { return fileExists(logDir / "test.log") ? readFile(logDir / "test.log") : ""; }

  TempDir pkg;
  TempDir logDir;
  std::shared_ptr<TLog> savedLog;
};

}  // namespace

TEST_F(Inventory, MakeWritesTheExactCompactText) {
  pkg.write("resources/fonts/Roboto-Regular.ttf", "abc");
  // Neither JSON file of the fonts folder appears in the expected text: this section does not take
  // everything it finds.
  pkg.write("resources/fonts/catalog.json", "{}");
  pkg.write("resources/fonts/aliases.json", "{}");
  pkg.write("resources/hyphenation/fi.json", "");
  pkg.write("resources/images/logo.png", "a");
  pkg.write("resources/profiles/readme.txt", "abc");  // every file of the folder
  TInventory inv(pkg.path());
  // Sections come out in alphabetical order, and an existing but empty folder still gives {}.
  EXPECT_EQ(inv.make(), std::string("{\"resources\":{") + "\"fonts\":{\"Roboto-Regular.ttf\":\"" + kMd5Abc +
                            "\"}," + "\"hyphenation\":{\"fi.json\":\"" + kMd5Empty + "\"}," +
                            "\"images\":{\"logo.png\":\"" + kMd5A + "\"}," + "\"pdf\":{}," +
                            "\"profiles\":{\"readme.txt\":\"" + kMd5Abc + "\"}," + "\"xml\":{}" + "}}");
  EXPECT_EQ(logText(), "");
}

TEST_F(Inventory, MissingFoldersAreLeftOutWithAWarning) {
  std::filesystem::remove_all(pkg / "resources/pdf");
  std::filesystem::remove_all(pkg / "resources/xml");
  TInventory inv(pkg.path());
  // A missing folder drops its section, unlike an empty one, which stays as {}.
  EXPECT_EQ(inv.make(), "{\"resources\":{\"fonts\":{},\"hyphenation\":{},\"images\":{},\"profiles\":{}}}");
  std::string log = logText();
  EXPECT_NE(log.find("Resource directory '" + pkg.path() + "resources/pdf/' doesn'n exists"), std::string::npos);
  EXPECT_NE(log.find("Resource directory '" + pkg.path() + "resources/xml/' doesn'n exists"), std::string::npos);
}

TEST_F(Inventory, NoResourcesAtAll) {
  TempDir empty;
  TInventory inv(empty.path());
  EXPECT_EQ(inv.make(), "{\"resources\":{}}");
}

TEST_F(Inventory, FolderWithoutTrailingSeparatorAndIndependentOfCurrentFolder) {
  pkg.write("resources/images/a.png", "a");
  std::string folder = pkg.path().substr(0, pkg.path().size() - 1);
  TInventory inv(folder);
  EXPECT_EQ(inv.folder(), pkg.path());
  TempDir elsewhere;
  // With another current folder, make finds the image only if it resolves paths against the
  // inventory's own folder.
  TCurrentDirGuard cwd(elsewhere.path());
  EXPECT_NE(inv.make().find("\"a.png\":\"" + std::string(kMd5A) + "\""), std::string::npos);
}

TEST_F(Inventory, NamesAreJsonEscapedAndReadBack) {
  const std::string odd = "we\"ird\\name.png";
  pkg.write("resources/images/" + odd, "abc");
  pkg.write("resources/images/b.png", "a");
  TInventory inv(pkg.path());
  std::string text = inv.make();
  EXPECT_NE(text.find("\"we\\\"ird\\\\name.png\":"), std::string::npos) << text;
  TInventory other(pkg.path());
  other.parse(text);
  ASSERT_EQ(other.images().size(), 2u);
  EXPECT_EQ(other.images()[odd], kMd5Abc);
  EXPECT_EQ(other.images()["b.png"], kMd5A);
}

TEST_F(Inventory, SaveWritesMakeAndLoadReadsItBack) {
  pkg.write("resources/fonts/Sans.ttf", "abc");
  TInventory inv(pkg.path());
  const std::string file = pkg / "inventory.json";
  ASSERT_TRUE(inv.save(file));
  EXPECT_EQ(readFile(file), inv.make());
  EXPECT_TRUE(inv.fonts().empty());  // save walks the folder; the maps stay

  TInventory loaded(pkg.path());
  EXPECT_TRUE(loaded.ignore());
  EXPECT_TRUE(loaded.requireFontsCatalogUpdate());
  EXPECT_EQ(loaded.jsonFileName(), "");
  loaded.load(file);
  EXPECT_FALSE(loaded.ignore());
  EXPECT_FALSE(loaded.requireFontsCatalogUpdate());
  EXPECT_EQ(loaded.jsonFileName(), file);
  EXPECT_EQ(loaded.fonts().at("Sans.ttf"), kMd5Abc);
  EXPECT_FALSE(inv.save(pkg / "no/such/folder/inventory.json"));
}

TEST_F(Inventory, SaveAnswersTheWritesResult) {
  TInventory inv(pkg.path());
  const std::string file = pkg / "inventory.json";
  ASSERT_TRUE(inv.save(file));
  // The file exists from before, but this write cannot complete: a file-size limit
  // of a few bytes makes it fail (the signal it raises is ignored meanwhile).
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool saved = inv.save(file);
  // The limit holds for the whole process, so it is lifted before the check, whose failure report
  // may itself have to be written to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
}

TEST_F(Inventory, LoadOfAMissingFileWarnsAndStopsIgnoring) {
  TInventory inv(pkg.path());
  inv.load(pkg / "missing.json");
  EXPECT_FALSE(inv.ignore());
  EXPECT_FALSE(inv.requireFontsCatalogUpdate());
  EXPECT_NE(logText().find("Inventory file '" + pkg.path() + "missing.json' doesn't exists"), std::string::npos);
  // Ignoring is off now, but the image has no listed sum to match, so it is still accepted.
  EXPECT_TRUE(inv.acceptFile("resources/images/x.png"));
}

TEST_F(Inventory, EmptyPathOrTextTurnsIgnoreOnAndKeepsTheUpdateFlag) {
  TInventory inv(pkg.path());
  inv.load("");
  EXPECT_TRUE(inv.ignore());
  EXPECT_TRUE(inv.requireFontsCatalogUpdate());
  inv.parse("{}");
  EXPECT_FALSE(inv.ignore());
  EXPECT_FALSE(inv.requireFontsCatalogUpdate());
  inv.parse("");
  EXPECT_TRUE(inv.ignore());
  EXPECT_FALSE(inv.requireFontsCatalogUpdate());
}

TEST_F(Inventory, ParseIsLenientAndMerges) {
  TInventory inv(pkg.path());
  inv.fonts()["Keep.ttf"] = "K";
  // The text has a # comment, trailing commas and unknown members, which are passed over. The # in
  // x#1.xml is inside a string and belongs to the name. Keep.ttf is already in the map with K and
  // is overwritten with 2.
  inv.parse(
      "{ # an inventory from elsewhere\n"
      "  \"other\": 1,\n"
      "  \"resources\": {\n"
      "    \"fonts\": {\"A.ttf\": \"1\", \"Keep.ttf\": \"2\",},\n"
      "    \"xml\": {\"x#1.xml\": \"3\"},\n"
      "    \"unknown\": {\"u\": \"4\"},\n"
      "  },\n"
      "}\n");
  EXPECT_EQ(inv.fonts(), (TInventory::TSection{{"A.ttf", "1"}, {"Keep.ttf", "2"}}));
  EXPECT_EQ(inv.xml(), (TInventory::TSection{{"x#1.xml", "3"}}));
  EXPECT_TRUE(inv.images().empty());
  inv.parse("{\"resources\":{\"fonts\":{\"B.otf\":\"5\"}}}");
  EXPECT_EQ(inv.fonts().size(), 3u);  // nothing is cleared
  inv.parse("{\"nothing\":{}}");
  EXPECT_EQ(inv.fonts().size(), 3u);
}

TEST_F(Inventory, BadTextsRaiseAndLeaveTheFlagsSet) {
  // Besides text that is no JSON, values of the wrong kind raise: a number as a sum, an array as
  // the whole or as a section, a number as resources.
  for (const char* text : {"not json", "{\"resources\":{\"fonts\":{\"a.ttf\":5}}}", "[1,2]",
                           "{\"resources\":{\"fonts\":[]}}", "{\"resources\":3}"}) {
    TInventory inv(pkg.path());
    EXPECT_THROW(inv.parse(text), EConvertError) << text;
    // Both flags are cleared before the exception leaves parse and stay cleared. A caller that
    // catches it holds an inventory that no longer ignores its lists.
    EXPECT_FALSE(inv.ignore());
    EXPECT_FALSE(inv.requireFontsCatalogUpdate());
  }
  pkg.write("bad.json", "{\"resources\":");
  TInventory inv(pkg.path());
  EXPECT_THROW(inv.load(pkg / "bad.json"), EConvertError);
  EXPECT_FALSE(inv.ignore());
}

TEST_F(Inventory, UpdateMergesTheFolder) {
  pkg.write("resources/images/a.png", "a");
  TInventory inv(pkg.path());
  inv.images()["old.png"] = "X";
  inv.update();
  EXPECT_EQ(inv.images(), (TInventory::TSection{{"a.png", kMd5A}, {"old.png", "X"}}));
  EXPECT_FALSE(inv.ignore());
}

TEST_F(Inventory, AcceptFileOnAFreshInventoryTakesEverything) {
  TInventory inv(pkg.path());
  for (const char* p : {"resources/fonts/none.ttf", "resources/images/none.png", "whatever.bin"})
    EXPECT_TRUE(inv.acceptFile(p)) << p;
}

TEST_F(Inventory, AcceptFileBySectionAndSum) {
  pkg.write("resources/fonts/Same.ttf", "abc");
  pkg.write("resources/fonts/Changed.otf", "abc");
  pkg.write("resources/fonts/Unlisted.ttf", "abc");
  pkg.write("resources/images/same.png", "a");
  pkg.write("resources/images/new.jpg", "a");
  pkg.write("resources/profiles/same.icc", "a");
  pkg.write("resources/hyphenation/same.json", "a");
  pkg.write("resources/pdf/other.pdf", "abc");
  pkg.write("resources/xml/same.xml", "a");
  pkg.write("resources/images/same.txt", "a");
  TInventory inv(pkg.path());
  // The listed sums match the files called same and Same.ttf and differ for Changed.otf and
  // other.pdf. Unlisted.ttf and new.jpg are left out, and Gone.ttf is listed without being on
  // disk.
  inv.parse(std::string("{\"resources\":{") + "\"fonts\":{\"Same.ttf\":\"" + kMd5Abc + "\",\"Changed.otf\":\"" +
            kMd5A + "\",\"Gone.ttf\":\"\"}," + "\"images\":{\"same.png\":\"" + kMd5A + "\",\"same.txt\":\"" + kMd5A +
            "\"}," + "\"profiles\":{\"same.icc\":\"" + kMd5A + "\"}," + "\"hyphenation\":{\"same.json\":\"" +
            kMd5A + "\"}," + "\"pdf\":{\"other.pdf\":\"" + kMd5A + "\"}," + "\"xml\":{\"same.xml\":\"" + kMd5A +
            "\"}}}");
  struct Case {
    const char* path;
    bool expect;
  };
  // False means the file still has its listed sum. The path elsewhere/same.png cannot be read, and
  // its empty sum is not the one listed for same.png, so the answer there is true.
  const Case cases[] = {
      {"resources/fonts/Same.ttf", false},
      {"resources/fonts/Changed.otf", true},
      {"resources/fonts/Unlisted.ttf", true},
      {"resources/fonts/Gone.ttf", false},  // unreadable counts as the empty sum, equal to ""
      {"resources/images/same.png", false},
      {"resources/images/new.jpg", true},  // a JPEG not listed is accepted
      {"resources/profiles/same.icc", false},
      {"resources/hyphenation/same.json", false},
      {"resources/pdf/other.pdf", true},
      {"resources/xml/same.xml", false},
      {"resources/images/same.txt", true},  // no section applies to that type
      {"elsewhere/same.png", true},         // the same name elsewhere has another sum (unreadable)
  };
  for (const Case& c : cases) EXPECT_EQ(inv.acceptFile(c.path), c.expect) << c.path;
}

TEST_F(Inventory, AnswersAreCachedForTheLifeOfTheObject) {
  const std::string font = pkg.write("resources/fonts/Roboto.ttf", "abc");
  const std::string text = std::string("{\"resources\":{\"fonts\":{\"Roboto.ttf\":\"") + kMd5Abc + "\"}}}";
  TInventory old(pkg.path());
  old.parse(text);
  EXPECT_FALSE(old.acceptFile("resources/fonts/Roboto.ttf"));
  // The old object has answered for this path and keeps that answer; the new one, given the same
  // list, reads the changed bytes.
  pkg.write("resources/fonts/Roboto.ttf", "changed");
  TInventory fresh(pkg.path());
  fresh.parse(text);
  EXPECT_TRUE(fresh.acceptFile("resources/fonts/Roboto.ttf"));
  EXPECT_FALSE(old.acceptFile("resources/fonts/Roboto.ttf"));
}

TEST_F(Inventory, AcceptFileFromManyThreads) {
  for (int i = 0; i < 20; ++i) pkg.write("resources/images/i" + std::to_string(i) + ".png", "a");
  TInventory inv(pkg.path());
  std::string text = "{\"resources\":{\"images\":{";
  for (int i = 0; i < 20; ++i) text += (i ? ",\"i" : "\"i") + std::to_string(i) + ".png\":\"" + kMd5A + "\"";
  inv.parse(text + "}}}");
  std::vector<std::thread> ts;
  // Each thread adds to its own element, so the counters need no lock. The sums match for the 20
  // files, so nothing is accepted.
  std::vector<int> accepted(4, 0);
  for (int t = 0; t < 4; ++t)
    ts.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) accepted[t] += inv.acceptFile("resources/images/i" + std::to_string(i) + ".png");
    });
  for (auto& t : ts) t.join();
  for (int a : accepted) EXPECT_EQ(a, 0);
}

TEST_F(Inventory, CompareNamesTheDifferingSections) {
  TInventory a(pkg.path()), b(pkg.path());
  EXPECT_EQ(a.compare(b), "");
  a.fonts()["A.ttf"] = "1";
  b.fonts()["B.ttf"] = "1";
  EXPECT_EQ(a.compare(b), "|fonts|");
  a.images()["x.png"] = "1";
  b.images()["x.png"] = "2";
  // This section has an entry on one side only, which counts as a difference in both directions.
  a.xml()["d.xml"] = "1";
  EXPECT_EQ(a.compare(b), "|fonts|images|xml|");
  EXPECT_EQ(b.compare(a), "|fonts|images|xml|");
  b.fonts() = a.fonts();
  b.images() = a.images();
  b.xml() = a.xml();
  EXPECT_EQ(a.compare(b), "");
}

TEST_F(Inventory, CompareOfTwoInventoriesOfOnePackage) {
  pkg.write("resources/fonts/Sans.ttf", "abc");
  pkg.write("resources/pdf/p.pdf", "a");
  TInventory a(pkg.path()), b(pkg.path());
  a.update();
  b.parse(a.make());
  EXPECT_EQ(a.compare(b), "");
  // a keeps the sum it read earlier and b reads the new bytes, so pdf alone differs.
  pkg.write("resources/pdf/p.pdf", "abc");
  b.update();
  EXPECT_EQ(a.compare(b), "|pdf|");
}

TEST(InventoryCompare, SectionRule) {
  using S = TInventory::TSection;
  // True means that the sections differ.
  EXPECT_FALSE(TInventory::_compare(S{}, S{}));
  EXPECT_FALSE(TInventory::_compare(S{{"a", "1"}}, S{{"a", "1"}}));
  EXPECT_TRUE(TInventory::_compare(S{{"a", "1"}}, S{{"a", "2"}}));
  EXPECT_TRUE(TInventory::_compare(S{{"a", "1"}}, S{{"b", "1"}}));
  EXPECT_TRUE(TInventory::_compare(S{{"a", "1"}}, S{{"a", "1"}, {"b", "1"}}));
  // A key with an empty sum is not the same as a missing key.
  EXPECT_TRUE(TInventory::_compare(S{}, S{{"a", ""}}));
}

TEST(InventoryMd5, FileSums) {
  TempDir dir;
  EXPECT_EQ(TInventory::_getMD5HashFromFile(dir.write("a", "abc")), kMd5Abc);
  EXPECT_EQ(TInventory::_getMD5HashFromFile(dir.write("e", "")), kMd5Empty);
  // A missing file and a folder give the empty text, not an exception; an empty file has a real
  // sum.
  EXPECT_EQ(TInventory::_getMD5HashFromFile(dir / "missing"), "");
  EXPECT_EQ(TInventory::_getMD5HashFromFile(dir.path()), "");
}
