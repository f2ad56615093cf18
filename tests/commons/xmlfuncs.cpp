#include "commons/xml/xmlfuncs.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "tests/support/testutil.h"

namespace {

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Parses a text keeping blank nodes, as the document readers do.
DocPtr parse(const std::string& xml) {
  return DocPtr(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "t.xml", nullptr, 0));
}

xmlNode* root(const DocPtr& d) { return xmlDocGetRootElement(d.get()); }

std::string name(xmlNode* n) { return n ? std::string(reinterpret_cast<const char*>(n->name)) : "<null>"; }

std::string describe(xmlNode* n) {
  if (!n) return "<null>";
  if (n->type == XML_TEXT_NODE) return "text:" + g_xmlGetText(n->content);
  return name(n);
}

}  // namespace

TEST(XmlGetText, NullGivesEmptyAndTextIsCopied) {
  EXPECT_EQ(g_xmlGetText(nullptr), "");
  const unsigned char t[] = "caf\xC3\xA9";
  EXPECT_EQ(g_xmlGetText(t), "caf\xC3\xA9");
}

TEST(XmlGetAttributes, AllAttributesWithValues) {
  auto d = parse(R"(<r><e b="2" a="1" empty=""/><n/></r>)");
  xmlNode* e = g_xmlGetFirstChild(root(d));
  auto m = g_xmlGetAttributes(e);
  EXPECT_EQ(m.size(), 3u);
  EXPECT_EQ(m["a"], "1");
  EXPECT_EQ(m["b"], "2");
  EXPECT_EQ(m["empty"], "");
  EXPECT_TRUE(g_xmlGetAttributes(e->next).empty());
  EXPECT_TRUE(g_xmlGetAttributes(nullptr).empty());
}

TEST(XmlGetFirstChild, SkipsEverythingButElements) {
  auto d = parse("<r>\n text <!-- c --><?pi x?><first/><second/></r>");
  EXPECT_EQ(name(g_xmlGetFirstChild(root(d))), "first");
  auto e = parse("<r>only text</r>");
  EXPECT_EQ(g_xmlGetFirstChild(root(e)), nullptr);
  EXPECT_EQ(g_xmlGetFirstChild(nullptr), nullptr);
}

struct StepCase {
  const char* xml;     // the node under test is the first element child of <r>, or <r> itself
  bool child;          // true: g_xmlGetChildNode of <r>; false: g_xmlGetNextNode of <a>
  const char* expect;  // describe() of the result
};

class XmlStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(XmlStep, FollowsTheStepRule) {
  const StepCase& c = GetParam();
  auto d = parse(c.xml);
  ASSERT_TRUE(d) << c.xml;
  xmlNode* r = root(d);
  xmlNode* got = c.child ? g_xmlGetChildNode(r) : g_xmlGetNextNode(g_xmlGetFirstChild(r));
  EXPECT_EQ(describe(got), c.expect) << c.xml;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlStep,
    ::testing::Values(
        // Child: line break, comment, element -> the element.
        StepCase{"<r>\n<!-- c --><a/></r>", true, "a"},
        // Child: content starting with text -> that text node.
        StepCase{"<r>Hello<a/></r>", true, "text:Hello"},
        StepCase{"<r><!-- c --><a/></r>", true, "a"},
        StepCase{"<r><a/></r>", true, "a"},
        StepCase{"<r></r>", true, "<null>"},
        StepCase{"<r>  \n  </r>", true, "<null>"},
        // After a blank text, non-blank text is passed over up to the next element.
        StepCase{"<r>\n<!-- c -->x<b/></r>", true, "b"},
        // A processing instruction first, or met while scanning, ends the walk.
        StepCase{"<r><?pi x?><a/></r>", true, "<null>"},
        StepCase{"<r> <?pi x?><a/></r>", true, "<null>"},
        // Next: blank text, text "x", element -> the element (a comment keeps the two texts apart).
        StepCase{"<r><a/> x<b/></r>", false, "text: x"},  // one text node, not blank
        StepCase{"<r><a/>\n<!--c-->x<b/></r>", false, "b"},
        StepCase{"<r><a/>x<b/></r>", false, "text:x"},
        StepCase{"<r><a/><b/></r>", false, "b"},
        StepCase{"<r><a/><?pi x?><b/></r>", false, "<null>"},
        StepCase{"<r><a/></r>", false, "<null>"},
        StepCase{"<r><a/>  </r>", false, "<null>"}));

