// The element factory, the content walk that decides which nodes are read, and the
// two path helpers.
#include "pdf/document/xmlfuncs.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "commons/tags.h"
#include "pdf/models/arrow.h"
#include "pdf/models/barcode.h"
#include "pdf/models/canvas.h"
#include "pdf/models/contentstring.h"
#include "pdf/models/image.h"
#include "pdf/models/model.h"
#include "pdf/models/path.h"
#include "pdf/models/pen.h"
#include "pdf/models/region.h"
#include "pdf/models/shapes.h"
#include "pdf/models/variables.h"

namespace {

struct SXml {
  xmlDoc* doc;
  explicit SXml(const std::string& text)
      : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
  ~SXml() { xmlFreeDoc(doc); }
  xmlNode* root() const { return xmlDocGetRootElement(doc); }
};

xmlNode* firstElement(xmlNode* n) {
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

// The content nodes as "name" for elements, "'text'" for texts and "_" for a kept blank.
std::string walk(const std::string& xml) {
  SXml x(xml);
  std::string out;
  xmlNode* root = x.root();
  for (xmlNode* n : g_xmlContentNodes(root, str2Tag(reinterpret_cast<const char*>(root->name), Tag::Unknown))) {
    if (!out.empty()) out += ' ';
    if (n->type == XML_ELEMENT_NODE) out += reinterpret_cast<const char*>(n->name);
    else if (g_xmlIsBlankText(n)) out += '_';
    else out += "'" + g_xmlNodeText(n) + "'";
  }
  return out;
}

}  // namespace

struct SWalkCase {
  const char* name;
  const char* xml;
  const char* nodes;
};

class ContentWalk : public testing::TestWithParam<SWalkCase> {};

TEST_P(ContentWalk, Nodes) { EXPECT_EQ(walk(GetParam().xml), GetParam().nodes); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentWalk,
    testing::Values(
        SWalkCase{"BlankBetweenInlines", "<p><b>a</b> <i>b</i></p>", "b _ i"},
        SWalkCase{"LineBreaksBetweenInlines", "<p><b>a</b>\n   \n<i>b</i></p>", "b _ i"},
        SWalkCase{"OneSpaceAroundAComment", "<p><b>a</b> <!-- c --> <i>b</i></p>", "b _ i"},
        SWalkCase{"EdgeBlanksDropped", "<p> <b>a</b> </p>", "b"},
        SWalkCase{"TextAfterAComment", "<p>a<!-- c -->b</p>", "'a' 'b'"},
        SWalkCase{"CData", "<p>a<![CDATA[<x>]]>b</p>", "'a' '<x>' 'b'"},
        SWalkCase{"ProcessingInstruction", "<p><?pi x?>a</p>", "'a'"},
        SWalkCase{"BetweenTextAndInline", "<p>a<!-- c --> <b>x</b></p>", "'a' _ b"},
        SWalkCase{"BlocksInARegion", "<region-body>\n <p/>\n <p/>\n</region-body>", "p p"},
        SWalkCase{"BlocksInACollection", "<collection><p/> <p/></collection>", "p p"},
        SWalkCase{"InlinesInACollection", "<collection><b>a</b> <i>b</i></collection>", "b _ i"},
        SWalkCase{"ImageInALine", "<p><b>a</b> <image/></p>", "b _ image"},
        SWalkCase{"ImagesAmongBlocks", "<collection><image/> <image/></collection>", "image image"},
        SWalkCase{"BlockAfterInline", "<collection><b>a</b> <p/></collection>", "b p"},
        SWalkCase{"Empty", "<p/>", ""}),
    [](const testing::TestParamInfo<SWalkCase>& i) { return std::string(i.param.name); });

// ---- Factory --------------------------------------------------------------------

class Factory : public testing::Test {
protected:
  TPDFObjectList list;
  std::shared_ptr<TModel> parent = std::make_shared<TModel>(nullptr, nullptr);
  std::uint64_t count = 0;

