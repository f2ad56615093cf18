// What the Format command derives from a document without the window: the output name
// and kind, the frames menu, hash-tag selection, fingerprints and the editor's log lines.
#include <gtest/gtest.h>

#include "commons/platform.h"
#include "editor/core/clock.h"
#include "editor/core/editorlog.h"
#include "editor/core/fingerprint.h"
#include "editor/core/framesmenu.h"
#include "editor/core/hashtags.h"
#include "editor/core/outputname.h"
#include "tests/support/testutil.h"

namespace {

const SLocalTime kEighthOfMarch{2026, 3, 8, 9, 5, 7};

TEST(OutputName, Names) {
  TempDir dir;
  const std::string pkg = dir.mkdir("pkg");
  const std::string other = dir.mkdir("elsewhere");
  struct Case {
    std::string pathOut;
    std::string name;
    std::string expected;
  } cases[] = {
      {"", "$", pkg + "output/report.pdf"},                                 // the document's own name
      {"", "report-%Y-%M-%D", pkg + "output/report-2026-03-08.pdf"},        // dated
      {"", "r%y_%m_%d", pkg + "output/r26_3_8.pdf"},
      {"", "%Y%Y", pkg + "output/20262026.pdf"},                            // every occurrence
      {other.substr(0, other.size() - 1), "$", other + "report.pdf"},      // a folder without "/"
      {other, "x.pdf", other + "x.pdf"},
      {"$DEFAULT", "$", pkg + "output/report.pdf"},                         // not a folder
      {dir / "missing", "$", pkg + "output/report.pdf"},
      {"", "../x", pkg + "output/x.pdf"},                                   // only the file-name part
      {"", "/etc/x", pkg + "output/x.pdf"},
      {"", "..\\..\\y.txt", pkg + "output/y.pdf"},
      {"", "noext", pkg + "output/noext.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_outputPdfName(g_outputFolder(c.pathOut, pkg), c.name, pkg + "report.xml", kEighthOfMarch), c.expected)
        << c.pathOut << " " << c.name;
}

TEST(OutputName, OutputElement) {
  TempDir dir;
  struct Case {
    const char* xml;
    const char* name;
    const char* formats;
    bool error;
  } cases[] = {
      {"<document><output name=\"a\" formats=\"PDF\"/></document>", "a", "PDF", false},
      {"<document><output/></document>", "$", "", false},
      {"<document><title/></document>", "$", "", false},
      {"<document><output name=\"\"/></document>", "", "", false},
      {"<document><output name=\"a\">", "$", "", true},
  };
  for (const Case& c : cases) {
    const SOutputElement e = g_outputElement(dir.write("d.xml", c.xml));
    EXPECT_EQ(e.name, c.name) << c.xml;
    EXPECT_EQ(e.formats, c.formats) << c.xml;
    EXPECT_EQ(!e.error.empty(), c.error) << c.xml;
  }
  EXPECT_FALSE(g_outputElement(dir / "none.xml").error.empty());
}

TEST(OutputName, Kinds) {
  struct Case {
    const char* formats;
    EOutputKind kind;
  } cases[] = {
      {"pdf", EOutputKind::Pdf},         {"PDF", EOutputKind::Pdf},          {"xlsx", EOutputKind::Spreadsheet},
      {"Excel", EOutputKind::Spreadsheet}, {"xls", EOutputKind::Spreadsheet}, {"pdf xlsx", EOutputKind::None},
      {"", EOutputKind::None},           {"html", EOutputKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(g_outputKind(c.formats), c.kind) << c.formats;
}

TEST(FramesMenu, CaptionsKindsAndElements) {
  TempDir dir;
  // The table of contents before the first page is not listed, but the request counts it.
  const std::string doc = dir.write("d.xml", R"(<document><output name="$"/><toc id="t"/><title/>
    <page id="p1" class="wide  first" desc="Cover"/><frame/><toc desc=""/><page/></document>)");
  const std::vector<SFrameItem> items = g_frameItems(doc);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].caption, "page#p1.wide.first (Cover)");
  EXPECT_EQ(items[0].kind, EFrameKind::Page);
  EXPECT_EQ(items[0].element, 1);
  EXPECT_EQ(items[1].caption, "frame");
  EXPECT_EQ(items[1].kind, EFrameKind::Frame);
  EXPECT_EQ(items[1].element, 2);
  EXPECT_EQ(items[2].caption, "toc");
  EXPECT_EQ(items[2].kind, EFrameKind::Toc);
  EXPECT_EQ(items[3].element, 4);

  struct Case {
    const char* xml;
    std::size_t count;
  } cases[] = {
      {"<document><output/><toc/><frame/></document>", 2},  // no page: from the toc
      {"<document><output/><frame/><frame/></document>", 2},
      {"<document><output/></document>", 0},
      {"<document><output/><page>", 0},  // does not parse
  };
  for (const Case& c : cases) EXPECT_EQ(g_frameItems(dir.write("c.xml", c.xml)).size(), c.count) << c.xml;
  // Before "output" the request drops nothing.
  const std::vector<SFrameItem> early = g_frameItems(dir.write("e.xml", "<document><page/><output/><page/></document>"));
  ASSERT_EQ(early.size(), 2u);
  EXPECT_EQ(early[0].element, -1);
  EXPECT_EQ(early[1].element, 0);
}

TEST(HashTags, Split) {
  EXPECT_FALSE(g_splitTags("", true));
  EXPECT_EQ(*g_splitTags("a b", true), (TagList{"#a", "#b"}));
  EXPECT_EQ(*g_splitTags("a  #b ", false), (TagList{"#b"}));
  EXPECT_EQ(*g_splitTags("   ", true), TagList{});
}

TEST(HashTags, DocumentsChosen) {
  TempDir dir;
  struct Case {
    const char* xml;
    const char* wanted;
    bool andMode;
    bool chosen;
  } cases[] = {
      {"<document><output name=\"x\"/><tags>#a #todo</tags></document>", "#a", true, false},
      {"<document><output name=\"x\"/><tags>#a #b</tags></document>", "a b", true, true},
      {"<document><output name=\"x\"/><tags>#a</tags></document>", "a b", true, false},
      {"<document><output name=\"x\"/><tags>#a</tags></document>", "a b", false, true},
      {"<document><output name=\"x\"/><tags>#c</tags></document>", "a b", false, false},
      {"<document><output name=\"x\"/><tags>#c</tags></document>", "", true, true},
      {"<document><output name=\"x\"/></document>", "", true, true},   // no tags element
      {"<document><output name=\"x\"/></document>", "#a", true, false},
      {"<document><output name=\"x\"/><tags></tags></document>", "#a", true, false},
      {"<document><output name=\"x\"/><tags>plain</tags></document>", "#a", true, true},  // no "#": no tags
      {"<document><output/></document>", "", true, false},             // no name
      {"<doc><output name=\"x\"/></doc>", "", true, false},            // not a document
      {"<document><output name=\"x\">", "", true, false},              // does not parse
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_documentMatchesTags(dir.write("t.xml", c.xml), c.wanted, c.andMode), c.chosen)
        << c.xml << " " << c.wanted << " " << c.andMode;
  EXPECT_FALSE(g_documentMatchesTags(dir / "missing.xml", "", true));
}

TEST(Fingerprint, LowerCaseAndJoined) {
  EXPECT_EQ(g_textsFingerprint({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(g_textsFingerprint({"abc"}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(g_textsFingerprint({"a", "", "bc"}), g_textsFingerprint({"abc"}));
  TempDir dir;
  std::string big(300000, 'x');
  EXPECT_EQ(g_fileFingerprint(dir.write("f.pdf", big)), g_textsFingerprint({big}));
  EXPECT_EQ(g_fileFingerprint(dir / "none.pdf"), "");
}

TEST(EditorLog, LinesAppendedWithTheClock) {
  EXPECT_EQ(g_logLineText(kEighthOfMarch, "Hello"), "[2026-03-08 09:05:07] : Hello\r\n");
  TempDir dir;
  g_setClock([] { return kEighthOfMarch; });
  const std::string file = dir / "logs/editor.log";
  g_writeLogLine(file, "one");  // its folder is missing: nothing, no crash
  EXPECT_FALSE(fileExists(file));
  dir.mkdir("logs");
  g_writeLogLine(file, "one");
  g_writeLogLine(file, "two");
  g_writeLogLine("", "nowhere");
  g_setClock(nullptr);
  EXPECT_EQ(readFile(file), "[2026-03-08 09:05:07] : one\r\n[2026-03-08 09:05:07] : two\r\n");
  EXPECT_GT(g_localNow().year, 2000);
}

}  // namespace
