// The preview's arithmetic: page sizes in pixels at each thumbnail size and zoom, the
// rendering scales, zoom texts and steps, and when a thumbnail counts as on screen.
#include "editor/core/previewmetrics.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

struct SMeasureCase {
  const char* page;
  SPageBox box;
  double scale;
  SPixelSize expected;
};

// Expected sides: round(points x 1.3333334f x scale), ties to even, + 2.
const SMeasureCase kMeasure[] = {
    {"A4", {0, 0, 595, 842}, 0.15, {121, 170}},
    {"A4", {0, 0, 595, 842}, 0.3, {240, 339}},
    {"A4", {0, 0, 595, 842}, 0.5, {399, 563}},
    {"A4", {0, 0, 595, 842}, 1.0, {795, 1125}},
    {"A4", {0, 0, 595, 842}, 0.1, {81, 114}},
    {"A4", {0, 0, 595, 842}, 1.25, {994, 1405}},
    {"A4", {0, 0, 595, 842}, 4.0, {3175, 4493}},
    {"Letter", {0, 0, 612, 792}, 0.15, {124, 160}},
    {"Letter", {0, 0, 612, 792}, 0.3, {247, 319}},
    {"Letter", {0, 0, 612, 792}, 0.5, {410, 530}},
    {"Letter", {0, 0, 612, 792}, 1.0, {818, 1058}},
    {"landscape", {0, 0, 842, 595}, 0.3, {339, 240}},
    {"landscape", {0, 0, 842, 595}, 1.0, {1125, 795}},
    {"A0", {0, 0, 2384, 3370}, 4.0, {12717, 17975}},
    // A box away from the origin counts by its sides.
    {"moved", {100, 50, 695, 892}, 1.0, {795, 1125}},
    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    {"tie 0.5", {0, 0, 0.75f, 0.75f}, 0.5, {2, 2}},
    {"tie 1.5", {0, 0, 2.25f, 2.25f}, 0.5, {4, 4}},
    {"tie 2.5", {0, 0, 3.75f, 3.75f}, 0.5, {4, 4}},
    {"empty", {0, 0, 0, 0}, 1.0, {2, 2}},
};

TEST(PreviewMetrics, MeasuresPagesAtEachScale) {
  for (const SMeasureCase& c : kMeasure) {
    SCOPED_TRACE(std::string(c.page) + " at " + std::to_string(c.scale));
    EXPECT_EQ(g_measurePage(c.box, c.scale), c.expected);
  }
}

TEST(PreviewMetrics, SizeChoicesGiveScalesAndFrames) {
  const struct {
    int choice;
    double scale;
    int pen;
  } cases[] = {{0, 0.15, 8}, {1, 0.3, 12}, {2, 0.5, 14}, {3, 1.0, 16}, {-1, 0.3, 16}, {4, 0.3, 16}};
  for (const auto& c : cases) {
    EXPECT_EQ(g_thumbnailScale(c.choice), c.scale) << c.choice;
    EXPECT_EQ(g_framePenWidth(c.choice), c.pen) << c.choice;
  }
}

TEST(PreviewMetrics, RenderScaleFillsTheBitmapOrFallsBack) {
  const SRenderScale a4 = g_renderScale({0, 0, 595, 842}, 797, 1127);
  EXPECT_FLOAT_EQ(a4.sx, 797.0f / 595.0f);
  EXPECT_FLOAT_EQ(a4.sy, 1127.0f / 842.0f);
  // An empty box, either way round, a negative one: 96/72 in single precision.
  for (const SPageBox& b : {SPageBox{0, 0, 0, 0}, SPageBox{0, 0, 100, 0}, SPageBox{0, 0, 0, 100},
                            SPageBox{10, 10, 5, 50}}) {
    const SRenderScale s = g_renderScale(b, 100, 100);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.sx), std::bit_cast<std::uint32_t>(1.3333334f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.sy), std::bit_cast<std::uint32_t>(1.3333334f));
  }
}

TEST(PreviewMetrics, ZoomTextsGiveClampedFactors) {
  const struct {
    const char* text;
    double factor;  // 0: no digits, the zoom stays
  } cases[] = {{"100 %", 1.0}, {"", 1.0},        {"0 %", 0.10},   {"999", 4.0},
               {"110 %", 1.1}, {"1 2 5 %", 1.25}, {"x5x0", 0.5},   {"abc", 0},
               {" %", 0},      {"-50 %", 0.5},    {"99999999999999999999", 4.0}};
  for (const auto& c : cases) {
    const std::optional<double> f = g_zoomFactor(c.text);
    if (c.factor == 0) {
      EXPECT_FALSE(f) << c.text;
    } else {
      ASSERT_TRUE(f) << c.text;
      EXPECT_DOUBLE_EQ(*f, c.factor) << c.text;
    }
  }
}

TEST(PreviewMetrics, ZoomStepsStopAtTheLimits) {
  const struct {
    int from, up, down;
  } cases[] = {{100, 125, 75}, {110, 125, 100}, {400, 400, 350}, {10, 25, 10}, {5, 10, 5},
               {999, 999, 400}, {300, 350, 275}, {350, 400, 300}};
  for (const auto& c : cases) {
    EXPECT_EQ(g_zoomStepUp(c.from), c.up) << c.from;
    EXPECT_EQ(g_zoomStepDown(c.from), c.down) << c.from;
  }
  EXPECT_EQ(g_zoomText(125), "125 %");
}

TEST(PreviewMetrics, ThumbnailsCountAsShownNearTheScreen) {
  // A panel 500 high; a thumbnail 100 high.
  const struct {
    int top, offset;
    bool inColumn, onScreen;
  } cases[] = {{20, 0, true, true},       {500, 0, true, true},     {501, 0, false, false},
               {-100, 0, true, true},     {-101, 0, true, false},   {-160, 0, true, false},
               {-161, 0, false, false},   {1020, 520, true, true},  {360, 520, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(g_thumbnailInColumn(c.top, 100, c.offset, 500), c.inColumn) << c.top << " " << c.offset;
    EXPECT_EQ(g_thumbnailOnScreen(c.top, 100, c.offset, 500), c.onScreen) << c.top << " " << c.offset;
  }
}

TEST(PreviewMetrics, PageViewIsCentredButNeverLeftOfEight) {
  EXPECT_EQ(g_pageViewLeft(840, 40, 400), 200);
  EXPECT_EQ(g_pageViewLeft(840, 40, 799), 8);
  EXPECT_EQ(g_pageViewLeft(100, 40, 3000), 8);
  EXPECT_EQ(g_pageViewLeft(841, 40, 401), 200);  // both halves truncated
}

}  // namespace