  TPDFObjectPtr make(const std::string& xml, TPDFObject* under = nullptr) {
    SXml x(xml);
    return g_xmlCreateObject(firstElement(x.root()), &list, under ? under : parent.get(), count);
  }
  std::string refusal(const std::string& xml) {
    try {
      make(xml);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(Factory, KindsThatAreBuilt) {
  parent->setTag(Tag::RegionBody);
  for (const char* name : {"title", "p", "fig", "collection"}) {
    auto obj = make(std::string("<x><") + name + "/></x>");
    ASSERT_TRUE(obj) << name;
    EXPECT_TRUE(obj->asModel()) << name;
    EXPECT_FALSE(obj->asRegion()) << name;
  }
  EXPECT_EQ(count, 4u);
  EXPECT_TRUE(make("<x><region/></x>")->asRegion());
  EXPECT_TRUE(make("<x><body/></x>")->asRegion());
  EXPECT_TRUE(dynamic_cast<TVariable*>(make("<x><variable/></x>").get()));
  EXPECT_EQ(count, 7u);
  EXPECT_TRUE(dynamic_cast<TBarcode*>(make("<x><barcode/></x>").get()));
  EXPECT_EQ(count, 8u);
  // Nothing is added to the list by the factory.
  EXPECT_TRUE(list.empty());
}

TEST_F(Factory, CanvasKindsAreMade) {
  EXPECT_TRUE(dynamic_cast<TCanvas*>(make("<x><canvas/></x>").get()));
  auto canvas = std::make_shared<TCanvas>(nullptr, nullptr);
  canvas->setTag(Tag::Canvas);
  auto in = [&](const char* name) { return make(std::string("<canvas><") + name + "/></canvas>", canvas.get()); };
  EXPECT_TRUE(dynamic_cast<TRectangle*>(in("rectangle").get()));
  EXPECT_TRUE(dynamic_cast<TCaption*>(in("caption").get()));
  EXPECT_TRUE(dynamic_cast<TEllipse*>(in("ellipse").get()));
  EXPECT_TRUE(dynamic_cast<TCircle*>(in("circle").get()));
  EXPECT_TRUE(dynamic_cast<TDiamond*>(in("diamond").get()));
  EXPECT_TRUE(dynamic_cast<TCanvasDoc*>(in("doc").get()));
  EXPECT_TRUE(dynamic_cast<TPen*>(in("pen").get()));
  EXPECT_TRUE(dynamic_cast<TArrow*>(in("arrow").get()));
  EXPECT_TRUE(dynamic_cast<TPath*>(make("<pen><path/></pen>", in("pen").get()).get()));
  EXPECT_TRUE(dynamic_cast<TBarcodeCanvas*>(in("barcode").get()));
  EXPECT_TRUE(dynamic_cast<TImageCanvas*>(in("image").get()));
  EXPECT_EQ(count, 13u);
}

TEST_F(Factory, PageRegionsGiveNothingAndAreNotCounted) {
  for (const char* name : {"region-before", "region-after", "region-start", "region-end", "region-body"})
    EXPECT_FALSE(make(std::string("<x><") + name + "/></x>")) << name;
  EXPECT_EQ(count, 0u);
}

TEST_F(Factory, TextNodesBecomeTextObjects) {
  SXml x("<p>some text</p>");
  TPDFObjectPtr t = g_xmlCreateObject(x.root()->children, &list, parent.get(), count);
  ASSERT_TRUE(t && t->asContentString());
  EXPECT_EQ(t->tag(), Tag::Text);
  EXPECT_EQ(count, 0u);
}

TEST_F(Factory, NamesTheDocumentObjectReadsItselfAreUndefined) {
  EXPECT_EQ(refusal("<x><frame/></x>"), "Undefined element 'frame' when parsing XML");
  EXPECT_EQ(refusal("<x><document/></x>"), "Undefined element '?' when parsing XML");
  EXPECT_EQ(refusal("<x><files/></x>"), "Undefined element 'files' when parsing XML");
  EXPECT_EQ(refusal("<x><author/></x>"), "Undefined element 'author' when parsing XML");
  EXPECT_EQ(refusal("<x><P/></x>"), "Undefined element '?' when parsing XML");
}

TEST_F(Factory, BarcodesAndImagesOfTheFlowAreMade) {
  EXPECT_TRUE(dynamic_cast<TBarcode*>(make("<x><barcode/></x>").get()));
  EXPECT_TRUE(dynamic_cast<TImage*>(make("<x><image/></x>").get()));
  EXPECT_EQ(count, 2u);
}

TEST_F(Factory, ElementLimit) {
  count = kMaxDocumentElements;
  EXPECT_NE(refusal("<x><p/></x>").find("more than"), std::string::npos);
}

// ---- Paths ----------------------------------------------------------------------

TEST(XPath, WithAndWithoutIndexes) {
  SXml x("<document><frame><region-body><p/><i/><p/><p/></region-body></frame></document>");
  xmlNode* body = firstElement(firstElement(x.root()));
  std::vector<xmlNode*> ps;
  for (xmlNode* c = body->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) ps.push_back(c);
  EXPECT_EQ(g_xmlGetXPath(ps[0], false), "/document/frame/region-body/p");
  EXPECT_EQ(g_xmlGetXPath(ps[0], true), "/{0}document/{0}frame/{0}region-body/{0}p");
  EXPECT_EQ(g_xmlGetXPath(ps[1], true), "/{0}document/{0}frame/{0}region-body/{0}i");
  EXPECT_EQ(g_xmlGetXPath(ps[2], true), "/{0}document/{0}frame/{0}region-body/{1}p");
  EXPECT_EQ(g_xmlGetXPath(ps[3], true), "/{0}document/{0}frame/{0}region-body/{2}p");
}

TEST(XPath, IndexesOfManySiblingsCostOneWalk) {
  std::string xml = "<r>";
  for (int i = 0; i < 100000; ++i) xml += "<p/>";
  xml += "</r>";
  SXml x(xml);
  xmlNode* last = x.root()->last;
  EXPECT_EQ(g_xmlGetXPath(last, true), "/{0}r/{99999}p");
  std::size_t total = 0;
  for (xmlNode* c = x.root()->children; c; c = c->next) total += g_xmlGetXPath(c, true).size();
  EXPECT_GT(total, 0u);
}

namespace {

std::vector<std::string> fetch(const SXml& x, const std::string& path, xmlNode* from = nullptr) {
  std::vector<xmlNode*> found;
  g_xmlFetchNodesXPath(from ? from : x.root(), found, path);
  std::vector<std::string> out;
  for (xmlNode* n : found) out.push_back(g_xmlGetXPath(n, true));
  return out;
}

}  // namespace

TEST(FetchNodes, BareNameTakesDirectChildrenOnly) {
  SXml x("<document><p/><collection><p/></collection><p/></document>");
  EXPECT_EQ(fetch(x, "p"), (std::vector<std::string>{"/{0}document/{0}p", "/{0}document/{1}p"}));
}

TEST(FetchNodes, PathTakesEveryMatchButNotInsideAMatch) {
  SXml x("<document><frame><region-body><p><p/></p><collection><p/></collection></region-body></frame>"
         "<frame><region-body><p/></region-body></frame></document>");
  EXPECT_EQ(fetch(x, "/region-body/p"),
            (std::vector<std::string>{"/{0}document/{0}frame/{0}region-body/{0}p",
                                      "/{0}document/{1}frame/{0}region-body/{0}p"}));
  EXPECT_EQ(fetch(x, "/frame/region-body/collection/p").size(), 1u);
}

TEST(FetchNodes, AMatchEndsAtAStepBoundary) {
  SXml x("<document><body><br/><b/><bx><b/></bx></body></document>");
  EXPECT_EQ(fetch(x, "/body/b"), (std::vector<std::string>{"/{0}document/{0}body/{0}b"}));
  EXPECT_TRUE(fetch(x, "/body/bz").empty());
  EXPECT_EQ(fetch(x, "/bx/b").size(), 1u);
}

TEST(FetchNodes, NothingToFind) {
  SXml x("<document/>");
  EXPECT_TRUE(fetch(x, "p").empty());
  EXPECT_TRUE(fetch(x, "/x").empty());
  EXPECT_TRUE(fetch(x, "").empty());
}

// The search for an attribute goes through the whole tree, to the parser's depth, and counts
// only a value that says something.
TEST(AttributeSearch, FindsANonEmptyValueAnywhere) {
  struct SCase {
    std::string xml;
    bool found;
  };
  std::string deep = "<d>";
  for (int i = 0; i < 250; ++i) deep += "<p>";
  deep += "<b select=\"x\"/>";
  for (int i = 0; i < 250; ++i) deep += "</p>";
  deep += "</d>";
  const SCase cases[] = {
      {"<d select=\"/d/p\"><p/></d>", true},                  // on the root itself
      {"<d><p>text</p><p><b>x</b></p><q select=\"a\"/></d>", true},  // the last element
      {"<d><p select=\"\"/><p>select=\"text\"</p></d>", false},   // empty, and only text
      {"<d><p selected=\"a\" sel=\"b\"/></d>", false},
      {deep, true}};
  for (const SCase& c : cases) {
    SXml x(c.xml);
    ASSERT_NE(x.root(), nullptr) << c.xml.substr(0, 60);
    EXPECT_EQ(g_xmlAnyElementWith(x.root(), "select"), c.found) << c.xml.substr(0, 60);
  }
}

// A node's text once read goes; elements keep theirs.
TEST(AttributeSearch, DropsOnlyTextNodesText) {
  SXml x("<d><p>some text</p></d>");
  xmlNode* p = firstElement(x.root());
  g_xmlDropText(p);
  EXPECT_EQ(g_xmlNodeText(p), "some text");
  g_xmlDropText(p->children);
  EXPECT_EQ(g_xmlNodeText(p), "");
}
