#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/obj.h"
#include "commons/tags.h"
#include "css/cssproperties.h"
#include "css/csspath.h"

namespace {

// A document element whose pseudo-classes are a fixed set.
class TElem : public TObject {
public:
  TElem(const std::string& name, TObject* parent = nullptr) : TObject(parent) {
    setTag(name == "#text" ? Tag::Text : str2Tag(name, parent ? parent->tag() : Tag::Unknown));
  }
  TBaseStyle* css(bool) override { return nullptr; }
  bool pseudoTest(const std::string& name) override {
    asked.push_back(name);
    return name.empty() || inForce.count(name) != 0;
  }
  std::set<std::string> inForce;
  std::vector<std::string> asked;
};

TCSSProperties rule(const std::string& path) {
  return TCSSProperties(std::make_shared<const std::vector<std::string>>(), path, "", "");
}

struct SMatchCase {
  const char* rule;
  const char* element;  // the element's path; its own tag is the name of the last step
  const char* tag;
  int score;
  bool hasAttributes;
};

void checkCases(const SMatchCase* begin, const SMatchCase* end) {
  for (const SMatchCase* c = begin; c != end; ++c) {
    TElem obj(c->tag);
    TCSSProperties r = rule(c->rule);
    const TElementPath path(c->element);
    EXPECT_EQ(r.pathMatch(&obj, path), c->score) << c->rule << " against " << c->element;
    EXPECT_EQ(r.hasAttributes(), c->hasAttributes) << c->rule << " against " << c->element;
    // The text form answers the same.
    TCSSProperties again = rule(c->rule);
    EXPECT_EQ(again.pathMatch(&obj, std::string(c->element)), c->score) << c->rule << " against " << c->element;
  }
}

TEST(CssMatch, SelectorFormsTable) {
  const SMatchCase cases[] = {
      {"p/", "/document/body/p/", "p", 1, false},
      {"body/p/", "/document/body/p/", "p", 2, false},
      {"body/.. p/", "/document/body/div/section/p/", "p", 4, false},
      {"body/.. p/", "/document/body/p/", "p", 2, false},
      {"*.note/", "/document/body/p.note/", "p", 1, false},
      {"p.big/", "/document/body/p.note.big/", "p", 1, false},
      {"*#x/", "/document/body/p#x/", "p", 1, false},
      {"p@lang=en/", "/document/body/p@lang=en/", "p", 1, true},
      {"p@lang=\"en\"/", "/document/body/p@lang=en/", "p", 1, true},
      {"p@lang=de/", "/document/body/p@lang=en/", "p", 0, false},
      {"p@lang/", "/document/body/p@lang=en/", "p", 1, true},
      {"p@lang=en/", "/document/body/p@lang=en@x=1/", "p", 0, false},
      {"p:first-child/", "/document/body/p/", "p", 1, false},
      {"div.y/p/", "/document/body/div/p@k=1/", "p", 0, false},
      {".. p/", "/document/body/p/", "p", 0, false},
  };
  checkCases(std::begin(cases), std::end(cases));
}

TEST(CssMatch, EdgeCases) {
  const SMatchCase cases[] = {
      // The quick match needs a step boundary.
      {"p/", "/document/body/sup/", "sup", 0, false},
      {"body/", "/document/region-body/", "region-body", 0, false},
      // "*" is the element's own tag name, on every step.
      {"*/", "/document/body/p/", "p", 1, false},
      {"*/p/", "/document/body/p/", "p", 0, false},
      {"*/p/", "/document/p/p/", "p", 2, false},
      // An attribute together with a pseudo-class never matches by attribute.
      {"p@lang=en:first-child/", "/document/body/p@lang=en/", "p", 0, false},
      {"p@lang~=en/", "/document/body/p@lang=en/", "p", 1, true},
      {"p@lang~=en/", "/document/body/p@lang=fr{%20%}en/", "p", 1, true},
      {"p@lang~=en/", "/document/body/p@lang=fr/", "p", 0, false},
      {"p@lang~=en/", "/document/body/p@dir=en/", "p", 0, false},
      {"p@lang|=en/", "/document/body/p@lang=en/", "p", 1, true},
      {"p@lang|=en/", "/document/body/p@lang=en-GB/", "p", 1, true},
      {"p@lang|=en/", "/document/body/p@lang=eng/", "p", 0, false},
      // A different key under "|=" falls through to the plain-step test, which fails.
      {"p@lang|=en/", "/document/body/p@dir=en/", "p", 0, false},
      {"p@lang/", "/document/body/p@dir=x/", "p", 0, false},
      {"p@lang=en/", "/document/body/q@lang=en/", "q", 0, false},
      // Text nodes never match in the full walk.
      {"*/", "/document/p/#text", "#text", 0, false},
      {"p/", "/document/p/#text", "#text", 0, false},
      // A rule id that is a prefix of the element's id matches.
      {"p#x/", "/document/p#xy/", "p", 1, false},
      {"p#x/", "/document/p#y/", "p", 0, false},
      {"q#x/", "/document/p#x/", "p", 0, false},
      // Escapes: the rule's id, the element's classes and both attribute values.
      {"p#a.b/", "/document/p#a{%dot%}b/", "p", 1, false},
      {"p.x.y/", "/document/p.x{%dot%}y/", "p", 1, false},
      {"p@v=a{%colon%}b/", "/document/p@v=a{%colon%}b/", "p", 1, true},
      // The ":" of the rule's value also reads as a pseudo-class, accepted on the element's own step.
      {"p@v=a:b/", "/document/p@v=a{%colon%}b/", "p", 1, true},
      // Class rules.
      {"p.a/", "/document/p.b/", "p", 0, false},
      {"q.a/", "/document/p.a/", "p", 0, false},
      {"p.a.b/", "/document/p.a.b/", "p", 1, false},  // quick match: suffix equal
      {"p.a.b/", "/document/p.a.b@k=1/", "p", 0, false},  // two classes never equal one piece
      {"p/", "/document/p.a/", "p", 1, false},         // a plain rule step takes any class
      {"p/", "/document/p#i/", "p", 1, false},         // and any id
      {"p/", "/document/p@k=1/", "p", 1, false},
      // The ".. " mark.
      {"body/.. p/", "/document/div/p/", "p", 0, false},
      {"div.k/.. p/", "/document/div.k/x/p/", "p", 3, false},
      {"div.k/.. p/", "/document/div/x/p/", "p", 0, false},
      {"div#a/.. p/", "/document/div#b/x/p/", "p", 0, false},
      {"div#a/.. p/", "/document/div#a/x/p/", "p", 3, false},
      // Only the step in front of the first mark anchors: a second mark finds no match.
      {"a/.. b/.. c/", "/document/a/x/b/y/c/", "c", 0, false},
      {"a/.. b/.. c/", "/document/a/b/c/", "c", 0, false},
      // Nothing to match.
      {"p/", "/", "p", 0, false},
      {"p/", "", "p", 0, false},
  };
  checkCases(std::begin(cases), std::end(cases));
}

TEST(CssMatch, RootQueryWithoutAnElement) {
  TCSSProperties doc = rule("document/");
  EXPECT_EQ(doc.pathMatch(nullptr, TElementPath("/document/")), 1);
  TCSSProperties p = rule("p/");
  EXPECT_EQ(p.pathMatch(nullptr, TElementPath("/document/")), 0);
  TCSSProperties star = rule("*/");
  EXPECT_EQ(star.pathMatch(nullptr, TElementPath("/document/")), 0);  // "*" reads "?" for the document
  // Without an element a pseudo-class step is not accepted on trust.
  TCSSProperties pseudo = rule("p:first/");
  EXPECT_EQ(pseudo.pathMatch(nullptr, TElementPath("/document/p/")), 0);
}

TEST(CssMatch, PseudoClassesOfAncestorsAreAsked) {
  TElem body("body");
  TElem div("frame", &body);
  TElem p("p", &div);
  const TElementPath path(p.endPath(false));
  ASSERT_EQ(path.text(), "/document/body/frame/p/");
  TCSSProperties r = rule("frame:hover/p/");
  EXPECT_EQ(r.pathMatch(&p, path), 0);
  EXPECT_EQ(div.asked, std::vector<std::string>{"hover"});
  div.inForce.insert("hover");
  EXPECT_EQ(r.pathMatch(&p, path), 2);
  // The element's own pseudo-class is left to the cascade: nobody is asked.
  TCSSProperties own = rule("p:last/");
  EXPECT_EQ(own.pathMatch(&p, path), 1);
  EXPECT_TRUE(p.asked.empty());
  // Past the ancestors skipped by ".. ", the current element is the right one.
  TCSSProperties deep = rule("body:first/.. p/");
  EXPECT_EQ(deep.pathMatch(&p, path), 0);
  EXPECT_EQ(body.asked, std::vector<std::string>{"first"});
  body.inForce.insert("first");
  EXPECT_EQ(deep.pathMatch(&p, path), 3);
  EXPECT_TRUE(div.asked.size() == 2u);
}

TEST(CssMatch, PseudoStepAboveTheTopElementDoesNotCrash) {
  TElem p("p");  // no parent: the "document" step has no element behind it
  TCSSProperties r = rule("document:x/p/");
  EXPECT_EQ(r.pathMatch(&p, TElementPath("/document/p/")), 0);
  TCSSProperties plain = rule("document/p/");
  EXPECT_EQ(plain.pathMatch(&p, TElementPath("/document/p/")), 2);
}

TEST(CssMatch, ClassFlagIsSetByQuickMatchAndOnlySetByTheWalk) {
  TElem p("p");
  TCSSProperties cls = rule("p.a/");
  EXPECT_EQ(cls.pathMatch(&p, TElementPath("/document/p.a/")), 1);  // quick
  EXPECT_TRUE(cls.classesIncluded());
  TCSSProperties plain = rule("p/");
  EXPECT_EQ(plain.pathMatch(&p, TElementPath("/document/p/")), 1);
  EXPECT_FALSE(plain.classesIncluded());
  // Full walk: set when both steps hold a class, and kept afterwards.
  TCSSProperties walk = rule("p.a/");
  EXPECT_EQ(walk.pathMatch(&p, TElementPath("/document/p.a@k=1/")), 1);
  EXPECT_TRUE(walk.classesIncluded());
  EXPECT_EQ(walk.pathMatch(&p, TElementPath("/document/q@k=1/")), 0);
  EXPECT_TRUE(walk.classesIncluded());
  // A later quick match assigns it afresh.
  TCSSProperties again = rule("p/");
  EXPECT_EQ(again.pathMatch(&p, TElementPath("/document/p.a@k=1/")), 1);
  EXPECT_FALSE(again.classesIncluded());  // the rule step has no class
  EXPECT_EQ(again.pathMatch(&p, TElementPath("/document/p/")), 1);
  EXPECT_FALSE(again.classesIncluded());
  // hasAttributes is only ever set.
  TCSSProperties attr = rule("p@k=1/");
  EXPECT_EQ(attr.pathMatch(&p, TElementPath("/document/p@k=1/")), 1);
  EXPECT_TRUE(attr.hasAttributes());
  EXPECT_EQ(attr.pathMatch(&p, TElementPath("/document/p@k=2/")), 0);
  EXPECT_TRUE(attr.hasAttributes());
}

TEST(CssMatch, StoredValues) {
  auto list = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"color: red"});
  TCSSProperties r(list, "p#x:hover/", "x", "hover");
  EXPECT_EQ(r.list(), *list);
  EXPECT_EQ(r.sharedList().get(), list.get());
  EXPECT_EQ(r.path(), "p#x:hover/");
  EXPECT_TRUE(r.hasIDValue());
  EXPECT_EQ(r.pseudoClass(), "hover");
  EXPECT_FALSE(r.classesIncluded());
  EXPECT_FALSE(r.hasAttributes());
  EXPECT_FALSE(rule("p/").hasIDValue());
  TCSSProperties noList(nullptr, "p/", "", "");
  EXPECT_TRUE(noList.list().empty());
}

