// The files a document opens with, its tabs, the recent files, new files and the small
// windows' logic.
#include "editor/core/documentfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/core/busyticker.h"
#include "editor/core/logview.h"
#include "editor/core/newfiles.h"
#include "editor/core/recentfiles.h"
#include "editor/core/tabcontent.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

TEST(DocumentFiles, MainStyleSheetLocations) {
  TempDir dir;
  struct Case {
    std::string style;
    std::string expected;
  } cases[] = {
      {R"(<style location="."/>)", dir / "pkg/report.css"},
      {R"(<style location="sheets/main.css"/>)", dir / "pkg/sheets/main.css"},
      {R"(<style location="main.css"/>)", dir / "pkg/main.css"},
      {R"(<style location="./x.css"/>)", dir / "pkg/./x.css"},
      {R"(<style location="/abs/main.css"/>)", "/abs/main.css"},
      {R"(<style/>)", ""},
      {"", dir / "pkg/second.css"},  // the first style element counts
  };
  for (const Case& c : cases) {
    const std::string doc = dir.write("pkg/report.xml", "<doc>" + c.style + "<style location=\"second.css\"/></doc>");
    const SMainCss css = g_mainCssPath(doc);
    EXPECT_EQ(css.path, c.expected) << c.style;
    EXPECT_EQ(css.error, "");
  }
  const SMainCss broken = g_mainCssPath(dir.write("pkg/broken.xml", "<doc><style location=\".\"></doc>"));
  EXPECT_EQ(broken.path, "");
  EXPECT_NE(broken.error.find("broken.xml:1"), std::string::npos) << broken.error;
  EXPECT_NE(g_mainCssPath(dir / "pkg/missing.xml").error, "");
}

TEST(DocumentFiles, ImportsTakeTheFirstOfEachLine) {
  TempDir dir;
  const std::string css = dir.write("main.css",
                                    "@import \"a.css\"; @import \"b.css\";\r\n/* none */\n  @import \"sub/c.css\";\n"
                                    "@import \"unclosed.css\n@import \"/abs/d.css\"");
  EXPECT_EQ(g_importedCss(css), (std::vector<std::string>{"a.css", "sub/c.css", "/abs/d.css"}));
  EXPECT_TRUE(g_importedCss(dir / "missing.css").empty());
}

TEST(DocumentFiles, TemplatesOnceFromTheFirstPageOn) {
  TempDir dir;
  const std::string doc = dir.write("d.xml", R"(<doc>
  <template src="before.xml"/>
  <output/>
  <toc><template src="toc.xml"/></toc>
  <page>
    <template src="a.xml"><template src="inside.xml"/></template>
    <p><template src="b.xml"/></p>
    <template/>
    <template src="a.xml"/>
  </page>
  <frame><template src="c.xml"/></frame>
</doc>)");
  EXPECT_EQ(g_templateFiles(doc), (std::vector<std::string>{"a.xml", "b.xml", "c.xml"}));
  // No page: the walk starts at the first toc.
  const std::string toc = dir.write("t.xml", R"(<doc><frame><template src="f.xml"/></frame>
    <toc><template src="t.xml"/></toc><frame><template src="g.xml"/></frame></doc>)");
  EXPECT_EQ(g_templateFiles(toc), (std::vector<std::string>{"t.xml", "g.xml"}));
  EXPECT_TRUE(g_templateFiles(dir.write("bad.xml", "<doc><page>")).empty());
}

TEST(TabContent, LoadModifySave) {
  TempDir dir;
  const std::string file = dir.write("a.css", "p {}\n");
  TTabContent tab(file);
  EXPECT_EQ(tab.DisplayName(), "a.css");
  ASSERT_TRUE(tab.Load());
  EXPECT_EQ(tab.Text(), "p {}\n");
  tab.SetText("h {}\n");
  tab.SetModified(true);
  EXPECT_EQ(tab.DisplayName(), "a.css*");
  EXPECT_TRUE(replacesWhole(file, [&] { EXPECT_TRUE(tab.Save()); }));
  EXPECT_EQ(readFile(file), "h {}\n");
  EXPECT_FALSE(tab.Modified());
  EXPECT_FALSE(tab.ChangedOnDisk());
  EXPECT_FALSE(TTabContent(dir / "missing.css").Load());
}

