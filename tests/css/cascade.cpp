// The cascade: priorities, the style cache by element path, pseudo-class variants,
// the document's own style and named styles.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "commons/obj.h"
#include "commons/tags.h"
#include "css/cssproperties.h"
#include "css/csspath.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "css/blockstyle.h"
#include "css/documentstyle.h"
#include "css/style.h"

namespace {

// A document element whose cached style comes from the sheet, as the model's do.
class TElem : public TObject {
public:
  // The sheet is held by reference and has to outlive the element. The parent must exist first, as
  // the path that selects the style is built from it.
  TElem(TCSSPath& sheet, TElem* parent, Tag tag) : TObject(parent), sheet_(sheet) { setTag(tag); }
  // The cached branch asks the sheet once and then keeps the pointer; the uncached one asks every
  // time and leaves the kept pointer alone. The styles belong to the sheet, so nothing is freed
  // here.
  TBaseStyle* css(bool cached) override {
    if (!cached) return sheet_.fetchStyleForObjectNoCache(this);
    if (!style_) style_ = sheet_.fetchStyleForObject(this);
    return style_;
  }
  bool cssMatchWithPseudoClass(const std::string& name) override { return in.count(name) != 0; }
  // Fill this before the first css(true). Once the style pointer is kept, a later change no longer
  // affects the cached answer.
  std::set<std::string> in;  // the pseudo-classes the element stands in

private:
  TCSSPath& sheet_;
};

// Opens the protected steps of the cascade.
class TOpenSheet : public TCSSPath {
public:
  using TCSSPath::_checkPseudoClassStyle;
  using TCSSPath::_createStyleByPropertiesList;
  using TCSSPath::_filterProperties;
};

std::string word(TBaseStyle* s, const std::string& name) {
  auto* st = dynamic_cast<TStyle*>(s);
  return st ? st->getDValue(name, "<none>", 0, 0) : "<no style>";
}

class Cascade : public ::testing::Test {
protected:
  // Creates an element owned by the fixture. Its attributes are set before anyone can ask for its
  // style, since id and class take part in choosing the rules. The reference stays valid when the
  // vector grows, because the vector moves only the pointers.
  TElem& make(TElem* parent, Tag tag, std::vector<std::pair<std::string, std::string>> attrs = {}) {
    elems_.push_back(std::make_unique<TElem>(sheet, parent, tag));
    for (auto& [k, v] : attrs) elems_.back()->setAttribute(k, v);
    return *elems_.back();
  }
  // Declared before the elements, so it is destroyed after them; they hold references to it.
  TOpenSheet sheet;
  std::vector<std::unique_ptr<TElem>> elems_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Priorities

struct SPriorityCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  const char* css;
  std::vector<std::pair<std::string, std::string>> attrs;  // of the p inside body
  const char* colour;
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface alone.
class CascadePriority : public Cascade, public ::testing::WithParamInterface<SPriorityCase> {};

TEST_P(CascadePriority, ColourOfP) {
  sheet.parse(GetParam().css, "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& p = make(&body, Tag::P, GetParam().attrs);
  // The cached and the uncached lookup must agree. The cached one goes first, so the second also
  // shows that a filled cache does not disturb it.
  EXPECT_EQ(word(p.css(true), "color"), GetParam().colour);
  EXPECT_EQ(word(p.css(false), "color"), GetParam().colour);
}

// The order of strength is inline, id, class, attribute, then the length of the match.
// Declarations enter the store from the strongest down, and a plain one does not replace what is
// there, so of two equal rules the earlier wins. An important one does replace it: with "p#x" red
// and "p" blue, both important, red goes in first and blue overwrites it. That turns the usual
// order round among important rules.
INSTANTIATE_TEST_SUITE_P(
    Cases, CascadePriority,
    ::testing::Values(
        SPriorityCase{"EqualPriorityEarlierRuleWins", "p { color: red } p { color: blue }", {}, "red"},
        SPriorityCase{"LongerMatchWins", "body/p { color: blue } p { color: red }", {}, "blue"},
        SPriorityCase{"LongerMatchWinsInEitherOrder", "p { color: red } body/p { color: blue }", {}, "blue"},
        SPriorityCase{"IdOverClass", "p#x { color: red } p.c { color: blue }", {{"id", "x"}, {"class", "c"}},
                      "red"},
        SPriorityCase{"IdOverClassInEitherOrder", "p.c { color: blue } p#x { color: red }",
                      {{"id", "x"}, {"class", "c"}}, "red"},
        SPriorityCase{"ClassOverAttribute", "p@lang=en { color: green } p.c { color: blue }",
                      {{"class", "c"}, {"lang", "en"}}, "blue"},
        SPriorityCase{"AttributeOverScore", "body/p { color: blue } p@lang=en { color: green }",
                      {{"lang", "en"}}, "green"},
        SPriorityCase{"InlineBeatsEveryPlainRule", "p#x { color: red } p { color: blue }",
                      {{"id", "x"}, {"style", "color: green"}}, "green"},
        SPriorityCase{"ImportantRuleBeatsInline", "p { color: red !important }",
                      {{"style", "color: green"}}, "red"},
        SPriorityCase{"AmongImportantTheLowestPriorityWins",
                      "p#x { color: red !important } p { color: blue !important }", {{"id", "x"}}, "blue"},
        SPriorityCase{"AmongImportantOfOnePriorityTheLaterRuleWins",
                      "p { color: red !important } p { color: blue !important }", {}, "blue"},
        SPriorityCase{"NonMatchingRuleIgnored", "p.other { color: red }", {{"class", "c"}}, "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cascade, BucketsCarryTheDocumentedPriorities) {
  sheet.parse("p { a: 1 } body/p { a: 2 } p.c { a: 3 } p#x { a: 4 } p@lang=en { a: 5 } p:hover { a: 6 }"
              " p:hover { b: 7 } p:first-child { a: 8 } q { a: 9 }",
              "");
  TElem& body = make(nullptr, Tag::Body);
  // Carries an id, a class and an attribute, so each kind of selector in the sheet has something
  // to match. It stands in no pseudo-class.
  TElem& p = make(&body, Tag::P, {{"id", "x"}, {"class", "c"}, {"lang", "en"}});
  TPriorityBuckets buckets;
  TPseudoMap pseudo;
  std::vector<std::string> pseudoList;
  // The quick match does not apply to a path with attributes, so every rule gets the full walk.
  sheet._filterProperties(&p, TElementPath(p.endPath(false)), buckets, pseudo, pseudoList);
  // A plain match counts its steps, 1 for "p" and 2 for "body/p"; attribute, class and id lie far
  // above any such count. The rule for q does not match, and the pseudo-class rules are held apart
  // from the buckets.
  const TPriorityBuckets expected{{1, {"a: 1"}}, {2, {"a: 2"}}, {80000, {"a: 5"}}, {88000, {"a: 3"}},
                                   {89000, {"a: 4"}}};
  EXPECT_EQ(buckets, expected);  // the inline style is not a rule: no 99999 here
  // Each name appears once, in the order first met, although two rules use hover. The element need
  // not be in the state for its rules to be collected.
  EXPECT_EQ(pseudoList, (std::vector<std::string>{"hover", "first-child"}));
  // The declarations of both hover rules are gathered under the one name.
  EXPECT_EQ(pseudo["hover"], (std::vector<std::string>{"a: 6", "b: 7"}));
}

TEST_F(Cascade, DeclarationsReachTheStoreFromTheHighestPriorityDown) {
  sheet.parse("p { a: 1 } body/p { a: 2 } p.c { a: 3 } p#x { a: 4 } p#x { a: 4b }", "");
  TElem& body = make(nullptr, Tag::Body);
  // The empty declaration between the semicolons must vanish, and the blank after the last value
  // must be trimmed.
  TElem& p = make(&body, Tag::P, {{"id", "x"}, {"class", "c"}, {"style", "b: 0; ; a: 0 "}});
  auto* st = dynamic_cast<TStyle*>(p.css(true));
  ASSERT_NE(st, nullptr);
  // Inline first, then the buckets from id down to the shortest match. Inside one bucket the
  // sheet's order is kept, so "a: 4" precedes "a: 4b".
  EXPECT_EQ(st->rawProperties(),
            (std::vector<std::string>{"b: 0", "a: 0", "a: 4", "a: 4b", "a: 3", "a: 2", "a: 1"}));
  // Five more values for a follow in the list, and the first one, from the inline style, stands.
  EXPECT_EQ(st->getDValue("a", "", 0, 0), "0");
}

// ---------------------------------------------------------------------------------------
// The cache by element path

TEST_F(Cascade, SamePathSharesOneStyleAndTheParentLinkIsSet) {
  sheet.parse("body { font-size: 14pt } p { color: red }", "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& p1 = make(&body, Tag::P);
  TElem& p2 = make(&body, Tag::P);
  TBaseStyle* s1 = p1.css(true);
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(sheet.fetchStyleForObject(&p1), s1);  // asked twice: the same object
  // Sharing means that whatever is written into this style shows on every element of the same
  // path.
  EXPECT_EQ(p2.css(true), s1);                    // same path: the same object
  // Asking for the child also links it to the very object that the body itself answers with.
  EXPECT_EQ(s1->parent(), body.css(true));
  auto* st = dynamic_cast<TStyle*>(s1);
  ASSERT_NE(st, nullptr);
  // The p has no font-size of its own, as its raw list below shows; the value is found through the
  // parent link.
  EXPECT_EQ(st->getValue("font-size", 0, "", -1, true, 0), "14pt");
  // The key of the map is the chain of tags from the document down, with a slash at both ends.
  EXPECT_TRUE(sheet.isStylePathInited("/document/body/p/"));
  EXPECT_EQ(sheet.findStyleForObject("/document/body/p/"), s1);
  EXPECT_EQ(sheet.findStyleForObject("/document/nothing/"), nullptr);
  EXPECT_EQ(st->rawProperties(), (std::vector<std::string>{"color: red"}));
}

TEST_F(Cascade, DifferentPathsGetDifferentStyles) {
  sheet.parse("p { color: red } p.c { color: blue }", "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& plain = make(&body, Tag::P);
  TElem& classed = make(&body, Tag::P, {{"class", "c"}});
  // The class is part of the path, so the two elements cannot share an entry.
  EXPECT_NE(plain.css(true), classed.css(true));
  EXPECT_EQ(word(plain.css(true), "color"), "red");
  EXPECT_EQ(word(classed.css(true), "color"), "blue");
}

TEST_F(Cascade, UncachedLookupNeitherReadsNorWritesTheMap) {
  sheet.parse("p { color: red }", "");
  TElem& p = make(nullptr, Tag::P);
  TBaseStyle* a = sheet.fetchStyleForObjectNoCache(&p);
  TBaseStyle* b = sheet.fetchStyleForObjectNoCache(&p);
  // Each uncached call builds a new object, even for the same element.
  EXPECT_NE(a, b);
  EXPECT_FALSE(sheet.isStylePathInited(p.endPath(true)));
  EXPECT_EQ(word(a, "color"), "red");
}

TEST_F(Cascade, StyleClassFollowsTheElementTag) {
  TElem& table = make(nullptr, Tag::Table);
  TBaseStyle* s = table.css(true);
  ASSERT_NE(s, nullptr);
  // The sheet has no rules here, so the tag can only have come from the element.
  EXPECT_EQ(dynamic_cast<TStyle*>(s)->tag(), Tag::Table);
}

// ---------------------------------------------------------------------------------------
// Pseudo-class variants

TEST_F(Cascade, PseudoClassRuleMakesAVariantUnderItsOwnPath) {
  sheet.parse("p { color: blue; margin: 1pt } p:first-child { color: red }", "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& first = make(&body, Tag::P);
  first.in = {"first-child"};
  TElem& other = make(&body, Tag::P);

  // The element outside the pseudo-class is asked first, so the plain style is already in the map
  // when the variant is made from it.
  TBaseStyle* base = other.css(true);
  EXPECT_EQ(word(base, "color"), "blue");
  TBaseStyle* variant = first.css(true);
  ASSERT_NE(variant, nullptr);
  EXPECT_NE(variant, base);
  EXPECT_EQ(word(variant, "color"), "red");
  // The pseudo-class rule says nothing about the margin; the variant must still have it from the
  // plain rule.
  EXPECT_EQ(word(variant, "margin"), "1pt");
  EXPECT_EQ(word(base, "color"), "blue");  // the base style is not changed
  // The lookup records on the element which pseudo-classes took effect. From then on they belong
  // to its path.
  EXPECT_EQ(first.pseudoClasses(), (std::vector<std::string>{"first-child"}));
  // Read only after css(true), because the path gains ":first-child" during that lookup.
  const std::string key = first.endPath(true);
  // "p:first-child/" has 14 characters. The check stops the test before a shorter key could make
  // the subtraction below wrap round.
  ASSERT_GE(key.size(), 14u);
  EXPECT_EQ(key.substr(key.size() - 14), "p:first-child/");
  EXPECT_EQ(sheet.findStyleForObject(key), variant);
  EXPECT_EQ(sheet.findStyleForObject("/document/body/p/"), base);
  // The variant is of the same class as the base and keeps its parent.
  EXPECT_EQ(typeid(*variant), typeid(*base));
  EXPECT_EQ(variant->parent(), base->parent());
}

TEST_F(Cascade, VariantIsReusedForTheNextElementOfThatPath) {
  sheet.parse("p { color: blue } p:first-child { color: red }", "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& a = make(&body, Tag::P);
  TElem& b = make(&body, Tag::P);
  a.in = b.in = {"first-child"};
  TBaseStyle* va = a.css(true);
  // Taken once the first element has stored everything it needs. The second lookup may add
  // nothing, however many entries that was.
  const std::size_t stored = sheet.styles().size();
  TBaseStyle* vb = b.css(true);
  EXPECT_EQ(va, vb);
  EXPECT_EQ(sheet.styles().size(), stored);
  EXPECT_EQ(word(vb, "color"), "red");
}

TEST_F(Cascade, UncachedVariantIsNotStored) {
  sheet.parse("p { color: blue } p:hover { color: red }", "");
  TElem& p = make(nullptr, Tag::P);
  p.in = {"hover"};
  TBaseStyle* s = p.css(false);
  EXPECT_EQ(word(s, "color"), "red");
  EXPECT_EQ(p.pseudoClasses(), (std::vector<std::string>{"hover"}));
  // Empty altogether: neither the variant nor the plain style it is based on was put into the map.
  EXPECT_TRUE(sheet.styles().empty());
}

TEST_F(Cascade, CheckPseudoClassStyleWithoutMatchAnswersTheStyle) {
  sheet.parse("p { color: blue } p:hover { color: red }", "");
  TElem& p = make(nullptr, Tag::P);
  TBaseStyle* s = p.css(true);
  // The element is not hovered yet, so the step hands back the same pointer without making a copy.
  EXPECT_EQ(sheet._checkPseudoClassStyle(s, &p, true), s);
  // The state changes after the style was cached. Going through css(true) would return the old
  // pointer, so the step is called directly.
  p.in = {"hover"};
  TBaseStyle* v = sheet._checkPseudoClassStyle(s, &p, false);
  EXPECT_NE(v, s);
  EXPECT_EQ(word(v, "color"), "red");
}

// Reading the borders of one p spreads longhands into its style; the variant of the
// last p must come out the same whether or not that happened first.
TEST(CascadeVariant, BordersOfAVariantDoNotDependOnWhatWasReadBefore) {
  // Both orders run against a new sheet, since cached styles would carry the first round into the
  // second.
  for (bool readBaseFirst : {false, true}) {
    SCOPED_TRACE(readBaseFirst);
    TOpenSheet sheet;
    sheet.parse("p { border: 1pt solid black } p:last-child { border: 2pt solid red }", "");
    // The elements come after the sheet and are therefore destroyed before it.
    TElem body(sheet, nullptr, Tag::Body);
    TElem first(sheet, &body, Tag::P);
    TElem last(sheet, &body, Tag::P);
    last.in = {"last-child"};
    auto* base = dynamic_cast<TBlockStyle*>(first.css(true));
    ASSERT_NE(base, nullptr);
    if (readBaseFirst) {
      // This read writes border-top-width 1pt and its companions into the base style. None of them
      // may show through in the variant.
      EXPECT_EQ(base->borderTop().width.text, "1pt");
    }
    auto* variant = dynamic_cast<TBlockStyle*>(last.css(true));
    ASSERT_NE(variant, nullptr);
    ASSERT_NE(variant, base);
    const SLine top = variant->borderTop();
    EXPECT_EQ(top.width.text, "2pt");
    EXPECT_EQ(top.color.toStr(), SColor(std::string("red")).toStr());
    // A side that was not read on the base, as a contrast to the top.
    EXPECT_EQ(variant->borderLeft().width.text, "2pt");
    // The influence must not run the other way either: reading the variant leaves the base at 1pt.
    EXPECT_EQ(base->borderTop().width.text, "1pt");
  }
}

// ---------------------------------------------------------------------------------------
// The document's style

TEST_F(Cascade, RootStyleTakesOnlyTheRulesOfTheDocumentPath) {
  sheet.parse("document { margin: 2cm; color: red } * { padding: 1pt } p { color: blue }", "");
  TDocumentStyle* doc = sheet.rootStyle();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->tag(), Tag::Document);
  EXPECT_EQ(doc->getDValue("margin", "", 0, 0), "2cm");
  EXPECT_EQ(doc->getDValue("color", "", 0, 0), "red");
  // The star rule does not reach the document's own style, so padding is missing even though every
  // ordinary element would match.
  EXPECT_FALSE(doc->hasDProperty("padding"));
  EXPECT_TRUE(doc->hasRawProperties());
  EXPECT_TRUE(sheet.styles().empty());  // not stored in the map
}

// ---------------------------------------------------------------------------------------
// Named styles

TEST_F(Cascade, AddStyleFirstWins) {
  auto first = std::make_unique<TStyle>(&sheet, Tag::Style);
  // The raw pointer is kept because the move below empties the owner.
  TStyle* firstRaw = first.get();
  EXPECT_EQ(sheet.addStyle(std::move(first), "note"), firstRaw);
  EXPECT_EQ(firstRaw->path(), "note");
  auto second = std::make_unique<TStyle>(&sheet, Tag::Style);
  // The name is taken, so the call answers with the style already there and not with the one
  // passed in. Callers have to go on with the returned pointer.
  EXPECT_EQ(sheet.addStyle(std::move(second), "note"), firstRaw);
  EXPECT_EQ(sheet.getStyle("note"), firstRaw);
  EXPECT_EQ(sheet.getStyle(""), nullptr);
  EXPECT_EQ(sheet.getStyle("absent"), nullptr);

  auto unnamed = std::make_unique<TStyle>(&sheet, Tag::Style);
  TStyle* unnamedRaw = unnamed.get();
  // Without a name the style is accepted and handed back, but it cannot be looked up, and the list
  // of text styles leaves it out.
  EXPECT_EQ(sheet.addStyle(std::move(unnamed), ""), unnamedRaw);
  EXPECT_EQ(unnamedRaw->path(), "");
  EXPECT_FALSE(sheet.isStylePathInited(""));
  EXPECT_EQ(sheet.getListOfTextStyles(), (std::vector<TStyle*>{firstRaw}));
}

TEST_F(Cascade, EmptySheetGivesEmptyStyles) {
  TElem& p = make(nullptr, Tag::P);
  TBaseStyle* s = p.css(true);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->hasProperties());
  EXPECT_FALSE(s->hasRawProperties());
  // A null element is allowed and gives null instead of an empty style.
  EXPECT_EQ(sheet.fetchStyleForObject(nullptr), nullptr);
}

TEST_F(Cascade, HostileInlineStylesNeverCrash) {
  sheet.parse("p { color: red }", "");
  // Empty parts, missing names or values, open quotes and brackets, bytes that are not valid
  // UTF-8, and long runs of separators that yield nothing.
  const std::vector<std::string> texts = {
      ";;;", ":::", "color", "color:", ":red", "color: red; color", "a:b:c:d", "color: !important",
      "color: \"", "color: rgb(", "\xff\xfe:\x80", std::string(4000, ';'), "x: " + std::string(4000, ','),
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.substr(0, 30));
    TElem& p = make(nullptr, Tag::P, {{"style", t}});
    TBaseStyle* s = nullptr;
    // The assignment sits inside the check so that the pointer can be examined afterwards; it
    // starts as null in case the call raises.
    EXPECT_NO_THROW(s = p.css(true));
    ASSERT_NE(s, nullptr);
    EXPECT_NO_THROW((void)s->toString());
    EXPECT_NE(word(s, "color"), "<no style>");
  }
}

// ---------------------------------------------------------------------------------------
// Pseudo-classes cut off a selector with two classes

TEST_F(Cascade, PseudoClassAfterTwoClassesAppliesOnlyInThatPseudoClass) {
  sheet.parse("p { color: blue } p.a.b:hover { color: red }", "");
  TElem& body = make(nullptr, Tag::Body);
  // Has one of the two classes and is not hovered, so the red rule must not touch it, cached or
  // not.
  TElem& still = make(&body, Tag::P, {{"class", "a"}});
  // The attribute holds two classes separated by a blank; the selector needs both of them.
  TElem& hovered = make(&body, Tag::P, {{"class", "a b"}});
  hovered.in = {"hover"};
  EXPECT_EQ(word(still.css(true), "color"), "blue");
  EXPECT_EQ(word(still.css(false), "color"), "blue");
  EXPECT_EQ(word(hovered.css(true), "color"), "red");
  EXPECT_EQ(hovered.pseudoClasses(), (std::vector<std::string>{"hover"}));
}

// ---------------------------------------------------------------------------------------
// Deep documents

TEST_F(Cascade, DeepElementAskedBeforeItsAncestors) {
  // Every level asks its parent first; the lookup must neither nest one level per element
  // nor keep each level's path taken apart on the way.
  sheet.parse("p { margin: 1pt } body { .. p.c { color: red } } fig/p { padding: 2pt } p/p/p/p/p/p { x: y }", "");
  // Deep enough that a lookup calling itself once per ancestor would use thousands of stack
  // frames.
  const int depth = 3000;
  TElem* up = &make(nullptr, Tag::Body);
  std::vector<TElem*> chain{up};
  for (int i = 1; i < depth; ++i) {
    // A rule with ".. " walks up to its anchor: only a few elements make it do so.
    const bool classed = i == 10 || i == 1000 || i == 2801;
    // Every seventh element is a fig, with six p between two of them. So chain[6] ends the first
    // run of six, chain[7] is a fig, and chain[8] stands directly inside it. The three classed
    // positions leave remainders 3, 6 and 1, so all of them are p.
    up = &make(up, i % 7 ? Tag::P : Tag::Fig,
               classed ? std::vector<std::pair<std::string, std::string>>{{"class", "c"}}
                       : std::vector<std::pair<std::string, std::string>>{});
    chain.push_back(up);
  }
  // The deepest element is asked while none of its 2999 ancestors has a style, which is the
  // hardest order for the lookup.
  TBaseStyle* deepest = chain.back()->css(true);
  ASSERT_NE(deepest, nullptr);
  // Each style hangs on its parent element's style.
  for (std::size_t i = chain.size() - 1; i > 0; --i) ASSERT_EQ(chain[i]->css(true)->parent(), chain[i - 1]->css(true));
  EXPECT_EQ(word(chain[10]->css(true), "color"), "red");     // p.c somewhere below body
  EXPECT_EQ(word(chain[2801]->css(true), "color"), "red");
  // The element just below a red one: the colour is not copied into the child's own store.
  EXPECT_EQ(word(chain[2802]->css(true), "color"), "<none>");
  EXPECT_EQ(word(chain[8]->css(true), "padding"), "2pt");    // directly inside a fig
  EXPECT_EQ(word(chain[6]->css(true), "x"), "y");            // six p in a row
  EXPECT_EQ(word(chain[7]->css(true), "x"), "<none>");       // a fig
  // The same chain asked top-down gives the same words.
  TOpenSheet fresh;
  // Needs the very same rules as above, in a sheet with an empty cache; otherwise the comparison
  // would say nothing about the order.
  fresh.parse("p { margin: 1pt } body { .. p.c { color: red } } fig/p { padding: 2pt } p/p/p/p/p/p { x: y }", "");
  std::vector<std::unique_ptr<TElem>> again;
  TElem* parent = nullptr;
  // Here each style is asked for as soon as its element exists, so the parent's is ready every
  // time.
  for (int i = 0; i < depth; ++i) {
    again.push_back(std::make_unique<TElem>(fresh, parent, chain[static_cast<std::size_t>(i)]->tag()));
    // Copied before the style is asked for; without the class the three red elements would differ.
    again.back()->copyAttributes(chain[static_cast<std::size_t>(i)]->attributes());
    parent = again.back().get();
    ASSERT_EQ(parent->css(true)->toString(), chain[static_cast<std::size_t>(i)]->css(true)->toString()) << i;
  }
}

// ---------------------------------------------------------------------------------------
// What the sheet keeps

TEST_F(Cascade, RepeatedUncachedLookupsDoNotPileUp) {
  sheet.parse("p { color: red } p:hover { color: blue }", "");
  TElem& body = make(nullptr, Tag::Body);
  TElem& p = make(&body, Tag::P);
  TElem& hovered = make(&body, Tag::P);
  hovered.in = {"hover"};
  (void)p.css(false);
  (void)hovered.css(false);
  // Measured after one uncached lookup of each kind, so what they need to keep is already counted.
  const std::size_t kept = sheet.keptStyleCount();
  for (int i = 0; i < 10000; ++i) {
    TBaseStyle* a = p.css(false);
    TBaseStyle* b = p.css(false);
    // Two lookups in a row must give separate objects, and the checks below read both. The sheet
    // may therefore not reuse or free the previous answer at once.
    ASSERT_NE(a, b);
    ASSERT_EQ(word(a, "color"), "red");  // the one before stays usable
    ASSERT_EQ(word(b, "color"), "red");
    ASSERT_EQ(word(hovered.css(false), "color"), "blue");
  }
  // After 30000 further lookups the count may have grown by two at most: a small fixed reserve is
  // allowed, growth with the number of calls is not.
  EXPECT_LE(sheet.keptStyleCount(), kept + 2);
}

TEST_F(Cascade, RootStyleAskedAgainIsNotKeptTwice) {
  sheet.parse("document { margin: 2cm }", "");
  TDocumentStyle* first = sheet.rootStyle();
  const std::size_t kept = sheet.keptStyleCount();
  // With the rules and the style unchanged, the same object is returned, so a caller's change to
  // it would be seen by the others until the next request.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(sheet.rootStyle(), first);
  EXPECT_EQ(sheet.keptStyleCount(), kept);
  // Changed by its holder, it is no longer the sheet's answer; the holder keeps it.
  first->overRide("margin: 1cm");
  // The override has made the first style differ from the rules, so a new one is built with the
  // sheet's 2cm.
  TDocumentStyle* second = sheet.rootStyle();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->getDValue("margin", "", 0, 0), "2cm");
  // The first pointer must still be usable after the sheet has moved on to another answer.
  EXPECT_EQ(first->getDValue("margin", "", 0, 0), "1cm");
  // New rules give a new answer.
  sheet.parse("document { color: red }", "");
  // Parsing more rules also ends the life of the remembered answer, even though nobody changed
  // that style.
  TDocumentStyle* third = sheet.rootStyle();
  EXPECT_NE(third, second);
  EXPECT_EQ(third->getDValue("color", "", 0, 0), "red");
}

TEST_F(Cascade, RejectedNamedStylesAreNotKept) {
  sheet.addStyle(std::make_unique<TStyle>(&sheet, Tag::Style), "note");
  // Counted with the one accepted style in place.
  const std::size_t kept = sheet.keptStyleCount();
  // Each style passed in is owned by the call, which lets it go when the name is taken. A raw
  // pointer to it would be dangling afterwards.
  for (int i = 0; i < 1000; ++i) (void)sheet.addStyle(std::make_unique<TStyle>(&sheet, Tag::Style), "note");
  EXPECT_EQ(sheet.keptStyleCount(), kept);
}
