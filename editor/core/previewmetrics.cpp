/*
 * Computes sizes, scales and positions for the preview from plain numbers and zoom texts. Page
 * sides go from points to pixels in one place, and zoom texts are reduced to their digits before
 * they are limited. Nothing here keeps state.
 */
#include "editor/core/previewmetrics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr std::array<int, 15> kZoomSteps{10, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 350, 400};

// Rounds to nearest with ties to even (the default rounding mode), as a pixel count.
int roundPixels(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  // Stopping at half of INT_MAX leaves room for the 2 that side adds.
  if (r > INT_MAX / 2) return INT_MAX / 2;
  if (r < -(INT_MAX / 2)) return -(INT_MAX / 2);
  return static_cast<int>(r);
}

int side(float points, double scale) {
  // A side of 612 points is 816 screen pixels; at scale 0.5 that gives 408, and 410 with the 2
  // added.
  const float screen = points * kScreenFactor;  // single precision on purpose
  return roundPixels(static_cast<double>(screen) * scale) + 2;
}

}  // namespace

SPixelSize g_measurePage(const SPageBox& box, double scale) {
  return {side(box.x1 - box.x0, scale), side(box.y1 - box.y0, scale)};
}

double g_thumbnailScale(int sizeChoice) {
  switch (sizeChoice) {
    case 0: return 0.15;
    case 1: return 0.3;
    case 2: return 0.5;
    case 3: return 1.0;
    default: return 0.3;
  }
}

int g_framePenWidth(int sizeChoice) {
  switch (sizeChoice) {
    case 0: return 8;
    case 1: return 12;
    case 2: return 14;
    default: return 16;
  }
}

SRenderScale g_renderScale(const SPageBox& box, int width, int height) {
  const float w = box.x1 - box.x0, h = box.y1 - box.y0;
  // Written as a negation so that a NaN side also counts as empty, which keeps the divisions below
  // from a zero or NaN divisor.
  if (!(w > 0) || !(h > 0)) return {};
  return {static_cast<float>(width) / w, static_cast<float>(height) / h};
}

// A decimal point is dropped like any other character, so "12.5 %" gives 125.
std::optional<int> g_zoomNumber(const std::string& text) {
  bool any = false;
  long long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    any = true;
    // Limiting at each digit keeps n * 10 within a long long however long the text is.
    n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
  }
  if (!any) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<double> g_zoomFactor(const std::string& text) {
  const std::optional<int> n = g_zoomNumber(text.empty() ? "100 %" : text);
  if (!n) return std::nullopt;
  return std::clamp(*n, 10, 400) / 100.0;
}

// From 110 the next step is 125; from 400 there is none, so 400 stays.
int g_zoomStepUp(int percent) {
  for (const int step : kZoomSteps)
    if (step > percent) return step;
  return percent;
}

int g_zoomStepDown(int percent) {
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
    if (*it < percent) return *it;
  return percent;
}

std::string g_zoomText(int percent) { return std::to_string(percent) + " %"; }

bool g_thumbnailInColumn(int top, int height, int offset, int panelHeight) {
  // With top 20, height 100 and offset 170, d is -150; the gap of 60 brings the sum to 10, so it
  // still counts as shown.
  const int d = top - offset;
  return d + height + kThumbGap >= 0 && d <= panelHeight;
}

bool g_thumbnailOnScreen(int top, int height, int offset, int panelHeight) {
  const int d = top - offset;
  return d + height >= 0 && d <= panelHeight;
}

// Widths of 1000, 200 and 600 give 400 - 300 = 100; a view too wide for its place starts at
// kPageViewMinLeft.
int g_pageViewLeft(int panelWidth, int barPanelWidth, int viewWidth) {
  return std::max(kPageViewMinLeft, (panelWidth - barPanelWidth) / 2 - viewWidth / 2);
}