TEST(CssMatch, PathWithoutPseudos) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"p:first-child/em/", "p/em/"},
      {"a:x/b:y/", "a/b/"},
      {"p/", "p/"},
      {":x/", ":x/"},  // a colon only at the start leaves the path alone
      {"p:a:b/q", "p/q"},
      {"p@k=v:x/", "p@k=v/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TCSSProperties::pathWithoutPseudos(c.in), c.out) << c.in;
    EXPECT_EQ(rule(c.in).pathWithoutPseudos(), c.out) << c.in;
  }
}

TEST(CssMatch, ElementPathIsTakenApartOnce) {
  const TElementPath path("/document/body/p.a.b@k=1/");
  EXPECT_FALSE(path.quickEligible());
  ASSERT_EQ(path.steps().size(), 3u);
  const SPathStep& p = path.steps()[2];
  EXPECT_EQ(p.text, "p.a.b@k=1");
  EXPECT_EQ(p.name, "p");
  EXPECT_EQ(p.classText, ".a.b");
  EXPECT_EQ(p.classPieces, (std::vector<std::string>{".", ".a", ".b"}));
  EXPECT_EQ(p.attrText, "@k=1");
  EXPECT_TRUE(p.attrPair);
  EXPECT_EQ(p.attrKey, "@k");
  EXPECT_EQ(p.attrValue, "1");
  EXPECT_TRUE(TElementPath("/document/p/").quickEligible());
  EXPECT_FALSE(TElementPath("/document/p:hover/").quickEligible());
  EXPECT_TRUE(TElementPath("/").steps().empty());
  EXPECT_EQ(TElementPath("/document//p/").steps().size(), 3u);
  EXPECT_EQ(TElementPath("/document/p/#text").steps().back().text, "#text");
}

