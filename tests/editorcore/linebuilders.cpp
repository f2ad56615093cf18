// The wizard's indenting line builders: where levels open and close, the preview-only
// comment form, and one level shared by both kinds of line.
#include "editor/core/linebuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SLines {
  const char* name;
  std::vector<std::string> in;
  std::string out;
};

}  // namespace

TEST(LineBuilders, XmlLinesOpenAndCloseLevels) {
  const std::vector<SLines> cases = {
      {"StartAndEnd", {"<frame>", "<region-body>", "</region-body>", "</frame>"},
       "<frame>\r\n    <region-body>\r\n    </region-body>\r\n</frame>\r\n"},
      {"CompleteOnItsLine", {"<toc>", "<title>Table of contents</title>", "<image src=\"a.svg\"/>", "</toc>"},
       "<toc>\r\n    <title>Table of contents</title>\r\n    <image src=\"a.svg\"/>\r\n</toc>\r\n"},
      // A closing tag later on the line completes it, however many empty tags it holds.
      {"NestedEmptyTags", {"<p>", "<title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>", "</p>"},
       "<p>\r\n    <title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>\r\n</p>\r\n"},
      // "/>" that does not end the line is no empty tag: the line opens a level.
      {"EmptyTagInside", {"<p><br/> text", "x", "</p>"}, "<p><br/> text\r\n    x\r\n</p>\r\n"},
      {"TextOnly", {"plain"}, "plain\r\n"},
      {"CloseAtZeroStaysAtZero", {"</a>", "<b/>"}, "</a>\r\n<b/>\r\n"},
  };
  for (const SLines& c : cases) {
    TLineBuilder b;
    for (const std::string& line : c.in) b.XmlLine(line);
    EXPECT_EQ(b.Text(), c.out) << c.name;
    EXPECT_EQ(b.Level(), 0) << c.name;
  }
}

TEST(LineBuilders, CssLinesOpenAndCloseLevels) {
  const std::vector<SLines> cases = {
      {"Rule", {"frame {", "size: A4;", "}"}, "frame {\r\n    size: A4;\r\n}\r\n"},
      {"Nested", {"a {", "b {", "c: d;", "}", "}"}, "a {\r\n    b {\r\n        c: d;\r\n    }\r\n}\r\n"},
      {"JoinedSelector", {"region-before, region-end {", "extent: 34pt;", "}"},
       "region-before, region-end {\r\n    extent: 34pt;\r\n}\r\n"},
      // A "{" in the first place opens nothing.
      {"BraceFirst", {"{", "x;"}, "{\r\nx;\r\n"},
      {"Comment", {"/* Toc title leaders */"}, "/* Toc title leaders */\r\n"},
  };
  for (const SLines& c : cases) {
    TLineBuilder b;
    for (const std::string& line : c.in) b.CssLine(line);
    EXPECT_EQ(b.Text(), c.out) << c.name;
  }
}

TEST(LineBuilders, PreviewOnlyLinesAreCommentsOutsideThePreview) {
  TLineBuilder saved;
  saved.CssLine("frame {");
  saved.CssLine("show-margins: yes;", true);
  saved.CssLine("}");
  EXPECT_EQ(saved.Text(), "frame {\r\n    /* Preview: show-margins: yes;*/ \r\n}\r\n");

  TLineBuilder preview;
  preview.SetPreview(true);
  preview.CssLine("frame {");
  preview.CssLine("show-margins: yes;", true);
  preview.CssLine("}");
  EXPECT_EQ(preview.Text(), "frame {\r\n    show-margins: yes;\r\n}\r\n");
}

TEST(LineBuilders, BothKindsShareOneLevelAndBlankLinesStandAlone) {
  TLineBuilder b;
  b.SetLevel(1);
  b.XmlLine("<style>");
  b.CssLine("p {");
  b.Blank();
  b.CssLine("}");
  b.XmlLine("</style>");
  EXPECT_EQ(b.Text(), "    <style>\r\n        p {\r\n\r\n        }\r\n    </style>\r\n");
}
