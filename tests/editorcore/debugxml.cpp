// The XML a formatting request hands over: unchecked pages, tables of contents and frames
// removed, the rest re-serialised.
#include "editor/core/debugxml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <set>

#include "tests/support/testutil.h"

namespace {

const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- kept apart -->
<document>
  <output name="report"/>
  <frame id="f1"/>
  <title>Between</title>
  <toc id="t1"/>
  <frame id="f2"/>
  <page id="p1"/>
  <frame id="f3"><frame id="inner"/></frame>
</document>
)";

std::function<bool(int)> uncheck(std::set<int> off) {
  return [off](int k) { return off.count(k) == 0; };
}

// The ids of the elements left in the text, in order.
std::string ids(const std::string& xml) {
  std::string out;
  for (std::size_t at = xml.find("id=\""); at != std::string::npos; at = xml.find("id=\"", at + 1)) {
    const std::size_t end = xml.find('"', at + 4);
    out += (out.empty() ? "" : " ") + xml.substr(at + 4, end - at - 4);
  }
  return out;
}

}  // namespace

TEST(DebugXml, UncheckedItemsAreRemoved) {
  TempDir dir;
  const std::string file = dir.write("doc.xml", kDocument);
  struct SCase {
    std::set<int> off;
    std::string ids;
  };
  // Items: 0 f1, 1 t1, 2 f2, 3 p1, 4 f3; the title between them counts for nothing and
  // nested frames are no items.
  const SCase cases[] = {
      {{}, "f1 t1 f2 p1 f3 inner"},
      {{1}, "f1 f2 p1 f3 inner"},
      {{2}, "f1 t1 p1 f3 inner"},
      {{0, 3}, "t1 f2 f3 inner"},
      {{4}, "f1 t1 f2 p1"},
      {{9}, "f1 t1 f2 p1 f3 inner"},
  };
  for (const SCase& c : cases) {
    SDebugXml made = g_makeDebugXml(file, uncheck(c.off));
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(made.hasOutput);
    EXPECT_EQ(ids(made.xml), c.ids);
    EXPECT_NE(made.xml.find("<title>Between</title>"), std::string::npos);
  }
}

TEST(DebugXml, ThreeFramesWithTheSecondUnchecked) {
  TempDir dir;
  const std::string file = dir.write("doc.xml", R"(<document><output name="$"/><frame id="a"/>)"
                                                R"(<title>T</title><frame id="b"/><frame id="c"/></document>)");
  SDebugXml made = g_makeDebugXml(file, uncheck({1}));
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(ids(made.xml), "a c");
}

// Everything checked: the writer's text, not the file's, with every element in it.
TEST(DebugXml, AllCheckedIsStillRewritten) {
  TempDir dir;
  const std::string original = R"(<?xml version='1.0'?><document   ><output name="$"/><frame id='a'/></document>)";
  const std::string file = dir.write("doc.xml", original);
  SDebugXml made = g_makeDebugXml(file, nullptr);
  ASSERT_TRUE(made.ok);
  EXPECT_NE(made.xml, original);
  EXPECT_EQ(made.xml.rfind(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0), 0u);
  EXPECT_NE(made.xml.find(R"(<frame id="a"/>)"), std::string::npos);
  // It reads back as the same document.
  xmlDocPtr doc = xmlReadMemory(made.xml.data(), static_cast<int>(made.xml.size()), nullptr, nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr);
  xmlFreeDoc(doc);
}

TEST(DebugXml, NoOutputAndMalformedDocuments) {
  TempDir dir;
  struct SCase {
    const char* text;
    bool error;
  };
  const SCase cases[] = {
      {"<document><frame/></document>", false},             // no output element
      {"<document><frame><output/></frame></document>", false},  // only a nested one
      {"<document><output name=\"$\"></document>", true},   // malformed
      {"", true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    SDebugXml made = g_makeDebugXml(dir.write("doc.xml", c.text), nullptr);
    EXPECT_FALSE(made.ok);
    EXPECT_FALSE(made.hasOutput);
    EXPECT_EQ(!made.error.empty(), c.error) << made.error;
  }
  SDebugXml missing = g_makeDebugXml(dir / "none.xml", nullptr);
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
}

// Read as the libraries read: no network, entities not expanded, text kept as UTF-8.
TEST(DebugXml, HostileInputStaysInert) {
  TempDir dir;
  const std::string secret = dir.write("secret.txt", "SECRET");
  const std::string file = dir.write(
      "doc.xml", "<?xml version=\"1.0\"?><!DOCTYPE document [<!ENTITY x SYSTEM \"file://" + secret +
                     "\">]><document><output name=\"$\"/><p>&x;</p><p>\xC3\xA4</p></document>");
  SDebugXml made = g_makeDebugXml(file, nullptr);
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(made.xml.find("SECRET"), std::string::npos);
  EXPECT_NE(made.xml.find("&x;"), std::string::npos);
  EXPECT_NE(made.xml.find("\xC3\xA4"), std::string::npos);
}
