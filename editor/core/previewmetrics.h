#pragma once
// The preview's arithmetic, kept free of the toolkit: page measuring, thumbnail scales,
// zoom texts and steps, the rendering matrix and the page view's placing.
#include <optional>
#include <string>

#include "editor/core/mupdfbinding.h"

struct SPixelSize {
  int width = 0, height = 0;
  bool operator==(const SPixelSize&) const = default;
};

// Points to screen pixels (96 / 72 in single precision); also the scale of an empty page box.
inline constexpr float kScreenFactor = 96.0f / 72.0f;
inline constexpr int kThumbFirstTop = 20;
inline constexpr int kThumbGap = 60;
inline constexpr int kThumbLeft = 20;
inline constexpr int kThumbLabelGap = 8;
inline constexpr int kThumbCacheLimit = 200;
inline constexpr int kPageViewTop = 56;
inline constexpr int kPageViewMinLeft = 8;
inline constexpr unsigned kSelectedFrameColour = 0x87E48E;

// Each side: round(points x 96/72 (single precision) x scale), ties to even, + 2.
SPixelSize g_measurePage(const SPageBox& box, double scale);

// "Small" 0.15, "Medium" 0.3, "Large" 0.5, "Extra Large" 1.0; any other choice 0.3.
double g_thumbnailScale(int sizeChoice);
// The selected thumbnail's frame: 8, 12, 14 pixels, else 16.
int g_framePenWidth(int sizeChoice);

// The scales that make the page box fill width x height pixels; 96/72 both ways for an
// empty box.
struct SRenderScale {
  float sx = kScreenFactor, sy = kScreenFactor;
};
SRenderScale g_renderScale(const SPageBox& box, int width, int height);

// The whole number the digits of a zoom text make, every other character dropped;
// nothing when it has no digit. Digits past what an int holds saturate.
std::optional<int> g_zoomNumber(const std::string& text);
// The zoom factor of a text: an empty text counts as "100 %"; the number is clamped to
// 10..400. Nothing when the text has no digit (the zoom stays as it was).
std::optional<double> g_zoomFactor(const std::string& text);
// The next zoom step above `percent` (unchanged when none), and below it.
int g_zoomStepUp(int percent);
int g_zoomStepDown(int percent);
// "125 %".
std::string g_zoomText(int percent);

// Whether a thumbnail at `top` of the column shows with the column scrolled to `offset`
// in a panel `panelHeight` high (a margin of one gap above).
bool g_thumbnailInColumn(int top, int height, int offset, int panelHeight);
// The same for a page key: no margin.
bool g_thumbnailOnScreen(int top, int height, int offset, int panelHeight);

// The page view's left edge in its panel.
int g_pageViewLeft(int panelWidth, int barPanelWidth, int viewWidth);
