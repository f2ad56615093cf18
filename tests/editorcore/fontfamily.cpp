// The fonts dialog's files: the catalogue's families, the aliases read and written, the
// working copy's name and the temporary fonts of a system search.
#include "editor/core/fontfamily.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "commons/platform.h"
#include "commons/userinfo.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> captions(const std::vector<TFontFamily>& families) {
  std::vector<std::string> out;
  for (const TFontFamily& f : families) out.push_back(f.Caption());
  return out;
}

TEST(FontFamily, WorkingCopyTakesTheLoginNamesDigestInLowerCase) {
  EXPECT_EQ(g_catalogWorkingCopyName("alice"), "catalog-6384e2b2184bcbf58eccf10ca7a6563c.json");
  {
    EnvGuard user("USER", "alice");
    EXPECT_EQ(loginName(), "alice");
  }
  EnvGuard none("USER", nullptr);
  EXPECT_FALSE(loginName().empty());  // the password database answers
}

TEST(FontFamily, CatalogueFamiliesInFileOrder) {
  TempDir dir;
  const std::string path = dir.write(
      "catalog.json",
      "# comment line\n{\"catalog\": {\n"
      "\"Zeta\": {\"family\": \"Zeta\", \"normal\": \"z.ttf\"},\n"
      "\"Alpha\": {\"normal\": \"a.ttf\", \"bold\": \"ab.ttf\", \"italic\": \"ai.ttf\", \"bold-italic\": \"abi.ttf\"},\n"
      "\"Empty\": {\"normal\": \"\", \"bold\": \"\"},\n"
      "\"Twice\": {\"normal\": \"t1.ttf\", \"bold\": \"t1b.ttf\"},\n"
      "\"Odd\": {\"normal\": 12, \"bold\": [\"x\"], \"italic\": \"oi.ttf\", \"bold-italic\": null},\n"
      "\"NotObject\": \"n.ttf\",\n"
      "\"Twice\": {\"italic\": \"t2i.ttf\"},\n"
      "}}\n");
  const std::vector<TFontFamily> f = g_readCatalog(path);
  // Empty records and members that are not objects are not listed; a family named twice
  // shows once, at its first place, with the styles of its last entry.
  ASSERT_EQ(captions(f), (std::vector<std::string>{"Zeta", "Alpha", "Twice", "Odd"}));
  EXPECT_EQ(f[1].boldItalic, "abi.ttf");
  EXPECT_EQ(f[2].normal, "");
  EXPECT_EQ(f[2].italic, "t2i.ttf");
  EXPECT_EQ(f[3].normal, "");  // not a text: absent
  EXPECT_EQ(f[3].bold, "");
  EXPECT_EQ(f[3].italic, "oi.ttf");
}

TEST(FontFamily, CataloguesThatGiveNoFamilies) {
  TempDir dir;
  for (const char* text : {"", "{", "not json", "[]", "{\"catalog\": []}", "{\"catalog\": \"x\"}", "{\"other\": {}}",
                           "{\"catalog\": {\"A\": {\"normal\": \"a.ttf\"}", "\"catalog\"", "{\"catalog\": {\"A\": 5}}"}) {
    const std::string path = dir.write("catalog.json", text);
    EXPECT_TRUE(g_readCatalog(path).empty()) << text;
  }
  EXPECT_TRUE(g_readCatalog(dir / "missing.json").empty());
  EXPECT_TRUE(g_readCatalog(dir.path()).empty());  // a folder, not a file
}

