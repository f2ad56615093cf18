// The model object base: tree, serials, measuring state and the pseudo-class tests.
#include "pdf/models/pdfobject.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/models/contentstring.h"
#include "pdf/models/model.h"
#include "tests/pdf/loading.h"

using ObjectBase = DocumentTest;

namespace {

std::vector<TPDFObject*> childrenOf(TPDFObject* o) {
  std::vector<TPDFObject*> out;
  for (TPDFObject* c = o->child(); c; c = c->next()) out.push_back(c);
  return out;
}

// The indexes of the children that match the pseudo-class.
std::vector<int> matching(TPDFObject* parent, const std::string& pseudo) {
  std::vector<int> out;
  int i = 0;
  for (TPDFObject* c : childrenOf(parent)) {
    if (c->cssMatchWithPseudoClass(pseudo)) out.push_back(i);
    ++i;
  }
  return out;
}

}  // namespace

TEST_F(ObjectBase, TreeNavigation) {
  auto d = body("<title>t</title><p>a</p><p>b</p>");
  TPDFObject* body = bodyOf(*d);
  auto kids = childrenOf(body);
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(body->childCount(), 3u);
  EXPECT_EQ(kids[0]->prev(), nullptr);
  EXPECT_EQ(kids[2]->next(), nullptr);
  EXPECT_EQ(kids[1]->childIndex(), 1u);
  EXPECT_TRUE(kids[0]->isFirst());
  EXPECT_FALSE(kids[1]->isFirst());
  EXPECT_TRUE(kids[2]->isLast());
  EXPECT_EQ(kids[1]->parent(), body);
  EXPECT_EQ(body->lastChild(), kids[2]);
  EXPECT_EQ(kids[1]->frame(), d->frames()[0].get());
  EXPECT_EQ(kids[1]->doc(), d.get());
  EXPECT_EQ(kids[1]->mainRegion(), body->asRegion());
  EXPECT_EQ(kids[1]->child()->model(), kids[1]->asModel());
  EXPECT_EQ(body->getTextAsChain(), "tab");
  EXPECT_EQ(kids[1]->getTextAsChain(), "ab");  // the object and the siblings after it
}

TEST_F(ObjectBase, InlineObjectsShareTheFirstChildsSerial) {
  auto d = body("<p>a<!-- -->b<!-- -->c</p><p>d</p>");
  TPDFObject* p = bodyOf(*d)->child();
  auto kids = childrenOf(p);
  ASSERT_EQ(kids.size(), 3u);
  std::string first = kids[0]->serial();
  // Short enough to stay inside the string: no heap block for each element.
  EXPECT_LE(first.size(), 15u);
  EXPECT_EQ(kids[1]->serial(), first);
  EXPECT_EQ(kids[2]->serial(), first);
  EXPECT_NE(p->serial(), first);
  EXPECT_NE(p->next()->serial(), p->serial());
  EXPECT_EQ(p->serial(), p->serial());
}

// A title without linkref is a link target under its serial: no name a document can write
// (its digits, with or without the leading mark) reaches it, while the serial itself does.
TEST_F(ObjectBase, NoNameInADocumentMeetsASerial) {
  auto d = body("<title>a</title><title>b</title>");
  TModel* title = bodyOf(*d)->child()->asModel();
  ASSERT_NE(title, nullptr);
  const std::string ref = title->getTitleReferenceAsLink2Gn();
  ASSERT_FALSE(ref.empty());
  EXPECT_EQ(ref[0], '\x1f');  // a character no XML text can hold, not even as a reference
  EXPECT_TRUE(title->isLinkTargetFor("@" + ref));
  EXPECT_TRUE(title->isTitleFor(ref));
  const std::string digits = ref.substr(1);
  EXPECT_FALSE(title->isLinkTargetFor("@" + digits));
  EXPECT_FALSE(title->isTitleFor(digits));
  EXPECT_NE(title->next()->asModel()->getTitleReferenceAsLink2Gn(), ref);
}

// Links keyed by serials are written in the order of their keys: that order is the order
// the serials were made, whatever their count, so a document gives the same bytes however
// many documents the process formatted before it.
TEST_F(ObjectBase, SerialsSortInTheOrderTheyWereMade) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "<p>x</p>";
  auto d = body(text);
  std::vector<std::string> serials;
  for (TPDFObject* p = bodyOf(*d)->child(); p; p = p->next()) serials.push_back(p->serial());
  ASSERT_EQ(serials.size(), 150u);
  EXPECT_TRUE(std::is_sorted(serials.begin(), serials.end()));
  EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
  for (const std::string& s : serials) EXPECT_EQ(s.size(), serials.front().size());
}