TEST(CssMatch, RepeatedStepsOfADeepPathAreTakenApartOnce) {
  // A rule that looks at any depth walks every step of a deep path for each element: the
  // same step text is taken apart once for all of them.
  std::string text = "/document/body/";
  for (int i = 0; i < 3000; ++i) text += i % 7 ? "p/" : "fig.x/";
  TStepCache cache;
  const TElementPath path(text, TElementPath::Borrow::Text, cache);
  std::size_t steps = 0;
  while (path.stepFromEnd(steps)) ++steps;
  EXPECT_EQ(steps, 3002u);
  EXPECT_EQ(cache.size(), 4u);  // document, body, p, fig.x
  EXPECT_EQ(path.stepFromEnd(1), path.stepFromEnd(2));
  EXPECT_EQ(path.stepFromEnd(0)->name, "p");
  EXPECT_EQ(path.stepFromEnd(3)->classText, ".x");
  EXPECT_EQ(path.steps().front().text, "document");
  // Another path finds the steps kept.
  const std::string other = "/document/body/fig.x/p/";
  const TElementPath again(other, TElementPath::Borrow::Text, cache);
  EXPECT_EQ(again.stepFromEnd(1), path.stepFromEnd(3));
  EXPECT_EQ(cache.size(), 4u);
}

