/*
 * Pins down the conversions between enum values and the texts that name them, along with two small
 * placement predicates. Texts are read into enum values, values are written back as texts, and
 * list functions give the choices with the first one in brackets. The tables index enum values by
 * their plain numbers and often run one step past the last value, which fixes the text written for
 * an unknown number. Reading and writing are not exact mirrors: several spellings may read as one
 * value, and only one is written back.
 */
#include "commons/consts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Turns an enum value into its number, so that one case table can hold plain integers for
// different enums.
template <class E>
int n(E v) {
  return static_cast<int>(v);
}

// The reverse cast performs no range check, which lets the tests pass numbers that no enumerator
// has, such as 9 for ColorSpace.
template <class E>
E e(int v) {
  return static_cast<E>(v);
}

// Pairs an input text with the number of the enum value it must read as.
struct SKeyCase {
  const char* text;
  int value;
};

// Reading keywords: case-insensitive, whole, no trimming; unknown text gives the default.
TEST(Consts, ColorSpaceFromText) {
  // The last entry ends in the Kelvin sign, which lower-cases to a plain k, so the keyword still
  // matches cmyk. "DeviceRGB" is no keyword and falls to 0, unlike "DeviceCMYK" and "DeviceGray".
  const SKeyCase cases[] = {{"rgb", 1},       {"RGBA", 1},       {"rgbdevice", 1}, {"cmyk", 2},  {"cmyka", 2},
                            {"DeviceCMYK", 2}, {"gray", 3},       {"grayscale", 3}, {"DeviceGray", 3},
                            {"spot", 4},       {"SpotDevice", 4}, {"auto", 0},      {"", 0},     {" rgb", 0},
                            {"DeviceRGB", 0},  {"CMY\xE2\x84\xAA", 2}};
  for (const auto& c : cases) EXPECT_EQ(n(str2ColorSpace(c.text)), c.value) << c.text;
}

