// The font properties: the "font" shorthand, sizes with percentages and inline styles,
// what a parent hands down, and the default family of the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/settings.h"
#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/framestyle.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"
#include "tests/css/viewfixture.h"
#include "tests/support/librarysettings.h"

namespace {

// Each test writes CSS text, lets view() build a style from it, optionally under a parent style,
// and checks what the font getters answer. The getters take their answer from the style's own
// declarations, then from the parent, then from a default such as helvetica or 10 points.
// fontSize() also takes the size of the surrounding text, or kNoNumber when there is none, and
// percentages are worked out against it. View styles remember their first size, so the order of
// calls within a test matters, while inline styles answer each size anew. One fixture puts
// settings in place to show that the default family comes from them.
struct SFontCase {
  const char* css;
  const char* family;
  Weight weight;
  Style style;
  float size;  // fontSize(no number)
};

TEST(Fonts, ShorthandAndLonghands) {
  // In the shorthand the first word is the family whatever it looks like, which is why "12pt
  // times" gives the family "12pt" and still the size 12. Longhands win over the shorthand, and a
  // unitless 12 counts as points. 3mm is 3 * 72 / 25.4 = 8.503937 points. Size words such as
  // "large" and "auto" give 0, not the default 10.
  const SFontCase cases[] = {
      {"", "helvetica", Weight::Normal, Style::Normal, 10.0f},
      {"font: times bold 14pt", "times", Weight::Bold, Style::Normal, 14.0f},
      {"font: times italic 12", "times", Weight::Normal, Style::Italic, 12.0f},
      // Family names with the letters of a unit are not the size.
      {"font: Palatino bold 12pt", "Palatino", Weight::Bold, Style::Normal, 12.0f},
      {"font: Tinos oblique 11pt", "Tinos", Weight::Normal, Style::Oblique, 11.0f},
      {"font: Franklin Gothic bold 9pt", "Franklin", Weight::Bold, Style::Normal, 9.0f},
      // "bolder" is found as the weight word but is no weight of its own.
      {"font: serif bolder 9pt", "serif", Weight::Normal, Style::Normal, 9.0f},
      {"font: Palatino", "Palatino", Weight::Normal, Style::Normal, 10.0f},
      {"font: 12pt times", "12pt", Weight::Normal, Style::Normal, 12.0f},  // the family is always word 0
      {"font: times bold 14pt; font-family: courier; font-weight: normal; font-size: 8pt", "courier",
       Weight::Normal, Style::Normal, 8.0f},
      {"font-family: \"DejaVu Sans\"; font-style: italic", "DejaVu Sans", Weight::Normal, Style::Italic, 10.0f},
      {"font-size: 3mm", "helvetica", Weight::Normal, Style::Normal, 8.503937f},
      {"font-size: large", "helvetica", Weight::Normal, Style::Normal, 0.0f},
      {"font-size: auto", "helvetica", Weight::Normal, Style::Normal, 0.0f},
      // An empty family answers the default family.
      {"font-family: \"\"", "helvetica", Weight::Normal, Style::Normal, 10.0f},
  };
  for (const SFontCase& c : cases) {
    // Adds the CSS text to a failure message, since the checks below share the same lines for all
    // rows.
    SCOPED_TRACE(c.css);
    auto s = view(c.css);
    EXPECT_EQ(s->fontFamily(), c.family);
    EXPECT_EQ(s->fontWeight(), c.weight);
    EXPECT_EQ(s->fontStyle(), c.style);
    EXPECT_FLOAT_EQ(s->fontSize(kNoNumber), c.size);
  }
}

TEST(Fonts, VariantKerningSubset) {
  // With nothing declared, the subset is Cid and not Full, and kerning is Auto, which is a value
  // apart from both Normal and None.
  auto none = view("");
  EXPECT_EQ(none->fontVariant(), FontVariant::Normal);
  EXPECT_EQ(none->fontKerning(), FontKerning::Auto);
  EXPECT_EQ(none->fontSubset(), FontSubset::Cid);
  auto s = view("font-variant: small-caps; font-kerning: none; font-subset: full");
  EXPECT_EQ(s->fontVariant(), FontVariant::SmallCaps);
  EXPECT_EQ(s->fontKerning(), FontKerning::None);
  EXPECT_EQ(s->fontSubset(), FontSubset::Full);
  // "standard" only for the standard families.
  EXPECT_EQ(view("font-family: times; font-subset: standard")->fontSubset(), FontSubset::Standard);
  // DejaVu Sans is not one of the standard families, so the request is dropped and the default Cid
  // comes back.
  EXPECT_EQ(view("font-family: \"DejaVu Sans\"; font-subset: standard")->fontSubset(), FontSubset::Cid);
  // The child declares nothing, so SmallCaps and None can only have come from the parent s, which
  // has to stay alive while the child is read.
  auto child = view("", s.get());
  EXPECT_EQ(child->fontVariant(), FontVariant::SmallCaps);
  EXPECT_EQ(child->fontKerning(), FontKerning::None);
}

TEST(Fonts, SizesAndPercentages) {
  auto plain = view("");
  EXPECT_FLOAT_EQ(plain->fontSize(kNoNumber), 10.0f);
  // Without a declared size, the size handed in is the answer, and 10 is used only when that is
  // missing too.
  EXPECT_FLOAT_EQ(view("")->fontSize(12.0f), 12.0f);
  EXPECT_FLOAT_EQ(view("")->fontSize(10.123f), 10.12f);  // the base is written with two decimals

  // 150% of 10 is 15. Without a base the percentage has nothing to work on, so the next line
  // expects the plain default 10 and not 15.
  EXPECT_FLOAT_EQ(view("font-size: 150%")->fontSize(10.0f), 15.0f);
  EXPECT_FLOAT_EQ(view("font-size: 150%")->fontSize(kNoNumber), 10.0f);
  auto parent = view("font-size: 150%");
  // The 15 handed in is already the parent's computed size. Applying the inherited 150% again
  // would give 15 * 1.5 = 22.5, so a child must not take over a percentage.
  EXPECT_FLOAT_EQ(view("", parent.get())->fontSize(15.0f), 15.0f);  // not 22.5
  auto fontParent = view("font: times 200%");
  EXPECT_FLOAT_EQ(view("", fontParent.get())->fontSize(20.0f), 20.0f);
  EXPECT_FLOAT_EQ(view("font: times 200%")->fontSize(8.0f), 8.0f);  // from "font": already applied
  auto sized = view("font-size: 9pt");
  // An absolute size is inherited, unlike a percentage: the parent's 9pt wins over the 20 handed
  // in.
  EXPECT_FLOAT_EQ(view("", sized.get())->fontSize(20.0f), 9.0f);

  // Any other style keeps its first answer.
  auto kept = view("font-size: 50%");
  // The first call works out 50% of 20 = 10 and the style keeps it. The second call hands in 40
  // and still gets 10, where a fresh reading would give 20.
  EXPECT_FLOAT_EQ(kept->fontSize(20.0f), 10.0f);
  EXPECT_FLOAT_EQ(kept->fontSize(40.0f), 10.0f);
}

TEST(Fonts, InlineStylesAnswerForEveryParentSize) {
  // An inline style must not keep its first size, because it is asked with differing parent sizes:
  // 50% gives 10 for 20, 20 for 40 and 3.5 for 7.
  TInlineStyle inl(nullptr);
  inl.initialize("font-size: 50%");
  EXPECT_FLOAT_EQ(inl.fontSize(20.0f), 10.0f);
  EXPECT_FLOAT_EQ(inl.fontSize(40.0f), 20.0f);
  // Asking again with the same base must give the same 20. If the percentage were applied to the
  // last answer, this would be 10.
  EXPECT_FLOAT_EQ(inl.fontSize(40.0f), 20.0f);
  // Without a base the answer is the default 10, even though the call before it answered 20.
  EXPECT_FLOAT_EQ(inl.fontSize(kNoNumber), 10.0f);
  EXPECT_FLOAT_EQ(inl.fontSize(7.0f), 3.5f);

  // The same holds with no declaration at all: the size handed in passes straight through, and an
  // earlier answer of 12 does not stick.
  TInlineStyle plain(nullptr);
  EXPECT_FLOAT_EQ(plain.fontSize(12.0f), 12.0f);
  EXPECT_FLOAT_EQ(plain.fontSize(kNoNumber), 10.0f);
  EXPECT_FLOAT_EQ(plain.fontSize(14.5f), 14.5f);

  // An absolute size does not depend on the base, so both calls give 8.
  TInlineStyle fixed(nullptr);
  fixed.initialize("font-size: 8pt");
  EXPECT_FLOAT_EQ(fixed.fontSize(12.0f), 8.0f);
  EXPECT_FLOAT_EQ(fixed.fontSize(30.0f), 8.0f);
}

TEST(Fonts, WhatTheParentHandsDown) {
  auto italic = view("font-style: italic; font-weight: bold");
  auto child = view("", italic.get());
  EXPECT_EQ(child->fontStyle(), Style::Italic);
  EXPECT_EQ(child->fontWeight(), Weight::Bold);

  // The style and weight of a parent that is not a view style are not taken over...
  TFrameStyle frame(nullptr, Tag::Frame);
  frame.initialize("font-style: italic");
  auto underFrame = view("", &frame);
  EXPECT_EQ(underFrame->fontStyle(), Style::Italic);  // ...but the property itself is inherited
  TFrameStyle bare(nullptr, Tag::Frame);
  auto underBare = view("", &bare);
  EXPECT_EQ(underBare->fontStyle(), Style::Normal);

  // The child has no declarations, yet each longhand getter finds its own part of the parent's
  // shorthand. Size 12 is handed in as well, so that check holds whether the size comes from the
  // parent or the argument.
  auto shorthandParent = view("font: times italic bold 12pt");
  auto fromShorthand = view("", shorthandParent.get());
  EXPECT_EQ(fromShorthand->fontFamily(), "times");
  EXPECT_EQ(fromShorthand->fontStyle(), Style::Italic);
  EXPECT_EQ(fromShorthand->fontWeight(), Weight::Bold);
  EXPECT_FLOAT_EQ(fromShorthand->fontSize(12.0f), 12.0f);
}

TEST(Fonts, Font2Package) {
  auto s = view("font: times bold italic 12pt; font-subset: ttf");
  // font2Package() fills the record handed to it, here with three values from the shorthand and
  // the subset from its longhand.
  SFont2Package record;
  static_cast<TBaseStyle&>(*s).font2Package(record);
  EXPECT_EQ(record.family, "times");
  EXPECT_EQ(record.weight, Weight::Bold);
  EXPECT_EQ(record.style, Style::Italic);
  EXPECT_EQ(record.subset, FontSubset::Ttf);
}

TEST(Fonts, FrameAndDocumentStylesCarryThem) {
  // The font getters are not bound to view styles: a page frame and the document style read the
  // same declarations.
  TFrameStyle frame(nullptr, Tag::Page);
  frame.initialize("font: courier bold 9pt");
  EXPECT_EQ(frame.fontFamily(), "courier");
  EXPECT_EQ(frame.fontWeight(), Weight::Bold);
  EXPECT_FLOAT_EQ(frame.fontSize(kNoNumber), 9.0f);
  TDocumentStyle doc(nullptr);
  doc.initialize("font-family: times; font-kerning: normal");
  EXPECT_EQ(doc.fontFamily(), "times");
  EXPECT_EQ(doc.fontKerning(), FontKerning::Normal);
}

// The default family is the settings' one while settings are set.
class FontsWithSettings : public ::testing::Test {
protected:
  // The fixture is built anew for each test, so the settings are in place before the test body
  // runs.
  TTestSettings settings{"{\"default-font\": \"times\"}"};
};

TEST_F(FontsWithSettings, DefaultFamily) {
  // An assertion that stops the test, because the checks below would tell nothing if these
  // settings were not the ones in force.
  ASSERT_EQ(g_settings->defaultFont(), "times");
  EXPECT_EQ(view("")->fontFamily(), "times");
  EXPECT_EQ(view("font-size: 9pt")->fontFamily(), "times");
  EXPECT_EQ(view("font-family: courier")->fontFamily(), "courier");
  // With the settings gone, the built-in helvetica has to return. A new style is built for the
  // check, so no family remembered by an earlier one can answer.
  g_settings.reset();
  EXPECT_EQ(view("")->fontFamily(), "helvetica");
}

TEST(Fonts, HostileValues) {
  // Empty, broken and oversized values, among them bytes that can never occur in UTF-8. The loop
  // asks only that no getter throws; the answers themselves are left open.
  for (const char* css : {"font: ;", "font: \"\"", "font: , , ,", "font-size: \"\"", "font-size: %",
                          "font: bold bold bold", "font-family: , ", "font-size: 99999999999999999999999999999999pt",
                          "font: \xff\xfe 1\xff", "font-weight: \"\"", "font-subset: , "}) {
    SCOPED_TRACE(css);
    auto s = view(css);
    EXPECT_NO_THROW({
      (void)s->fontFamily();
      (void)s->fontWeight();
      (void)s->fontStyle();
      (void)s->fontVariant();
      (void)s->fontSize(kNoNumber);
      (void)s->fontKerning();
      (void)s->fontSubset();
    });
  }
  // A lone percent sign still counts as a percentage, of zero, so 12 becomes 0. "1-2pt" cannot be
  // read as a size, so the default 10 stands as if nothing were declared.
  EXPECT_FLOAT_EQ(view("font-size: %")->fontSize(12.0f), 0.0f);
  EXPECT_FLOAT_EQ(view("font-size: 1-2pt")->fontSize(kNoNumber), 10.0f);  // passed over
}

}  // namespace