TEST_F(ObjectBase, LineNumbersCountUpAndResetToZero) {
  auto d = body("<p>a</p>");
  TPDFObject* p = bodyOf(*d)->child();
  EXPECT_EQ(p->getLineNumber(), 0u);
  EXPECT_EQ(p->getLineNumber(), 1u);
  EXPECT_EQ(p->getLineNumber(), 2u);
  p->reset(false, false);
  EXPECT_EQ(p->getLineNumber(), 0u);
}

TEST_F(ObjectBase, MeasuredState) {
  auto d = body("<p>a</p><p/>");
  TPDFObject* p = bodyOf(*d)->child();
  EXPECT_FALSE(p->isMeasured());
  EXPECT_EQ(p->getProcessingObject(), p->child());
  p->forceMeasured();
  EXPECT_TRUE(p->isMeasured());
  p->reset(false, true);
  EXPECT_FALSE(p->isMeasured());
  EXPECT_EQ(p->getProcessingObject(), p->child());
  // While a child is being processed the parent is not measured; done() finishes it.
  p->setProcessingObject(p->child());
  EXPECT_FALSE(p->isMeasured());
  EXPECT_TRUE(p->done());
  EXPECT_TRUE(p->isMeasured());
  EXPECT_TRUE(p->isMeasuredSome());
  TPDFObject* empty = p->next();
  EXPECT_TRUE(empty->done());  // no child: one pass measures it
}

// The base form (the block model undoes a pass its own way).
TEST_F(ObjectBase, RevertUndoesOnePass) {
  auto d = body("<p>a</p>");
  TPDFObject* p = bodyOf(*d)->child();
  std::vector<std::string> ids;
  p->forceMeasured();
  EXPECT_TRUE(p->TPDFObject::revert(ids));
  EXPECT_EQ(p->cycles(), 0u);
  EXPECT_EQ(p->getProcessingObject(), p->child());
  p->forceMeasured();
  p->forceMeasured();
  EXPECT_FALSE(p->TPDFObject::revert(ids));
  EXPECT_EQ(p->cycles(), 1u);
  EXPECT_EQ(p->getProcessingObject(), p->child());  // back to the first uncommitted child
}

TEST_F(ObjectBase, CommitMovesOnAndMarksTheObjectDone) {
  auto d = body("<p>a<!-- -->b</p>");
  TPDFObject* p = bodyOf(*d)->child();
  TPDFObject* a = p->child();
  a->forceMeasured();
  p->TPDFObject::commit();
  EXPECT_EQ(p->getProcessingObject(), a->next());
  EXPECT_FALSE(p->isCommitted());
  EXPECT_TRUE(a->isCommitted());
  EXPECT_EQ(p->lastNotCommittedChild(), a->next());
  a->next()->forceMeasured();
  p->TPDFObject::commit();
  EXPECT_TRUE(p->isCommitted());
  p->reset(true, true);
  EXPECT_FALSE(p->isCommitted());
}

TEST_F(ObjectBase, ResetGoesAlongTheSiblingsMeasuredInPart) {
  std::string content;
  for (int i = 0; i < 50000; ++i) content += "<p/>";
  auto d = body(content);
  auto kids = childrenOf(bodyOf(*d));
  for (TPDFObject* k : kids) k->forceMeasured();
  kids[0]->reset(true, true);  // a long chain is walked without recursion
  EXPECT_FALSE(kids.back()->isMeasuredSome());
}

TEST_F(ObjectBase, StopsWithoutParent) {
  TContentString lone(nullptr, nullptr, "x");
  EXPECT_EQ(lone.getStops(1), "5mm");
  TModel top(nullptr, nullptr);
  EXPECT_EQ(top.getStops(1), "");
}

// ---- Pseudo-classes ---------------------------------------------------------------

struct SPseudoCase {
  const char* name;
  const char* pseudo;
  std::vector<int> matches;
};

class PseudoClasses : public DocumentTest, public testing::WithParamInterface<SPseudoCase> {};