TEST(XmlStep, NullNodeGivesNull) {
  EXPECT_EQ(g_xmlGetChildNode(nullptr), nullptr);
  EXPECT_EQ(g_xmlGetNextNode(nullptr), nullptr);
}

TEST(XmlStep, WalkVisitsElementsInOrder) {
  auto d = parse("<r>\n  <a/>\n  <!-- note -->\n  <b/>tail<c/>\n</r>");
  std::vector<std::string> seen;
  for (xmlNode* n = g_xmlGetChildNode(root(d)); n; n = g_xmlGetNextNode(n)) seen.push_back(describe(n));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "text:tail", "c"}));
}

TEST(XmlGetAttrValue, ExactNameOrDefault) {
  auto d = parse(R"(<r><e a="1" b="2" b2=""/><n/></r>)");
  xmlNode* e = g_xmlGetFirstChild(root(d));
  EXPECT_EQ(g_xmlGetAttrValue(e, "a", "dflt"), "1");
  EXPECT_EQ(g_xmlGetAttrValue(e, "b", "dflt"), "2");
  EXPECT_EQ(g_xmlGetAttrValue(e, "B", "dflt"), "dflt");  // case-sensitive
  EXPECT_EQ(g_xmlGetAttrValue(e, "b2", "dflt"), "");
  EXPECT_EQ(g_xmlGetAttrValue(e, "", "dflt"), "dflt");
  EXPECT_EQ(g_xmlGetAttrValue(e->next, "a", "none"), "none");
  EXPECT_EQ(g_xmlGetAttrValue(nullptr, "a", "none"), "none");
}

class FilesByTags : public ::testing::Test {
protected:
  void SetUp() override {
    doc("abc.xml", "#a #b #c");
    doc("aa.xml", "#a #a");
    doc("ac.xml", "#a #c");
    doc("askip.xml", "#a #skip");
    doc("ign.xml", "#ignore");
    doc("todo.xml", "#b #todo");
    doc("emptytags.xml", "");
    dir.write("notags.xml", "<document><p>no tags</p></document>");
    dir.write("broken.xml", "<document><tags>#a</tags>");
    dir.write("nested.xml", "<document><page><tags>#a</tags></page></document>");
    dir.write("readme.txt", "<document><tags>#a</tags></document>");
  }
  void doc(const std::string& name, const std::string& tags) {
    dir.write(name, "<?xml version=\"1.0\"?>\n<document>\n  <tags>" + tags + "</tags>\n  <p>x</p>\n</document>\n");
  }
  std::vector<std::string> sel(bool any, const std::string& tags) {
    auto v = g_getFilesByTags(any, tags, dir.path());
    std::sort(v.begin(), v.end());
    return v;
  }
  TempDir dir;
};

using Names = std::vector<std::string>;