TEST(TabContent, AFailedSaveStaysModified) {
  TempDir dir;
  const std::string blocked = dir.mkdir("blocked");  // a folder where the file should be
  TTabContent tab(blocked.substr(0, blocked.size() - 1));
  tab.SetText("<new/>");
  tab.SetModified(true);
  EXPECT_FALSE(tab.Save());
  EXPECT_TRUE(tab.Modified());
  EXPECT_TRUE(folderExists(blocked));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

TEST(RecentFiles, FourteenNewestFirst) {
  TRecentFiles recent;
  for (int i = 0; i < 16; ++i) recent.Add("/d/" + std::to_string(i) + ".xml");
  ASSERT_EQ(recent.Entries().size(), 14u);
  EXPECT_EQ(recent.Entries().front(), "/d/15.xml");
  EXPECT_EQ(recent.Entries().back(), "/d/2.xml");
  recent.Add("/d/9.xml");  // moves to the top, no duplicate
  EXPECT_EQ(recent.Entries().front(), "/d/9.xml");
  EXPECT_EQ(recent.Entries().size(), 14u);
  recent.Remove("/d/9.xml");
  EXPECT_EQ(recent.Entries().size(), 13u);
}

TEST(NewFiles, TextsOfAddedFiles) {
  EXPECT_EQ(g_newCssText("/p/extra.css"), "/* CSS: extra.css */\n");
  EXPECT_EQ(g_importLine("/p/extra.css", "/p/"), "@import \"extra.css\";");
  EXPECT_EQ(g_importLine("/other/extra.css", "/p/"), "@import \"/other/extra.css\";");
  EXPECT_EQ(g_newTemplateText("/p/resources/xml/head.xml", "doc.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- Template: head.xml -->\r\n<template>\r\n"
            "    <!-- Load this template in file \"doc.xml\" Save and Reload the document -->\r\n</template>\r\n");
}

TEST(NewFiles, FileNamePromptChecksTheWholeText) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"vars-1.xml", true}, {"A_b.9", true}, {"", false},       {"a b", false},   {"../../x", false},
               {"a/b", false},       {"a\\b", false},  {"\xC3\xA4.xml", false}, {"..", false}, {".", false},
               {"x\ty", false}};
  for (const Case& c : cases) EXPECT_EQ(g_isValidNewFileName(c.name), c.ok) << c.name;
}

TEST(LogView, OrderAndClearing) {
  TempDir dir;
  const std::string log = dir.write("editor.log", "first\r\nsecond\nlast\n");
  EXPECT_EQ(g_logViewText(log, false), "first\nsecond\nlast");
  EXPECT_EQ(g_logViewText(log, true), "last\nsecond\nfirst");  // newest first
  g_clearLogFile(log);
  EXPECT_EQ(readFile(log), "");
  const std::string missing = dir / "none.log";
  g_clearLogFile(missing);
  EXPECT_FALSE(fileExists(missing));
  EXPECT_EQ(g_logViewText(missing, true), "");
}

TEST(BusyTicker, ShortRunsNeverShowLongOnesCountThenSayDone) {
  TBusyTicker quick;
  quick.Start();
  EXPECT_EQ(quick.TimeText(), "0 s");
  quick.Finish();
  quick.Tick();
  quick.Tick();
  EXPECT_FALSE(quick.Visible());
  EXPECT_FALSE(quick.TimerOn());

  TBusyTicker slow;
  slow.Start();
  EXPECT_FALSE(slow.Visible());
  slow.Tick();
  EXPECT_TRUE(slow.Visible());
  EXPECT_EQ(slow.TimeText(), "1 s");
  slow.Tick();
  EXPECT_EQ(slow.TimeText(), "2 s");
  slow.Finish();
  EXPECT_TRUE(slow.DoneShown());
  slow.Tick();
  EXPECT_TRUE(slow.Visible());
  slow.Tick();
  EXPECT_FALSE(slow.Visible());
  EXPECT_FALSE(slow.TimerOn());
  EXPECT_EQ(slow.TimeText(), "2 s");
}

}  // namespace
