// The property store: writing declarations, reading words, inheritance, caches, text forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/numtext.h"
#include "commons/obj.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/framestyle.h"
#include "css/liststyles.h"
#include "css/regionstyle.h"
#include "css/style.h"
#include "tests/support/logcapture.h"
#include "tests/support/styled.h"
#include "tests/support/testutil.h"

namespace {

using Words = std::vector<std::string>;

// The null first argument leaves the style without an owner element, so a test gets a store with
// no document around it. Links to a parent are set afterwards through parent().
std::unique_ptr<TStyle> makeStyle(Tag tag = Tag::P) { return std::make_unique<TStyle>(nullptr, tag); }

// Reads the stored words straight from the map, past the readers' defaults and group clamping. The
// two marker texts keep three outcomes apart: "<absent>" for a name that was not stored, "<no
// group>" for a stored name without group g, and an empty list for a group that exists but holds
// no words.
Words group(const TStyle& s, const std::string& name, std::uint32_t g) {
  auto p = s.getProperties().find(name);
  if (p == s.getProperties().end()) return {"<absent>"};
  auto it = p->second.find(g);
  if (it == p->second.end()) return {"<no group>"};
  return it->second;
}

// An element answering a fixed set of pseudo-classes.
class TPseudoElement : public TObject {
public:
  // The tag is set because the element stands in for a paragraph. The names are held by value, so
  // a temporary list in the test is enough.
  explicit TPseudoElement(std::vector<std::string> in) : in_(std::move(in)) { setTag(Tag::P); }
  TBaseStyle* css(bool) override { return nullptr; }
  // Exact, case-sensitive comparison. The style asks this once per candidate name, so the
  // element's own order has no influence on the order of the answer.
  bool cssMatchWithPseudoClass(const std::string& name) override {
    for (const auto& n : in_)
      if (n == name) return true;
    return false;
  }

private:
  std::vector<std::string> in_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Declaration text

TEST(StyleText, EmptyTextStoresNothingAndToStringGivesItBack) {
  // All three writers run on the same style, so the empty text is tried on a store that is still
  // empty each time.
  auto s = makeStyle();
  s->initialize("");
  s->overWrite("");
  s->overRide("");
  EXPECT_TRUE(s->isEmpty());
  EXPECT_FALSE(s->hasProperties());
  EXPECT_EQ(s->toString(), "");
}

TEST(StyleText, NamesAreLowerCasedAndTrimmedWordsKeepTheirCase) {
  auto s = makeStyle();
  s->initialize("  Font-Family :  Arial Black ; COLOR:Red");
  // The stored key is the lower-cased, trimmed name. hasDProperty does not fold its argument, so
  // callers must ask with lower-case names.
  EXPECT_TRUE(s->hasDProperty("font-family"));
  EXPECT_FALSE(s->hasDProperty("Font-Family"));
  EXPECT_EQ(group(*s, "font-family", 0), (Words{"Arial", "Black"}));
  EXPECT_EQ(s->getDValue("color", "", 0, 0), "Red");
  // text() gives back the declaration text untouched, with its blanks and capitals; normalising
  // touches the store alone.
  EXPECT_EQ(s->text(), "  Font-Family :  Arial Black ; COLOR:Red");
}

// The two entry points split on colons differently. A text passed to initialize loses the whole
// declaration when its value holds a second colon, while a list entry passed to addProperties
// keeps the part between the first and second colon, here "url(http".
TEST(StyleText, DeclarationWithColonInValueIsSkippedButListEntryIsCut) {
  auto s = makeStyle();
  s->initialize("background-image: url(http://x/y.png); color: red");
  EXPECT_FALSE(s->hasDProperty("background-image"));
  EXPECT_TRUE(s->hasDProperty("color"));

  auto l = makeStyle();
  // An entry without a colon stores no property, so "nocolon" and "width" leave no trace in the
  // store although they stay in the raw list.
  l->addProperties({"background-image: url(http://x/y.png)", "nocolon", "width"}, true);
  EXPECT_EQ(l->getDValue("background-image", "", 0, 0), "url(http");
  EXPECT_FALSE(l->hasDProperty("nocolon"));
  EXPECT_FALSE(l->hasDProperty("width"));
  EXPECT_EQ(l->rawProperties().size(), 3u);  // the raw list keeps what it was given
}

// A comma starts a new group and a blank starts a new word within the group. "12pt, 5cm, 8cm, 1in"
// therefore makes groups 0 to 3 with one word each, and "n1.n2 2cm" makes one group of two words,
// since a dot does not split.
TEST(StyleText, ValueGrammarGroupsAndWords) {
  auto s = makeStyle();
  s->initialize("stops: 12pt, 5cm, 8cm, 1in; heading-number-format: n1.n2 2cm; font-family: \"A\", \"B\"");
  EXPECT_EQ(s->countDProperties("stops", 0), 1u);
  EXPECT_EQ(group(*s, "stops", 3), (Words{"1in"}));
  EXPECT_EQ(group(*s, "heading-number-format", 0), (Words{"n1.n2", "2cm"}));
  // Two quoted names give group 0 with both names, no quotes, empty words dropped.
  EXPECT_EQ(group(*s, "font-family", 0), (Words{"A", "B"}));
}

TEST(StyleText, TransformCallsKeepEveryCallAsItsOwnWords) {
  auto s = makeStyle();
  s->initialize("transform: scale(1, 2) translate(3pt)");
  // Two calls give six words, with the whole call texts at positions 0 and 3, so each call takes
  // up three positions. Code that walks the transform words depends on that step.
  const Words w = group(*s, "transform", 0);
  ASSERT_EQ(w.size(), 6u);  // the comma inside a call does not split the value
  EXPECT_EQ(w[0], "scale(1, 2)");
  EXPECT_EQ(w[3], "translate(3pt)");
}

// ---------------------------------------------------------------------------------------
// First wins, important, replace

struct SWriteCase {
  const char* name;
  std::vector<std::string> steps;  // "init:", "over:", "ride:" or "add:" then the text
  Words expected;                  // group 0 of "margin"
};

class StyleWrite : public ::testing::TestWithParam<SWriteCase> {};

TEST_P(StyleWrite, Group0OfMargin) {
  auto s = makeStyle();
  for (const std::string& step : GetParam().steps) {
    // Every step prefix is five characters long so that one fixed cut serves all of them; "add: "
    // reaches that length with its blank. For "over:margin: 1pt" the cut gives "over:" and
    // "margin: 1pt".
    const std::string op = step.substr(0, 5), text = step.substr(5);
    if (op == "init:") s->initialize(text);
    if (op == "over:") s->overWrite(text);
    if (op == "ride:") s->overRide(text);
    if (op == "add: ") s->addProperties({text}, true);
  }
  EXPECT_EQ(group(*s, "margin", 0), GetParam().expected);
}

// The rows compare the writers. overWrite and addProperties keep the first value unless a later
// one carries !important; initialize and overRide let the last one stand. They differ on a lone
// !important: overWrite stores the mark itself as a word, while addProperties and overRide filter
// it out and leave an empty group.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleWrite,
    ::testing::Values(
        SWriteCase{"OverWriteFirstWins", {"over:margin: 1pt", "over:margin: 2pt"}, {"1pt"}},
        SWriteCase{"OverWriteInOneText", {"over:margin: 1pt; margin: 2pt"}, {"1pt"}},
        SWriteCase{"OverWriteImportantReplaces", {"over:margin: 1pt", "over:margin: 2pt !important"}, {"2pt"}},
        SWriteCase{"OverWriteLoneImportantIsTheWord", {"over:margin: 1pt", "over:margin: !important"},
                   {"!important"}},
        SWriteCase{"AddFirstWins", {"add: margin: 1pt", "add: margin: 2pt"}, {"1pt"}},
        SWriteCase{"AddImportantReplaces", {"add: margin: 1pt", "add: margin: 2pt !important"}, {"2pt"}},
        SWriteCase{"AddLoneImportantEmptiesTheGroup", {"add: margin: 1pt", "add: margin: !important"}, {}},
        SWriteCase{"AddImportantOnNewPropertyDropsTheMark", {"add: margin: 3pt !important"}, {"3pt"}},
        SWriteCase{"ImportantCaseMatters", {"add: margin: 1pt", "add: margin: 2pt !IMPORTANT"}, {"1pt"}},
        SWriteCase{"InitializeReplaces", {"init:margin: 1pt; margin: 2pt"}, {"2pt"}},
        SWriteCase{"InitializeEmptiesTheMap", {"init:margin: 1pt", "init:padding: 2pt"}, {"<absent>"}},
        SWriteCase{"OverRideReplaces", {"over:margin: 1pt", "ride:margin: 4pt"}, {"4pt"}},
        SWriteCase{"OverRideDropsLoneImportant", {"ride:margin: !important"}, {}},
        SWriteCase{"ImportantWinsOverLaterPlain", {"add: margin: 1pt !important", "add: margin: 2pt"}, {"1pt"}},
        SWriteCase{"LaterImportantWinsOverEarlierImportant",
                   {"add: margin: 1pt !important", "add: margin: 2pt !important"}, {"2pt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Replacing works group by group, not on the property as a whole. After "1cm, 2cm" an override
// with "5cm" rewrites group 0 and leaves "2cm" in group 1, so a shorter list does not shorten the
// stored one.
TEST(StyleWrite, ReplaceModeKeepsGroupsTheDeclarationLacks) {
  auto s = makeStyle();
  s->initialize("stops: 1cm, 2cm");
  s->overRide("stops: 5cm");
  EXPECT_EQ(group(*s, "stops", 0), (Words{"5cm"}));
  EXPECT_EQ(group(*s, "stops", 1), (Words{"2cm"}));
}

// The mark sits in the second group only, yet group 0 is replaced too. Importance is decided for
// the declaration before its groups are written, and the mark is then removed from the words.
TEST(StyleWrite, ImportantInAnyGroupMarksTheDeclaration) {
  auto s = makeStyle();
  s->addProperties({"stops: 1cm, 2cm"}, true);
  s->addProperties({"stops: 7cm, 8cm !important"}, true);
  EXPECT_EQ(group(*s, "stops", 0), (Words{"7cm"}));
  EXPECT_EQ(group(*s, "stops", 1), (Words{"8cm"}));
}

// A declaration with nothing after the colon counts as present, but its group has no words.
// Presence and having a value must be tested separately: hasDProperty is true while getValue falls
// back to the given default.
TEST(StyleWrite, EmptyValueStillCreatesGroup0) {
  auto s = makeStyle();
  s->addProperties({"color:"}, true);
  EXPECT_TRUE(s->hasDProperty("color"));
  EXPECT_EQ(s->countDProperties("color", 0), 0u);
  EXPECT_EQ(s->getValue("color", 0, "black", -1, false, 0), "black");
}

// setProperty takes its words as they are, so the empty word and the mark both survive, unlike the
// words that come through the parser. The second call has no effect because the name exists by
// then.
TEST(StyleWrite, SetPropertyOnlyWhenAbsentAndUnfiltered) {
  auto s = makeStyle();
  s->setProperty("x", {"", "!important"});
  s->setProperty("x", {"other"});
  EXPECT_EQ(group(*s, "x", 0), (Words{"", "!important"}));
}

// Only the last word counts, and its case must match exactly. A mark followed by another word is
// an ordinary word.
TEST(StyleWrite, HasImportant) {
  auto s = makeStyle();
  EXPECT_FALSE(s->hasImportant({}));
  EXPECT_TRUE(s->hasImportant({"red", "!important"}));
  EXPECT_FALSE(s->hasImportant({"!important", "red"}));
  EXPECT_FALSE(s->hasImportant({"!Important"}));
}

// ---------------------------------------------------------------------------------------
// Reading words

class StyleRead : public ::testing::Test {
protected:
  // The three properties cover the shapes the readers must tell apart: several words in one group,
  // several groups of different length, and a single word. The fixture is built anew for each
  // test, so writes do not carry over.
  void SetUp() override { s->initialize("a: w0 w1 w2; stops: 1cm, 2cm 3cm, 4cm; one: only"); }
  std::unique_ptr<TStyle> s = makeStyle();
};

// Defaults go through the same folding in all three readers: "nan" and "none" in any case become
// "none", and "auto" in any case becomes "auto". Other defaults such as "Red" come back unchanged,
// so a caller can compare against lower-case "none" and "auto".
TEST_F(StyleRead, DefaultsAreNormalised) {
  EXPECT_EQ(s->getValue("absent", 0, "NaN", -1, false, 0), "none");
  EXPECT_EQ(s->getValue("absent", 0, "NONE", -1, false, 0), "none");
  EXPECT_EQ(s->getValue("absent", 0, "Auto", -1, false, 0), "auto");
  EXPECT_EQ(s->getDValue("absent", "nan", 0, 0), "none");
  EXPECT_EQ(s->getDValueOrLast("absent", "AUTO", 0, 0), "auto");
  EXPECT_EQ(s->getDValue("absent", "Red", 0, 0), "Red");
}

// The second argument is the wanted word and the fourth is a word to use when that one is out of
// range. With "one: only", index 5 falls back to word 0; a fallback of -1 means there is none, and
// the default is returned. A negative index is treated as out of range too.
TEST_F(StyleRead, GetValueIndexAndFallback) {
  EXPECT_EQ(s->getValue("one", 5, "d", 0, false, 0), "only");
  EXPECT_EQ(s->getValue("one", 5, "d", -1, false, 0), "d");
  EXPECT_EQ(s->getValue("one", -1, "d", 0, false, 0), "only");
  EXPECT_EQ(s->getValue("a", 2, "d", 0, false, 0), "w2");
}

// The two readers differ only past the end of the group: index 9 of three words gives the last
// word from getDValueOrLast and the default from getDValue. An index in range gives the same word
// either way.
TEST_F(StyleRead, OrLastTakesTheLastWord) {
  EXPECT_EQ(s->getDValueOrLast("a", "d", 9, 0), "w2");
  EXPECT_EQ(s->getDValue("a", "d", 9, 0), "d");
  EXPECT_EQ(s->getDValueOrLast("a", "d", 1, 0), "w1");
}

// Expected answers for one group number of "stops: 1cm, 2cm 3cm, 4cm": the three readers first,
// then the two that count. Keeping them in one row shows where they part.
struct SClampCase {
  std::uint32_t group;
  const char* getValue;
  const char* getDValue;
  const char* orLast;
  std::uint32_t count;
  std::size_t listed;
};

TEST_F(StyleRead, GroupNumbersClampInReadersButNotInCounts) {
  const SClampCase cases[] = {
      {0, "1cm", "1cm", "1cm", 1, 1},
      {1, "2cm", "2cm", "3cm", 2, 2},
      {2, "4cm", "4cm", "4cm", 1, 1},
      {7, "4cm", "4cm", "4cm", 0, 0},  // past the end: the last group, but no words counted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Group 1 holds "2cm 3cm", so word 0 is "2cm" while the or-last reader, asked for word 5,
    // gives "3cm". Group 7 does not exist and the readers move to group 2, hence "4cm".
    EXPECT_EQ(s->getValue("stops", 0, "d", -1, false, c.group), c.getValue);
    EXPECT_EQ(s->getDValue("stops", "d", 0, c.group), c.getDValue);
    EXPECT_EQ(s->getDValueOrLast("stops", "d", 5, c.group), c.orLast);
    EXPECT_EQ(s->countDProperties("stops", c.group), c.count);
    // The listing takes a signed group number, hence the cast; a negative one yields an empty
    // list.
    EXPECT_EQ(s->listAllPropertyValues("stops", static_cast<int>(c.group)).size(), c.listed);
  }
  EXPECT_EQ(s->countDProperties("absent", 0), 0u);
  EXPECT_TRUE(s->listAllPropertyValues("stops", -1).empty());
}

TEST_F(StyleRead, ArraysAndIndexes) {
  // The array reader joins the words of all groups in order, so the group borders are lost: four
  // words from three groups.
  EXPECT_EQ(s->getDArrayValues("stops"), (Words{"1cm", "2cm", "3cm", "4cm"}));
  EXPECT_TRUE(s->getDArrayValues("absent").empty());
  // The comparison ignores case, so "W1" finds "w1" at position 1. The result is a position inside
  // group 0, and -1 covers both a missing word and a missing property.
  EXPECT_EQ(s->indexOfValue("a", "W1"), 1);
  EXPECT_EQ(s->indexOfValue("a", "w9"), -1);
  EXPECT_EQ(s->indexOfValue("stops", "2cm"), -1);  // group 0 only
  EXPECT_EQ(s->indexOfValue("absent", "x"), -1);
}

// A trailing star turns the name into a prefix test, and the full name counts as its own prefix.
// Without the star the match is exact, so "border" does not find "border-left-color". The empty
// name is refused before any search, while a bare star matches any stored name.
TEST(StyleHas, StarPrefixAndEmptyName) {
  auto s = makeStyle();
  s->initialize("border-left-color: red");
  EXPECT_FALSE(s->hasDProperty(""));
  EXPECT_TRUE(s->hasDProperty("border*"));
  EXPECT_TRUE(s->hasDProperty("border-left-color*"));
  EXPECT_FALSE(s->hasDProperty("border"));
  EXPECT_FALSE(s->hasDProperty("margin*"));
  EXPECT_FALSE(s->hasDProperty("borders*"));
  EXPECT_TRUE(s->hasDProperty("*"));  // every name starts with the empty text
}

// For a property that does not inherit, the suffix is joined to the name and looked up in the
// style's own store: "margin" with "-top" finds "margin-top". The parent's "margin: 1pt" must not
// answer, or children would pick up the box settings of their container.
TEST(StyleHas, SuffixAppliesOnlyToNonInheritable) {
  auto parent = makeStyle();
  parent->initialize("margin: 1pt; color: red");
  auto s = makeStyle();
  s->parent(parent.get());
  s->initialize("margin-top: 2pt");
  EXPECT_TRUE(s->hasProperty("margin", "-top"));
  EXPECT_FALSE(s->hasProperty("margin", ""));   // not inheritable: the parent is not asked
  EXPECT_FALSE(s->hasProperty("margin", "-left"));
  EXPECT_TRUE(s->hasProperty("color", ""));     // inheritable: the parent's
  EXPECT_FALSE(s->hasDProperty("color"));
}

// ---------------------------------------------------------------------------------------
// Inheritance

TEST(StyleInherit, InheritableReadsThroughParents) {
  // The middle style declares nothing, so a hit on font-size has to travel two links up.
  auto grand = makeStyle(Tag::Document);
  grand->initialize("font-size: 14pt; margin: 3pt");
  auto parent = makeStyle(Tag::Frame);
  parent->parent(grand.get());
  auto s = makeStyle();
  s->parent(parent.get());
  // A null parent leaves the existing link in place, so a style cannot be detached this way.
  s->parent(nullptr);  // ignored
  EXPECT_EQ(s->parent(), parent.get());

  EXPECT_TRUE(s->hasProperty("font-size", ""));
  // The fifth argument switches inheritance on. With false, or through getDValue, the search stops
  // at the style's own store and the default is returned even though an ancestor has the value.
  EXPECT_EQ(s->getValue("font-size", 0, "", -1, true, 0), "14pt");
  EXPECT_EQ(s->getValue("font-size", 0, "d", -1, false, 0), "d");
  EXPECT_EQ(s->getDValue("font-size", "d", 0, 0), "d");
  EXPECT_EQ(s->getValue("margin", 0, "d", -1, true, 0), "d");  // not inheritable
  // The answer is the style that holds the declaration, not the nearest parent. A null result
  // means that no style in the chain may supply the value.
  EXPECT_EQ(s->getInheritedPropertyStyle("font-size"), grand.get());
  EXPECT_EQ(s->getInheritedPropertyStyle("margin"), nullptr);
}

// A value taken from a parent is read from group 0 whatever group was asked for, so asking for
// group 1 of "Arial, Serif" gives "Arial". When the inherited word is missing as well, the default
// is still folded, so "NaN" arrives as "none".
TEST(StyleInherit, InheritedReadUsesGroup0AndTheNormalisedDefault) {
  auto parent = makeStyle();
  parent->initialize("font-family: Arial, Serif");
  auto s = makeStyle();
  s->parent(parent.get());
  EXPECT_EQ(s->getValue("font-family", 0, "", -1, true, 1), "Arial");
  EXPECT_EQ(s->getValue("font-family", 3, "NaN", -1, true, 0), "none");
}

// For a name that does not inherit, the lookup accepts any stored name starting with it, so
// "border" is answered by a style that has just "border-top". The style itself is part of the
// search.
TEST(StyleInherit, InheritedPropertyStyleOfANonInheritableUsesThePrefix) {
  auto s = makeStyle();
  s->initialize("border-top: 1pt solid red");
  EXPECT_EQ(s->getInheritedPropertyStyle("border-top"), s.get());
  EXPECT_EQ(s->getInheritedPropertyStyle("border"), s.get());
  EXPECT_EQ(s->getInheritedPropertyStyle("margin"), nullptr);
}

// The finders return word positions, with -1 for none. The child has no font of its own, so the
// words come from the parent, and the keywords match whatever their case: in "Italic BOLD 12pt
// Helvetica" style is 0, weight 1 and size 2. There is no group 1, hence the last -1.
TEST(StyleInherit, FontWordSearches) {
  auto parent = makeStyle();
  parent->initialize("font: Italic BOLD 12pt Helvetica");
  auto s = makeStyle();
  s->parent(parent.get());
  EXPECT_EQ(s->findWeightValue("font"), 1);
  EXPECT_EQ(s->findStyleValue("font"), 0);
  EXPECT_EQ(s->findUnitValue("font", 0), 2);
  EXPECT_EQ(s->findUnitValue("font", 1), -1);

  auto n = makeStyle();
  n->initialize("font: normal 10pt Times");
  // "normal" is a valid word for both weight and style, so both searches report position 0 for the
  // same word.
  EXPECT_EQ(n->findWeightValue("font"), 0);
  EXPECT_EQ(n->findStyleValue("font"), 0);
  auto none = makeStyle();
  none->initialize("font: 10pt Times");
  EXPECT_EQ(none->findWeightValue("font"), -1);
  EXPECT_EQ(none->findStyleValue("absent"), -1);
  EXPECT_EQ(none->findUnitValue("absent", 0), -1);
}

// Family names such as Palatino, Tinos or Franklin Gothic carry the letters of a unit;
// only a word with a digit counts as the size.
TEST(StyleInherit, SizeWordOfFontHoldsADigit) {
  // The expected position is the index of the size word after "font:", so the number of words in
  // the family name decides it: "Franklin Gothic italic 9pt" gives 3. A bare number such as 12
  // counts as a size, but a bare 0 does not.
  struct SCase {
    const char* font;
    int position;
  };
  for (const SCase& c : {SCase{"Palatino bold 12pt", 2}, SCase{"Tinos 11pt", 1},
                         SCase{"Franklin Gothic italic 9pt", 3}, SCase{"times 12", 1},
                         SCase{"Palatino bold", -1}, SCase{"Quintus 0", -1}, SCase{"Mincho 2mm", 1},
                         SCase{"serif 150%", 1}, SCase{"auto 10pt", 1}}) {
    SCOPED_TRACE(c.font);
    auto s = makeStyle();
    s->initialize(std::string("font: ") + c.font);
    EXPECT_EQ(s->findUnitValue("font", 0), c.position);
  }
}

// ---------------------------------------------------------------------------------------
// Shorthands

TEST(StyleUnpack, BorderSideFromShorthandAndSideFreeLonghands) {
  auto s = makeStyle();
  s->initialize("border-top: 2pt dashed blue; border-color: green; border-top-style: dotted");
  // The third and fourth lists run in parallel: part names and their defaults. For each part the
  // source is tried in order: an existing longhand for the side, then the longhand without a side,
  // then the word at the part's position in the side's shorthand. Width finds word 0, "2pt";
  // colour takes "green" from border-color before "blue" from border-top.
  s->unpackDProperties("border", "top", {"width", "style", "color"}, {"0.5pt", "solid", "black"});
  EXPECT_EQ(s->getDValue("border-top-width", "", 0, 0), "2pt");
  EXPECT_EQ(s->getDValue("border-top-style", "", 0, 0), "dotted");  // already there: skipped
  EXPECT_EQ(s->getDValue("border-top-color", "", 0, 0), "green");   // the side-free longhand wins
  // Only the store takes them: a variant rebuilt from the raw list must not see them.
  EXPECT_FALSE(s->hasRawProperties());
  // The output follows the order of the store, by name, and not the order of the request: colour
  // comes first although width was asked for first.
  EXPECT_EQ(s->toStringProps({"border-top-width", "border-top-color"}),
            "border-top-color:green;border-top-width:2pt;");
}

// With no shorthand for the side, the general one is used. "border: 1pt" has a word for width at
// position 0 and none for style at position 1, so style takes its default "solid". An empty side
// gives plain names such as "outline-width", without a doubled dash.
TEST(StyleUnpack, FallsBackToNameAndDefaults) {
  auto s = makeStyle();
  s->initialize("border: 1pt");
  s->unpackDProperties("border", "left", {"width", "style"}, {"0.5pt", "solid"});
  EXPECT_EQ(s->getDValue("border-left-width", "", 0, 0), "1pt");
  EXPECT_EQ(s->getDValue("border-left-style", "", 0, 0), "solid");

  auto n = makeStyle();
  n->initialize("outline: 3pt red");
  n->unpackDProperties("outline", "", {"width", "color"}, {"1pt", "black"});
  EXPECT_EQ(n->getDValue("outline-width", "", 0, 0), "3pt");
  EXPECT_EQ(n->getDValue("outline-color", "", 0, 0), "red");
}

// Parts and defaults are matched by position, so lists of different length are refused as a whole.
// Even the width, which has a partner, is not written.
TEST(StyleUnpack, UnequalListsExpandNothing) {
  auto s = makeStyle();
  s->initialize("border: 1pt");
  s->unpackDProperties("border", "top", {"width", "style"}, {"0.5pt"});
  EXPECT_FALSE(s->hasDProperty("border-top-width"));
  EXPECT_FALSE(s->hasRawProperties());
}

// ---------------------------------------------------------------------------------------
// Text forms

TEST(StyleForms, ToStringAndPropertiesList) {
  auto s = makeStyle();
  s->initialize("stops: 12pt, 5cm, 8cm, 1in");
  EXPECT_EQ(s->toString(), "stops:12pt, 5cm, 8cm, 1in;");
  s->initialize("heading-number-format: n1.n2 2cm");
  EXPECT_EQ(s->toString(), "heading-number-format:n1.n2 2cm;");
  s->initialize("a: 1; b: x y");
  EXPECT_EQ(s->toString(), "a:1;b:x y;");
  EXPECT_EQ(s->getPropertiesList(), (Words{"a:1", "b:x y"}));
  EXPECT_EQ(s->toStringProps({"b"}), "b:x y;");
  EXPECT_EQ(s->toStringProps({}), "");
  EXPECT_EQ(s->toStringProps({"B"}), "");
}

// ---------------------------------------------------------------------------------------
// Typed caches

TEST(StyleCache, KeysAreInternedOnce) {
  const TStyleKey a("cache-key-a"), b("cache-key-b"), a2("cache-key-a");
  EXPECT_EQ(a.id(), a2.id());
  EXPECT_NE(a.id(), b.id());
  EXPECT_EQ(a.name(), "cache-key-a");
  // The key table is shared by the whole process and other tests add to it, so the test compares
  // the count before and after instead of expecting a fixed number.
  const std::uint32_t before = TStyleKey::count();
  auto s = makeStyle();
  EXPECT_FALSE(s->inPoints("never-interned-name"));  // a lookup does not grow the table
  EXPECT_EQ(TStyleKey::count(), before);
}

// A value stored under a key can be read by name and the other way round, because both forms lead
// to the same id. The find calls return a pointer that is null on a miss, which lets a getter tell
// "not computed yet" from a cached initial value.
TEST(StyleCache, KeyedAndNamedFormsMeet) {
  auto s = makeStyle();
  const TStyleKey k("margin-top");
  EXPECT_EQ(s->findUnits(k), nullptr);
  s->units(k, SUnit("3pt"));
  ASSERT_TRUE(s->inUnits("margin-top"));
  EXPECT_EQ(s->units("margin-top").text, "3pt");
  s->points("width", 12.5f);
  ASSERT_NE(s->findPoints(TStyleKey("width")), nullptr);
  EXPECT_FLOAT_EQ(*s->findPoints(TStyleKey("width")), 12.5f);
  s->points("width", 1.0f);  // replaces
  EXPECT_FLOAT_EQ(s->points("width"), 1.0f);
  s->ints("z", 7);
  s->strings("f", "Arial");
  s->array("s", {"a", "b"});
  s->colors("c", SColor("red"));
  s->lines("l", SLine::def());
  SCorner corner;
  corner.radius = SUnit("2pt");
  s->corners("k", corner);
  EXPECT_EQ(s->ints("z"), 7);
  EXPECT_EQ(s->strings("f"), "Arial");
  EXPECT_EQ(s->array("s"), (Words{"a", "b"}));
  EXPECT_TRUE(s->colors("c").enabled());
  EXPECT_TRUE(s->lines("l").enabled());
  EXPECT_EQ(s->corners("k").radius.text, "2pt");
  // A value put again replaces the whole kept value, the line's image included.
  SLine withImage = SLine::def();
  withImage.image.id = "border.png";
  s->lines("l", withImage);
  EXPECT_EQ(s->lines("l").image.id, "border.png");
  corner.line.image.id = "corner-line.png";
  s->corners("k", corner);
  EXPECT_EQ(s->corners("k").line.image.id, "corner-line.png");
  // A missing value is the type's initial value, not a crash.
  EXPECT_EQ(s->ints("missing"), 0);
  EXPECT_EQ(s->strings("missing"), "");
}

// For booleans the in-test answers whether a true value is cached, not whether anything is cached.
// A getter that must avoid recomputing a cached false has to use findBooleans and check the
// pointer.
TEST(StyleCache, InBooleansOfCachedFalseIsFalse) {
  auto s = makeStyle();
  s->booleans("flag", false);
  EXPECT_FALSE(s->inBooleans("flag"));
  EXPECT_FALSE(s->inBooleans(TStyleKey("flag")));
  EXPECT_NE(s->findBooleans(TStyleKey("flag")), nullptr);  // but it is cached
  s->booleans("flag", true);
  EXPECT_TRUE(s->inBooleans("flag"));
}

TEST(StyleCache, CachesAreSeparatePerStyleAndReferencesStayValid) {
  auto a = makeStyle(), b = makeStyle();
  const TStyleKey k("shared-key");
  // The reference is held across a hundred further insertions. Getters hand out such references,
  // so the cache must not move its values when it grows, or the held one would dangle.
  const SUnit& held = a->units(k, SUnit("1pt"));
  for (int i = 0; i < 100; ++i) a->units(TStyleKey("other-" + std::to_string(i)), SUnit("2pt"));
  EXPECT_EQ(held.text, "1pt");
  EXPECT_EQ(b->findUnits(k), nullptr);
}

// reset clears what can be derived again and keeps what it is derived from: the raw declarations,
// the pseudo-class lists, the parent link and the path. Losing the raw list here would leave a
// later rebuild with nothing to fill the store from.
TEST(StyleCache, ResetEmptiesCachesAndStoreButKeepsRawPseudoAndLinks) {
  auto parent = makeStyle();
  auto s = makeStyle();
  s->parent(parent.get());
  s->setPath("/document/p/");
  s->addProperties({"color: red"}, true);
  s->setPseudoProperties({{"first", {"color: blue"}}}, {"first"});
  s->ints("x", 1);
  s->reset();
  EXPECT_FALSE(s->inInts("x"));
  EXPECT_TRUE(s->isEmpty());
  EXPECT_TRUE(s->hasRawProperties());
  EXPECT_TRUE(s->hasPseudos());
  EXPECT_EQ(s->parent(), parent.get());
  EXPECT_EQ(s->path(), "/document/p/");
}

// Writing to the store does not clear the typed caches. After the override the store holds 9pt
// while the cached unit remains 1pt, so a change that must show in the getters has to come before
// the first read or be followed by a reset.
TEST(StyleCache, ValueStaysCachedAfterTheStoreChanges) {
  auto s = makeStyle();
  s->initialize("margin-top: 1pt");
  const TStyleKey k("margin-top");
  s->units(k, SUnit(s->getDValue("margin-top", "", 0, 0)));
  s->overRide("margin-top: 9pt");
  EXPECT_EQ(s->findUnits(k)->text, "1pt");
}

// ---------------------------------------------------------------------------------------
// Shared property maps

TEST(StyleShare, CopyPropertiesFromSharesOneMap) {
  auto a = makeStyle(), b = makeStyle();
  a->initialize("color: red");
  b->copyPropertiesFrom(*a);
  b->overRide("margin: 1pt");
  EXPECT_TRUE(a->hasDProperty("margin"));
  a->overRide("padding: 2pt");
  EXPECT_TRUE(b->hasDProperty("padding"));
}

// Destroying one of two styles that share a map must not take the properties (or the
// map itself) away from the other.
TEST(StyleShare, DestroyingOneSharerLeavesTheOtherIntact) {
  auto b = makeStyle();
  {
    auto a = makeStyle();
    a->initialize("color: red");
    b->copyPropertiesFrom(*a);
  }
  EXPECT_EQ(b->getDValue("color", "", 0, 0), "red");
  // Writing after the other sharer is gone checks that the map itself is alive, beyond the words
  // already read. The count of two is the shared color plus the new margin.
  b->overRide("margin: 1pt");
  EXPECT_EQ(b->getProperties().size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Pseudo-classes

TEST(StylePseudo, PseudoTestAnswersMatchingNamesInListOrder) {
  auto s = makeStyle();
  TPseudoElement el({"hover", "first-child"});
  EXPECT_TRUE(s->pseudoTest(&el).empty());
  s->setPseudoProperties({{"first-child", {"color: red"}}, {"hover", {"color: blue"}}, {"last", {}}},
                         {"first-child", "last", "hover"});
  EXPECT_EQ(s->pseudoTest(&el), (Words{"first-child", "hover"}));
  s->setPseudoProperties({{"hover", {}}}, {});
  EXPECT_TRUE(s->pseudoTest(&el).empty());
}

// The order matters because addProperties keeps the first value. The matching pseudo declarations
// go in first, so "color: red" blocks the raw "black". Padding starts as 9pt and is replaced by
// the raw 1pt, which is marked important. The hover margin stays out because the element does not
// match hover.
TEST(StylePseudo, RebuildPutsPseudoDeclarationsFirst) {
  auto s = makeStyle();
  s->addProperties({"color: black", "margin: 1pt", "padding: 1pt !important"}, true);
  s->setPseudoProperties({{"first-child", {"color: red", "padding: 9pt"}}, {"hover", {"margin: 5pt"}}},
                         {"first-child", "hover"});
  TPseudoElement el({"first-child"});
  s->ints("cached", 1);
  EXPECT_EQ(s->rebuild(&el), (Words{"first-child"}));
  // rebuild drops the typed caches too, since values computed for the previous set of
  // pseudo-classes may no longer hold.
  EXPECT_FALSE(s->inInts("cached"));
  EXPECT_EQ(s->getDValue("color", "", 0, 0), "red");
  EXPECT_EQ(s->getDValue("margin", "", 0, 0), "1pt");
  EXPECT_EQ(s->getDValue("padding", "", 0, 0), "1pt");  // important beats the pseudo value
  EXPECT_EQ(s->rawProperties().size(), 3u);             // rebuilding does not grow the raw list
}

// Having pseudo declarations is enough to make rebuild start from an empty store, even when none
// of them matches. The padding came from overRide, which is not in the raw list, so it disappears.
TEST(StylePseudo, RebuildWithoutMatchLeavesOnlyRawDeclarations) {
  auto s = makeStyle();
  s->addProperties({"color: black"}, true);
  s->setPseudoProperties({{"hover", {"color: red", "margin: 2pt"}}}, {"hover"});
  s->overRide("padding: 3pt");
  TPseudoElement el({});
  EXPECT_TRUE(s->rebuild(&el).empty());
  EXPECT_EQ(s->toString(), "color:black;");
}

// With no pseudo declarations there is nothing that varies by element, so the store is kept and
// the raw list is added on top. The margin written by overRide therefore survives here, in
// contrast to the case with a pseudo map.
TEST(StylePseudo, RebuildWithoutPseudoMapOnlyAddsRaw) {
  auto s = makeStyle();
  s->saveRawPropertiesList({"color: green"});
  s->overRide("margin: 1pt");
  TPseudoElement el({"hover"});
  EXPECT_TRUE(s->rebuild(&el).empty());
  EXPECT_EQ(s->getDValue("color", "", 0, 0), "green");
  EXPECT_TRUE(s->hasDProperty("margin"));  // no reset on this path
}

// The copy carries the sources and not the result: tag, parent link, raw declarations and pseudo
// names are the same, but its store is empty until it is filled. The cast is needed because copy()
// returns the base type.
TEST(StyleCopy, WithoutOwnerGivesAPlainStyleWithTheSameLinks) {
  auto parent = makeStyle();
  auto s = makeStyle(Tag::Fig);
  s->parent(parent.get());
  s->addProperties({"color: red"}, true);
  s->setPseudoProperties({{"hover", {"color: blue"}}}, {"hover"});
  std::unique_ptr<TBaseStyle> c = s->copy();
  auto* cs = dynamic_cast<TStyle*>(c.get());
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->tag(), Tag::Fig);
  EXPECT_EQ(cs->parent(), parent.get());
  EXPECT_TRUE(cs->isEmpty());
  EXPECT_EQ(cs->rawProperties(), s->rawProperties());
  EXPECT_EQ(cs->pseudoNames(), s->pseudoNames());
}

// ---------------------------------------------------------------------------------------
// Plain accessors

TEST(StyleAccess, DefaultsOfTheBase) {
  auto s = makeStyle(Tag::Table);
  EXPECT_EQ(s->tag(), Tag::Table);
  EXPECT_EQ(s->hideNoVarMatch(), 0);
  EXPECT_TRUE(s->getDescription().empty());
  EXPECT_FALSE(s->someParentWidthInline());
  EXPECT_EQ(s->docChild(), nullptr);
  auto other = makeStyle();
  // The document links are plain pointers set separately from the parent link, and the same style
  // may serve as both child and next. The style does not take ownership: other is still held by
  // its own unique_ptr.
  s->docChild(other.get());
  s->docNext(other.get());
  EXPECT_EQ(s->docChild(), other.get());
  EXPECT_EQ(s->docNext(), other.get());
  // Null is the normal answer for a style with no frame or region above it, so callers have to
  // check.
  EXPECT_EQ(s->frameStyle(), nullptr);
  EXPECT_EQ(s->regionStyle(), nullptr);
}

// The search starts at the style itself and then follows the parents, so a frame or region answers
// with its own address. It goes upwards only: the frame has no region style although a region
// hangs below it. The objects are declared from parent to child, so each child is destroyed before
// the parent it points to.
TEST(StyleAccess, FrameAndRegionStyleWalkUpTheParents) {
  TFrameStyle frame(nullptr, Tag::Page);
  TRegionStyle region(nullptr, Tag::RegionBody);
  region.parent(&frame);
  TStyle p(nullptr, Tag::P);
  p.parent(&region);
  EXPECT_EQ(p.frameStyle(), &frame);
  EXPECT_EQ(p.regionStyle(), &region);
  EXPECT_EQ(frame.frameStyle(), &frame);
  EXPECT_EQ(frame.regionStyle(), nullptr);
  EXPECT_EQ(region.regionStyle(), &region);
}

// ---------------------------------------------------------------------------------------
// Help records

TEST(StyleDescriptions, MergeAppendsMissingLinesTagsAndExamples) {
  TStyleDescs target{{"height", SDescOfStyle{{"Height."}, {Tag::Entry}, {"[auto]"}, 0, {"height: 1cm"}}}};
  TStyleDescs source{
      {"height", SDescOfStyle{{"Height.", "More."}, {Tag::Table, Tag::Entry}, {"other"}, 1, {"height: 2cm"}}},
      {"width", SDescOfStyle{{"Width."}, {Tag::Table}, {}, 1, {}}}};
  // The target has precedence. Tags, description lines and examples it lacks are appended after
  // its own, with duplicates skipped, so Table follows Entry and "Height." is not repeated. Its
  // values and inherited flag stay as they are. A property that the target lacks, here width, is
  // taken over from the source.
  TStyle::mergeStyleDescriptions(target, source);
  ASSERT_EQ(target.size(), 2u);
  const SDescOfStyle& h = target["height"];
  EXPECT_EQ(h.tags, (std::vector<Tag>{Tag::Entry, Tag::Table}));
  EXPECT_EQ(h.description, (Words{"Height.", "More."}));
  EXPECT_EQ(h.values, (Words{"[auto]"}));
  EXPECT_EQ(h.inherited, 0);
  EXPECT_EQ(h.examples, (Words{"height: 1cm", "height: 2cm"}));
  EXPECT_EQ(target["width"].inherited, 1);
}

// ---------------------------------------------------------------------------------------
// Hostile input: nothing may crash, whatever the text.

TEST(StyleHostile, DeclarationTextsNeverCrash) {
  const std::vector<std::string> texts = {
      "",
      ";;;;",
      ":::",
      ":",
      "a:",
      ":b",
      "a: \"",
      "a: \"unterminated",
      "a: '\\",
      "a: \"x\\\"y\"",
      "a: rgb(",
      "a: rgb(1,2",
      "a: ,,,",
      "a: ,",
      "a: x,",
      "a: !important",
      "a: !important !important",
      "a:    ",
      std::string("a: b\0c", 6),
      "a: " + std::string(10000, 'x'),
      "a: " + std::string(5000, ','),
      "a: " + std::string(3000, '('),
      "\xff\xfe: \xc3\x28",
      "A B: c d",
      "transform: rotate() scale( ) translate(,)",
  };
  for (const std::string& t : texts) {
    // The trace is cut to 40 characters because some texts are thousands of characters long and
    // would flood a failure message.
    SCOPED_TRACE(t.substr(0, 40));
    auto s = makeStyle();
    EXPECT_NO_THROW(s->initialize(t));
    // The writers share one style, so the later ones also meet whatever the earlier ones stored
    // from the same text. That exercises the first-wins and replace paths as well as writing to an
    // empty store.
    EXPECT_NO_THROW(s->overWrite(t));
    EXPECT_NO_THROW(s->overRide(t));
    EXPECT_NO_THROW(s->addProperties({t, t + ";x"}, true));
    // Word and group numbers far past the end are used on purpose, so that clamping and fallbacks
    // run on groups that may be empty. The shorthand expansion comes after the loop because it
    // writes to the map that the loop walks through.
    EXPECT_NO_THROW({
      (void)s->toString();
      (void)s->getPropertiesList();
      for (const auto& [name, groups] : s->getProperties()) {
        (void)groups;
        (void)s->getValue(name, 3, "d", 1, true, 9);
        (void)s->getDValueOrLast(name, "d", 99, 99);
        (void)s->getDArrayValues(name);
        (void)s->findWeightValue(name);
      }
      s->unpackDProperties("a", "b", {"width", "style"}, {"1pt", "solid"});
    });
  }
}

// Reading the store never raises: the word conversions inside the readers are theirs to
// survive ("font: - 12pt Arial" and "font: 1-2 12pt" once raised the conversion error).
TEST(StyleHostile, EveryReaderTakesHostileWords) {
  const char* words[] = {
      "-", "1-2", "--1", "1..2", "1,,2", "+-3", ".", "-0", "0", "7", "1e5", "nan", "inf", "auto", "none",
      "!important", "\xff\xfe", "99999999999999999999999999999999999999999999", "12pt", "-12pt", "1-2pt",
      "1-2-3%", "x%", "bold", ",", "''",
  };
  // Each word is placed where a reader may try to convert it: in front of the font size, as a
  // weight, in both groups of margin, and as a font size. It also serves as default and suffix,
  // which covers the arguments as well as the stored text.
  for (const char* word : words) {
    SCOPED_TRACE(word);
    const std::string w = word;
    auto parent = makeStyle();
    parent->initialize("font: " + w + " 12pt Arial; font-weight: " + w);
    auto s = makeStyle();
    s->parent(parent.get());
    s->initialize("margin: " + w + " " + w + ", " + w + "; font-size: " + w);
    // Both styles are read because they take different paths: the parent finds font in its own
    // store, while the child has none and reaches it by inheritance.
    for (TStyle* st : {parent.get(), s.get()}) {
      // The font value has a valid "12pt" after the tested word, so the search must not give up on
      // a bad word. A word that counts as a size, such as "7", gives 0; one that does not, such as
      // "bold", gives 1. A result of -1 would mean that the valid size was missed.
      EXPECT_NO_THROW({
        const int at = st->findUnitValue("font", 0);
        EXPECT_TRUE(at == 0 || at == 1) << at;  // the word itself or "12pt"
        (void)st->findUnitValue("margin", 0);
        (void)st->findUnitValue("margin", 1);
        (void)st->findUnitValue("margin", 7);
        (void)st->findUnitValue("font-size", 0);
        (void)st->findWeightValue("font");
        (void)st->findWeightValue("margin");
        (void)st->findStyleValue("font");
        (void)st->findStyleValue("font-weight");
        (void)st->getValue("font", 0, w, 1, true, 0);
        (void)st->getValue("margin", 5, w, -1, true, 3);
        (void)st->getDValue("margin", w, 1, 1);
        (void)st->getDValueOrLast("font-size", w, 9, 0);
        (void)st->getDArrayValues("margin");
        (void)st->listAllPropertyValues("margin", 1);
        (void)st->indexOfValue("margin", w);
        (void)st->countDProperties("font", 0);
        (void)st->hasDProperty("marg*");
        (void)st->hasProperty("font-size", w);
        (void)st->getInheritedPropertyStyle("font");
        (void)st->toString();
        (void)st->toStringProps({"margin", "font"});
        (void)st->getPropertiesList();
      });
    }
  }
}

// ---- Values that do not convert ----

class StyleConversion : public ::testing::Test {
protected:
  // The text grows over the whole test. A test that needs the messages of one step has to note the
  // length before that step.
  std::string logText() const { return log_.text(); }

  TLogCapture log_;
};

namespace {

// This is -1e39, while a float ends near 3.4e38, so the number itself is out of range before any
// unit is applied.
const std::string kHugePt = "-1" + std::string(39, '0') + "pt";        // beyond the float range
// The number 2e38 still fits a float, but one millimetre is about 2.83 points, which makes roughly
// 5.7e38 points. This reaches the check after the unit conversion, which the other constant does
// not.
const std::string kHugeMm = "2" + std::string(38, '0') + "mm";        // a float, but not in points
// Two fixed decimals let point sizes be compared as text, in the same column as words such as
// "auto".
std::string pts(float v) { return fixedText(v, 2); }

}  // namespace

// A value that does not convert (a whole number beyond the range, digits that make no
// number, a length beyond the float range, a size or width below zero, a malformed
// colour) drops its declaration with a warning naming the property and the value; the
// getter answers as without it: the shorthand, the inherited or the default value.
TEST_F(StyleConversion, ADeclarationThatDoesNotConvertIsPassedOver) {
  // Each row names the property that takes the blame, which need not be the one that is read:
  // marginRight fails on the shorthand, so "margin" is reported with its complete value. The
  // reader is a function because the getters return different types; each turns its result into
  // text.
  struct SCase {
    const char* what;
    std::string css, parentCss;
    std::function<std::string(TListStyle&)> read;
    std::string expected, property, value;
  } cases[] = {
      {"whole number beyond the range", "z-index: 99999999999999999999", "",
       [](TListStyle& s) { return std::to_string(s.zIndex()); }, "0", "z-index", "99999999999999999999"},
      {"list start beyond the range", "start: 99999999999999999999", "",
       [](TListStyle& s) { return std::to_string(s.start()); }, "1", "start", "99999999999999999999"},
      {"column span", "column-span: 99999999999999999999", "",
       [](TListStyle& s) { return std::to_string(s.columnSpan()); }, "1", "column-span", "99999999999999999999"},
      {"length digits that make no number: the shorthand answers", "margin-top: 1-2pt; margin: 4pt", "",
       [](TListStyle& s) { return s.marginTop().text; }, "4pt", "margin-top", "1-2pt"},
      {"length beyond the float range", "margin-top: " + kHugePt, "",
       [](TListStyle& s) { return s.marginTop().text; }, "0pt", "margin-top", kHugePt},
      {"length whose points leave the float range", "padding-left: " + kHugeMm, "",
       [](TListStyle& s) { return s.paddingLeft().text; }, "0pt", "padding-left", kHugeMm},
      {"shorthand beyond the float range", "margin: 1pt " + kHugeMm, "",
       [](TListStyle& s) { return s.marginRight().text; }, "0pt", "margin", "1pt " + kHugeMm},
      {"points in a getter", "text-indent: 1-2pt", "",
       [](TListStyle& s) { return pts(s.textIndent()); }, "0.00", "text-indent", "1-2pt"},
      {"negative font size: the parent's size", "font-size: -12pt", "font-size: 14pt",
       [](TListStyle& s) { return pts(s.fontSize(14.0f)); }, "14.00", "font-size", "-12pt"},
      {"negative font size: the default size", "font-size: -11pt", "",
       [](TListStyle& s) { return pts(s.fontSize(kNoNumber)); }, "10.00", "font-size", "-11pt"},
      {"negative percentage font size", "font-size: -50%", "",
       [](TListStyle& s) { return pts(s.fontSize(20.0f)); }, "20.00", "font-size", "-50%"},
      {"negative marker font size", "marker-font-size: -3pt; font-size: 8pt", "",
       [](TListStyle& s) { return pts(s.markerFontSize()); }, "8.00", "marker-font-size", "-3pt"},
      {"negative width of a float", "float: left; width: -40pt", "",
       [](TListStyle& s) { return s.width().text; }, "inline", "width", "-40pt"},
      {"negative width", "width: -1cm", "", [](TListStyle& s) { return s.width().text; }, "auto", "width", "-1cm"},
      {"malformed colour: the inherited colour", "color: @0011zz00", "color: red",
       [](TListStyle& s) { return s.color() == SColor("red") ? std::string("red") : s.color().toStr(); }, "red",
       "color", "@0011zz00"},
  };
  for (const SCase& c : cases) {
    // The capture is shared by all rows. Remembering the log so far lets the row search its own
    // messages, so a warning from an earlier row cannot satisfy it.
    const std::string before = logText();
    // The parent is built even when its text is empty, so inheritance has a real style to ask, and
    // it is declared first so that it outlives the child pointing to it.
    auto parent = styled<TListStyle>(c.parentCss, nullptr, Tag::Ul);
    auto s = styled<TListStyle>(c.css, parent.get(), Tag::Ul);
    EXPECT_EQ(c.read(*s), c.expected) << c.what;
    // The second read must give the same answer. By then the declaration is gone and the value may
    // come from the cache, so the fallback has to be what was kept, not the failed value.
    EXPECT_EQ(c.read(*s), c.expected) << c.what << " (cached)";
    const std::string added = logText().substr(before.size());
    EXPECT_NE(added.find("The value \"" + c.value + "\" of the style property \"" + c.property + "\" does not convert"),
              std::string::npos)
        << c.what << ": " << added;
    // The declaration is removed from the style's own store, so later presence tests and other
    // getters also behave as if it had never been written.
    EXPECT_FALSE(s->hasDProperty(c.property)) << c.what;
  }
}

// Values that convert pass without a word; the page side of a frame is a length in points.
TEST_F(StyleConversion, ValuesThatConvertAreKept) {
  // The values sit at the edges of the rules. Zero is accepted for font size and width, since the
  // limit is below zero, and negative numbers are accepted where they have a meaning, as in
  // z-index and text-indent.
  auto s = styled<TListStyle>("z-index: -3; margin-top: 12pt; font-size: 0pt; width: 0pt; text-indent: -5pt", nullptr, Tag::Ul);
  EXPECT_EQ(s->zIndex(), -3);
  EXPECT_EQ(s->marginTop().text, "12pt");
  EXPECT_EQ(s->fontSize(kNoNumber), 0.0f);
  EXPECT_EQ(s->width().text, "0pt");
  EXPECT_EQ(s->textIndent(), -5.0f);  // indents may hang
  auto frame = styled<TFrameStyle>("width: 1-2pt; height: 100mm", nullptr, Tag::Frame);
  // The malformed width falls back to the default page width of 210mm, while the valid height next
  // to it is used. One bad declaration does not affect its neighbours.
  EXPECT_FLOAT_EQ(frame->paperWidth(), SUnit("210mm").pt());
  EXPECT_FLOAT_EQ(frame->paperHeight(), SUnit("100mm").pt());
  EXPECT_NE(logText().find("\"width\" does not convert"), std::string::npos);
  // The absence of a z-index message shows that a value which converts leaves nothing in the log,
  // even when it is negative.
  EXPECT_EQ(logText().find("\"z-index\""), std::string::npos);
}
