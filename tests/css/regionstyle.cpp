// Regions of a page: columns, gap, rule, flow, extents, orientation and heights.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/framestyle.h"
#include "css/regionstyle.h"
#include "tests/support/styled.h"

namespace {

// Gives one weight per column, in column order, so a single comparison checks both the number of
// columns and their shares. The call to columns() also settles the list: later calls on the same
// style give the same columns back.
std::vector<std::uint32_t> weights(TRegionStyle& s) {
  std::vector<std::uint32_t> out;
  for (const css::SColumn& c : s.columns()) out.push_back(c.weight);
  return out;
}

// The defaults make a body region without a parent, so a case names a tag or a parent only where
// the answer depends on it. The parent is passed as a plain pointer and has to outlive the
// returned style.
std::unique_ptr<TRegionStyle> region(const std::string& declarations, Tag tag = Tag::RegionBody,
                                     TStyle* parent = nullptr) {
  return styled<TRegionStyle>(declarations, parent, tag);
}

// Expected lengths pass through the engine's own SUnit conversion, so the tests that use it check
// which length was chosen, not how millimetres or centimetres become points.
float pt(const char* length) { return SUnit(length).pt(); }

// The length of the weight list is also the expected number of columns.
struct SColumnsCase {
  const char* declarations;
  std::vector<std::uint32_t> weights;
};

// A single positive number is a count: "3" gives three columns of weight 1. Two or more positive
// numbers are weights, one column each. Numbers that are not positive are dropped before that
// choice, so "0 2" leaves a lone 2 and gives two equal columns, and "3 -1 0" gives three. Only the
// words before a comma are read.
TEST(RegionColumns, Weights) {
  const SColumnsCase cases[] = {
      {"", {1}},
      {"columns: 1", {1}},
      {"columns: 3", {1, 1, 1}},
      {"columns: 1 2 1", {1, 2, 1}},
      {"columns: 2 2", {2, 2}},
      {"columns: 0 2", {1, 1}},
      {"columns: 3 -1 0", {1, 1, 1}},
      {"columns: +4", {1, 1, 1, 1}},
      {"columns: 1 2, 5 5", {1, 2}},
      // No positive weight: one column, as without the declaration.
      {"columns: 0", {1}},
      {"columns: -5", {1}},
      {"columns: 0 0 -1", {1}},
  };
  for (const SColumnsCase& c : cases) {
    auto s = region(c.declarations);
    EXPECT_EQ(weights(*s), c.weights) << c.declarations;
    // This second call reads the list already settled by weights(). A declaration sets weights
    // only, so the width is still the no-number value, which has to be tested with isNoNumber.
    for (const css::SColumn& col : s->columns()) {
      EXPECT_TRUE(isNoNumber(col.width));
      EXPECT_FALSE(col.flag);
      EXPECT_EQ(col.overflow, css::ColumnOverflow::Normal);
    }
  }
}

// A lone count makes as many columns as the token form can give, no more.
TEST(RegionColumns, CountIsBounded) {
  // Without the bound this short declaration would ask for two billion entries. The next value is
  // the largest signed 32-bit number, so it still reads as a number and has to be cut by the bound
  // rather than passed over as unreadable.
  EXPECT_EQ(region("columns: 2000000000")->columns().size(), 100u);
  EXPECT_EQ(region("columns: 2147483647")->columns().size(), 100u);
  EXPECT_EQ(region("columns: 100")->columns().size(), 100u);
  // With the line before, this fixes the edge: 99 and 100 are taken as written, and larger counts
  // give 100.
  EXPECT_EQ(region("columns: 99")->columns().size(), 99u);
  // At most 100 tokens are read.
  std::string many = "columns:";
  // Ten thousand weights of 2 are written, and the 100 that are read give one column each.
  for (int i = 0; i < 10000; ++i) many += " 2";
  EXPECT_EQ(region(many)->columns().size(), 100u);
}

// A value without a positive weight keeps one column from the first call on.
TEST(RegionColumns, KeptFromTheFirstCall) {
  auto s = region("columns: 0");
  // The address is kept, not a copy, so the check below shows that the second call returns the
  // very same vector and not an equal one built again.
  const std::vector<css::SColumn>* first = &s->columns();
  s->overRide("columns: 4");
  EXPECT_EQ(&s->columns(), first);
  // A second reading of the declarations would find "columns: 4" and give four columns.
  EXPECT_EQ(s->columns().size(), 1u);
  auto t = region("columns: 2");
  EXPECT_EQ(t->columns().size(), 2u);
  // The same holds for a list that did come from a positive count: an override after the first
  // call does not change it.
  t->overRide("columns: 5");
  EXPECT_EQ(t->columns().size(), 2u);
}

// A word has to be a whole number from end to end: "2.5" is not cut to 2, "1e2" is not 100, and
// 99999999999 does not fit 32 bits. In "1 two" the 1 is left alone and so counts as one column.
TEST(RegionColumns, TokensThatAreNotWholeNumbers) {
  for (const char* decl : {"columns: 2.5", "columns: two", "columns: 1 two", "columns: 99999999999", "columns: 1e2",
                           "columns: nan"}) {
    auto s = region(decl);
    // Passed over: one column.
    EXPECT_EQ(s->columns().size(), 1u) << decl;
    // The first call settled the fallback column; asking again must not add another one.
    EXPECT_EQ(s->columns().size(), 1u) << decl << " (again)";
  }
}

// Which parent a region has: none, a page, a frame, or another region.
enum class Parent { None, Page, Frame, Region };

// The parent is given by kind, and the test turns it into one of its shared style objects.
struct SFlowCase {
  Tag tag;
  Parent parent;
  const char* css;
  bool flows;
};

// The kind of region sets the default: a body region flows unless told otherwise, a plain region
// flows only if told to, and the before, start and body tags tried here do not flow even with
// "flow: true". A page as parent stops the flow whatever is declared. A word that is not a yes,
// such as "maybe", reads as false even where the default is true.
TEST(Region, FlowByKindAndParent) {
  const SFlowCase cases[] = {
      {Tag::RegionBody, Parent::Frame, "", true},
      {Tag::RegionBody, Parent::Frame, "flow: false", false},
      {Tag::RegionBody, Parent::Frame, "flow: maybe", false},
      {Tag::RegionBody, Parent::Frame, "flow: YES", true},
      {Tag::RegionBody, Parent::Page, "", false},
      {Tag::RegionBody, Parent::Page, "flow: true", false},
      {Tag::RegionBody, Parent::Region, "", true},
      // Without a parent only the declaration counts.
      {Tag::RegionBody, Parent::None, "", true},
      {Tag::RegionBody, Parent::None, "flow: no", false},
      {Tag::Region, Parent::Frame, "", false},
      {Tag::Region, Parent::Frame, "flow: 1", true},
      {Tag::Region, Parent::Page, "flow: true", false},
      {Tag::RegionBefore, Parent::Frame, "flow: true", false},
      {Tag::RegionStart, Parent::None, "flow: true", false},
      {Tag::Body, Parent::Frame, "flow: true", false},
  };
  // The parents are made once, before the loop, because the regions receive plain pointers to
  // them.
  TFrameStyle page(nullptr, Tag::Page), frame(nullptr, Tag::Frame);
  TRegionStyle outer(nullptr, Tag::Region);
  for (const SFlowCase& c : cases) {
    // The casts bring the branches to one pointer type; the conditional operator would not find a
    // common base of TFrameStyle and TRegionStyle by itself.
    TStyle* parent = c.parent == Parent::Page     ? static_cast<TStyle*>(&page)
                     : c.parent == Parent::Frame  ? static_cast<TStyle*>(&frame)
                     : c.parent == Parent::Region ? static_cast<TStyle*>(&outer)
                                                  : nullptr;
    auto s = region(c.css, c.tag, parent);
    EXPECT_EQ(s->flow(), c.flows) << tag2Str(c.tag) << " " << static_cast<int>(c.parent) << " " << c.css;
    // The second call has to give the same answer as the first, whichever branch decided it.
    EXPECT_EQ(s->flow(), c.flows) << "cached";
  }
}

// The extent is compared as text, so that "auto" and the unit as written are both checked.
struct SExtentCase {
  Tag tag;
  const char* css;
  const char* extent;
};

// Only the four edge regions take an extent; the body, the plain region and the body tag stay at
// "auto" whatever they declare. A declared "auto", in any case, becomes 15mm, while an undeclared
// extent stays "auto". Of several words the first counts.
TEST(Region, Extents) {
  const SExtentCase cases[] = {
      {Tag::RegionBefore, "", "auto"},  // undeclared stays "auto"
      {Tag::RegionBefore, "extent: AUTO", "15mm"},
      {Tag::RegionAfter, "extent: auto", "15mm"},
      {Tag::RegionStart, "extent: 1in", "1in"},
      {Tag::RegionEnd, "extent: 20mm 5mm", "20mm"},
      {Tag::RegionBody, "extent: 1in", "auto"},
      {Tag::Region, "extent: 1in", "auto"},
      {Tag::Body, "extent: 1in", "auto"},
  };
  for (const SExtentCase& c : cases) EXPECT_EQ(region(c.css, c.tag)->extent().text, c.extent) << c.css;
  // A declaration without a word reads the default word.
  auto empty = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBefore);
  // The declaration is present but has no value word, which is neither the undeclared case
  // ("auto") nor a declared "auto" (15mm), so a third default answers.
  empty->addProperties({"extent: !important"}, true);
  EXPECT_EQ(empty->extent().text, "1cm");
}

