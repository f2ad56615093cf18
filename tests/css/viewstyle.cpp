// The view style's own getters: block break with follow-next, height, alignment,
// heading numbers, stops and the decoration kept per style.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/tags.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"
#include "tests/css/viewfixture.h"

namespace {

using Words = std::vector<std::string>;

// Checks the view style getters whose answer depends on more than one declaration, on the style's
// own kind or on what was read before. Tables and single checks fill a style through view() and
// compare one getter at a time. Several checks add a parent to show that a property is not
// inherited. The decoration is the exception to plain reading: textDecoration() keeps what it
// first built, so the order of reads, overrides and resets matters there.
struct SBreakCase {
  const char* css;
  std::int32_t blockBreak;
};

// follow-next matters only when block-break itself comes to 0, and then lifts the answer to 1:
// "block-break: 0; follow-next: always" gives 1. Other numbers stand, so "no" stays -1 even with
// follow-next set. "break" and unknown words count as 0, and thus can be lifted too.
TEST(ViewStyle, BlockBreakWithFollowNext) {
  const SBreakCase cases[] = {
      {"", 0},
      {"follow-next: always", 1},
      {"follow-next: page", 1},
      {"follow-next: no", 0},
      {"block-break: no", -1},
      {"block-break: no; follow-next: yes", -1},
      {"block-break: 0; follow-next: always", 1},
      {"block-break: 0", 0},
      {"block-break: 3", 3},
      {"block-break: -7", -7},
      {"block-break: avoid", 1},
      {"block-break: avoid-more", 2},
      {"block-break: break", 0},
      {"block-break: break; follow-next: column", 1},
      {"block-break: maybe; follow-next: true", 1},
      {"block-break: maybe", 0},
  };
  for (const SBreakCase& c : cases) {
    SCOPED_TRACE(c.css);
    EXPECT_EQ(view(c.css)->blockBreak(), c.blockBreak);
  }
  // A value that does not convert is passed over: the getter answers as without it.
  EXPECT_EQ(view("block-break: 1.5")->blockBreak(), view("")->blockBreak());
  // 2e1 equals 20, but the exponent form does not convert to a whole number, so the answer is 0 as
  // without a declaration.
  EXPECT_EQ(view("hide-novar-match: 2e1")->hideNoVarMatch(), 0);
}

// The position takes part in the height: an absolute view turns "auto" into "inline", a static one
// keeps "auto", and a real length such as 2cm survives in both.
TEST(ViewStyle, PositionHeightOrientation) {
  auto none = view("");
  EXPECT_EQ(none->position(), Position::Static);
  EXPECT_EQ(none->height().text, "inline");
  EXPECT_EQ(none->referenceOrientation(), ReferenceOrientation::R0);
  EXPECT_EQ(none->followNext(), FollowNext::No);
  EXPECT_EQ(view("position: absolute; height: auto")->height().text, "inline");
  EXPECT_EQ(view("height: auto")->height().text, "auto");
  EXPECT_EQ(view("position: absolute; height: 2cm")->height().text, "2cm");
  // The trailing n makes the angle negative, so 90n is minus 90 degrees.
  EXPECT_EQ(view("reference-orientation: 90n")->referenceOrientation(), ReferenceOrientation::RMinus90);
  // The block geometry goes through the view's own position.
  EXPECT_EQ(view("position: absolute")->width().text, "inline");
  // A rotated view measures its box turned.
  auto turned = view("reference-orientation: 90; width: 5cm; height: 2cm");
  // A quarter turn swaps the sides: the declared 5cm width becomes the height of the orientation
  // box, and the 2cm height its width.
  EXPECT_EQ(turned->orientationBox().width().text, "2cm");
  EXPECT_EQ(turned->orientationBox().height().text, "5cm");
  // Not inherited, for all the inherited reading.
  auto parent = view("reference-orientation: 180; follow-next: always; position: absolute");
  // The parent sets all three properties to something other than their defaults, so a default
  // answer from the child proves that nothing came down.
  auto child = view("", parent.get());
  EXPECT_EQ(child->referenceOrientation(), ReferenceOrientation::R0);
  EXPECT_EQ(child->followNext(), FollowNext::No);
  EXPECT_EQ(child->position(), Position::Static);
}

// Both property names are read, and vertical-align wins when both are given. Without either, a
// view aligns to the top.
TEST(ViewStyle, VerticalAlign) {
  EXPECT_EQ(view("")->verticalAlign(), VerticalAlign::Top);
  EXPECT_EQ(view("valign: bottom")->verticalAlign(), VerticalAlign::Bottom);
  EXPECT_EQ(view("valign: bottom; vertical-align: middle")->verticalAlign(), VerticalAlign::Middle);
  EXPECT_EQ(view("vertical-align: baseline")->verticalAlign(), VerticalAlign::Baseline);
}

TEST(ViewStyle, HeadingsAndFlags) {
  // One declaration feeds two getters: "n1.n2" is the format and the length after it is the
  // heading space.
  auto withSpace = view("heading-number-format: n1.n2 2cm");
  EXPECT_EQ(withSpace->headingNumberFormat(), "n1.n2");
  EXPECT_EQ(withSpace->headingSpace().text, "2cm");
  auto hide = view("heading-number-format: hide");
  EXPECT_EQ(hide->headingSpace().text, "auto");
  // header-number-space takes precedence over the length inside the format, so the answer is 1cm
  // and not 2cm.
  EXPECT_EQ(view("heading-number-format: n1 2cm; header-number-space: 1cm")->headingSpace().text, "1cm");
  EXPECT_EQ(view("")->headingSpace().text, "auto");
  EXPECT_EQ(view("")->headingNumberFormat(), "");

  // A topic uses topic levels unless told otherwise, while a plain view must ask for them. Both
  // defaults are tested with the opposite declaration as well.
  TTopicStyle topic(nullptr);
  EXPECT_TRUE(topic.useTopicLevels());
  TTopicStyle flat(nullptr);
  flat.initialize("use-topic-levels: no");
  EXPECT_FALSE(flat.useTopicLevels());
  EXPECT_FALSE(view("")->useTopicLevels());
  EXPECT_TRUE(view("use-topic-levels: yes")->useTopicLevels());

  EXPECT_EQ(view("")->hideNoVarMatch(), 0);
  EXPECT_EQ(view("hide-novar-match: 2")->hideNoVarMatch(), 2);
  // Negative numbers and words fall back to 0, so only the positive number gets through here.
  EXPECT_EQ(view("hide-novar-match: -2")->hideNoVarMatch(), 0);
  EXPECT_EQ(view("hide-novar-match: yes")->hideNoVarMatch(), 0);
}

// Commas and spaces both separate stops, so "1cm 2cm, 3cm" gives three words. The units stay as
// written.
TEST(ViewStyle, Stops) {
  EXPECT_EQ(view("stops: 12pt, 5cm, 8cm, 1in")->stops(), (Words{"12pt", "5cm", "8cm", "1in"}));
  EXPECT_EQ(view("stops-line: 1cm 2cm, 3cm")->stopsLine(), (Words{"1cm", "2cm", "3cm"}));
  EXPECT_TRUE(view("")->stops().empty());
  // The parent must outlive the read, so it is held in a local; its stop does not reach the child.
  auto parent = view("stops: 1cm");
  EXPECT_TRUE(view("", parent.get())->stops().empty());
}

// The first read builds the decoration and the style keeps it. Neither overRide nor reset followed
// by initialize replaces it, so a test of another decoration needs a new style.
TEST(ViewStyle, DecorationIsKeptPerStyle) {
  auto s = view("text-decoration: 2pt solid red");
  const STextDecoration d = s->textDecoration();
  EXPECT_EQ(d.decoration, Decoration::Underline);
  EXPECT_EQ(d.secondDecoration, Decoration::None);
  EXPECT_EQ(d.line.width.text, "2pt");
  EXPECT_EQ(d.line.color.toStr(), SColor(std::string("red")).toStr());
  s->overRide("text-decoration: overline");
  EXPECT_EQ(s->textDecoration().decoration, Decoration::Underline);
  s->reset();
  s->initialize("text-decoration: overline");
  EXPECT_EQ(s->textDecoration().decoration, Decoration::Underline);  // a decoration once given stays

  // Undecorated: the same answer on every call, and a fresh one after a reset.
  auto plain = view("color: blue");
  // Read twice before the reset to show that asking does not turn "not given" into a kept
  // decoration; line-through can still take effect afterwards.
  EXPECT_EQ(plain->textDecoration().decoration, Decoration::NotGiven);
  EXPECT_EQ(plain->textDecoration().decoration, Decoration::NotGiven);
  plain->reset();
  plain->initialize("text-decoration: line-through");
  const STextDecoration later = plain->textDecoration();
  EXPECT_EQ(later.decoration, Decoration::LineThrough);
  EXPECT_EQ(later.line.width.text, "auto");

  // An explicit none answers None, which differs from the NotGiven of a style that declares no
  // decoration.
  auto none = view("text-decoration: none");
  EXPECT_EQ(none->textDecoration().decoration, Decoration::None);
}

TEST(ViewStyle, Font2PackageThroughTheBase) {
  TInlineStyle inl(nullptr);
  inl.initialize("font-family: courier; font-weight: bold; font-subset: standard");
  SFont2Package record;
  // Called through the base type, yet the record must carry the values declared on the inline
  // style. No font-style is declared, so the record's style is Normal.
  static_cast<TBaseStyle&>(inl).font2Package(record);
  EXPECT_EQ(record.family, "courier");
  EXPECT_EQ(record.weight, Weight::Bold);
  EXPECT_EQ(record.style, Style::Normal);
  EXPECT_EQ(record.subset, FontSubset::Standard);
}

// Empty, quoted, comma-only and otherwise unreadable values must not make these getters raise. The
// answers themselves are not compared.
TEST(ViewStyle, HostileValues) {
  for (const char* css : {"block-break: ;", "follow-next: \"\"", "height: , ,", "heading-number-format: \"\" \"\"",
                          "stops: , , ,", "valign: \xff", "hide-novar-match: 99x", "use-topic-levels: ,",
                          "position: !important", "reference-orientation: \"\""}) {
    SCOPED_TRACE(css);
    auto s = view(css);
    // Each value is read by every getter listed, not only by the one for its own property, since
    // some answers combine several properties.
    EXPECT_NO_THROW({
      (void)s->blockBreak();
      (void)s->followNext();
      (void)s->height();
      (void)s->position();
      (void)s->referenceOrientation();
      (void)s->headingNumberFormat();
      (void)s->headingSpace();
      (void)s->stops();
      (void)s->verticalAlign();
      (void)s->hideNoVarMatch();
      (void)s->useTopicLevels();
      (void)s->textDecoration();
    });
  }
}

}  // namespace