TEST(Consts, ColorSpaceToText) {
  EXPECT_EQ(colorSpace2Str(ColorSpace::Auto), "RGB");
  EXPECT_EQ(colorSpace2Str(ColorSpace::Rgb), "RGB");
  EXPECT_EQ(colorSpace2Str(ColorSpace::Cmyk), "CMYK");
  EXPECT_EQ(colorSpace2Str(ColorSpace::Gray), "GRAY");
  EXPECT_EQ(colorSpace2Str(ColorSpace::Spot), "SPOT");
  // An unknown number is written as RGB, the same text as Auto.
  EXPECT_EQ(colorSpace2Str(e<ColorSpace>(9)), "RGB");
  // Written auto reads back as rgb.
  EXPECT_EQ(str2ColorSpace(colorSpace2Str(ColorSpace::Auto)), ColorSpace::Rgb);
  // Brackets mark the first choice, and the names here are lower case although colorSpace2Str
  // writes capitals.
  EXPECT_EQ(colorSpace2Arr(), (Strings{"[auto]", "rgb", "cmyk", "gray", "spot"}));
  // The index is the enum number: 4 is Spot, which maps to DeviceCMYK, and 5 lies past the end and
  // falls back to DeviceRGB.
  const char* devices[] = {"DeviceRGB", "DeviceRGB", "DeviceCMYK", "DeviceGray", "DeviceCMYK", "DeviceRGB"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(colorSpace2Device(e<ColorSpace>(i)), devices[i]) << i;
  EXPECT_EQ(colorSpace2Device(e<ColorSpace>(-1)), "DeviceRGB");
}

TEST(Consts, Decoration) {
  // The second argument is the fallback for unknown text, so "blink" gives back whichever value
  // the caller passed. A recognised "none" wins over the fallback.
  EXPECT_EQ(str2Decoration("LINE-THROUGH", Decoration::None), Decoration::LineThrough);
  EXPECT_EQ(str2Decoration("blink", Decoration::None), Decoration::None);
  EXPECT_EQ(str2Decoration("blink", Decoration::NotGiven), Decoration::NotGiven);
  EXPECT_EQ(str2Decoration("none", Decoration::NotGiven), Decoration::None);
  EXPECT_EQ(str2Decoration("Underline", Decoration::NotGiven), Decoration::Underline);
  EXPECT_EQ(str2Decoration("overline", Decoration::NotGiven), Decoration::Overline);
  EXPECT_EQ(str2Decoration("wavy", Decoration::NotGiven), Decoration::Wavy);
  // Entries 0 and 1 both read "none", because None and NotGiven share one text; the difference is
  // lost once written. Entry 6 is past Wavy.
  const char* texts[] = {"none", "none", "underline", "overline", "line-through", "wavy", "none"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(decoration2Str(e<Decoration>(i)), texts[i]) << i;
  // Wavy can be read and written but is not offered in the list.
  EXPECT_EQ(decoration2Arr(), (Strings{"[none]", "underline", "overline", "line-through"}));
}

TEST(Consts, TextTransform) {
  // "small" is no keyword and gives 0, the same number as "none".
  const SKeyCase cases[] = {{"none", 0}, {"UPPERCASE", 1}, {"lowercase", 2}, {"Capitalize", 3}, {"small", 0}};
  for (const auto& c : cases) EXPECT_EQ(n(str2TextTransform(c.text)), c.value) << c.text;
  // Number 4 has no enumerator and is written as "none".
  const char* texts[] = {"none", "uppercase", "lowercase", "capitalize", "none"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(textTransform2Str(e<TextTransform>(i)), texts[i]) << i;
  EXPECT_EQ(textTransform2Arr(), (Strings{"[none]", "uppercase", "lowercase", "capitalize"}));
}

TEST(Consts, BackgroundRepeat) {
  // The hyphen belongs to the keyword, while letter case does not matter.
  const SKeyCase cases[] = {{"no-repeat", 0}, {"repeat", 1}, {"Repeat-X", 2}, {"repeat-y", 3}, {"space", 0}};
  for (const auto& c : cases) EXPECT_EQ(n(str2BackgroundRepeat(c.text)), c.value) << c.text;
  // The fifth entry is the unknown number 4, written like 0.
  const char* texts[] = {"no-repeat", "repeat", "repeat-x", "repeat-y", "no-repeat"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(backgroundRepeat2Str(e<BackgroundRepeat>(i)), texts[i]) << i;
  EXPECT_EQ(backgroundRepeat2Arr(), (Strings{"[no-repeat]", "repeat", "repeat-x", "repeat-y"}));
}

TEST(Consts, BackgroundPosition) {
  // Horizontal and vertical words share one value: left and top both read as start, right and
  // bottom as end. "centre" is not accepted and falls to auto.
  const SKeyCase cases[] = {{"auto", 0}, {"start", 1},  {"Left", 1},   {"top", 1},    {"center", 2},
                            {"MIDDLE", 2}, {"end", 3},  {"right", 3},  {"Bottom", 3}, {"centre", 0}};
  for (const auto& c : cases) EXPECT_EQ(n(str2BackgroundPosition(c.text)), c.value) << c.text;
  // Synonyms are not kept: "Left" reads as 1, and 1 is written as "start".
  const char* texts[] = {"auto", "start", "center", "end", "auto"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(backgroundPosition2Str(e<BackgroundPosition>(i)), texts[i]) << i;
  EXPECT_EQ(backgroundPosition2Arr(), (Strings{"[auto]", "start", "center", "end"}));
}

TEST(Consts, ConvertImages) {
  // Unknown and empty texts give 1, transform, not 0; switching conversion off takes an explicit
  // "no".
  const SKeyCase cases[] = {{"no", 0}, {"NO", 0}, {"transform", 1}, {"", 1}, {"yes", 1}, {"ByProfile", 2}};
  for (const auto& c : cases) EXPECT_EQ(n(str2ConvertImages(c.text)), c.value) << c.text;
  // The unknown number 3 also becomes "transform", in line with the reading fallback.
  const char* texts[] = {"no", "transform", "byprofile", "transform"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(convertImagesStr(e<ConvertImages>(i)), texts[i]) << i;
  // The bracketed "no" is therefore not what an unknown text yields.
  EXPECT_EQ(convertImages2Arr(), (Strings{"[no]", "transform", "byprofile"}));
}

// The result depends on the font family as well as on the keyword, so this table has its own case
// type.
TEST(Consts, FontSubset) {
  struct SCase {
    const char* text;
    const char* family;
    FontSubset value;
  };
  // Both "none" and "standard" give Standard just for a family that counts as standard, compared
  // without case: "TIMES" passes, "Times New Roman" becomes Cid. With "none" an empty family also
  // gives Standard. The ttf, full and cid keywords hold whatever the family is, as "full" with
  // helvetica shows.
  const SCase cases[] = {
      {"none", "Helvetica", FontSubset::Standard}, {"none", "Roboto", FontSubset::Cid},
      {"none", "", FontSubset::Standard},          {"standard", "TIMES", FontSubset::Standard},
      {"Standard", "arial", FontSubset::Standard}, {"standard", "courier", FontSubset::Standard},
      {"standard", "Symbol", FontSubset::Standard}, {"standard", "ZapfDingbats", FontSubset::Standard},
      {"standard", "Times New Roman", FontSubset::Cid}, {"TTF", "Roboto", FontSubset::Ttf},
      {"ttf", "", FontSubset::Ttf},                {"full", "helvetica", FontSubset::Full},
      {"cid", "helvetica", FontSubset::Cid},       {"other", "", FontSubset::Cid}};
  for (const auto& c : cases)
    EXPECT_EQ(str2FontSubset(c.text, c.family), c.value) << c.text << " / " << c.family;
  // The index is the enum number: 1 is ttf and 2 is full.
  const char* texts[] = {"cid", "ttf", "full", "standard", "cid"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fontSubset2Str(e<FontSubset>(i)), texts[i]) << i;
  // Here full comes before ttf, so a position in this list must not be used as an enum number.
  EXPECT_EQ(fontSubset2Arr(), (Strings{"[cid]", "full", "ttf", "standard"}));
}

TEST(Consts, FontWeightStyleVariant) {
  EXPECT_EQ(str2Weight("BOLD"), Weight::Bold);
  EXPECT_EQ(str2Weight("bolder"), Weight::Normal);
  // Numeric weights are not interpreted: "700" falls back to Normal like an unknown word.
  EXPECT_EQ(str2Weight("700"), Weight::Normal);
  EXPECT_EQ(weight2Str(Weight::Bold), "bold");
  EXPECT_EQ(weight2Str(e<Weight>(5)), "normal");
  EXPECT_EQ(weight2Arr(), (Strings{"[normal]", "bold"}));

  EXPECT_EQ(str2Style("Italic"), Style::Italic);
  EXPECT_EQ(str2Style("\xC4\xB0TALIC"), Style::Italic);  // capital dotted I lower-cases to i
  EXPECT_EQ(str2Style("oblique"), Style::Oblique);
  EXPECT_EQ(str2Style("slanted"), Style::Normal);
  const char* styles[] = {"normal", "italic", "oblique", "normal"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(style2Str(e<Style>(i)), styles[i]) << i;
  EXPECT_EQ(style2Arr(), (Strings{"[normal]", "italic", "oblique"}));

  EXPECT_EQ(str2FontVariant("Small-Caps"), FontVariant::SmallCaps);
  // Without its hyphen the word is unknown and gives Normal.
  EXPECT_EQ(str2FontVariant("smallcaps"), FontVariant::Normal);
  EXPECT_EQ(fontVariant2Str(FontVariant::SmallCaps), "small-caps");
  EXPECT_EQ(fontVariant2Str(e<FontVariant>(2)), "normal");
  EXPECT_EQ(fontVariant2Arr(), (Strings{"[normal]", "small-caps"}));
}

TEST(Consts, Clipping) {
  // The words true and false are accepted beside yes and no; "maybe" falls to auto.
  const SKeyCase cases[] = {{"auto", 0}, {"yes", 1}, {"TRUE", 1}, {"false", 2}, {"No", 2}, {"maybe", 0}};
  for (const auto& c : cases) EXPECT_EQ(n(str2Clipping(c.text)), c.value) << c.text;
  EXPECT_EQ(clipping2Str(Clipping::Auto), "auto");
  EXPECT_EQ(clipping2Str(Clipping::Yes), "yes");
  // No is written as "false", although the list offers "no". Both spellings read back as No, so
  // the round trip below holds.
  EXPECT_EQ(clipping2Str(Clipping::No), "false");
  EXPECT_EQ(clipping2Str(e<Clipping>(3)), "auto");
  EXPECT_EQ(str2Clipping(clipping2Str(Clipping::No)), Clipping::No);
  EXPECT_EQ(str2Clipping(clipping2Str(Clipping::Yes)), Clipping::Yes);
  EXPECT_EQ(clipping2Arr(), (Strings{"[auto]", "yes", "no"}));
}

TEST(Consts, PageRepeat) {
  // "always" is not a keyword and gives 0, ignore.
  const SKeyCase cases[] = {{"ignore", 0}, {"AUTO", 1}, {"odd", 2}, {"Even", 3}, {"always", 0}};
  for (const auto& c : cases) EXPECT_EQ(n(str2PageRepeat(c.text)), c.value) << c.text;
  const char* texts[] = {"ignore", "auto", "odd", "even", "ignore"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pageRepeat2Str(e<PageRepeat>(i)), texts[i]) << i;
  EXPECT_EQ(pageRepeat2Arr(), (Strings{"[ignore]", "auto", "odd", "even"}));
}

TEST(Consts, QuoteCopyAndBreakMode) {
  EXPECT_EQ(str2QuoteCopy("Title"), QuoteCopy::Title);
  EXPECT_EQ(str2QuoteCopy("number"), QuoteCopy::Number);
  // The two fallbacks differ: empty text reads as Number, while an unknown number is written as
  // "title".
  EXPECT_EQ(str2QuoteCopy(""), QuoteCopy::Number);
  EXPECT_EQ(quoteCopy2Str(QuoteCopy::Title), "title");
  EXPECT_EQ(quoteCopy2Str(QuoteCopy::Number), "number");
  EXPECT_EQ(quoteCopy2Str(e<QuoteCopy>(2)), "title");

  EXPECT_EQ(breakMode2Str(BreakMode::Revert), "REVERT");
  EXPECT_EQ(breakMode2Str(BreakMode::Reset), "RESET");
  EXPECT_EQ(breakMode2Str(BreakMode::CanNot), "CAN-NOT");
  // An unknown break mode gives empty text instead of the name of a default mode.
  EXPECT_EQ(breakMode2Str(e<BreakMode>(3)), "");
}

// Only is both first and last, since a single piece has no neighbours; Middle is neither.
TEST(Consts, Placement) {
  EXPECT_TRUE(isFirstPlace(Placement::Only));
  EXPECT_TRUE(isFirstPlace(Placement::First));
  EXPECT_FALSE(isFirstPlace(Placement::Middle));
  EXPECT_FALSE(isFirstPlace(Placement::Last));
  EXPECT_TRUE(isLastPlace(Placement::Only));
  EXPECT_FALSE(isLastPlace(Placement::First));
  EXPECT_FALSE(isLastPlace(Placement::Middle));
  EXPECT_TRUE(isLastPlace(Placement::Last));
}

// The tables above address enum values by number, so the numbers must stay put. Inserting an
// enumerator before Wavy, for example, would shift it from 5 to 6 and fail here.
TEST(Consts, NumbersAreTheContract) {
  EXPECT_EQ(n(Decoration::LineThrough), 4);
  EXPECT_EQ(n(Decoration::Wavy), 5);
  EXPECT_EQ(n(BackgroundRepeat::RepeatY), 3);
  EXPECT_EQ(n(ConvertImages::ByProfile), 2);
  EXPECT_EQ(n(FontSubset::Standard), 3);
  EXPECT_EQ(n(Clipping::No), 2);
  EXPECT_EQ(n(PageRepeat::Even), 3);
  EXPECT_EQ(n(BreakMode::CanNot), 2);
  EXPECT_EQ(n(Placement::Last), 3);
  EXPECT_EQ(sizeof(ColorSpace), 4u);
}

}  // namespace