TEST(Region, BoxAndHeights) {
  auto none = region("", Tag::RegionBefore);
  EXPECT_EQ(none->left().text, "auto");
  EXPECT_EQ(none->top().text, "auto");
  EXPECT_EQ(none->width().text, "auto");
  // The height has a default word of its own, "inline", where the other box values have "auto".
  EXPECT_EQ(none->height().text, "inline");
  EXPECT_EQ(none->heightNVal(), 0.0f);

  auto set = region("left: 1cm; top: 2cm; width: 50%; height: 3cm; position: absolute", Tag::RegionAfter);
  EXPECT_EQ(set->left().text, "1cm");
  EXPECT_EQ(set->top().text, "2cm");
  EXPECT_EQ(set->width().text, "50%");
  EXPECT_EQ(set->height().text, "3cm");
  // heightNVal() is the height as a number of points. It is 0 where the height is a word, and also
  // for the body and start regions below, even though they declare 3cm.
  EXPECT_FLOAT_EQ(set->heightNVal(), pt("3cm"));

  EXPECT_EQ(region("height: auto", Tag::RegionBefore)->heightNVal(), 0.0f);
  EXPECT_EQ(region("height: 3cm", Tag::RegionBody)->heightNVal(), 0.0f);
  EXPECT_EQ(region("height: 3cm", Tag::RegionStart)->heightNVal(), 0.0f);
}

