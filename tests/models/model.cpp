// The block model's reading: parameters, links, repetition per data node, data children.
#include "pdf/models/model.h"

#include <libxml/tree.h>

#include "pdf/document/links.h"
#include "pdf/models/region.h"
#include "tests/pdf/loading.h"

using BlockModel = DocumentTest;

namespace {

// Collects the direct children that are models, in document order. Children for which asModel()
// gives null, such as plain text, are passed over, so the indexes used in the tests count blocks
// and not all objects. Blocks nested deeper need a further call on their parent.
std::vector<TModel*> models(TPDFObject* parent) {
  std::vector<TModel*> out;
  for (TPDFObject* c = parent->child(); c; c = c->next())
    if (TModel* m = c->asModel()) out.push_back(m);
  return out;
}

// Gives the path of the XML node a model takes its data from, or "-" when it has none. The number
// in braces counts from zero, so the third row of kData ends in {2}p.
std::string dataPath(TModel* m) { return m->getXPathNode() ? g_xmlGetXPath(m->getXPathNode(), true) : "-"; }

// Data: a collection of three rows, each with a title.
const char* kData =
    "<collection id=\"data\"><p>r1<title>one</title></p><p>r2<title>two</title></p>"
    "<p>r3<title>three</title></p></collection>";

}  // namespace

TEST_F(BlockModel, Parameters) {
  auto d = body("<p lang=\"DE\" link=\"x\" linkref=\"y\" tagged=\"z\">a</p><title tagged=\"t\" linkref=\"l\">b</title>");
  // The link comes back with "@" in front and the language in lower case, while linkref and tagged
  // are kept as written.
  auto m = models(bodyOf(*d));
  EXPECT_EQ(m[0]->lang(), "de");
  EXPECT_EQ(m[0]->link(), "@x");
  EXPECT_EQ(m[0]->linkref(), "y");
  EXPECT_EQ(m[0]->tagged(), "");  // read for titles only
  EXPECT_EQ(m[1]->tagged(), "t");
  EXPECT_EQ(d->frames()[0]->findTitleByRef("t"), m[1]);
  // Either reference finds a title that has both.
  EXPECT_EQ(d->frames()[0]->findTitleByRef("l"), m[1]);
  EXPECT_EQ(d->frames()[0]->findTitleByRef(""), nullptr);
}

// Only the attributes that are present enter the text, in brackets after the tag; a block with
// none of them is just its tag.
TEST_F(BlockModel, Identity) {
  auto d = body("<p id=\"a\" class=\"b c\">x</p><p style=\"color: red\">y</p><fig>z</fig>");
  auto m = models(bodyOf(*d));
  EXPECT_EQ(m[0]->identity(), "[p@id='a'@class='b c']");
  EXPECT_EQ(m[1]->identity(), "[p@style='color: red']");
  EXPECT_EQ(m[2]->identity(), "[fig]");
}

TEST_F(BlockModel, DepthAndFirstText) {
  auto d = body("<collection><collection><p>deep</p></collection></collection>");
  auto* body = bodyOf(*d)->asModel();
  TModel* outer = models(body)[0];
  TModel* inner = models(outer)[0];
  TModel* p = models(inner)[0];
  // The body is 1 and each nesting adds one: outer 2, inner 3, p 4.
  EXPECT_EQ(body->deep(), 1u);
  EXPECT_EQ(outer->deep(), 2u);
  EXPECT_EQ(p->deep(), 4u);
  EXPECT_EQ(p->getContentStringText(), "deep");
  // The text belongs to the p alone; a block does not gather the text of its descendants.
  EXPECT_EQ(inner->getContentStringText(), "");
}

TEST_F(BlockModel, EveryBlockHasItsOwnSerial) {
  auto d = body("<p>a</p><p>b</p>");
  auto m = models(bodyOf(*d));
  EXPECT_NE(m[0]->serial(), m[1]->serial());
  EXPECT_NE(m[0]->serial(), bodyOf(*d)->serial());
}

TEST_F(BlockModel, AbsoluteSelectRepeatsPerDataNode) {
  auto d = body(std::string(kData) + "<p select=\"/frame/region-body/collection/p\">copy</p><p>after</p>");
  auto m = models(bodyOf(*d));
  ASSERT_EQ(m.size(), 5u);  // the data collection, three copies, the last p
  // The data collection is m[0], so the copies stand at 1 to 3 and i is also the childIndex
  // expected of each.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(m[i]->isRepeatCopy());
    // A copy keeps the content of the repeating element; the row it stands for ("r1", "r2", "r3")
    // is reached only through its data node.
    EXPECT_EQ(m[i]->getContentStringText(), "copy");
    EXPECT_EQ(m[i]->childIndex(), static_cast<std::uint64_t>(i));
  }
  EXPECT_EQ(dataPath(m[1]), "/{0}document/{0}frame/{0}region-body/{0}collection/{0}p");
  EXPECT_EQ(dataPath(m[3]), "/{0}document/{0}frame/{0}region-body/{0}collection/{2}p");
  EXPECT_EQ(m[4]->getContentStringText(), "after");
}

TEST_F(BlockModel, RelativeSelectUsesTheParentsDataNode) {
  auto d = doc(documentXml("<frame><region-before>" + std::string(kData) + "</region-before><region-body>"
                           "<collection select=\"/region-before/collection\"><title select=\"p\">row</title>"
                           "</collection></region-body></frame>"));
  // The first child of the frame is the region-before with the data, the next one the region-body
  // under test.
  auto m = models(d->frames()[0]->child()->next());
  ASSERT_EQ(m.size(), 1u);
  auto rows = models(m[0]);
  // The title's select "p" is resolved from the collection its parent selected, not from the
  // parent's own place in the region-body, which holds no p. Hence one title for each of the three
  // rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(dataPath(rows[2]), "/{0}document/{0}frame/{0}region-before/{0}collection/{2}p");
}