// Children: title, p, p, fig, p, collection (empty).
TEST_P(PseudoClasses, OverSiblings) {
  auto d = body("<title>t</title><p>1</p><p>2</p><fig>f</fig><p>3</p><collection/>");
  EXPECT_EQ(matching(bodyOf(*d), GetParam().pseudo), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PseudoClasses,
    testing::Values(SPseudoCase{"Empty", "", {0, 1, 2, 3, 4, 5}},
                    SPseudoCase{"EmptyElement", "empty", {5}},
                    SPseudoCase{"FirstChild", "first-child", {0}},
                    SPseudoCase{"LastChild", "last-child", {5}},
                    SPseudoCase{"OnlyChild", "only-child", {}},
                    SPseudoCase{"FirstOfType", "first-of-type", {0, 1, 3, 5}},
                    SPseudoCase{"LastOfType", "last-of-type", {0, 3, 4, 5}},
                    SPseudoCase{"OnlyOfType", "only-of-type", {0, 3, 5}},
                    SPseudoCase{"NthTwo", "nth-child(2)", {1}},
                    SPseudoCase{"NthEven", "nth-child(EVEN)", {1, 3, 5}},
                    SPseudoCase{"NthOdd", "nth-child(odd)", {0, 2, 4}},
                    SPseudoCase{"NthThreeN", "nth-child(3n)", {2, 5}},
                    SPseudoCase{"NthWord", "nth-child(word)", {0, 1, 2, 3, 4, 5}},
                    SPseudoCase{"NthZeroN", "nth-child(0n)", {0, 1, 2, 3, 4, 5}},
                    SPseudoCase{"NthNegative", "nth-child(-1)", {}},
                    SPseudoCase{"Unknown", "hover", {0, 1, 2, 3, 4, 5}},
                    SPseudoCase{"HasEmpty", "has()", {}},
                    SPseudoCase{"HasText", "has(p)", {}}),
    [](const testing::TestParamInfo<SPseudoCase>& i) { return std::string(i.param.name); });

TEST_F(ObjectBase, HasLooksAtDirectChildren) {
  auto d = body("<collection><p class=\"a note b\">x</p></collection>"
                "<collection><collection><p class=\"note\">y</p></collection></collection>"
                "<collection><p id=\"k\">z</p><title>t</title></collection>");
  auto kids = childrenOf(bodyOf(*d));
  EXPECT_TRUE(kids[0]->cssMatchWithPseudoClass("has(.note)"));
  EXPECT_TRUE(kids[0]->cssMatchWithPseudoClass("has(p.note)"));
  EXPECT_FALSE(kids[0]->cssMatchWithPseudoClass("has(title.note)"));
  EXPECT_FALSE(kids[1]->cssMatchWithPseudoClass("has(.note)"));  // a grandchild
  EXPECT_TRUE(kids[1]->cssMatchWithPseudoClass("has(collection)"));
  EXPECT_TRUE(kids[2]->cssMatchWithPseudoClass("has(#k)"));
  EXPECT_FALSE(kids[2]->cssMatchWithPseudoClass("has(#j)"));
  EXPECT_TRUE(kids[2]->cssMatchWithPseudoClass("has(title)"));
  EXPECT_TRUE(kids[2]->pseudoTest(""));
}

TEST_F(ObjectBase, PseudoClassesWorkThroughTheStyleSheet) {
  auto d = doc(documentXml("<style>p:first-of-type { color: red; } p:nth-child(3) { color: blue; }</style>" +
                           frame("<title>t</title><p>1</p><p>2</p>")));
  auto kids = childrenOf(bodyOf(*d));
  EXPECT_EQ(kids[1]->asModel()->css(true)->getDValue("color", "", 0, 0), "red");
  EXPECT_EQ(kids[2]->asModel()->css(true)->getDValue("color", "", 0, 0), "blue");
}

TEST_F(ObjectBase, TopicTitleOfTheNearestModelUsingTopicLevels) {
  auto d = doc(documentXml("<style>collection { use-topic-levels: yes; }</style>" +
                           frame("<collection><p>a</p><title>T</title><p>b</p></collection><p>c</p>")));
  TPDFObject* coll = bodyOf(*d)->child();
  TPDFObject* text = coll->child()->child();
  EXPECT_EQ(text->getTopicTitle(), coll->child()->next());
  EXPECT_EQ(coll->next()->child()->getTopicTitle(), nullptr);
}