TEST_F(FilesByTags, Selection) {
  struct Case {
    bool any;
    const char* tags;
    Names expect;
  };
  const Case cases[] = {
      // All tags: each equal pair counts, so "#a #a" has count 2 as well.
      {false, "a b", {"aa.xml", "abc.xml"}},
      {false, "a", {"abc.xml", "ac.xml"}},  // "#a #a" has count 2 != 1
      {false, "c", {"abc.xml", "ac.xml"}},
      // Any tag: excluded documents never count.
      {true, "a", {"aa.xml", "abc.xml", "ac.xml"}},
      {true, "b", {"abc.xml"}},
      {true, "b  zz", {"abc.xml"}},
      {true, "zz", {}},
      // Empty text: every document with a tags element that is not excluded.
      {true, "", {"aa.xml", "abc.xml", "ac.xml", "emptytags.xml"}},
      {false, "", {"aa.xml", "abc.xml", "ac.xml", "emptytags.xml"}},
      // Only blanks: nothing with any-tag; every tagged document with all-tags, excluded ones too.
      {true, "   ", {}},
      {false, "   ", {"aa.xml", "abc.xml", "ac.xml", "askip.xml", "emptytags.xml", "ign.xml", "todo.xml"}},
      // "*": every XML file, unread.
      {true, " * ",
       {"aa.xml", "abc.xml", "ac.xml", "askip.xml", "broken.xml", "emptytags.xml", "ign.xml", "nested.xml",
        "notags.xml", "todo.xml"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sel(c.any, c.tags), c.expect) << c.any << " '" << c.tags << "'";
}

TEST_F(FilesByTags, StarTakesExcludedDocuments) {
  auto v = sel(false, "*");
  EXPECT_NE(std::find(v.begin(), v.end(), "ign.xml"), v.end());
  EXPECT_EQ(std::find(v.begin(), v.end(), "readme.txt"), v.end());
}

TEST_F(FilesByTags, ListingOrderIsKept) {
  // The result follows the folder listing, whatever it is.
  auto all = g_getFilesByTags(false, "*", dir.path());
  auto some = g_getFilesByTags(true, "a", dir.path());
  std::vector<std::string> filtered;
  for (auto& n : all)
    if (std::find(some.begin(), some.end(), n) != some.end()) filtered.push_back(n);
  EXPECT_EQ(some, filtered);
}

TEST(FilesByTagsFolder, MissingFolderGivesEmpty) {
  TempDir dir;
  EXPECT_TRUE(g_getFilesByTags(true, "*", dir / "missing/").empty());
  EXPECT_TRUE(g_getFilesByTags(true, "a", dir / "missing/").empty());
}

TEST(FilesByTagsFolder, BrokenFilesPrintNothing) {
  TempDir dir;
  dir.write("bad.xml", "<document><tags>#a</tags>");
  dir.write("worse.xml", "\x01\x02 not xml at all");
  testing::internal::CaptureStderr();
  auto v = g_getFilesByTags(true, "a", dir.path());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(err, "");
}

TEST(SchemaErrorCallback, KeepsFirstLineOfLastMessage) {
  gs_lastSchemaError.clear();
  g_xmlCallbackSchemaError(nullptr, "Element '%s': %d errors\nsecond line\n", "p", 3);
  EXPECT_EQ(gs_lastSchemaError, "Element 'p': 3 errors");
  g_xmlCallbackSchemaError(nullptr, "%s", "other");
  EXPECT_EQ(gs_lastSchemaError, "other");
  g_xmlCallbackSchemaError(nullptr, "\nafter a line feed");
  EXPECT_EQ(gs_lastSchemaError, "");
}

// libxml2 calls it from C: an exception (bad_alloc while keeping the text) must never
// leave it.
static_assert(noexcept(g_xmlCallbackSchemaError(nullptr, "%s", "x")));

TEST(SchemaErrorCallback, LongMessagesAreCut) {
  std::string longText(2000, 'x');
  g_xmlCallbackSchemaError(nullptr, "%s", longText.c_str());
  EXPECT_EQ(gs_lastSchemaError, std::string(511, 'x'));
}

TEST(SchemaErrorCallback, EachThreadHasItsOwnText) {
  g_xmlCallbackSchemaError(nullptr, "main");
  std::string seenBefore, seenAfter;
  std::thread t([&] {
    seenBefore = gs_lastSchemaError;
    g_xmlCallbackSchemaError(nullptr, "worker");
    seenAfter = gs_lastSchemaError;
  });
  t.join();
  EXPECT_EQ(seenBefore, "");
  EXPECT_EQ(seenAfter, "worker");
  EXPECT_EQ(gs_lastSchemaError, "main");
}

TEST(SchemaErrorCallback, WorksAsTheValidityHandlerOfLibxml2) {
  const std::string xsd =
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
      "<xs:element name=\"document\"><xs:complexType><xs:sequence>"
      "<xs:element name=\"p\" type=\"xs:string\" maxOccurs=\"unbounded\"/>"
      "</xs:sequence></xs:complexType></xs:element></xs:schema>";
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewMemParserCtxt(xsd.data(), static_cast<int>(xsd.size()));
  ASSERT_NE(pc, nullptr);
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  ASSERT_NE(schema, nullptr);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidErrors(vc, &g_xmlCallbackSchemaError, nullptr, nullptr);
  auto bad = parse("<document><p>a</p><q/></document>");
  gs_lastSchemaError.clear();
  EXPECT_NE(xmlSchemaValidateDoc(vc, bad.get()), 0);
  EXPECT_NE(gs_lastSchemaError.find("'q'"), std::string::npos) << gs_lastSchemaError;
  EXPECT_EQ(gs_lastSchemaError.find('\n'), std::string::npos);
  auto good = parse("<document><p>a</p></document>");
  gs_lastSchemaError.clear();
  EXPECT_EQ(xmlSchemaValidateDoc(vc, good.get()), 0);
  EXPECT_EQ(gs_lastSchemaError, "");
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
  xmlSchemaFreeParserCtxt(pc);
}

TEST_F(FilesByTags, TagsElementNeedNotBeTheFirstChild) {
  dir.write("late.xml", "<document><meta/><!-- c --><tags>#late</tags></document>");
  EXPECT_EQ(sel(true, "late"), (Names{"late.xml"}));
}
