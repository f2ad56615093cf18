/*
 * Checks how TObject describes an element of a document tree: as a path built from its ancestors'
 * tags, ids, classes, other attributes and, on request, pseudo-classes. Further tests cover the
 * attribute store behind those paths, the default answers of the base class, and the static
 * helpers that cut such paths and selectors apart again. Elements live on the stack and refer to
 * their parent by plain pointer, so a parent is declared before its children and outlives them.
 */
#include "commons/obj.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/nonumber.h"
#include "commons/resourcefile.h"
#include "commons/tags.h"

namespace {

// The smallest usable element: it hands the parent to the base, sets the tag and answers null for
// its style, so nothing tested through it may rely on one.
class TElem : public TObject {
public:
  explicit TElem(Tag tag, TObject* parent = nullptr) : TObject(parent) { setTag(tag); }
  TBaseStyle* css(bool) override { return nullptr; }
};

// An ancestor that knows its variable groups.
class TGroupElem : public TElem {
public:
  using TElem::TElem;
  // The prefix makes the answer recognisable, so a test can tell that this ancestor gave it and
  // not the base class.
  std::string findGroupOfVariable(const std::string& name) override { return "group-of-" + name; }
};

TEST(ObjPath, ElementWithoutAttributesUnderNoParent) {
  TElem p(Tag::P);
  // The root part is written although no parent exists, and the path ends with a slash, so a child
  // can append its own part directly.
  EXPECT_EQ(p.endPath(false), "/document/p/");
  EXPECT_EQ(p.endPath(true), "/document/p/");
}

TEST(ObjPath, DocumentTagWritesQuestionMark) {
  TElem d(Tag::Document);
  EXPECT_EQ(d.endPath(false), "/document/?/");
}

TEST(ObjPath, NewObjectHasTagZero) {
  TElem e(Tag{0});
  EXPECT_EQ(static_cast<std::uint32_t>(e.tag()), 0u);
}

TEST(ObjPath, IdClassesAndTextNode) {
  TElem frame(Tag::Frame);
  TElem p(Tag::P, &frame);
  p.setAttribute("id", "intro");
  // The blank separates two classes, each written with its own dot after the id: "#intro" and then
  // ".note.wide".
  p.setAttribute("class", "note wide");
  // A text node appears as "#text", where the hash belongs to the name and does not start an id.
  TElem text(Tag::Text, &p);
  text.setNodeText("Hello");
  EXPECT_EQ(p.endPath(false), "/document/frame/p#intro.note.wide/");
  EXPECT_EQ(text.endPath(false), "/document/frame/p#intro.note.wide/#text");
  EXPECT_EQ(text.getNodeText(), "Hello");
  // Text stays with its own node; the parent does not gather it from its children.
  EXPECT_EQ(p.getNodeText(), "");
}

// Attributes and pseudo-classes are kept only while an element has some: emptied in any
// way, it answers as one that never had any, and takes new ones afterwards.
TEST(ObjPath, AttributesAndPseudoClassesEmptiedAndSetAgain) {
  TElem p(Tag::P);
  EXPECT_TRUE(p.attributes().empty());
  EXPECT_TRUE(p.pseudoClasses().empty());
  EXPECT_EQ(p.getAttribute("id"), "");
  EXPECT_TRUE(p.getAttributes().empty());
  EXPECT_TRUE(p.getInlineStyleProperties().empty());

  p.setAttribute("style", "color: red; ");
  p.setPseudoClasses({"first"});
  p.copyAttributes(p.attributes());  // its own set copied onto itself
  // In both calls the argument may be the object's own storage. Clearing the target before reading
  // the source would lose everything.
  p.setPseudoClasses(p.pseudoClasses());
  EXPECT_EQ(p.getAttribute("style"), "color: red; ");
  EXPECT_EQ(p.pseudoClasses(), std::vector<std::string>{"first"});
  EXPECT_EQ(p.getInlineStyleProperties(), std::vector<std::string>{"color: red"});

  struct SEmptying {
    const char* name;
    void (*empty)(TElem&);
  };
  const SEmptying ways[] = {
      {"clear", [](TElem& e) { e.clearAttributes(); }},
      {"copy of none", [](TElem& e) { e.copyAttributes({}); }},
  };
  // Both ways run on the same element, so the second starts from what the first round filled in
  // again after emptying.
  for (const SEmptying& way : ways) {
    SCOPED_TRACE(way.name);
    p.setAttribute("id", "a");
    way.empty(p);
    p.setPseudoClasses({});
    EXPECT_EQ(p.countAttributes(), 0u);
    EXPECT_FALSE(p.hasAttribute("id"));
    EXPECT_TRUE(p.pseudoClasses().empty());
    EXPECT_EQ(p.getPathAttributesString(true), "");
    EXPECT_EQ(p.endPath(true), "/document/p/");
    p.copyAttributes({{"id", "b"}, {"class", "c"}});
    p.setPseudoClasses({"last"});
    EXPECT_EQ(p.endPath(true), "/document/p#b.c:last/");
  }
}

TEST(ObjPath, PseudoClassesOnlyWithTheFlag) {
  TElem body(Tag::Body);
  body.setPseudoClasses({"first"});
  TElem p(Tag::P, &body);
  p.setPseudoClasses({"first", "hover"});
  // The flag reaches the ancestors too: body shows its pseudo-class in the child's path. Several
  // of them keep the order in which they were given.
  EXPECT_EQ(p.endPath(true), "/document/body:first/p:first:hover/");
  EXPECT_EQ(p.endPath(false), "/document/body/p/");
  p.setPseudoClasses({"last"});  // replaces, does not add
  EXPECT_EQ(p.endPath(true), "/document/body:first/p:last/");
}

TEST(ObjPath, TwoBlanksGiveAnEmptyClassPiece) {
  TElem p(Tag::P);
  // Splitting at each blank gives "a", "" and "b", and every piece gets a dot, hence ".a..b".
  p.setAttribute("class", "a  b");
  EXPECT_EQ(p.getPathAttributesString(false), ".a..b");
}

TEST(ObjPath, AnEmptyClassIsOneEmptyPiece) {
  // Splitting "" at blanks gives one empty piece, written as a lone ".".
  TElem p(Tag::P);
  // A class attribute that is present but empty differs from a missing one, which writes nothing
  // at all.
  p.setAttribute("class", "");
  EXPECT_EQ(p.getPathAttributesString(false), ".");
  EXPECT_EQ(p.endPath(false), "/document/p./");
  // One blank separates two empty pieces, so two dots are written.
  p.setAttribute("class", " ");
  EXPECT_EQ(p.getPathAttributesString(false), "..");
}

TEST(ObjPath, ValuesAreEscapedNamesAreNot) {
  TElem p(Tag::P);
  p.setAttribute("id", "a.b#c");
  p.setAttribute("class", "x:y");
  p.setAttribute("href", "http://h/x y=1@z");
  // The value holds the characters that structure a path. Unescaped, its slashes would look like
  // further path parts and its "=" and "@" like further attributes.
  EXPECT_EQ(p.getPathAttributesString(false),
            "#" + pathEscape("a.b#c") + "." + pathEscape("x:y") + "@href=" + pathEscape("http://h/x y=1@z"));
  // The same result spelled out: the check above would still pass if pathEscape itself changed its
  // codes, this one would not.
  EXPECT_EQ(p.getPathAttributesString(false),
            "#a{%dot%}b{%shrp%}c.x{%colon%}y@href=http{%colon%}{%slhs%}{%slhs%}h{%slhs%}x{%20%}y{%equ%}1{%at%}z");
}

TEST(ObjPath, OtherAttributesInNameOrderWhateverTheInsertionOrder) {
  TElem a(Tag::P), b(Tag::P);
  a.setAttribute("zeta", "1");
  a.setAttribute("style", "color: red");
  a.setAttribute("alpha", "2");
  b.setAttribute("alpha", "2");
  b.setAttribute("zeta", "1");
  b.setAttribute("style", "color: red");
  // Equal attributes must give equal paths, or two identical elements would differ merely by the
  // order in which their attributes were set.
  EXPECT_EQ(a.endPath(false), b.endPath(false));
  EXPECT_EQ(a.getPathAttributesString(false), "@alpha=2@style=color{%colon%}{%20%}red@zeta=1");
  // The id and class pieces always lead, whatever their names sort against others.
  TElem c(Tag::P);
  c.setAttribute("aaa", "v");
  c.setAttribute("id", "i");
  c.setAttribute("class", "k");
  // "aaa" sorts before both "class" and "id" yet follows them, so sorting applies just to the
  // remaining attributes.
  EXPECT_EQ(c.getPathAttributesString(true), "#i.k@aaa=v");
}

TEST(ObjAttributes, MapOperations) {
  TElem p(Tag::P);
  EXPECT_EQ(p.getAttribute("missing"), "");
  EXPECT_FALSE(p.hasAttribute("missing"));
  EXPECT_EQ(p.inlineStyle(), "");
  EXPECT_TRUE(p.getInlineStyleProperties().empty());
  p.setAttribute("b", "2");
  p.setAttribute("a", "1");
  p.setAttribute("b", "3");  // replaces
  EXPECT_EQ(p.countAttributes(), 2u);
  EXPECT_TRUE(p.hasAttribute("a"));
  EXPECT_EQ(p.getAttribute("b"), "3");
  // Values are returned without their names, in name order: a is "1" and b is "3", although b was
  // set first.
  EXPECT_EQ(p.getAttributes(), (std::vector<std::string>{"1", "3"}));
  // Copying replaces the whole set instead of merging, so "a" and "b" are gone.
  p.copyAttributes({{"x", "9"}});
  EXPECT_EQ(p.countAttributes(), 1u);
  EXPECT_FALSE(p.hasAttribute("a"));
  p.clearAttributes();
  EXPECT_EQ(p.countAttributes(), 0u);
}

TEST(ObjAttributes, InlineStyleDeclarations) {
  // The text is split at semicolons, each piece is trimmed and empty pieces are dropped. Blanks
  // inside a declaration stay as written, so "margin:0" and "margin: 0" remain different strings.
  const struct {
    const char* style;
    std::vector<std::string> expected;
  } cases[] = {
      {"color: red; margin: 0;", {"color: red", "margin: 0"}},
      {"  color: red  ;;  ; margin:0", {"color: red", "margin:0"}},
      {"", {}},
      {" ; ", {}},
  };
  for (const auto& c : cases) {
    TElem p(Tag::P);
    p.setAttribute("style", c.style);
    // inlineStyle returns the attribute untouched; trimming and splitting happen in
    // getInlineStyleProperties.
    EXPECT_EQ(p.inlineStyle(), c.style);
    EXPECT_EQ(p.getInlineStyleProperties(), c.expected) << c.style;
  }
}

TEST(ObjDefaults, BaseAnswers) {
  TGroupElem top(Tag::Body);
  TElem mid(Tag::P, &top);
  TElem leaf(Tag::Text, &mid);
  EXPECT_EQ(leaf.getRoot(), &top);
  EXPECT_EQ(top.getRoot(), &top);
  EXPECT_EQ(leaf.parent(), &mid);
  EXPECT_EQ(top.parent(), nullptr);
  // The question passes from leaf through mid to top, the first to override the answer. With no
  // such ancestor the result is "*", as for lone below.
  EXPECT_EQ(leaf.findGroupOfVariable("v"), "group-of-v");  // asks up to the ancestor
  TElem lone(Tag::P);
  EXPECT_EQ(lone.findGroupOfVariable("v"), "*");
  EXPECT_TRUE(isNoNumber(lone.getFreeSpaceVertical()));
  // Without an override both matching tests say yes, while _doPseudoTest further down says no, so
  // the defaults do not all lean the same way.
  EXPECT_TRUE(lone.pseudoTest("hover"));
  EXPECT_TRUE(lone.cssMatchWithPseudoClass("hover"));
  EXPECT_TRUE(lone.repeatPage());
  EXPECT_FALSE(lone.isFirst());
  EXPECT_FALSE(lone.isLast());
  EXPECT_EQ(lone.childIndex(), 0u);
  std::vector<std::string> list{"x"};
  EXPECT_FALSE(lone._doPseudoTest(list));
  EXPECT_EQ(lone.tagName(), "p");
  lone.finishStyle();
}

TEST(ObjFile, ResourceFileBase) {
  class TFontFile : public TFile {
  public:
    TBaseStyle* css(bool) override { return nullptr; }
  } file;
  EXPECT_EQ(file.parent(), nullptr);
  EXPECT_EQ(static_cast<std::uint32_t>(file.tag()), 0u);
  file._parseInfo("anything");
  // Calling through the base pointer shows that a file can stand in wherever a TObject is expected
  // and still reaches its own css.
  TObject* asObject = &file;
  EXPECT_EQ(asObject->css(true), nullptr);
}

// ---- Segment helpers ----

TEST(ObjSegments, PathEndAndBegin) {
  // The end is what follows the last slash. The beginning is the path with that text removed
  // wherever it occurs: "/document/page/page" loses both "page" parts and leaves "/document//".
  // Joining the two results therefore does not always restore the path.
  const struct {
    const char* path;
    const char* end;
    const char* begin;
  } cases[] = {
      {"/document/page/", "", "/document/page/"},
      {"/document/page/page", "page", "/document//"},
      {"p#intro", "p#intro", ""},
      {"/document/p.a", "p.a", "/document/"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TObject::getPathEnd(c.path), c.end) << c.path;
    EXPECT_EQ(TObject::getPathBegin(c.path), c.begin) << c.path;
  }
}

TEST(ObjSegments, IdPieces) {
  // Just the last path part is searched, so a trailing slash leaves nothing to find. The name runs
  // from the first "#" to the next one or the end, giving "#b" for "a#b#c". Trailing blanks go,
  // but the one inside "p #x" stays, while the tag alone is trimmed to "p".
  const struct {
    const char* path;
    const char* idName;
    const char* idNameWithTag;
    const char* idTag;
  } cases[] = {
      {"p#intro", "#intro", "p#intro", "p"},
      {"/document/body/p#intro  ", "#intro", "p#intro", "p"},
      {"p #x", "#x", "p #x", "p"},
      {"#x", "#x", "#x", ""},
      {"p", "", "", ""},
      {"/document/p#x/", "", "", ""},  // the last part is empty
      {"a#b#c", "#b", "a#b", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TObject::getIDName(c.path, false), c.idName) << c.path;
    EXPECT_EQ(TObject::getIDName(c.path, true), c.idNameWithTag) << c.path;
    EXPECT_EQ(TObject::getIDTag(c.path), c.idTag) << c.path;
  }
}

TEST(ObjSegments, InlineStyleHashPseudoAndClasses) {
  EXPECT_EQ(TObject::getInlineStyleHash("p&abc12 "), "&abc12");
  EXPECT_EQ(TObject::getInlineStyleHash("/document/p&h"), "&h");
  EXPECT_EQ(TObject::getInlineStyleHash("p"), "");
  EXPECT_EQ(TObject::getPseudoClass("a:hover"), ":hover");
  EXPECT_EQ(TObject::getPseudoClass("a: hover :b"), ":hover");  // only the first, stripped
  EXPECT_EQ(TObject::getPseudoClass(":hover"), "");            // a colon in front does not count
  EXPECT_EQ(TObject::getPseudoClass(""), "");
  EXPECT_EQ(TObject::getClassNames("p.a.b"), (std::vector<std::string>{".a", ".b"}));
  // ".a" belongs to an earlier path part and is ignored; classes are read from the last part
  // alone.
  EXPECT_EQ(TObject::getClassNames("/document/p.a /em.c"), (std::vector<std::string>{".c"}));
  EXPECT_EQ(TObject::getClassNames("p"), std::vector<std::string>{});
}

TEST(ObjSegments, PlainTags) {
  // A separator makes a text non-plain when something stands before it, so "a:hover" is not plain
  // but ":hover" is. Empty text counts as plain, so callers that need a real name must check for
  // it themselves.
  const struct {
    const char* text;
    bool plain;
  } cases[] = {
      {"p", true}, {"*", true}, {"p.a", false}, {"p#x", false}, {"a:hover", false}, {":hover", true}, {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(TObject::isPlainTag(c.text), c.plain) << c.text;
}

TEST(ObjSegments, PlainTagName) {
  // The name ends at the first separator, so "p.a.b:first" gives "p". If nothing stands before it,
  // or a star does, the default is returned; a star on its own comes back as "*".
  const struct {
    const char* text;
    const char* def;
    const char* expected;
  } cases[] = {
      {"*.note:hover", "style", "style"},
      {"p#x.y", "", "p"},
      {"p#x.y", "style", "p"},
      {"p.a.b:first", "", "p"},
      {"*", "", "*"},
      {"", "d", "d"},
      {"#x", "fallback", "fallback"},
      {"p&hash", "", "p"},
  };
  for (const auto& c : cases) EXPECT_EQ(TObject::getPlainTagName(c.text, c.def), c.expected) << c.text;
}

}  // namespace
