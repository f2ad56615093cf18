// Margins, paddings and spaces: the side rules of the shorthands, longhands winning in
// either order, "auto" spaces and the two guide flags.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "commons/tags.h"
#include "css/blockstyle.h"
#include "css/viewstyle.h"

namespace {

using Sides = std::array<const char*, 4>;  // top, right, bottom, left

// Always without a parent, so the answers come from these declarations and the defaults alone.
std::unique_ptr<TBlockStyle> block(const std::string& declarations) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->initialize(declarations);
  return s;
}


// Both arrays run top, right, bottom, left; the side number in a failure is the index in that
// order.
void expectSides(const std::array<std::string, 4>& got, const Sides& want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << what << " side " << i;
}

struct SBoxCase {
  const char* declarations;  // written for "margin"; the same with "padding" is tested too
  Sides sides;
};

// The first word goes to the top and to each side that has no word of its own: "2pt 4pt" gives
// right 4pt, and bottom and left 2pt. A longhand wins whether it stands before or after the
// shorthand. Words after a comma or beyond the fourth are not read, and a longhand takes its first
// word only.
TEST(Spacing, MarginAndPaddingShorthands) {
  const SBoxCase cases[] = {
      {"", {"0pt", "0pt", "0pt", "0pt"}},
      {"margin: 10pt", {"10pt", "10pt", "10pt", "10pt"}},
      {"margin: 2pt 4pt", {"2pt", "4pt", "2pt", "2pt"}},
      // Three values: the left side takes the first, not the second.
      {"margin: 1pt 2pt 3pt", {"1pt", "2pt", "3pt", "1pt"}},
      {"margin: 1pt 2pt 3pt 4pt", {"1pt", "2pt", "3pt", "4pt"}},
      {"margin: 1pt 2pt 3pt 4pt 5pt", {"1pt", "2pt", "3pt", "4pt"}},
      {"margin: 5pt; margin-left: 1cm", {"5pt", "5pt", "5pt", "1cm"}},
      {"margin-left: 1cm; margin: 5pt", {"5pt", "5pt", "5pt", "1cm"}},
      {"margin-right: 3mm; margin: 1pt 2pt; margin-bottom: 4in", {"1pt", "3mm", "4in", "1pt"}},
      {"margin: 1pt 2pt, 3pt 4pt", {"1pt", "2pt", "1pt", "1pt"}},
      {"margin: auto", {"auto", "auto", "auto", "auto"}},
      {"margin-left: auto", {"0pt", "0pt", "0pt", "auto"}},
      {"margin-top: 10%", {"10%", "0pt", "0pt", "0pt"}},
      {"margin-top: 2mm 9mm", {"2mm", "0pt", "0pt", "0pt"}},
      {"margin: !important", {"0pt", "0pt", "0pt", "0pt"}},  // the group is left empty
  };
  for (const SBoxCase& c : cases) {
    auto m = block(c.declarations);
    expectSides({m->marginTop().text, m->marginRight().text, m->marginBottom().text, m->marginLeft().text}, c.sides,
                c.declarations);
    std::string padded = c.declarations;
    // Turns each "margin" of the row into "padding", longhands included. The search can go on from
    // the same place, as "padding" does not contain "margin".
    for (std::size_t p = padded.find("margin"); p != std::string::npos; p = padded.find("margin", p))
      padded.replace(p, 6, "padding");
    auto q = block(padded);
    expectSides({q->paddingTop().text, q->paddingRight().text, q->paddingBottom().text, q->paddingLeft().text},
                c.sides, padded);
    // Margins and paddings never read each other.
    expectSides({q->marginTop().text, q->marginRight().text, q->marginBottom().text, q->marginLeft().text},
                {"0pt", "0pt", "0pt", "0pt"}, padded + " (margins)");
  }
}

// A group emptied by a lone "!important" in a list: the shorthand has no word.
TEST(Spacing, EmptyShorthandGroup) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->addProperties({"margin: !important", "padding-top: !important", "space: !important"}, true);
  // A shorthand without words leaves the side at its default, as if it were not declared.
  EXPECT_EQ(s->marginLeft().text, "0pt");
  EXPECT_EQ(s->paddingTop().text, "");  // an empty longhand is an empty length
  EXPECT_EQ(s->paddingTop().pt(), 0.0f);
  EXPECT_EQ(s->spaceTop(), 0.0f);
}

// The sides are in points, in the order top, right, bottom, left.
struct SSpaceCase {
  const char* declarations;
  std::array<float, 4> sides;
};