TEST_F(BlockModel, SelectNamingNothingMakesNoObject) {
  // An absolute path without a match and a relative one without a match both drop the element, so
  // only the third p is left.
  auto d = body("<p select=\"/nothing\">x</p><p select=\"row\">y</p><p select=\"\">z</p>");
  auto m = models(bodyOf(*d));
  ASSERT_EQ(m.size(), 1u);  // an empty select is no repetition
  EXPECT_EQ(m[0]->getContentStringText(), "z");
  EXPECT_FALSE(m[0]->isRepeatCopy());
  EXPECT_EQ(m[0]->targetXPath(), "");
}

TEST_F(BlockModel, RepetitionIsBounded) {
  // Nested repetition multiplies a small document: 120 rows, each repeating 120 times.
  std::string content = "<collection>";
  for (int i = 0; i < 120; ++i) content += "<p/>";
  content += "</collection><collection select=\"/region-body/collection/p\"><p select=\"/region-body/collection/p\"/>"
             "</collection>";
  std::string xml = documentXml(frame(content));
  auto d = std::make_unique<TPDFDocument>("x.xml", false, "");
  // The inner p alone would come to 120 x 120 = 14400 elements, above this limit. It has to be set
  // before load, which is where the objects are made and the exception is thrown.
  d->setElementLimit(10000);
  try {
    d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
    // Reached only when load returns normally; it records a failure without throwing, so the catch
    // below cannot swallow it.
    ADD_FAILURE() << "no limit";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "The document makes more than 10000 elements");
  }
}

TEST_F(BlockModel, AutomaticLinks) {
  auto d = body(std::string(kData) + "<collection select=\"/region-body/collection/p\" link=\"%%\">"
                                     "<title link=\"%%\" linkref=\"%%\">t</title></collection><p link=\"%%\">x</p>");
  auto m = models(bodyOf(*d));
  ASSERT_EQ(m.size(), 5u);
  const std::string row2 = "/{0}document/{0}frame/{0}region-body/{0}collection/{1}p";
  // m[1] to m[3] are the copies, so m[2] stands for the second row, {1}p.
  EXPECT_EQ(m[2]->link(), "@" + row2);
  TModel* title = models(m[2])[0];
  // The title has no select of its own: its link goes on from the row of its parent.
  EXPECT_EQ(title->link(), "@" + row2 + "/{0}title");
  // Unlike the link, the linkref does not run through the data row but through the second
  // collection of the region-body, which in the source is the repeating one.
  EXPECT_EQ(title->linkref(), "/{0}document/{0}frame/{0}region-body/{1}collection/{0}title");
  // Without a data node "%%" stays as it is, without the "@", and a message is logged.
  EXPECT_EQ(m[4]->link(), "%%");
  EXPECT_NE(pkg.log().find("Can't define automatic link, because target xPath Xml node is missing"),
            std::string::npos);
}

TEST_F(BlockModel, DataChildren) {
  auto d = body(std::string(kData) + "<collection select=\"/region-body/collection/p\"><p>x</p></collection>");
  auto m = models(bodyOf(*d));
  // The first copy, standing for row r1, hence the title "one" below.
  TModel* copy = m[1];
  TPDFObjectPtr title = copy->getXPathModelChild("title", 0, copy);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getTextAsChain(), "one");
  EXPECT_FALSE(copy->getXPathModelChild("nothing", 0, copy));
  EXPECT_FALSE(copy->getXPathModelChild("title", -1, copy));
  TModel* inner = models(copy)[0];
  EXPECT_FALSE(inner->getXPathModelChild("title", 0, inner));  // no data node of its own
  // The second argument is the number of levels to go up before the name is looked for: at 0 the
  // inner p has no data node, at 1 it uses that of the copy around it.
  TPDFObjectPtr up = inner->getXPathModelChild("title", 1, inner);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->getTextAsChain(), "one");
  EXPECT_EQ(inner->selectXmlNodeByXPath("title", 1), copy->selectXmlNodeByXPath("title", 0));
  EXPECT_EQ(inner->selectXmlNodeByXPath("title", 5), nullptr);
}

TEST_F(BlockModel, TabStops) {
  auto d = doc(documentXml("<style>collection { stops: 12pt, 5cm, 8cm; } p { stops: 1in; }</style>" +
                           frame("<collection><p>x</p></collection>")));
  TModel* coll = models(bodyOf(*d))[0];
  TModel* p = models(coll)[0];
  coll->_saveTabStops();
  p->_saveTabStops();
  EXPECT_EQ(p->getStops(1), "1in");
  // The index is not counted anew in the parent: stop 2 is the parent's second, 5cm, and its
  // first, 12pt, is hidden by the 1in of the p.
  EXPECT_EQ(p->getStops(2), "5cm");  // beyond its own: the parent's
  EXPECT_EQ(p->getStops(3), "8cm");
  // Beyond every model: the frame, which is no model, answers the base's stop.
  EXPECT_EQ(p->getStops(4), "5mm");
  // Stops count from 1, so 0 matches no list and gets the base's stop as well.
  EXPECT_EQ(p->getStops(0), "5mm");
}