// The gap is in points.
struct SGapCase {
  const char* css;
  float gap;
};

// The declared gap counts only when there is more than one column; otherwise the answer is the
// default of 5mm. A declared 0 is a real gap of 0 and must not be taken for a missing value.
TEST(Region, ColumnGap) {
  const SGapCase cases[] = {
      {"", pt("5mm")},
      {"column-gap: 2cm", pt("5mm")},  // one column: ignored
      {"columns: 2; column-gap: 2cm", pt("2cm")},
      {"columns: 1 2 1; column-gap: 0", 0.0f},
      // A word without a number keeps the default rather than 0 or no number.
      {"columns: 2; column-gap: normal", pt("5mm")},
      {"columns: 2; column-gap: auto", pt("5mm")},
      {"columns: 2; column-gap: none", pt("5mm")},
      {"columns: 3; column-gap: inline", pt("5mm")},
  };
  for (const SGapCase& c : cases) {
    const float gap = region(c.css)->columnGap();
    // A NaN would fail the comparison below as well; this check names the reason.
    EXPECT_FALSE(std::isnan(gap)) << c.css;
    EXPECT_FLOAT_EQ(gap, c.gap) << c.css;
  }
}

// A null colour means that the colour is not checked, and an empty width is the width of a rule
// that is not there.
struct SRuleCase {
  const char* css;
  LineStyle style;
  const char* color;
  const char* width;
};

// With two or more columns the words are told apart by what they are, not by their place. Each
// part left out gets its default: "dotted" alone becomes dotted, black and 1pt. An unreadable word
// such as "wobbly" still leaves a full default rule, solid, black and 1pt. With one column there
// is no rule at all.
TEST(Region, ColumnRule) {
  const SRuleCase cases[] = {
      {"", LineStyle::None, nullptr, ""},
      {"column-rule: 1pt solid maroon", LineStyle::None, nullptr, ""},  // one column
      {"columns: 2; column-rule: 1pt solid maroon", LineStyle::Solid, "maroon", "1pt"},
      {"columns: 2; column-rule: maroon 2mm dashed", LineStyle::Dashed, "maroon", "2mm"},
      {"columns: 2; column-rule: dotted", LineStyle::Dotted, "black", "1pt"},
      {"columns: 2; column-rule: green", LineStyle::Solid, "green", "1pt"},
      {"columns: 2; column-rule: auto red", LineStyle::Solid, "red", "1pt"},
      {"columns: 2; column-rule: 0.5pt", LineStyle::Solid, "black", "0.5pt"},
      {"columns: 2; column-rule: wobbly", LineStyle::Solid, "black", "1pt"},
  };
  for (const SRuleCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = region(c.css);
    const SLine rule = s->columnRule();
    EXPECT_EQ(rule.style, c.style);
    // The rows without a rule have no colour text to build an SColor from.
    if (c.color) {
      EXPECT_TRUE(rule.color == SColor(c.color));
    }
    EXPECT_EQ(rule.width.text, c.width);
    EXPECT_EQ(s->columnRule().style, c.style) << "kept";
  }
}

