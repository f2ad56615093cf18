// What the new-document wizard writes: file names and title from the name, the control
// rules, the exact lines of the style sheet and the document, and the default font of a
// catalogue.
#include "editor/core/newdocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/core/fontfamily.h"
#include "tests/support/testutil.h"

namespace {

SNewDocChoices named(const std::string& name) {
  SNewDocChoices c;
  c.docName = name;
  c.fontFamily = "Liberation Serif";
  return c;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(NewDocument, FileNamesAndTitleComeFromTheName) {
  struct SCase {
    const char* name;
    const char* xml;
    const char* css;
    const char* title;
  };
  const std::vector<SCase> cases = {
      {"report.v2", "report.xml", "report.css", "Report"},
      {"report", "report.xml", "report.css", "Report"},
      {"MY REPORT", "MY REPORT.xml", "MY REPORT.css", "My report"},
      // Every occurrence of the extension goes.
      {"a.b.a.b", "a.a.xml", "a.a.css", "A.a"},
      {"cats & dogs.xml", "cats & dogs.xml", "cats & dogs.css", "Cats & dogs"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(g_newDocXmlFileName(c.name), c.xml) << c.name;
    EXPECT_EQ(g_newDocCssFileName(c.name), c.css) << c.name;
    EXPECT_EQ(g_newDocTitle(c.name), c.title) << c.name;
  }
}

TEST(NewDocument, OnlyANameThatStaysInsideThePackageCanBeSaved) {
  struct SCase {
    const char* name;
    bool usable;
  };
  const std::vector<SCase> cases = {
      {"report", true},        {"report.v2", true},  {"my report.xml", true}, {".hidden.v2", true},
      {"", false},             {".xml", false},      {"..", false},           {"../evil", false},
      {"sub/report", false},   {"/tmp/x", false},    {"..\\evil.xml", false}, {"a/../b.xml", false},
      {"C:report.xml", false}, {"x/..", false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(g_newDocNameUsable(c.name), c.usable) << c.name;
    SNewDocChoices choices = named(c.name);
    EXPECT_EQ(g_newDocControls(choices).save, c.usable) << c.name;
  }
}

TEST(NewDocument, ControlRules) {
  struct SCase {
    const char* name;
    void (*set)(SNewDocChoices&);
    SNewDocControls want;  // extent, odd/even, precedence, example, save, preview
  };
  const std::vector<SCase> cases = {
      {"Defaults", [](SNewDocChoices&) {}, {false, false, false, false, true, true}},
      {"OneSide", [](SNewDocChoices& c) { c.regionStart = true; }, {true, true, false, false, true, true}},
      {"ThreeSides",
       [](SNewDocChoices& c) { c.regionBefore = c.regionAfter = c.regionEnd = true; },
       {true, true, false, false, true, true}},
      {"AllSides",
       [](SNewDocChoices& c) { c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true; },
       {true, true, true, false, true, true}},
      {"EmptyExtentWithASide",
       [](SNewDocChoices& c) {
         c.regionAfter = true;
         c.extent.clear();
       },
       {true, true, false, false, false, true}},
      {"EmptyExtentWithoutSides", [](SNewDocChoices& c) { c.extent.clear(); }, {false, false, false, false, true, true}},
      {"NoName", [](SNewDocChoices& c) { c.docName.clear(); }, {false, false, false, false, false, true}},
      {"NothingChosen", [](SNewDocChoices& c) { c.frame = false; }, {false, false, false, false, false, false}},
      {"CoverOnly",
       [](SNewDocChoices& c) {
         c.frame = false;
         c.frontPage = true;
       },
       {false, false, false, false, true, true}},
      {"TocOnly",
       [](SNewDocChoices& c) {
         c.frame = false;
         c.toc = true;
       },
       {false, false, false, true, true, true}},
  };
  for (const SCase& c : cases) {
    SNewDocChoices choices = named("doc");
    c.set(choices);
    const SNewDocControls on = g_newDocControls(choices);
    EXPECT_EQ(on.extent, c.want.extent) << c.name;
    EXPECT_EQ(on.oddEvenRegions, c.want.oddEvenRegions) << c.name;
    EXPECT_EQ(on.precedence, c.want.precedence) << c.name;
    EXPECT_EQ(on.tocExample, c.want.tocExample) << c.name;
    EXPECT_EQ(on.save, c.want.save) << c.name;
    EXPECT_EQ(on.preview, c.want.preview) << c.name;
  }
}

TEST(NewDocument, PageSizesHaveA4First) {
  const std::vector<std::string> sizes = g_newDocPageSizes();
  ASSERT_EQ(sizes.size(), 33u);
  EXPECT_EQ(sizes[0], "A4");
  EXPECT_EQ(sizes[1], "A0");
  EXPECT_EQ(sizes[5], "A5");
  EXPECT_EQ(sizes[11], "B0");
  EXPECT_EQ(sizes[32], "C10");
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "A4"), 1);
}

TEST(NewDocument, TheDefaultStyleSheetLineByLine) {
  EXPECT_EQ(g_generateNewDocCss(named("report"), false),
            "frame {\r\n"
            "    size: A4;\r\n"
            "    margin: 2.83pt;\r\n"
            "    font-family: \"Liberation Serif\";\r\n"
            "    font-size: 12pt;\r\n"
            "    /* Preview: show-margins: yes;*/ \r\n"
            "    region-body {\r\n"
            "        title {\r\n"
            "            font-weight: bold;\r\n"
            "            font-size: 16pt;\r\n"
            "            text-align: center;\r\n"
            "            padding: 2pt;\r\n"
            "            margin-bottom: 6pt;\r\n"
            "            border-bottom: 1pt solid black;\r\n"
            "        }\r\n"
            "    }\r\n"
            "}\r\n"
            "\r\n"
            "p.hint {\r\n"
            "    font-style: italic;\r\n"
            "    text-align: justify;\r\n"
            "    margin-bottom: 6pt;\r\n"
            "}\r\n"
            "\r\n"
            "p.orange {\r\n"
            "    color: darkorange;\r\n"
            "}\r\n");
}

TEST(NewDocument, TheDefaultDocumentLineByLine) {
  const std::string xml = g_generateNewDocXml(named("report.v2"), "");
  EXPECT_EQ(xml.substr(0, xml.find("<p class=\"hint\">")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<document xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"resources/morvik.xsd\">\r\n"
            "\t<output name=\"$\"/>\r\n"
            "\t<style location=\".\"/>\r\n"
            "\t<title>Report</title>\r\n"
            "    <frame>\r\n"
            "        <region-body>\r\n"
            "            <title>Origin and history of cats</title>\r\n"
            "            ");
  EXPECT_TRUE(xml.ends_with("</p>\r\n        </region-body>\r\n    </frame>\r\n</document>\r\n")) << xml;
}

TEST(NewDocument, AutoWithNothingChosenGivesNoStyleSheet) {
  SNewDocChoices c = named("report");
  c.frame = false;
  EXPECT_EQ(g_generateNewDocCss(c, false), "");
  EXPECT_EQ(g_generateNewDocCss(c, true), "");
  struct SSpace {
    const char* choice;
    const char* line;
  };
  for (const SSpace& s : {SSpace{"RGB", "rgb"}, SSpace{"CMYK", "cmyk"}, SSpace{"Grayscale", "gray"}}) {
    c.colorSpace = s.choice;
    EXPECT_EQ(g_generateNewDocCss(c, false), std::string("document {\r\n    color-space: ") + s.line + ";\r\n}\r\n\r\n")
        << s.choice;
  }
}

TEST(NewDocument, TheJoinedSideRegionSelectorListsTheChosenInOrder) {
  struct SCase {
    const char* name;
    bool before, after, start, end;
    const char* selector;
  };
  const std::vector<SCase> cases = {
      {"BeforeOnly", true, false, false, false, "    region-before {\r\n        extent: 34pt;\r\n"},
      {"EndAndBefore", true, false, false, true, "    region-before, region-end {\r\n        extent: 34pt;\r\n"},
      {"StartAndAfter", false, true, true, false, "    region-after, region-start {\r\n        extent: 34pt;\r\n"},
      {"All", true, true, true, true,
       "    region-before, region-after, region-start, region-end {\r\n        extent: 34pt;\r\n"
       "        color: silver; /* Text Color */\r\n    }\r\n\r\n"},
  };
  for (const SCase& c : cases) {
    SNewDocChoices choices = named("doc");
    choices.regionBefore = c.before;
    choices.regionAfter = c.after;
    choices.regionStart = c.start;
    choices.regionEnd = c.end;
    const std::string css = g_generateNewDocCss(choices, false);
    EXPECT_TRUE(has(css, c.selector)) << c.name << "\n" << css;
    // Each chosen region gets its own rule after a blank line; the others none.
    for (const auto& [chosen, rule] : {std::pair{c.before, "\r\n\r\n    region-before {\r\n"},
                                       std::pair{c.after, "\r\n\r\n    region-after {\r\n"},
                                       std::pair{c.start, "\r\n\r\n    region-start {\r\n"},
                                       std::pair{c.end, "\r\n\r\n    region-end {\r\n"}})
      EXPECT_EQ(has(css, rule), chosen) << c.name << " " << rule;
    EXPECT_FALSE(has(css, "[page=")) << c.name;
  }
  // An empty extent writes no joined rule.
  SNewDocChoices empty = named("doc");
  empty.regionBefore = true;
  empty.extent.clear();
  EXPECT_FALSE(has(g_generateNewDocCss(empty, false), "extent:"));
}

TEST(NewDocument, OddAndEvenRulesWithOnlyTheEndRegion) {
  SNewDocChoices c = named("doc");
  c.regionEnd = true;
  c.oddEvenRegions = true;
  const std::string css = g_generateNewDocCss(c, false);
  EXPECT_TRUE(has(css,
                  "    region-end[page=odd] {\r\n        p {\r\n            text-align: left;\r\n        }\r\n    }\r\n"
                  "\r\n"
                  "    region-end[page=even] {\r\n        p {\r\n            text-align: right;\r\n        }\r\n    }\r\n"
                  "\r\n"
                  "    region-body {\r\n"))
      << css;
  for (const char* other : {"region-start[", "region-before[", "region-after["}) EXPECT_FALSE(has(css, other)) << other;
  const std::string xml = g_generateNewDocXml(c, "");
  EXPECT_TRUE(has(xml, "<region-end page=\"odd\">\r\n            <p>Region End (Odd)</p>\r\n        </region-end>"));
  EXPECT_TRUE(has(xml, "<region-end page=\"even\">\r\n            <p>Region End (Even)</p>\r\n        </region-end>"));
  EXPECT_TRUE(has(xml, "<region-body page=\"auto\">"));

  // The after region keeps both pages on the left, inside its collection.
  c.regionAfter = true;
  const std::string both = g_generateNewDocCss(c, false);
  EXPECT_TRUE(has(both, "    region-after[page=even] {\r\n        collection {\r\n            p {\r\n"
                        "                text-align: left;\r\n"));
  const std::string bothXml = g_generateNewDocXml(c, "");
  EXPECT_TRUE(has(bothXml, "<p><ng/><leader/>Region After (Odd)</p>"));
  EXPECT_TRUE(has(bothXml, "<p>Region After (Even)<leader/><ng/></p>"));
  // Chosen but not available (no side region): nothing of it.
  SNewDocChoices none = named("doc");
  none.oddEvenRegions = true;
  EXPECT_FALSE(has(g_generateNewDocCss(none, false), "[page="));
  EXPECT_FALSE(has(g_generateNewDocXml(none, ""), "page=\"auto\""));
}

TEST(NewDocument, PreviewOnlyLinesAreCommentsInASavedSheet) {
  SNewDocChoices c = named("doc");
  c.regionBefore = true;
  c.columns = 2;
  const std::string saved = g_generateNewDocCss(c, false);
  EXPECT_TRUE(has(saved, "\r\n    /* Preview: show-margins: yes;*/ \r\n"));
  EXPECT_TRUE(has(saved, "\r\n        /* Preview: background-color: #d0fad0;*/ \r\n"));
  EXPECT_TRUE(has(saved, "\r\n        /* Preview: column-rule: 0.5pt #444 dotted;*/ \r\n"));
  const std::string preview = g_generateNewDocCss(c, true);
  EXPECT_FALSE(has(preview, "Preview:"));
  EXPECT_TRUE(has(preview, "\r\n    show-margins: yes;\r\n"));
  EXPECT_TRUE(has(preview, "\r\n        background-color: #d0fad0;\r\n"));
  EXPECT_TRUE(has(preview, "\r\n        column-rule: 0.5pt #444 dotted;\r\n"));
}

TEST(NewDocument, ColumnsOfTheBodyRegion) {
  struct SCase {
    int columns;
    const char* line;
  };
  for (const SCase& s : {SCase{2, "columns: 2;"}, SCase{3, "columns: 3;"}, SCase{4, "columns: 2 1 1 1;"}}) {
    SNewDocChoices c = named("doc");
    c.columns = s.columns;
    const std::string css = g_generateNewDocCss(c, false);
    EXPECT_TRUE(has(css, std::string("    region-body {\r\n        ") + s.line + "\r\n        column-gap: 6pt;\r\n"))
        << s.columns << "\n" << css;
    EXPECT_TRUE(has(css, "            column-span: 2;\r\n")) << s.columns;
    EXPECT_TRUE(has(g_generateNewDocXml(c, ""), "<title>Origin and history of cats (colspan 2)</title>"));
  }
  const std::string one = g_generateNewDocCss(named("doc"), false);
  EXPECT_FALSE(has(one, "columns:"));
  EXPECT_FALSE(has(one, "column-span"));
}

TEST(NewDocument, PageLinesFollowTheChoices) {
  SNewDocChoices c = named("doc");
  c.frontPage = true;
  c.toc = true;
  c.pageSize = "B5";
  c.landscape = true;
  c.margin.clear();
  c.evenPages = true;
  c.fontSize = "10pt";
  c.fontFamily = "A \"quoted\" \\ family";
  const std::string lines =
      "    size: B5;\r\n    orientation: landscape;\r\n    font-family: \"A \\\"quoted\\\" \\\\ family\";\r\n"
      "    font-size: 10pt;\r\n    pagemode: even;\r\n    /* Preview: show-margins: yes;*/ \r\n";
  const std::string css = g_generateNewDocCss(c, false);
  for (const char* block : {"page.cover {\r\n", "toc {\r\n", "frame {\r\n"})
    EXPECT_TRUE(has(css, block + lines)) << block << "\n" << css;
  EXPECT_FALSE(has(css, "margin: "));
  // The toc's title takes the page size too.
  EXPECT_TRUE(has(css, "        title {\r\n            size: B5;\r\n            text-transform: uppercase;\r\n"));
  c.fontFamily.clear();
  EXPECT_FALSE(has(g_generateNewDocCss(c, false), "font-family"));
}

TEST(NewDocument, PrecedenceOnlyWithAllFourRegions) {
  SNewDocChoices c = named("doc");
  c.regionBefore = c.regionAfter = c.regionStart = true;
  c.precedence = true;
  EXPECT_FALSE(has(g_generateNewDocCss(c, false), "precedence"));
  c.regionEnd = true;
  EXPECT_TRUE(has(g_generateNewDocCss(c, false), "    /* Preview: show-margins: yes;*/ \r\n    precedence: yes;\r\n\r\n"));
  c.precedence = false;
  EXPECT_TRUE(has(g_generateNewDocCss(c, false), "    precedence: no;\r\n\r\n"));
}

TEST(NewDocument, TheExampleAndItsTableOfContents) {
  SNewDocChoices c = named("doc");
  c.toc = true;
  const std::string plain = g_generateNewDocXml(c, "");
  EXPECT_TRUE(has(plain, "    <toc>\r\n        <region-body>\r\n            <title>Table of contents</title>\r\n"
                         "        </region-body>\r\n    </toc>\r\n"));
  EXPECT_FALSE(has(plain, "<topic>"));
  c.tocExample = true;
  const std::string xml = g_generateNewDocXml(c, "");
  EXPECT_TRUE(has(xml, "            <collection select=\"/frame/region-body/topic\">\r\n"
                       "                <title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>\r\n"
                       "                <collection select=\"topic\">\r\n"
                       "                    <title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>\r\n"
                       "                </collection>\r\n"
                       "            </collection>\r\n"));
  for (const char* title : {"Origin and history of cats", "Domestication", "Associations with human culture",
                            "Identifying cats"})
    EXPECT_TRUE(has(xml, std::string("<title linkref=\"%%\">") + title + "</title>")) << title;
  EXPECT_TRUE(has(xml, "                </topic>\r\n            </topic>\r\n            <topic>\r\n"));
  const std::string css = g_generateNewDocCss(c, false);
  EXPECT_TRUE(has(css, "        /* Toc title leaders */\r\n        .. collection {\r\n            title {\r\n"));
  EXPECT_TRUE(has(css, "heading-number-format: n1.z2;"));
  EXPECT_TRUE(has(css, "\r\ntopic {\r\n    body {\r\n        p {\r\n            margin-bottom: 4pt;\r\n"));
  // Turned off with the table of contents, the example is gone too.
  c.toc = false;
  EXPECT_FALSE(has(g_generateNewDocXml(c, ""), "<topic>"));
  EXPECT_FALSE(has(g_generateNewDocCss(c, false), "topic {"));
}

TEST(NewDocument, NamesAreCharacterDataAndTheInlineStyleMakesAPreview) {
  SNewDocChoices c = named("Cats & <dogs>");
  c.frontPage = true;
  const std::string xml = g_generateNewDocXml(c, "");
  EXPECT_TRUE(has(xml, "\t<title>Cats &amp; &lt;dogs&gt;</title>\r\n"));
  EXPECT_TRUE(has(xml, "<title>Cats &amp; &lt;dogs&gt; 1.0</title>"));
  EXPECT_TRUE(has(xml, "<image src=\"res://preview-logo.svg\"/>"));
  c.docName.clear();
  EXPECT_TRUE(has(g_generateNewDocXml(c, ""), "<title>Document 1.0</title>"));

  c.fontFamily = "A&B";
  const std::string css = g_generateNewDocCss(c, true);
  const std::string preview = g_generateNewDocXml(c, css);
  EXPECT_TRUE(has(preview, "\t<output name=\"$\"/>\r\n<style>\r\npage.cover {\r\n"));
  EXPECT_TRUE(has(preview, "font-family: \"A&amp;B\";"));
  EXPECT_TRUE(has(preview, "}\r\n</style>\r\n\t<title>Preview</title>\r\n"));
  EXPECT_FALSE(has(preview, "location="));
}

TEST(NewDocument, TheDefaultFontOfTheCatalogue) {
  struct SCase {
    const char* name;
    std::vector<std::string> families;
    int chosen;
  };
  const std::vector<SCase> cases = {
      {"LastTimes", {"Times New Roman", "Arial", "times new roman", "Verdana"}, 2},
      {"TimesOverArial", {"Arial", "TIMES NEW ROMAN"}, 1},
      {"FirstArial", {"Verdana", "arial", "Arial"}, 1},
      {"First", {"Verdana", "Georgia"}, 0},
      {"Empty", {}, -1},
  };
  for (const SCase& c : cases) EXPECT_EQ(g_preferredFontFamily(c.families), c.chosen) << c.name;

  TempDir dir;
  const std::string good = dir.write(
      "catalog.json", "{\"catalog\": {\"Verdana\": {\"normal\": \"v.ttf\"}, \"Arial\": {}, \"times new roman\": "
                      "{\"normal\": \"t.ttf\"}, \"Times New Roman\": \"not an object\"}}");
  const std::vector<std::string> names = g_catalogFamilyNames(good);
  EXPECT_EQ(names, (std::vector<std::string>{"Verdana", "Arial", "times new roman", "Times New Roman"}));
  EXPECT_EQ(g_preferredFontFamily(names), 3);
  for (const char* bad : {"{\"catalog\": {\"Arial\": {}", "[1, 2]", "{\"catalog\": 3}", "", "\xff\xfe"})
    EXPECT_TRUE(g_catalogFamilyNames(dir.write("bad.json", bad)).empty()) << bad;
  EXPECT_TRUE(g_catalogFamilyNames(dir / "missing.json").empty());
}

TEST(NewDocument, PackagePath) {
  EXPECT_EQ(g_newDocPackagePath("/p/pkg", "/work/"), "/p/pkg/");
  EXPECT_EQ(g_newDocPackagePath("/p/pkg/", "/work/"), "/p/pkg/");
  EXPECT_EQ(g_newDocPackagePath("", "/work/"), "/work/");
}
