// The canvas and its shapes: sizes, offsets, breaking, alignment, paper corner and pen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/tags.h"
#include "css/canvasstyles.h"
#include "tests/support/styled.h"

namespace {

// Puts a null in front of the extra constructor arguments, so a class that serves several tags can
// be given its tag after the css.
template <class T, class... A>
std::unique_ptr<T> make(const std::string& css, A... args) {
  return styled<T>(css, nullptr, args...);
}

struct SCanvasCase {
  const char* css;
  const char* width;
  const char* height;
  const char* offsetX;
  const char* offsetY;
};

TEST(Canvas, SizesAndOffsets) {
  // A single offset serves both axes, a second value is for y and a third is ignored: "10pt -5pt
  // 7pt" gives 10pt and -5pt. The longhands replace their own axis only. With absolute positioning
  // "auto" sizes fall back to inline, while real lengths stay.
  const SCanvasCase cases[] = {
      {"", "inline", "inline", "0pt", "0pt"},
      {"width: auto; height: auto", "auto", "auto", "0pt", "0pt"},
      {"width: auto; height: auto; position: absolute", "inline", "inline", "0pt", "0pt"},
      {"width: 10cm; height: 5cm; position: absolute", "10cm", "5cm", "0pt", "0pt"},
      {"offset: 10pt", "inline", "inline", "10pt", "10pt"},
      {"offset: 10pt -5pt", "inline", "inline", "10pt", "-5pt"},
      {"offset: 10pt -5pt 7pt", "inline", "inline", "10pt", "-5pt"},
      {"offset: 10pt -5pt; offset-y: 3pt", "inline", "inline", "10pt", "3pt"},
      {"offset: 10pt; offset-x: 1pt", "inline", "inline", "1pt", "10pt"},
  };
  for (const SCanvasCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = make<TCanvasStyle>(c.css);
    EXPECT_EQ(s->width().text, c.width);
    EXPECT_EQ(s->height().text, c.height);
    EXPECT_EQ(s->offsetX().text, c.offsetX);
    EXPECT_EQ(s->offsetY().text, c.offsetY);
  }
}

TEST(Canvas, BlockBreak) {
  // Whole numbers come through as they are, "no" is -1 and "avoid-more" is 2; unknown words give
  // the default 1. A follow-next of "always" lifts the 0 to 1.
  for (auto [css, n] : {std::pair{"", 1}, std::pair{"block-break: no", -1}, std::pair{"block-break: 0", 0},
                        std::pair{"block-break: 0; follow-next: always", 1}, std::pair{"block-break: 3", 3},
                        std::pair{"block-break: break", 1}, std::pair{"block-break: whatever", 1},
                        std::pair{"block-break: avoid-more", 2}})
    EXPECT_EQ(make<TCanvasStyle>(css)->blockBreak(), n) << css;
  // Not a whole number, so the default stands.
  EXPECT_EQ(make<TCanvasStyle>("block-break: 1.5")->blockBreak(), 1);  // passed over
}

TEST(Canvas, ShapeSizesAndAlignment) {
  auto rect = make<TRectangleStyle>("");
  // The shapes have a fixed default size, where the plain canvas answers "inline".
  EXPECT_EQ(rect->width().text, "32pt");
  EXPECT_EQ(rect->height().text, "24pt");
  EXPECT_EQ(rect->verticalAlign(), VerticalAlign::Middle);
  EXPECT_EQ(make<TRectangleStyle>("vertical-align: bottom")->verticalAlign(), VerticalAlign::Bottom);
  // "valign" is read as a second name of vertical-align.
  EXPECT_EQ(make<TRectangleStyle>("valign: top")->verticalAlign(), VerticalAlign::Top);
  EXPECT_EQ(make<TRectangleStyle>("width: 2cm; height: 1cm")->height().text, "1cm");

  // Ellipses, circles and diamonds always centre their text.
  for (Tag tag : {Tag::Ellipse, Tag::Circle}) {
    // Both spellings are given, so neither can move the text from the middle.
    auto e = make<TEllipseStyle>("vertical-align: bottom; valign: top", tag);
    EXPECT_EQ(e->tag(), tag);
    EXPECT_EQ(e->verticalAlign(), VerticalAlign::Middle);
    EXPECT_EQ(e->width().text, "32pt");
    EXPECT_EQ(e->height().text, "24pt");
  }
  // A width alone does not scale the height: it stays at 24pt, unlike the document shape below.
  auto diamond = make<TDiamondStyle>("vertical-align: bottom; width: 40pt");
  EXPECT_EQ(diamond->verticalAlign(), VerticalAlign::Middle);
  EXPECT_EQ(diamond->width().text, "40pt");
  EXPECT_EQ(diamond->height().text, "24pt");
}

TEST(Canvas, DocumentShape) {
  auto doc = make<TCanvasDocStyle>("");
  EXPECT_EQ(doc->width().text, "32pt");
  // Without a height of its own the shape is one and a half times as high as wide: 32 * 1.5 = 48,
  // and 40pt gives 60. The two decimals show that the text was computed.
  EXPECT_EQ(doc->height().text, "48.00pt");
  EXPECT_EQ(doc->verticalAlign(), VerticalAlign::Middle);
  EXPECT_EQ(doc->paperCorner(), PaperCorner::Left);
  EXPECT_FALSE(doc->multiple());
  EXPECT_EQ(make<TCanvasDocStyle>("width: 40pt")->height().text, "60.00pt");
  // A given height is kept with its own text and unit.
  EXPECT_EQ(make<TCanvasDocStyle>("width: 40pt; height: 1cm")->height().text, "1cm");
  // A width without a number gives no height rather than a "nan" text.
  EXPECT_EQ(make<TCanvasDocStyle>("width: auto")->height().text, "auto");
  EXPECT_EQ(make<TCanvasDocStyle>("width: inline")->height().text, "auto");
  // The value is compared without case; a word other than the two corners gives left.
  EXPECT_EQ(make<TCanvasDocStyle>("paper-corner: RIGHT")->paperCorner(), PaperCorner::Right);
  EXPECT_EQ(make<TCanvasDocStyle>("paper-corner: top")->paperCorner(), PaperCorner::Left);
  EXPECT_TRUE(make<TCanvasDocStyle>("multiple: yes")->multiple());
  EXPECT_FALSE(make<TCanvasDocStyle>("multiple: several")->multiple());
  // Unlike the ellipses and diamonds, this shape follows the alignment.
  EXPECT_EQ(make<TCanvasDocStyle>("valign: bottom")->verticalAlign(), VerticalAlign::Bottom);
}

TEST(Canvas, Pen) {
  auto pen = make<TPenStyle>("");
  EXPECT_EQ(pen->width().text, "1pt");
  EXPECT_EQ(pen->lineStyle(), LineStyle::Solid);
  EXPECT_EQ(pen->height().text, "inline");  // the view's
  EXPECT_EQ(make<TPenStyle>("width: 1.5pt; style: dashed")->lineStyle(), LineStyle::Dashed);
  // An unknown style word gives no line; the solid default applies only when the property is
  // missing.
  EXPECT_EQ(make<TPenStyle>("style: wobbly")->lineStyle(), LineStyle::None);
}

}  // namespace
