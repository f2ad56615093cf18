// Arrows between canvas shapes: pen, path, route, heads and detours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/tags.h"
#include "css/arrowstyle.h"
#include "tests/support/styled.h"

namespace {

// Builds arrow styles from CSS text, without a parent, and checks what their getters answer. The
// text is parsed first and the getter then turns the matching property into a unit, an enumerator
// or a list of heads. Properties left out answer a default, and the unknown words tried here give
// a fallback instead of an error. The heads case also shows that an answer, once given, outlives a
// later override until the style is reset.
std::unique_ptr<TArrowStyle> arrow(const std::string& css) { return styled<TArrowStyle>(css, nullptr); }

TEST(Arrow, WithoutProperties) {
  auto s = arrow("");
  EXPECT_EQ(s->tag(), Tag::Arrow);
  EXPECT_EQ(s->width().text, "1pt");
  EXPECT_EQ(s->lineStyle(), LineStyle::Solid);
  EXPECT_EQ(s->draw(), ArrowDraw::Square);
  EXPECT_EQ(s->route(), ArrowRoute::Shortest);
  EXPECT_TRUE(s->heads().empty());
  EXPECT_EQ(s->headSizeBegin().text, "5pt");
  EXPECT_EQ(s->headSizeEnd().text, "5pt");
  EXPECT_EQ(s->cornerSize().text, "8pt");
  EXPECT_EQ(s->detourX().text, "10pt");
  EXPECT_EQ(s->detourY().text, "10pt");
}

TEST(Arrow, Heads) {
  using H = ArrowHead;
  // An unknown word keeps its place as None instead of being dropped, so "triangle triangle-filled
  // spike" still gives three heads.
  const std::pair<const char*, std::vector<H>> cases[] = {
      {"head: arrow", {H::Arrow}},
      {"head: FILLED", {H::TriangleFilled}},
      {"head: filled arrow", {H::TriangleFilled, H::Arrow}},
      {"head: none arrow", {H::None, H::Arrow}},
      {"head: triangle triangle-filled spike", {H::Triangle, H::TriangleFilled, H::None}},
  };
  for (const auto& [css, heads] : cases) EXPECT_EQ(arrow(css)->heads(), heads) << css;
  // Kept until a reset, then built from the new declaration.
  auto s = arrow("head: arrow");
  const std::vector<H>* first = &s->heads();
  s->overRide("head: triangle");
  // The getter hands out a reference to its cached list, so the same address proves that the
  // override rebuilt nothing. The pointer is not used after the reset.
  EXPECT_EQ(&s->heads(), first);
  EXPECT_EQ(s->heads(), std::vector<H>{H::Arrow});
  s->reset();
  s->overRide("head: triangle");
  EXPECT_EQ(s->heads(), std::vector<H>{H::Triangle});
}

TEST(Arrow, DrawRouteAndSizes) {
  EXPECT_EQ(arrow("draw: ROUND")->draw(), ArrowDraw::Round);
  EXPECT_EQ(arrow("draw: direct")->draw(), ArrowDraw::Direct);
  EXPECT_EQ(arrow("draw: zigzag")->draw(), ArrowDraw::Square);
  EXPECT_EQ(arrow("route: L")->route(), ArrowRoute::Longest);
  EXPECT_EQ(arrow("route: long")->route(), ArrowRoute::Longest);
  EXPECT_EQ(arrow("route: s")->route(), ArrowRoute::Shortest);
  EXPECT_EQ(arrow("route: scenic")->route(), ArrowRoute::Shortest);
  EXPECT_EQ(arrow("style: dotted")->lineStyle(), LineStyle::Dotted);
  // An unknown line style answers None, while a missing one answers Solid; the two do not share a
  // fallback.
  EXPECT_EQ(arrow("style: squiggly")->lineStyle(), LineStyle::None);
  EXPECT_EQ(arrow("width: 2pt")->width().text, "2pt");
  EXPECT_EQ(arrow("corner-size: 10pt")->cornerSize().text, "10pt");

  auto sizes = arrow("head-size: 7pt; head-size-end: 9pt");
  EXPECT_EQ(sizes->headSizeEnd().text, "9pt");
  EXPECT_EQ(sizes->headSizeBegin().text, "7pt");
  // Setting the begin size leaves the end at its own default of 5pt.
  EXPECT_EQ(arrow("head-size-begin: 3pt")->headSizeEnd().text, "5pt");
}

TEST(Arrow, Detours) {
  // Each row holds the CSS, then the x and y detour. One word serves both axes, and a third word
  // is ignored.
  const char* const cases[][3] = {
      {"detour: 25pt", "25pt", "25pt"},
      {"detour: 15pt 20pt", "15pt", "20pt"},
      {"detour: 15pt 20pt; detour-y: 5pt", "15pt", "5pt"},
      {"detour-x: 1pt", "1pt", "10pt"},
      {"detour: 15pt 20pt 30pt", "15pt", "20pt"},
  };
  for (const auto& c : cases) {
    auto s = arrow(c[0]);
    EXPECT_EQ(s->detourX().text, c[1]) << c[0];
    EXPECT_EQ(s->detourY().text, c[2]) << c[0];
  }
}

}  // namespace
