// Variables files: reading a folder, the file form written, new-file names and the
// duplicate ids that stop a save.
#include "editor/core/variablesfiles.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

TEST(VariablesFiles, NewFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"set.", "set.xml"}, {"set.XML", "set.XML"}, {"set.txt", "set.txt.xml"}, {"set", "set.xml"},
      {"set.xml", "set.xml"}, {"a.b.Xml", "a.b.Xml"}, {"set.xmlx", "set.xmlx.xml"}};
  for (const auto& [typed, name] : cases) EXPECT_EQ(g_variablesFileName(typed), name) << typed;
}

TEST(VariablesFiles, ReadsTheVariablesFilesOfTheFolder) {
  TempDir dir;
  const std::string folder = dir.mkdir("xml");
  dir.write("xml/b.xml",
            "<?xml version=\"1.0\"?>\n<variables>\n"
            "  <variable id=\"first\" value=\"1\"/>\n"
            "  <variable id=\"novalue\"/>\n"
            "  <variable value=\"no id\"/>\n"
            "  <other id=\"x\" value=\"y\"/>\n"
            "  <variable id=\"\" value=\"empty id\"><variable id=\"nested\" value=\"n\"/></variable>\n"
            "  <variable id=\"last\" value=\"&quot;q&quot; &amp; more\"/>\n"
            "</variables>\n");
  dir.write("xml/a.XML", "<variables><variable id=\"a\" value=\"A\"/></variables>");
  dir.write("xml/document.xml", "<morvik><variable id=\"no\" value=\"no\"/></morvik>");
  dir.write("xml/broken.xml", "<variables><variable id=\"x\"></variables>");
  dir.write("xml/entity.xml",
            "<!DOCTYPE variables [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><variables><variable id=\"e\" "
            "value=\"&e;\"/></variables>");
  dir.write("xml/notes.txt", "<variables/>");
  const SVariablesFolder loaded = g_loadVariablesFolder(folder);
  ASSERT_EQ(loaded.files.size(), 2u);
  EXPECT_EQ(loaded.files[0].path, folder + "a.XML");
  EXPECT_EQ(loaded.files[1].path, folder + "b.xml");
  const std::vector<TKeyVar> expected = {
      {"first", "1"}, {"novalue", ""}, {"", "empty id"}, {"last", "\"q\" & more"}};
  EXPECT_EQ(loaded.files[1].vars, expected);
  // An external entity in a value is refused, never fetched.
  ASSERT_EQ(loaded.errors.size(), 2u);
  EXPECT_NE(loaded.errors[0].find("broken.xml"), std::string::npos);
  EXPECT_NE(loaded.errors[1].find("entity.xml"), std::string::npos);
  for (const std::string& e : loaded.errors) EXPECT_EQ(e.find("root:"), std::string::npos);
  EXPECT_FALSE(loaded.files[0].modified);

  EXPECT_TRUE(g_loadVariablesFolder(dir / "missing/").files.empty());
  EXPECT_TRUE(g_loadVariablesFolder(dir / "missing/").errors.empty());
}

TEST(VariablesFiles, WrittenFormReadsBackUnchanged) {
  TempDir dir;
  TXmlFile f;
  f.path = dir / "vars.xml";
  f.vars = {{"title", "Tom's \"best\" <b> & co"}, {"line", "a\tb\nc"}, {"plain", ""}};
  EXPECT_EQ(f.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<variables>\r\n"
            "\t<variable id=\"title\" value=\"Tom&apos;s &quot;best&quot; &lt;b&gt; &amp; co\"/>\r\n"
            "\t<variable id=\"line\" value=\"a&#9;b&#10;c\"/>\r\n"
            "\t<variable id=\"plain\" value=\"\"/>\r\n"
            "</variables>\r\n");
  ASSERT_TRUE(g_writeVariablesFile(f));
  std::string error;
  const std::optional<TXmlFile> back = g_readVariablesFile(f.path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->vars, f.vars);
  EXPECT_EQ(g_xmlAttributeText(std::string("a\x01" "b")), "ab");  // cannot stand in XML
}

TEST(VariablesFiles, AFileThatCannotBeWrittenLeavesNoPartOfIt) {
  TempDir dir;
  const std::string folder = dir.mkdir("xml");
  TXmlFile f;
  f.vars = {{"a", "b"}};
  // A folder stands where the file should go, and a folder that is gone.
  f.path = dir.mkdir("xml/vars.xml");
  EXPECT_FALSE(g_writeVariablesFile(f));
  EXPECT_TRUE(folderExists(f.path));
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) entries += e.path().filename() != "vars.xml" ? 1 : 0;
  EXPECT_EQ(entries, 0u);
  f.path = dir / "gone/vars.xml";
  EXPECT_FALSE(g_writeVariablesFile(f));
  EXPECT_FALSE(pathExists(f.path));
}

TEST(VariablesFiles, DuplicateIdsWithoutRegardToCase) {
  struct Case {
    std::vector<TKeyVar> vars;
    std::optional<std::string> duplicate;
  } cases[] = {
      {{{"a", "1"}, {"A", "2"}}, "A"},
      {{{"a", "1"}, {"b", "2"}}, std::nullopt},
      {{{"x", ""}, {"\xC3\xA4", ""}, {"\xC3\x84", ""}}, "\xC3\x84"},
      {{{"", ""}, {"", ""}}, ""},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    TXmlFile f;
    f.vars = c.vars;
    EXPECT_EQ(f.FindDuplicateId(), c.duplicate);
  }
}

}  // namespace