TEST(FontFamily, AliasesFromTheFile) {
  TempDir dir;
  const std::string cat = dir.write("catalog.json",
                                    "{\"catalog\": {\"Liberation Serif\": {\"normal\": \"l.ttf\"}, "
                                    "\"DejaVu Sans\": {\"normal\": \"d.ttf\"}}}");
  struct Case {
    const char* aliases;
    std::vector<std::string> shown;
  } cases[] = {
      {"{\"aliases\": {\"times\": \"Liberation Serif\", \"sans\": \"DejaVu Sans\", \"x\": \"Nobody\"}}",
       {"Liberation Serif@times", "DejaVu Sans@sans"}},
      {"{\"aliases\": {\"serif\": \"Liberation Serif\", \"times\": \"Liberation Serif\"}}",
       {"Liberation Serif@times", "DejaVu Sans"}},  // the last alias of a family holds
      {"{\"aliases\": {\"n\": 3, \"o\": {\"a\": 1}, \"sans\": \"DejaVu Sans\"}}", {"Liberation Serif", "DejaVu Sans@sans"}},
      {"{\"aliases\": [\"times\"]}", {"Liberation Serif", "DejaVu Sans"}},
      {"{\"aliases\": {\"times\": ", {"Liberation Serif", "DejaVu Sans"}},
      {"", {"Liberation Serif", "DejaVu Sans"}},
  };
  for (const Case& c : cases) {
    std::vector<TFontFamily> f = g_readCatalog(cat);
    g_applyAliases(f, dir.write("aliases.json", c.aliases));
    EXPECT_EQ(captions(f), c.shown) << c.aliases;
  }
  std::vector<TFontFamily> f = g_readCatalog(cat);
  g_applyAliases(f, dir / "none.json");
  EXPECT_EQ(captions(f), (std::vector<std::string>{"Liberation Serif", "DejaVu Sans"}));
}

TEST(FontFamily, AliasesTextOnOneLineInListOrder) {
  std::vector<TFontFamily> f(3);
  f[0].family = "Liberation Serif";
  f[0].alias = "times";
  f[1].family = "Plain";
  f[2].family = "DejaVu \"Sans\"\\";
  f[2].alias = "sans";
  EXPECT_EQ(g_aliasesJson(f),
            "{\"aliases\": {\"times\": \"Liberation Serif\", \"sans\": \"DejaVu \\\"Sans\\\"\\\\\"}}");
  f[0].alias.clear();
  f[2].alias.clear();
  EXPECT_EQ(g_aliasesJson(f), "");
  // What is written reads back.
  TempDir dir;
  f[0].alias = "times";
  const std::string aliases = dir.write("aliases.json", g_aliasesJson(f));
  std::vector<TFontFamily> again = f;
  for (TFontFamily& a : again) a.alias.clear();
  g_applyAliases(again, aliases);
  EXPECT_EQ(again[0].alias, "times");
}

TEST(FontFamily, TemporaryFontsRenamedOverTheirTargetsOrDropped) {
  TempDir dir;
  const std::string fonts = dir.mkdir("fonts");
  dir.write("fonts/A.ttf", "old");
  dir.write("fonts/A.ttf.tmp", "new");
  dir.write("fonts/B.otf.tmp", "b");
  dir.write("fonts/keep.ttf", "k");
  fs::create_directories(fonts + "Dir.ttf");  // a target that cannot be replaced
  dir.write("fonts/Dir.ttf.tmp", "d");
  // The old target is replaced as a whole, never deleted first: a link to it keeps the old bytes.
  ASSERT_EQ(::link((fonts + "A.ttf").c_str(), (fonts + "A-link").c_str()), 0);
  EXPECT_EQ(g_tempFontFiles(fonts), (std::vector<std::string>{"A.ttf.tmp", "B.otf.tmp", "Dir.ttf.tmp"}));
  EXPECT_EQ(g_keepTempFonts(fonts), std::vector<std::string>{"Dir.ttf.tmp"});
  EXPECT_EQ(readFile(fonts + "A.ttf"), "new");
  EXPECT_EQ(readFile(fonts + "A-link"), "old");
  EXPECT_EQ(readFile(fonts + "B.otf"), "b");
  EXPECT_EQ(g_tempFontFiles(fonts), std::vector<std::string>{"Dir.ttf.tmp"});
  dir.write("fonts/C.ttf.tmp", "c");
  g_dropTempFonts(fonts);
  EXPECT_TRUE(g_tempFontFiles(fonts).empty());
  EXPECT_TRUE(fileExists(fonts + "keep.ttf"));
  EXPECT_TRUE(g_tempFontFiles(dir / "missing/").empty());
  EXPECT_TRUE(g_keepTempFonts(dir / "missing/").empty());
}

}  // namespace
