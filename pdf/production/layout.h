#pragma once
// The column layouts into which views place their children, and the free functions that
// read and move them: column navigation, space left, vertical positions, span widths, fit
// tests, the oversize check, the placing of views in the flow and of floats, clearing,
// the advance after a commit, the widths views are measured with and the band limits
// that let text flow around floats.
//
// Lengths are single-precision points; kUnbounded (the largest finite float) means no
// limit, the no-number value means not set.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "commons/core/recycler.h"
#include "commons/graphics/rect.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "pdf/graphics/bandlimit.h"

class TModel;
class TTypographyView;
class TView;

inline constexpr float kUnbounded = std::numeric_limits<float>::max();

// The row of the floats of one side in a column.
struct SFloating {
  float top = 0.0f;
  // Display top + height + bottom margin of the last float that fitted in the row.
  float bottom = 0.0f;
  // Where the next float of the side starts: the right edge of the last left float, the
  // left of the last right float; not set at the start of a row.
  float edge = kNoNumber;
  std::int32_t stackIndex = 0;
  std::uint32_t floatCount = 0;
  // The group of the centred floats that share a row.
  std::string group;

  void reset(float y);
  // The group, made on first request.
  const std::string& getGroup();

  bool operator==(const SFloating&) const = default;
};

struct SColumn {
  float width = 0.0f;
  // Where the content now being laid out began.
  float beginTop = 0.0f;
  // Where the next view goes.
  float position = 0.0f;
  // From the layout's left.
  float left = 0.0f;
  // Room a block moved right of a float leaves before it: the marker of the list item the
  // block opens stands there, as on a line of text.
  float lead = 0.0f;
  SFloating leftFloats;
  SFloating rightFloats;
  SFloating centerFloats;

  void resetTop(float y) { beginTop = position = y; }

  bool operator==(const SColumn&) const = default;
};

// A layout's columns: most layouts hold one, made and let go with their view.
using TLayoutColumns = std::vector<SColumn, recycler::TAllocator<SColumn>>;

struct SLayout {
  // Views make one or more each: recycled rooms, as the views'.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  Tag tag = Tag::Unknown;
  float width = 0.0f;
  float height = kUnbounded;
  TLayoutColumns columns;
  std::int32_t currentColumn = 0;
  float columnGap = 0.0f;
  // The temporary layout of a floating view, or of a view that flows around floats.
  bool floating = false;
  bool floatAware = false;
  // Ties together the views laid out in one row of columns; empty until requested.
  std::string columnRowGroup;

  bool isTemporary() const { return floating || floatAware; }
  const std::string& newColumnRowGroup();
  // The current column; null when the index names none.
  SColumn* column();
  const SColumn* column() const;

  bool operator==(const SLayout&) const = default;
};

// How far a view exceeds the document layout, in points (0 when it fits).
struct SOverSized {
  float width = kNoNumber;
  float height = kNoNumber;

  bool operator==(const SOverSized&) const = default;
};

// ---- Columns and vertical positions ----
bool g_layoutHasNextColumn(const SLayout* layout, std::int32_t span);
bool g_layoutMoveToNextColumn(SLayout* layout, std::int32_t span);
float g_layoutColumnSpaceLeft(const SLayout* layout);
float g_layoutGetLeftPosition(const SLayout* layout);
void g_layoutSyncVerticalPosSameToAllColumns(SLayout* layout, float offset);

// ---- Functions over the view's working layout ----
// The width the view may span: the widths of the columns its span covers and the gaps
// between them.
float g_layoutColumnWidth(TView* view);
float g_initColumnTotalSpace(TView* view);
void g_layoutUpdateColumnBeginTop(TView* view);
void g_layoutRestoreColumnBeginTop(TView* view);
// The height of the nearest bounded layout up the tree; kUnbounded when none.
float g_layoutGetFixedLayoutHeight(TView* view);
// The room below the view's top in the first bounded column up the tree: a container
// without a height of its own lays its children out unbounded. withBottoms: less the
// bottom paddings and margins of the containers in between, which must fit under it too.
float g_layoutSpaceLeftBelow(const TView* view, bool withBottoms);
bool g_layoutIsMeasuredBySerialInRegionColumn(TView* regionView, const std::string& serial);

// ---- Fit tests ----
bool g_layoutIsViewFitInColumnSpace(TView* view);
bool g_layoutIsViewFitInColumnSpaceRoot(TModel* model, TView* view, bool finalAttempt);
bool g_layoutIsFloatingViewFitInColumnSpace(TView* view);
// Floats that found no room in their row on this thread so far, each starting the next
// row: a measuring loop that sees it grow went on, though it placed nothing.
std::uint64_t g_layoutFloatRowsMoved();

// ---- Checks and geometry ----
void g_layoutCheckViewDimensionsForSpace(TView* view);
SRect g_layoutGetGroupRectangle(TView* view);
// The box children of the view are clipped to: the style's edges and clip flag on the
// view's own box (margins left out). Without a paper, the box alone.
SRectangle g_layoutGetClippingRectBySerial(TView* view);
// The size of an image box from the requested sizes (either may be unset) and the
// image's pixels.
std::pair<float, float> g_layoutCalculateImageSize(std::int32_t imageWidth, std::int32_t imageHeight, float width,
                                                   float height);

// ---- Placing ----
void g_layoutResolveViewPosition(TView* view);
void g_layoutResolveSimpleViewPosition(TView* view);
// A placed block that cannot flow round floats (an image, a canvas, a barcode, a table): over a
// float it moves into the first stretch beside the floats wide enough for it, at `align`
// of the room left there (0 left, 0.5 centre, 1 right), or else below them.
void g_layoutKeepClearOfFloats(TView* view, float align = 0.0f);
bool g_layoutIsViewCollidingOthers(TView* view);
// Advances the column after the view was committed.
void g_layoutUpdate(TView* view);

// ---- Widths ----
float g_layoutResolveViewDisplayWidth(TView* view);
float g_layoutResolveViewMeasureWidth(TView* view);
float g_layoutResolveViewMeasureWidthForContents(TView* view);

// ---- Band limits ----
TBandLimits g_layoutResolveBandLimitFromView(TView* view, float minHeight);
TBandLimits g_layoutResolveBandLimitFromTypographyView(TTypographyView* view);
// The top on the paper and the height of the stretch beside a line whose floats narrow it.
float g_layoutTypographyBandTop(TTypographyView* view);
float g_layoutTypographyBandHeight(TTypographyView* view);

// ---- Queries over the siblings of a view ----
std::vector<TView*> layoutGetViewsInColumnSpace(TView* view);
std::vector<TView*> layoutGetCenterFloatingViewsInColumnSpace(TView* view);
std::vector<TView*> layoutGetViewsInCurrentColumn(TView* view);
// A sibling in the flow overlaps the rectangle.
bool isOverlapView(float left, float top, float width, float height, TView* view);

// The parts of the placing rules that other modules and the tests reach.
float layoutResolveViewTopPosition(float y, TView* view);
float layoutCheckBlockClearStatus(TView* view);
float resolveWidthLimitValue(TView* view, const SUnit& value);

// A strict weak order over floats that stays one for not-a-number values: the IEEE total
// order (negative zero before positive zero, NaNs after every number).
bool g_floatTotalLess(float a, float b);

template <>
struct std::hash<SFloating> {
  std::size_t operator()(const SFloating& f) const noexcept;
};
template <>
struct std::hash<SColumn> {
  std::size_t operator()(const SColumn& c) const noexcept;
};
template <>
struct std::hash<SLayout> {
  std::size_t operator()(const SLayout& l) const noexcept;
};
