// Text runs and inline elements: the constants of a run, b, i, u, sub and sup, and images.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/textstyles.h"
#include "tests/support/styled.h"

namespace {

std::unique_ptr<TViewStyle> paragraph(const std::string& css) { return styled<TViewStyle>(css, nullptr, Tag::P); }

// Whatever the sheet says, a run of text is not placed, turned or kept together.
TEST(TextStyles, RunsAnswerConstants) {
  const std::string css =
      "position: absolute; reference-orientation: 90; block-break: 3; follow-next: always; height: 5cm; "
      "max-height: 2cm";
  std::vector<std::unique_ptr<TTypographyStyle>> runs;
  runs.push_back(styled<TTypographyStyle>(css, nullptr));
  runs.push_back(styled<TInlineStyle>(css, nullptr));
  runs.push_back(styled<TSubScriptStyle>(css, nullptr));
  for (auto& s : runs) {
    SCOPED_TRACE(tag2Str(s->tag()));
    EXPECT_EQ(s->position(), Position::Static);
    EXPECT_EQ(s->referenceOrientation(), ReferenceOrientation::R0);
    EXPECT_EQ(s->blockBreak(), 0);
    EXPECT_EQ(s->followNext(), FollowNext::No);
    EXPECT_EQ(s->height().text, "inline");
    EXPECT_EQ(s->maxHeight().text, "");
  }
  auto text = styled<TTextStyle>("height: 5cm; max-height: 2cm", nullptr, Tag::Variable);
  EXPECT_EQ(text->height().text, "inline");
  EXPECT_EQ(text->maxHeight().text, "");
}

struct SWeightCase {
  const char* css;
  const char* parentCss;
  Weight weight;
  Style style;  // of i with the same declarations, with "italic" for "bold"
};

TEST(TextStyles, BoldAndItalicByTheirOwnDeclarations) {
  const SWeightCase cases[] = {
      {"", "", Weight::Bold, Style::Italic},
      {"font-weight: normal; font-style: normal", "", Weight::Normal, Style::Normal},
      {"font: Arial normal 10pt", "", Weight::Normal, Style::Normal},
      {"font: Arial 10pt", "", Weight::Bold, Style::Italic},
      {"font: Arial bold italic 10pt", "", Weight::Bold, Style::Italic},
      {"font-weight: lighter; font-style: slanted", "", Weight::Normal, Style::Normal},
      // The paragraph's weight and style do not make the run less bold or upright.
      {"", "font-weight: normal; font-style: normal", Weight::Bold, Style::Italic},
      {"", "font: Arial normal 10pt", Weight::Bold, Style::Italic},
  };
  for (const SWeightCase& c : cases) {
    SCOPED_TRACE(std::string(c.css) + " | " + c.parentCss);
    auto p = paragraph(c.parentCss);
    EXPECT_EQ(styled<TBoldStyle>(c.css, p.get(), Tag::B)->fontWeight(), c.weight);
    EXPECT_EQ(styled<TItalicStyle>(c.css, p.get(), Tag::I)->fontStyle(), c.style);
  }
  // The other weight and style of b and i come down from the paragraph.
  auto p = paragraph("font-weight: bold; font-style: italic");
  EXPECT_EQ(styled<TBoldStyle>("", p.get(), Tag::B)->fontStyle(), Style::Italic);
  EXPECT_EQ(styled<TItalicStyle>("", p.get(), Tag::I)->fontWeight(), Weight::Bold);
}

TEST(TextStyles, UnderlineBuiltOnce) {
  auto p = paragraph("color: red");
  auto plain = styled<TUnderlineStyle>("", p.get());
  const STextDecoration d = plain->textDecoration();
  EXPECT_EQ(d.decoration, Decoration::Underline);
  EXPECT_EQ(d.line.style, LineStyle::Solid);
  EXPECT_EQ(d.line.width.text, "auto");
  EXPECT_TRUE(d.line.color == SColor("red"));

  auto decorated = styled<TUnderlineStyle>("text-decoration: dotted 1pt blue", p.get());
  const STextDecoration e = decorated->textDecoration();
  EXPECT_EQ(e.decoration, Decoration::Underline);
  EXPECT_EQ(e.line.style, LineStyle::Dotted);
  EXPECT_EQ(e.line.width.text, "1pt");
  EXPECT_TRUE(e.line.color == SColor("blue"));
  // Kept: later declarations and a reset do not change it.
  decorated->reset();
  decorated->overRide("text-decoration: dashed 3pt green");
  EXPECT_EQ(decorated->textDecoration().line.style, LineStyle::Dotted);
  EXPECT_EQ(decorated->textDecoration().line.width.text, "1pt");
}

struct SScriptCase {
  const char* css;
  const char* parentCss;
  float parentSize;
  float size;
};

TEST(TextStyles, ScriptSizes) {
  const SScriptCase cases[] = {
      {"font-size: 12pt", "", 20.0f, 6.0f},
      {"", "", 20.0f, 5.0f},  // no size anywhere: half of 10pt
      {"", "", kNoNumber, 5.0f},
      {"font: Arial 14pt", "", 20.0f, 7.0f},
      {"font-size: auto", "", 20.0f, 0.0f},
      // A relative size is taken of the parent size, of 10 without one, then halved.
      {"font-size: 80%", "", 10.0f, 4.0f},
      {"font-size: 80%", "", 20.0f, 8.0f},
      {"font-size: 80%", "", kNoNumber, 4.0f},
      {"font-size: 50fs", "", 12.0f, 3.0f},
      {"font: Arial 150%", "", 12.0f, 9.0f},
      // Inherited sizes: an absolute one as declared, a relative one was applied to the parent.
      {"", "font-size: 12pt", 12.0f, 6.0f},
      {"", "font: Arial 18pt", 18.0f, 9.0f},
      {"", "font-size: 80%", 8.0f, 4.0f},
  };
  for (const SScriptCase& c : cases) {
    SCOPED_TRACE(std::string(c.css) + " | " + c.parentCss + " | " + std::to_string(c.parentSize));
    auto p = paragraph(c.parentCss);
    EXPECT_FLOAT_EQ(styled<TSubScriptStyle>(c.css, p.get())->fontSize(c.parentSize), c.size);
    EXPECT_FLOAT_EQ(styled<TSuperScriptStyle>(c.css, p.get())->fontSize(c.parentSize), c.size);
  }
}

// One style serves every sub of an element path: a relative size follows each parent
// size, an absolute one stays.
TEST(TextStyles, ScriptSizeFollowsTheParentSize) {
  auto relative = styled<TSubScriptStyle>("font-size: 80%", nullptr);
  EXPECT_FLOAT_EQ(relative->fontSize(10.0f), 4.0f);
  EXPECT_FLOAT_EQ(relative->fontSize(20.0f), 8.0f);
  EXPECT_FLOAT_EQ(relative->fontSize(20.0f), 8.0f);
  EXPECT_FLOAT_EQ(relative->fontSize(kNoNumber), 4.0f);
  auto absolute = styled<TSuperScriptStyle>("font-size: 9pt", nullptr);
  EXPECT_FLOAT_EQ(absolute->fontSize(10.0f), 4.5f);
  EXPECT_FLOAT_EQ(absolute->fontSize(30.0f), 4.5f);
  EXPECT_FLOAT_EQ(styled<TSubScriptStyle>("font-size: 1-2pt", nullptr)->fontSize(10.0f),
                  styled<TSubScriptStyle>("", nullptr)->fontSize(10.0f));  // passed over
}

struct SBreakCase {
  const char* css;
  std::int32_t blockBreak;
};

TEST(TextStyles, ImageBox) {
  auto none = styled<TImageStyle>("", nullptr);
  EXPECT_EQ(none->tag(), Tag::Image);
  EXPECT_EQ(none->width().text, "inline");
  EXPECT_EQ(none->height().text, "inline");
  EXPECT_TRUE(none->isFixedWidth());
  EXPECT_TRUE(none->isFixedHeight());
  EXPECT_EQ(none->clipping(), Clipping::No);
  EXPECT_EQ(none->verticalAlign(), VerticalAlign::Baseline);
  EXPECT_EQ(none->blockBreak(), 1);

  // Placed, turned and followed as a view is, not as a run of text.
  auto set = styled<TImageStyle>(
      "width: 3cm; height: auto; position: absolute; reference-orientation: 90; follow-next: page", nullptr);
  EXPECT_EQ(set->width().text, "3cm");
  EXPECT_EQ(set->height().text, "auto");
  EXPECT_TRUE(set->isFixedHeight());
  EXPECT_EQ(set->position(), Position::Absolute);
  EXPECT_EQ(set->referenceOrientation(), ReferenceOrientation::R90);
  EXPECT_EQ(set->followNext(), FollowNext::Page);

  const SBreakCase breaks[] = {
      {"block-break: break", 1},  {"block-break: whatever", 1}, {"block-break: 3", 3},
      {"block-break: -2", -2},    {"block-break: no", -1},      {"block-break: avoid", 1},
      {"block-break: avoid-more", 2}, {"block-break: 0", 0},    {"block-break: 0; follow-next: always", 1},
  };
  for (const SBreakCase& c : breaks) EXPECT_EQ(styled<TImageStyle>(c.css, nullptr)->blockBreak(), c.blockBreak) << c.css;
  EXPECT_EQ(styled<TImageStyle>("block-break: 1.5", nullptr)->blockBreak(),
            styled<TImageStyle>("", nullptr)->blockBreak());  // passed over

  for (auto [css, clip] : {std::pair{"clipping: auto", Clipping::Auto}, std::pair{"clipping: AUTO", Clipping::Auto},
                           std::pair{"clipping: yes", Clipping::Yes}, std::pair{"clipping: 1", Clipping::Yes},
                           std::pair{"clipping: no", Clipping::No}, std::pair{"clipping: maybe", Clipping::No}})
    EXPECT_EQ(styled<TImageStyle>(css, nullptr)->clipping(), clip) << css;

  for (auto [css, align] : {std::pair{"valign: middle", VerticalAlign::Middle},
                            std::pair{"vertical-align: bottom; valign: middle", VerticalAlign::Bottom},
                            std::pair{"vertical-align: top", VerticalAlign::Top},
                            std::pair{"vertical-align: baseline", VerticalAlign::Baseline}})
    EXPECT_EQ(styled<TImageStyle>(css, nullptr)->verticalAlign(), align) << css;
}

}  // namespace
