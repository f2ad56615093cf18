// Lists, list items and number generators: marker kind, image and font, start and group.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/settings.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/liststyles.h"
#include "css/numbergeneratorstyle.h"
#include "tests/support/styled.h"
#include "tests/support/librarysettings.h"

namespace {

// Builds list, list item and number generator styles from declaration strings and checks the
// values that describe a marker and its numbering. Most expectations use a new style from the
// helpers; a tag or parent is passed where defaults or inherited fonts depend on it. Marker kind
// and image keep their first answer, so the tests for them hold on to one object and the order of
// calls is part of what they check. The last test puts other library settings in force to reach
// the final fallback for the font family.
std::unique_ptr<TListStyle> list(const std::string& css, Tag tag = Tag::Ul, TStyle* parent = nullptr) {
  return styled<TListStyle>(css, parent, tag);
}

std::unique_ptr<TNumberGeneratorStyle> ng(const std::string& css) { return styled<TNumberGeneratorStyle>(css, nullptr); }

// Image sizes are later compared with a plain ==, so 3mm has to come from the unit conversion
// (about 8.504) and not from a rounded literal.
float pt(const char* length) { return SUnit(length).pt(); }

TEST(ListStyles, MarkerKind) {
  EXPECT_EQ(list("", Tag::Ul)->listStyleType(Tag::Ul), ListStyleType::Dash);
  EXPECT_EQ(list("", Tag::Ol)->listStyleType(Tag::Ol), ListStyleType::Decimal);
  // A declared type beats the default that the tag would give.
  EXPECT_EQ(list("list-style-type: square", Tag::Ol)->listStyleType(Tag::Ol), ListStyleType::Square);
  EXPECT_EQ(list("list-style-type: lower-alpha")->listStyleType(Tag::Ul), ListStyleType::LowerAlpha);
  // The caller's tag decides, once.
  auto s = list("", Tag::Ol);
  // The style was built for Ol, yet the argument Ul picks Dash. That answer is kept, so asking
  // again with Ol does not give Decimal.
  EXPECT_EQ(s->listStyleType(Tag::Ul), ListStyleType::Dash);
  EXPECT_EQ(s->listStyleType(Tag::Ol), ListStyleType::Dash);
}

struct SImageCase {
  const char* css;
  const char* id;
  float width, height, alignX, alignY;  // the no-number value where unset
};

TEST(ListStyles, Images) {
  // Missing parts are filled in: "dot 4pt 5pt 1pt" names one alignment, which serves both axes and
  // gives 1 and 1. With "3mm auto" no alignment is named and both are 0. A height of auto becomes
  // the no-number value, as if it were unset.
  const SImageCase cases[] = {
      {"", "", kNoNumber, kNoNumber, 0, 0},
      {"list-style-image: checkbox 3mm auto 0pt -2.5pt", "checkbox", pt("3mm"), kNoNumber, 0, -2.5f},
      {"list-style-image: checkbox 3mm auto", "checkbox", pt("3mm"), kNoNumber, 0, 0},
      {"list-style-image: dot 4pt 5pt 1pt", "dot", 4, 5, 1, 1},
      {"list-style-image: dot; list-style-image-width: 6pt; list-style-image-align-y: 2pt", "dot", 6, kNoNumber, 0, 2},
      {"list-style-image-id: tick; list-style-image-align-x: auto", "tick", kNoNumber, kNoNumber, 0, 0},
      // No identifier: no image.
      {"list-style-image-width: 5mm", "", kNoNumber, kNoNumber, 0, 0},
  };
  // An expected no-number is tested with its own predicate, so the result does not depend on how
  // that value behaves under ==.
  auto same = [](float a, float b) { return isNoNumber(b) ? isNoNumber(a) : a == b; };
  for (const SImageCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = list(c.css);
    const SPositionableImage image = s->listStyleImage();
    // The flag is set even when there is no image; it says that the declarations were evaluated,
    // not that an image was found.
    EXPECT_TRUE(image.computed);
    EXPECT_EQ(image.id, c.id);
    // Without an identifier the sizes and alignments are not compared, so those columns of such
    // rows have no effect.
    if (image.id.empty()) continue;
    EXPECT_TRUE(same(image.width, c.width)) << image.width;
    EXPECT_TRUE(same(image.height, c.height)) << image.height;
    EXPECT_FLOAT_EQ(image.alignX, c.alignX);
    EXPECT_FLOAT_EQ(image.alignY, c.alignY);
    EXPECT_EQ(image.repeat, 1);
  }
  // The shorthand is spread into its longhands, also into the raw declarations.
  auto spread = list("list-style-image: checkbox 3mm");
  (void)spread->listStyleImage();
  // This relies on the call just before it, which writes the longhands. The shorthand had only two
  // words, yet the absent alignment is stored as 0pt.
  EXPECT_EQ(spread->getDValue("list-style-image-id", "", 0, 0), "checkbox");
  EXPECT_EQ(spread->getDValue("list-style-image-align-x", "", 0, 0), "0pt");
  // Kept, also without an image, and through a reset.
  auto kept = list("list-style-image-width: 5mm");
  // Reading first is essential: it fixes the answer "no image", which the star given afterwards
  // cannot change.
  EXPECT_EQ(kept->listStyleImage().id, "");
  kept->overRide("list-style-image: star");
  EXPECT_EQ(kept->listStyleImage().id, "");
  // Unlike the leader's rule line, the image survives a reset, so a different image needs a new
  // style object.
  kept->reset();
  kept->overRide("list-style-image: star");
  EXPECT_EQ(kept->listStyleImage().id, "");

  TLiStyle item(nullptr);
  item.initialize("list-style-image: my-dash 3mm auto 1pt -2pt; marker-visible: no");
  EXPECT_EQ(item.listStyleImage().id, "my-dash");
  EXPECT_FLOAT_EQ(item.listStyleImage().alignY, -2.0f);
  EXPECT_FALSE(item.isMarkerVisible());
}

TEST(ListStyles, MarkerVisible) {
  // With no declaration the marker is visible. Once one is given, yes and true show it, while a
  // word such as hidden reads as false.
  for (auto [css, visible] : {std::pair{"", true}, std::pair{"marker-visible: yes", true},
                              std::pair{"marker-visible: TRUE", true}, std::pair{"marker-visible: no", false},
                              std::pair{"marker-visible: hidden", false}}) {
    TLiStyle item(nullptr);
    item.initialize(css);
    EXPECT_EQ(item.isMarkerVisible(), visible) << css;
  }
}

// Expected font after three levels are resolved: a marker longhand first, then the marker
// shorthand, then the list's own font.
struct SMarkerFontCase {
  const char* css;
  const char* family;
  Weight weight;
  Style style;
  float size;
};

TEST(ListStyles, MarkerFonts) {
  // The lists below hold this style as their parent, so it must outlive them. It supplies courier,
  // bold, italic and 12pt wherever a case names nothing else.
  TViewStyle p(nullptr, Tag::P);
  p.initialize("font: courier bold italic 12pt");
  // In the shorthand, "bold" sets the weight and leaves the inherited italic alone, whereas
  // "normal" clears both weight and style. In the row with longhands, symbol, 7pt and normal
  // replace the shorthand's values, and italic still comes from the parent.
  const SMarkerFontCase cases[] = {
      // Without any marker font the list's own font.
      {"", "courier", Weight::Bold, Style::Italic, 12},
      {"marker-font: arial bold 8pt", "arial", Weight::Bold, Style::Italic, 8},
      {"marker-font: arial normal 8pt", "arial", Weight::Normal, Style::Normal, 8},
      // A marker font without a length keeps the list's size.
      {"marker-font: arial oblique", "arial", Weight::Bold, Style::Oblique, 12},
      {"marker-font: arial 9pt; marker-font-family: symbol; marker-font-size: 7pt; marker-font-weight: normal",
       "symbol", Weight::Normal, Style::Italic, 7},
      {"marker-font-style: normal", "courier", Weight::Bold, Style::Normal, 12},
  };
  for (const SMarkerFontCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = list(c.css, Tag::Ul, &p);
    EXPECT_EQ(s->markerFontFamily(), c.family);
    EXPECT_EQ(s->markerFontWeight(), c.weight);
    EXPECT_EQ(s->markerFontStyle(), c.style);
    EXPECT_FLOAT_EQ(s->markerFontSize(), c.size);
  }
  EXPECT_EQ(list("")->markerFontSubset(), FontSubset::Cid);
  // The marker follows the list's own subset when it has none itself.
  EXPECT_EQ(list("font-subset: ttf")->markerFontSubset(), FontSubset::Ttf);
  EXPECT_EQ(list("marker-font-subset: full")->markerFontSubset(), FontSubset::Full);
}

TEST(ListStyles, MarkerColourSpaceAndShift) {
  EXPECT_TRUE(list("color: navy")->markerColor() == SColor("navy"));
  EXPECT_TRUE(list("color: navy; marker-color: green")->markerColor() == SColor("green"));
  // An unreadable marker colour gives a disabled colour.
  EXPECT_FALSE(list("marker-color: nonsense")->markerColor().enabled());
  EXPECT_TRUE(isNoNumber(list("")->markerSpace()));
  // The word auto answers the same as no declaration, which keeps it distinct from a real length
  // of zero.
  EXPECT_TRUE(isNoNumber(list("marker-space: auto")->markerSpace()));
  EXPECT_FLOAT_EQ(list("marker-space: 10pt")->markerSpace(), 10.0f);
  EXPECT_EQ(list("")->markerBaselineShift(), "normal");
  // The shift is handed back as text, so lengths and keywords both pass through unconverted.
  EXPECT_EQ(list("marker-baseline-shift: -2pt")->markerBaselineShift(), "-2pt");
  EXPECT_EQ(list("marker-baseline-shift: super", Tag::Ol)->markerBaselineShift(), "super");
}

TEST(ListStyles, StartAndGroup) {
  EXPECT_EQ(list("", Tag::Ol)->start(), 1);
  EXPECT_EQ(list("start: 3", Tag::Ol)->start(), 3);
  EXPECT_EQ(list("start: -2", Tag::Ol)->start(), -2);
  // A value that does not convert is passed over.
  for (const char* css : {"start: A", "start: 2.5", "start: 1e3", "start: 99999999999"}) {
    // None of these is partly read: 2.5 does not become 2, 1e3 does not become 1000, and the last
    // one is too large for a 32-bit integer. The fallback is 1 for either tag.
    EXPECT_EQ(list(css, Tag::Ol)->start(), 1) << css;
    EXPECT_EQ(list(css, Tag::Ul)->start(), 1) << css;
  }
  EXPECT_EQ(list("")->group(), "");
  EXPECT_EQ(list("group: my-ols")->group(), "my-ols");
}

TEST(NumberGenerator, Values) {
  auto none = ng("");
  EXPECT_EQ(none->tag(), Tag::Ng);
  EXPECT_TRUE(none->visible());
  // An unnamed group is "*" here, while a list without a group answers with an empty string.
  EXPECT_EQ(none->group(), "*");
  EXPECT_EQ(none->start(), 1);
  EXPECT_EQ(none->mode(), NumberGeneratorMode::Inc);

  EXPECT_FALSE(ng("visible: no")->visible());
  EXPECT_TRUE(ng("visible: yes")->visible());
  EXPECT_EQ(ng("group: fig")->group(), "fig");
  // Blanks around the name are trimmed first; a name made only of blanks is then empty and falls
  // back to "*".
  EXPECT_EQ(ng("group: \"   \"")->group(), "*");
  EXPECT_EQ(ng("group: \" tab \"")->group(), "tab");
  EXPECT_EQ(ng("start: 7")->start(), 7);
  EXPECT_EQ(ng("start: A")->start(), 1);
  EXPECT_EQ(ng("start: seven")->start(), 1);
  EXPECT_EQ(ng("start: 2.5")->start(), 1);  // passed over
  EXPECT_EQ(ng("mode: pages")->mode(), NumberGeneratorMode::Pages);
  EXPECT_EQ(ng("mode: REFERENCE")->mode(), NumberGeneratorMode::Reference);
  // An unknown mode falls back to the default Inc.
  EXPECT_EQ(ng("mode: sideways")->mode(), NumberGeneratorMode::Inc);
}

// The family of a marker comes from the settings when nothing names one.
TEST(ListStyles, DefaultFamilyOfTheSettings) {
  TTestSettings settings{"{\"default-font\": \"times\"}"};
  // Stops the test if the settings are not in force, because the families below would then prove
  // nothing.
  ASSERT_EQ(g_settings->defaultFont(), "times");
  EXPECT_EQ(list("")->markerFontFamily(), "times");
  auto emptyShorthand = std::make_unique<TListStyle>(nullptr, Tag::Ul);
  // The shorthand holds only the priority mark and no font words, so it names no family and the
  // settings still decide.
  emptyShorthand->addProperties({"marker-font: !important"}, true);
  EXPECT_EQ(emptyShorthand->markerFontFamily(), "times");
  EXPECT_EQ(list("marker-font-family: \"\"")->markerFontFamily(), "times");
  EXPECT_EQ(list("marker-font: courier 8pt")->markerFontFamily(), "courier");
}

}  // namespace