TEST(CssMatch, StepHelpers) {
  const struct {
    const char* step;
    const char* name;
    const char* id;
    const char* cls;
    bool plain;
  } cases[] = {
      {"p#x.a@k=1", "p", "#x", ".a", false},
      {".. p.a", "p", "", ".a", false},
      {"*.note", "*", "", ".note", false},
      {"p.a#x", "p", "", ".a#x", false},
      {"p:first", "p", "", "", false},
      {"p@lang=en", "p", "", "", false},
      {"p", "p", "", "", true},
      {"@k", "@k", "", "", true},
      {"..xp", "", "", "..xp", true},
  };
  for (const auto& c : cases) {
    const SPathStep st = makePathStep(c.step, false);
    EXPECT_EQ(st.name, c.name) << c.step;
    EXPECT_EQ(st.idText, c.id) << c.step;
    EXPECT_EQ(st.classText, c.cls) << c.step;
    EXPECT_EQ(st.plain, c.plain) << c.step;
  }
}

// Rules read from a sheet and matched against elements built the way the model builds them.
TEST(CssMatch, SheetRulesAgainstElements) {
  TCSSPath sheet;
  sheet.parse("body { color: red; .. b { x: 1 } p { y: 2 } } p.note, #main { z: 3 } p[lang|=en] { w: 4 }", "");
  TElem body("body");
  TElem div("frame", &body);
  div.setAttribute("id", "main");
  TElem p("p", &div);
  p.setAttribute("class", "note");
  p.setAttribute("lang", "en-GB");
  TElem em("b", &p);
  std::vector<std::string> got;
  for (TObject* obj : std::vector<TObject*>{&body, &div, &p, &em}) {
    const TElementPath path(obj->endPath(false));
    for (const auto& r : sheet.rules()) {
      const int score = r->pathMatch(obj, path);
      if (score) got.push_back(obj->tagName() + " " + r->path() + " " + std::to_string(score));
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"body body/ 1", "frame *#main/ 1", "p p.note/ 1", "p p@lang|=en/ 1",
                                           "b body/.. b/ 4"}));
}

}  // namespace