// The rule, the columns and the orientation survive a reset; the rule is filled again
// from the new declaration, keeping what it does not name.
TEST(Region, KeptFieldsSurviveReset) {
  TFrameStyle frame(nullptr, Tag::Page);
  frame.initialize("reference-orientation: 90");
  auto s = region("columns: 3; column-rule: 2pt dotted red", Tag::RegionStart, &frame);
  // A start region stands a quarter turn on from its frame: 90 + 90 = 180.
  EXPECT_EQ(s->referenceOrientation(), ReferenceOrientation::R180);
  EXPECT_EQ(s->columns().size(), 3u);
  EXPECT_EQ(s->columnRule().width.text, "2pt");
  s->reset();
  // The new values differ from the old ones in each property, so a field that was read again would
  // show: two columns instead of three, and 0 degrees instead of 180.
  s->overRide("columns: 2; column-rule: dashed; reference-orientation: 0");
  EXPECT_EQ(s->referenceOrientation(), ReferenceOrientation::R180);
  EXPECT_EQ(s->columns().size(), 3u);
  const SLine rule = s->columnRule();
  EXPECT_EQ(rule.style, LineStyle::Dashed);
  // The new declaration names no colour, and the rule gets the default black, not the earlier red.
  // The width is the part that carries over, as the next line shows.
  EXPECT_TRUE(rule.color == SColor("black"));
  EXPECT_EQ(rule.width.text, "2pt");
}

struct SOrientationCase {
  const char* page;
  Tag tag;
  const char* css;
  ReferenceOrientation expected;
};

// Without a declaration of its own, a start region adds 90 to the frame's angle, an end region
// takes 90 off, and before, after and body take the angle as it is. For a frame at 180 the start
// region reaches 270, which is expected as RMinus90. A frame at -270 gives the same answers as one
// at 90. A declared angle replaces the sum: 270 on a start region stays 270.
TEST(Region, OrientationAgainstTheFrame) {
  using R = ReferenceOrientation;
  const SOrientationCase cases[] = {
      {"90", Tag::RegionStart, "", R::R180},
      {"90", Tag::RegionEnd, "", R::R0},
      {"90", Tag::RegionBefore, "", R::R90},
      {"90", Tag::RegionAfter, "", R::R90},
      {"90", Tag::RegionBody, "", R::R90},
      {"-270", Tag::RegionStart, "", R::R180},
      {"-270", Tag::RegionEnd, "", R::R0},
      {"270", Tag::RegionStart, "", R::R0},
      {"270", Tag::RegionEnd, "", R::R180},
      {"-90", Tag::RegionStart, "", R::R0},
      {"-90", Tag::RegionEnd, "", R::R180},
      {"180", Tag::RegionStart, "", R::RMinus90},
      {"180", Tag::RegionEnd, "", R::R90},
      {"180", Tag::RegionBefore, "", R::R180},
      {"0", Tag::RegionStart, "", R::R90},
      {"0", Tag::RegionEnd, "", R::RMinus90},
      {"0", Tag::RegionBody, "", R::R0},
      {"90", Tag::RegionStart, "reference-orientation: 270", R::R270},
      {"90", Tag::RegionBefore, "reference-orientation: 0", R::R0},
      {"90", Tag::RegionEnd, "reference-orientation: sideways", R::R0},
      // The container and the body read their own declaration only.
      {"90", Tag::Region, "", R::R0},
      {"90", Tag::Body, "reference-orientation: 180", R::R180},
  };
  for (const SOrientationCase& c : cases) {
    // Each case needs its own frame, since the page's angle differs; it is declared before the
    // region that points to it.
    TFrameStyle frame(nullptr, Tag::Page);
    frame.initialize(std::string("reference-orientation: ") + c.page);
    auto s = region(c.css, c.tag, &frame);
    EXPECT_EQ(s->referenceOrientation(), c.expected) << c.page << " " << tag2Str(c.tag) << " " << c.css;
  }
}

