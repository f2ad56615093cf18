// What the package formatting dialog decides without a window: the documents of a folder
// it lists, the tags and thread count for the formatter, the ZIP name and the counter.
#include "editor/core/packageformat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/core/hashtags.h"
#include "tests/support/testutil.h"

namespace {

std::string document(const std::string& tags) {
  return "<document><output name=\"$\"/>" + (tags.empty() ? std::string() : "<tags>" + tags + "</tags>") +
         "<page/></document>";
}

}  // namespace

TEST(PackageFormat, DocumentsListedByTags) {
  TempDir dir;
  const std::string pkg = dir.mkdir("pkg");
  dir.write("pkg/a.xml", document("#a"));
  dir.write("pkg/ab.XML", document("#a #b"));
  dir.write("pkg/b.xml", document("#b"));
  dir.write("pkg/plain.xml", document(""));
  // Not listed: what does not parse, other roots, no output name, other extensions,
  // folders, and documents one level down.
  dir.write("pkg/broken.xml", "<document><output name=\"x\">");
  dir.write("pkg/empty.xml", "");
  dir.write("pkg/binary.xml", std::string("\x00\xff\xfe<document", 12));
  dir.write("pkg/other.xml", "<catalog><output name=\"x\"/></catalog>");
  dir.write("pkg/unnamed.xml", "<document><output/></document>");
  dir.write("pkg/a.xml.bak", document("#a"));
  dir.mkdir("pkg/folder.xml");
  dir.write("pkg/resources/xml/inner.xml", document("#a"));
  struct Case {
    const char* filter;
    bool andMode;
    std::vector<std::string> listed;
  } cases[] = {
      {"", false, {"a.xml", "ab.XML", "b.xml", "plain.xml"}},
      {"", true, {"a.xml", "ab.XML", "b.xml", "plain.xml"}},
      {"a b", true, {"ab.XML"}},
      {"#a #b", true, {"ab.XML"}},
      {"a b", false, {"a.xml", "ab.XML", "b.xml"}},
      {"#a", false, {"a.xml", "ab.XML"}},
      {"#a", true, {"a.xml", "ab.XML"}},
      {"c", false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_packageDocuments(pkg, c.filter, c.andMode, g_documentMatchesTags), c.listed)
        << c.filter << " " << c.andMode;
  // Without the trailing "/" the files are found all the same.
  EXPECT_EQ(g_packageDocuments(pkg.substr(0, pkg.size() - 1), "#b", false, g_documentMatchesTags),
            (std::vector<std::string>{"ab.XML", "b.xml"}));
  EXPECT_TRUE(g_packageDocuments(dir / "gone/", "", false, g_documentMatchesTags).empty());
  EXPECT_TRUE(g_packageDocuments("", "", false, g_documentMatchesTags).empty());
}

TEST(PackageFormat, TagsArgument) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"#a  b", "a b "}, {"#a #b", "a b "}, {"a", "a "}, {"   ", ""}, {" #x ", "x "}, {"##x", "#x "},
  };
  for (const auto& [filter, argument] : cases) EXPECT_EQ(g_packageTagsArgument(filter), argument) << filter;
}

TEST(PackageFormat, ThreadsBarPosition) {
  struct Case {
    const char* text;
    int maximum, current, position;
  } cases[] = {
      {"max", 8, 2, 8}, {"MAX", 8, 2, 8}, {"Max", 6, 1, 6}, {"4", 8, 2, 4}, {"abc", 8, 2, 2}, {"", 8, 3, 3},
      {"4 ", 8, 2, 2},  {"-3", 8, 2, 2},  {"12", 8, 2, 8},  {"0", 8, 2, 1}, {"007", 8, 2, 7},
      {"99999999999999999999", 8, 2, 8}, {"max", 0, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_threadsBarPosition(c.text, c.maximum, c.current), c.position) << c.text << " " << c.maximum;
}

TEST(PackageFormat, RunThreadsNameAndCounter) {
  EXPECT_EQ(g_runThreads(true, "MAX", 3), "MAX");  // the configuration's text as it stands
  EXPECT_EQ(g_runThreads(true, "abc", 3), "abc");
  EXPECT_EQ(g_runThreads(false, "MAX", 3), "3");
  const std::pair<const char*, const char*> names[] = {
      {"report.xml", "report.zip"}, {"report.v2.xml", "report.v2.zip"}, {"plain", "plain.zip"}, {".xml", ".zip"}};
  for (const auto& [document, zip] : names) EXPECT_EQ(g_proposedZipName(document), zip);
  EXPECT_EQ(g_documentCounter(0, 0), "0/0");
  EXPECT_EQ(g_documentCounter(2, 5), "2/5");
}