// Each side takes only the word at its own place and is 0 without one, unlike margins. A longhand
// still wins in either order. "auto" becomes the largest float, "none" becomes 0, and a percentage
// becomes its fraction, 10% being 0.1. One millimetre is 72 / 25.4 = 2.8346457 points.
TEST(Spacing, Spaces) {
  constexpr float kMax = std::numeric_limits<float>::max();
  const SSpaceCase cases[] = {
      {"", {0, 0, 0, 0}},
      // No fallback to the first word.
      {"space: 4pt", {4, 0, 0, 0}},
      {"space: 1pt 2pt", {1, 2, 0, 0}},
      {"space: 1pt 2pt 3pt", {1, 2, 3, 0}},
      {"space: 1pt 2pt 3pt 4pt", {1, 2, 3, 4}},
      {"space: 1in; space-bottom: 1mm", {72, 0, 2.8346457f, 0}},
      {"space-bottom: 1mm; space: 1in 2in 3in", {72, 144, 2.8346457f, 0}},
      {"space-left: auto", {0, 0, 0, kMax}},
      {"space: auto auto", {kMax, kMax, 0, 0}},
      {"space: none 2pt", {0, 2, 0, 0}},
      {"space-top: 10%", {0.1f, 0, 0, 0}},
      {"space: 1pt 2pt, 5pt 6pt 7pt 8pt", {1, 2, 0, 0}},
  };
  for (const SSpaceCase& c : cases) {
    auto s = block(c.declarations);
    const float got[4] = {s->spaceTop(), s->spaceRight(), s->spaceBottom(), s->spaceLeft()};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.sides[i]) << c.declarations << " side " << i;
  }
  // States the value of an "auto" space as a number, next to the rows that take it from
  // numeric_limits.
  EXPECT_EQ(block("space-left: auto")->spaceLeft(), 3.4028235e38f);
}

// "1", "yes" and "true" count as set, in any case for "YES"; "on" does not. Only the first word is
// read, so "1 0" is true.
TEST(Spacing, Flags) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},           {"show-margins: 1", true},     {"show-margins: YES", true}, {"show-margins: true", true},
      {"show-margins: on", false}, {"show-margins: no", false}, {"show-margins: 1 0", true},
  };
  for (const auto& [decl, want] : cases) {
    EXPECT_EQ(block(decl)->showMargins(), want) << decl;
    std::string padded = decl;
    // "show-" has five characters and "margins" seven, which turns the declaration into one for
    // show-paddings. The empty row has nothing to replace, and replace() would throw at position
    // 5.
    if (!padded.empty()) padded.replace(5, 7, "paddings");
    EXPECT_EQ(block(padded)->showPaddings(), want) << padded;
  }
}

// Nothing of this family is inherited, and every answer comes from the cache afterwards.
TEST(Spacing, NotInheritedAndCached) {
  auto parent = std::make_unique<TViewStyle>(nullptr, Tag::P);
  parent->initialize("margin: 3pt; padding: 4pt; space: 5pt; show-margins: yes; show-paddings: yes");
  auto child = std::make_unique<TViewStyle>(nullptr, Tag::P);
  // The parent sets each of the properties to something other than its default, so an inherited
  // value would show in the checks below.
  child->parent(parent.get());
  EXPECT_EQ(child->marginBottom().text, "0pt");
  EXPECT_EQ(child->paddingRight().text, "0pt");
  EXPECT_EQ(child->spaceTop(), 0.0f);
  EXPECT_FALSE(child->showMargins());
  EXPECT_FALSE(child->showPaddings());

  auto s = block("margin: 1pt 2pt; space: 7pt");
  EXPECT_EQ(s->marginRight().text, "2pt");
  EXPECT_EQ(s->spaceTop(), 7.0f);
  // Both values were asked for above and are kept, so this override does not reach them.
  s->overRide("margin: 9pt; space: 9pt");
  EXPECT_EQ(s->marginRight().text, "2pt");
  EXPECT_EQ(s->spaceTop(), 7.0f);
  // Margins are kept as lengths and spaces as points, in separate stores under the longhand's
  // name, even though only the shorthand was declared.
  EXPECT_TRUE(s->inUnits("margin-right"));
  EXPECT_TRUE(s->inPoints("space-top"));
  // Clears the kept values, so the same override now takes effect.
  s->reset();
  s->overRide("margin: 9pt; space: 9pt");
  EXPECT_EQ(s->marginRight().text, "9pt");
  EXPECT_EQ(s->spaceTop(), 9.0f);
}

}  // namespace