// A page region without a frame above it (no parent, or a parent of another class)
// turns from 0 degrees.
TEST(Region, OrientationWithoutAFrame) {
  // The turn is still added without a frame: 0 + 90.
  EXPECT_EQ(region("", Tag::RegionStart)->referenceOrientation(), ReferenceOrientation::R90);
  EXPECT_EQ(region("", Tag::RegionBody)->referenceOrientation(), ReferenceOrientation::R0);
  TViewStyle view(nullptr, Tag::P);
  // The view's 180 has to be ignored. If it counted, the end region would stand at 180 - 90 = 90,
  // and not at the expected -90.
  view.initialize("reference-orientation: 180");
  EXPECT_EQ(region("", Tag::RegionEnd, &view)->referenceOrientation(), ReferenceOrientation::RMinus90);
}

// The margins are taken off the height in points: "auto" margins count as 0.
struct SHeightCase {
  const char* css;
  float height;
};

// Top and bottom margins are both taken off: 100 - 10 - 10 = 80. An "auto" height counts as 0 as
// well, and the result is not held at 0, so a top margin of 4pt gives -4.
TEST(Region, ColumnHeight) {
  const SHeightCase cases[] = {
      {"", 0.0f},
      {"height: 100pt", 100.0f},
      {"height: 100pt; margin: 10pt", 80.0f},
      {"height: 100pt; margin-top: auto; margin-bottom: 5pt", 95.0f},
      {"height: 100pt; margin: auto", 100.0f},
      {"height: auto; margin-top: 4pt", -4.0f},
  };
  for (const SHeightCase& c : cases) {
    const float h = region(c.css)->columnHeight();
    // Words such as "auto" have no number, and one of them let into the sum would make the whole
    // height NaN.
    EXPECT_FALSE(std::isnan(h)) << c.css;
    EXPECT_FLOAT_EQ(h, c.height) << c.css;
  }
}

// The flag and its margin share state, so the order of the calls matters: the first one to settle
// the margin fixes it. Each order therefore gets a fresh region.
TEST(Region, NextColumnVSync) {
  // The layout asks the flag first: the second word becomes the margin.
  auto flagFirst = region("next-column-vsync: yes 5mm");
  EXPECT_TRUE(flagFirst->nextColumnVSync());
  EXPECT_FLOAT_EQ(flagFirst->nextColumnVSyncMargin(), pt("5mm"));
  // Asked the other way round, the margin is the margin property's.
  auto marginFirst = region("next-column-vsync: yes 5mm");
  // No margin property is declared, so this call settles the margin at 0, and the flag read after
  // it no longer puts 5mm there.
  EXPECT_EQ(marginFirst->nextColumnVSyncMargin(), 0.0f);
  EXPECT_TRUE(marginFirst->nextColumnVSync());
  EXPECT_EQ(marginFirst->nextColumnVSyncMargin(), 0.0f);
  // A declared margin property asked first wins over the second word.
  auto both = region("next-column-vsync: true 5mm; next-column-vsync-margin: 10pt");
  EXPECT_FLOAT_EQ(both->nextColumnVSyncMargin(), 10.0f);
  EXPECT_TRUE(both->nextColumnVSync());
  // Reading the flag in between must not replace the 10pt by its own 5mm.
  EXPECT_FLOAT_EQ(both->nextColumnVSyncMargin(), 10.0f);

  EXPECT_FALSE(region("")->nextColumnVSync());
  // The first word decides the flag; one that is not a yes is false, even with a length after it.
  EXPECT_FALSE(region("next-column-vsync: maybe 5mm")->nextColumnVSync());
  EXPECT_EQ(region("")->nextColumnVSyncMargin(), 0.0f);
  // A margin word without a number is no margin, not the no-number value.
  for (const char* css : {"next-column-vsync-margin: auto", "next-column-vsync-margin: normal"})
    EXPECT_EQ(region(css)->nextColumnVSyncMargin(), 0.0f) << css;
  auto noNumber = region("next-column-vsync: true auto");
  EXPECT_TRUE(noNumber->nextColumnVSync());
  // The flag was asked first, so "auto" was offered as the margin, and it has to end as 0 rather
  // than NaN.
  EXPECT_EQ(noNumber->nextColumnVSyncMargin(), 0.0f);

  EXPECT_FALSE(region("")->showColumns());
  EXPECT_TRUE(region("show-columns: yes")->showColumns());
}

}  // namespace
