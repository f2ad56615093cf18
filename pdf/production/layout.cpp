#include "pdf/production/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/randomhash.h"
#include "css/viewstyle.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/models/model.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/view.h"
#include "pdf/views/viewlength.h"

namespace {

TRandomHashGenerator& groupGenerator() {
  if (g_randomHashGen) return *g_randomHashGen;
  static TRandomHashGenerator fallback;
  return fallback;
}

float aN(float v) { return v != v ? 0.0f : v; }

SColumn* workingColumn(TView* view) {
  SLayout* l = view ? view->ptrWorkingLayout(false) : nullptr;
  return l ? l->column() : nullptr;
}

bool isFloating(const TView* v) { return v->viewMode() == ViewMode::Floating; }

Float floatOf(const TView* v) {
  TViewStyle* s = v->css();
  return s ? s->blockFloat() : Float::None;
}

Position positionOf(const TView* v) {
  TViewStyle* s = v->css();
  return s ? s->position() : Position::Static;
}

std::int32_t spanOf(const TView* v) {
  TViewStyle* s = v->css();
  return s ? s->columnSpan() : 1;
}

std::shared_ptr<TLog> logOf(TView* v) {
  TPDFDocument* d = v ? v->doc() : nullptr;
  return d ? d->log() : std::shared_ptr<TLog>();
}

// The sum of the widths of the span columns from the current one, with their gaps.
float spanWidth(const SLayout* l, std::int32_t span) {
  if (!l || l->columns.empty()) return 0.0f;
  const std::int32_t cur = l->currentColumn;
  const auto count = static_cast<std::int32_t>(l->columns.size());
  if (cur < 0 || cur >= count) return 0.0f;
  span = std::min(span, count - cur);
  if (span <= 0) return 0.0f;
  float w = 0.0f;
  for (std::int32_t i = cur; i < cur + span; ++i) w += l->columns[static_cast<std::size_t>(i)].width;
  if (span > 1) w += static_cast<float>(span - 1) * l->columnGap;
  return w;
}

template <class T>
void hashInto(std::size_t& seed, const T& v) {
  seed ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

// ---- Records ----

void SFloating::reset(float y) {
  top = bottom = y;
  edge = kNoNumber;
  stackIndex = 0;
  floatCount = 0;
  group.clear();
}

const std::string& SFloating::getGroup() {
  if (group.empty()) group = groupGenerator().newHash();
  return group;
}

const std::string& SLayout::newColumnRowGroup() {
  if (columnRowGroup.empty()) columnRowGroup = groupGenerator().newHash();
  return columnRowGroup;
}

SColumn* SLayout::column() {
  return currentColumn >= 0 && static_cast<std::size_t>(currentColumn) < columns.size()
             ? &columns[static_cast<std::size_t>(currentColumn)]
             : nullptr;
}

const SColumn* SLayout::column() const { return const_cast<SLayout*>(this)->column(); }

bool g_floatTotalLess(float a, float b) {
  auto key = [](float v) {
    const auto u = std::bit_cast<std::uint32_t>(v);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  return key(a) < key(b);
}

std::size_t std::hash<SFloating>::operator()(const SFloating& f) const noexcept {
  std::size_t seed = 0;
  hashInto(seed, f.top);
  hashInto(seed, f.bottom);
  hashInto(seed, f.edge);
  hashInto(seed, f.stackIndex);
  hashInto(seed, f.floatCount);
  hashInto(seed, f.group);
  return seed;
}

std::size_t std::hash<SColumn>::operator()(const SColumn& c) const noexcept {
  std::size_t seed = 0;
  hashInto(seed, c.width);
  hashInto(seed, c.beginTop);
  hashInto(seed, c.position);
  hashInto(seed, c.left);
  hashInto(seed, c.leftFloats);
  hashInto(seed, c.rightFloats);
  hashInto(seed, c.centerFloats);
  return seed;
}

std::size_t std::hash<SLayout>::operator()(const SLayout& l) const noexcept {
  std::size_t seed = 0;
  hashInto(seed, static_cast<std::int32_t>(l.tag));
  hashInto(seed, l.width);
  hashInto(seed, l.height);
  for (const SColumn& c : l.columns) hashInto(seed, c);
  hashInto(seed, l.currentColumn);
  hashInto(seed, l.columnGap);
  hashInto(seed, l.floating);
  hashInto(seed, l.floatAware);
  hashInto(seed, l.columnRowGroup);
  return seed;
}

// ---- Columns ----

bool g_layoutHasNextColumn(const SLayout* layout, std::int32_t span) {
  if (!layout) return false;
  const std::int64_t next = static_cast<std::int64_t>(layout->currentColumn) + std::max(1, span);
  return next >= 0 && next < static_cast<std::int64_t>(layout->columns.size());
}

bool g_layoutMoveToNextColumn(SLayout* layout, std::int32_t span) {
  if (!g_layoutHasNextColumn(layout, span)) return false;
  layout->currentColumn += std::max(1, span);
  return true;
}

float g_layoutColumnSpaceLeft(const SLayout* layout) {
  const SColumn* c = layout ? layout->column() : nullptr;
  return c ? layout->height - c->position : 0.0f;
}

float g_layoutGetLeftPosition(const SLayout* layout) {
  const SColumn* c = layout ? layout->column() : nullptr;
  return c ? c->left : 0.0f;
}

void g_layoutSyncVerticalPosSameToAllColumns(SLayout* layout, float offset) {
  if (!layout || layout->columns.empty()) return;
  float top = 0.0f;
  for (const SColumn& c : layout->columns) top = std::max(top, c.beginTop);
  top += offset;
  for (SColumn& c : layout->columns) c.resetTop(top);
}

float g_layoutColumnWidth(TView* view) { return view ? spanWidth(view->ptrWorkingLayout(true), spanOf(view)) : 0.0f; }

float g_initColumnTotalSpace(TView* view) {
  SLayout* l = view ? view->ptrWorkingLayout(false) : nullptr;
  if (!l) return 0.0f;
  float h = l->height;
  for (TView* v : layoutGetViewsInColumnSpace(view)) h -= v->height() + v->getMargins().bottom;
  return h;
}

void g_layoutUpdateColumnBeginTop(TView* view) {
  if (!view || view->viewMode() != ViewMode::Flow) return;
  SColumn* c = workingColumn(view);
  if (!c) return;
  if (!view->isConstantHeight()) c->position = c->beginTop;
  else c->resetTop(view->top() + view->getMargins().top + view->dispHeight());
}

void g_layoutRestoreColumnBeginTop(TView* view) {
  if (!view || view->viewMode() != ViewMode::Flow) return;
  SColumn* c = workingColumn(view);
  if (!c) return;
  if (!view->isConstantHeight()) {
    c->beginTop = c->position;
    c->leftFloats.reset(c->position);
    c->rightFloats.reset(c->position);
  } else {
    c->resetTop(view->top() + view->dispHeight());
  }
}

float g_layoutGetFixedLayoutHeight(TView* view) {
  SLayout* l = view ? view->ptrWorkingLayout(false) : nullptr;
  if (!l) return kUnbounded;
  if (l->height != kUnbounded) return l->height;
  for (TView* p = view->parentView(); p; p = p->parentView()) {
    SLayout* pl = p->ptrLayout();
    if (!pl) return kUnbounded;
    if (pl->height != kUnbounded) return pl->height;
  }
  return kUnbounded;
}

float g_layoutSpaceLeftBelow(const TView* view, bool withBottoms) {
  SLayout* own = view ? view->ptrWorkingLayout(false) : nullptr;
  if (own && own->height < kUnbounded) return g_layoutColumnSpaceLeft(own);
  float y = view ? view->top() : 0.0f;
  for (TView* p = view ? view->parentView() : nullptr; p; p = p->parentView()) {
    y += p->getPaddings().top + p->dispTop();
    if (withBottoms) y += p->getPaddings().bottom + p->getMargins().bottom;
    TView* holder = p->parentView();
    SLayout* l = holder ? holder->ptrLayout() : nullptr;
    if (l && l->height < kUnbounded) return std::max(0.0f, l->height - y);
  }
  return 0.0f;
}

bool g_layoutIsMeasuredBySerialInRegionColumn(TView* regionView, const std::string& serial) {
  SLayout* l = regionView ? regionView->ptrLayout() : nullptr;
  if (!l) return false;
  // From the last child: a block measured line by line is the last one placed.
  const TChildViews& children = regionView->childViews();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->inColumn() == l->currentColumn && (*it)->serial() == serial) return true;
  return false;
}

// ---- Fit tests ----

namespace {

// The view starts at the column's position; its top margin (none on a continued piece)
// stands above its box and takes room too.
bool plainFit(TView* view) {
  SLayout* l = view->ptrWorkingLayout(false);
  const SColumn* c = l ? l->column() : nullptr;
  if (!c) return true;
  return l->height - c->position - (view->getMargins().top + view->height()) >= 0.0f;
}

}  // namespace

bool g_layoutIsViewFitInColumnSpace(TView* view) {
  if (!view) return true;
  if (positionOf(view) == Position::Absolute) return true;
  return plainFit(view);
}

bool g_layoutIsViewFitInColumnSpaceRoot(TModel* model, TView* view, bool finalAttempt) {
  if (!view || positionOf(view) == Position::Absolute) return true;
  if (!finalAttempt) {
    SLayout* l = view->ptrWorkingLayout(false);
    if (l && static_cast<std::int64_t>(l->currentColumn) + std::max(1, spanOf(view)) <
                 static_cast<std::int64_t>(l->columns.size()))
      return plainFit(view);
    return true;
  }
  if (plainFit(view)) return true;
  return model && model->forceACompromise();
}

// A float that fails its row starts a new row and is tried again; one that fails even at
// the start of a row (wider than the column) would fail every row, so it stays there,
// reported as oversize.
namespace {

thread_local std::uint64_t floatRowsMoved = 0;

}  // namespace

bool g_layoutIsFloatingViewFitInColumnSpace(TView* view) {
  if (!view || !isLastPlace(view->placement())) return true;
  TView* parent = view->parentView();
  SLayout* l = parent ? parent->ptrParentLayout() : nullptr;
  SColumn* c = l ? l->column() : nullptr;
  if (!c) return true;
  const SCellBox m = view->getMargins();
  SFloating* row = nullptr;
  bool fits = false;
  float excess = 0.0f;
  switch (floatOf(view)) {
    case Float::Right:
      row = &c->rightFloats;
      fits = !(c->left > view->left()) || row->floatCount == 0;
      excess = c->left - view->left();
      break;
    case Float::Left:
      row = &c->leftFloats;
      fits = !(view->left() + m.left + view->width() > c->left + c->width) || row->floatCount == 0;
      excess = view->left() + m.left + view->width() - (c->left + c->width);
      break;
    default: return true;
  }
  if (!fits && view->startsFloatRow()) {
    view->setOverSizedDimension(SOverSized{excess > 0.0f ? excess : 0.0f, 0.0f});
    fits = true;
  }
  if (fits) {
    row->stackIndex = 0;
    row->bottom = view->dispTop() + view->height() + m.bottom;
    return true;
  }
  row->edge = kNoNumber;
  row->top = row->bottom;
  ++floatRowsMoved;
  return false;
}

std::uint64_t g_layoutFloatRowsMoved() { return floatRowsMoved; }

// ---- Checks and geometry ----

void g_layoutCheckViewDimensionsForSpace(TView* view) {
  if (!view) return;
  SLayout* l = view->ptrWorkingLayout(false);
  TViewStyle* s = view->css();
  if (!l || l->floating || !s) {
    view->setOverSizedDimension(SOverSized{0.0f, 0.0f});
    return;
  }
  float w = 0.0f, h = 0.0f;
  if (s->isFixedWidth()) {
    const SColumn* c = l->column();
    const float d = view->width() + (view->left() - (c ? c->left : 0.0f)) - l->width;
    if (d > 0.0f) w = d;
  }
  if (s->isFixedHeight()) {
    const float d = view->height() + view->top() - g_layoutGetFixedLayoutHeight(view);
    if (d > 0.0f) h = d;
  }
  view->setOverSizedDimension(SOverSized{w, h});
}

SRect g_layoutGetGroupRectangle(TView* view) {
  return view ? SRect{view->dispLeft(), view->dispTop(), view->width(), view->height()} : SRect{};
}

SRectangle g_layoutGetClippingRectBySerial(TView* view) {
  if (!view) return SRectangle();
  TPaper* p = view->paper();
  SRectangle box = p ? p->getPaintRectByCSS(view->css()) : SRectangle();
  box.rect = g_layoutGetGroupRectangle(view);
  return box;
}

std::pair<float, float> g_layoutCalculateImageSize(std::int32_t imageWidth, std::int32_t imageHeight, float width,
                                                   float height) {
  const bool hasW = width == width, hasH = height == height;
  // An image without pixels gives no size, not an infinite one.
  auto ratio = [](std::int32_t a, std::int32_t b) {
    return b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b);
  };
  if (hasW && hasH) return {width, height};
  if (hasW) return {width, ratio(imageHeight, imageWidth) * width};
  if (hasH) return {ratio(imageWidth, imageHeight) * height, height};
  return {aN(SUnit::PX(imageWidth).pt()), aN(SUnit::PX(imageHeight).pt())};
}

// ---- Queries over the siblings ----

std::vector<TView*> layoutGetViewsInColumnSpace(TView* view) {
  std::vector<TView*> out;
  TView* p = view ? view->parentView() : nullptr;
  SLayout* l = view ? view->ptrWorkingLayout(false) : nullptr;
  const SColumn* c = l ? l->column() : nullptr;
  if (!p || !c) return out;
  for (TView* s : p->childViews())
    if (s != view && s->isOverlap(c->left, 0.0f, c->width, l->height)) out.push_back(s);
  return out;
}

std::vector<TView*> layoutGetCenterFloatingViewsInColumnSpace(TView* view) {
  std::vector<TView*> out;
  const SColumn* c = workingColumn(view);
  if (!c) return out;
  for (TView* s : layoutGetViewsInColumnSpace(view))
    if (floatOf(s) == Float::Center && s->floatGroup() == c->centerFloats.group) out.push_back(s);
  return out;
}

std::vector<TView*> layoutGetViewsInCurrentColumn(TView* view) {
  std::vector<TView*> out;
  if (!view) return out;
  if (positionOf(view) == Position::Absolute) {
    if (TView* p = view->parentView())
      for (TView* s : p->childViews())
        if (s != view && s->serial() == view->serial()) out.push_back(s);
    return out;
  }
  SLayout* l = view->ptrWorkingLayout(false);
  for (TView* s : layoutGetViewsInColumnSpace(view))
    if (l && s->inColumn() == l->currentColumn) out.push_back(s);
  return out;
}

bool isOverlapView(float left, float top, float width, float height, TView* view) {
  TView* p = view ? view->parentView() : nullptr;
  if (!p || !(top < p->flowBottomBound(view))) return false;
  for (TView* s : p->childViews())
    if (s != view && s->viewMode() == ViewMode::Flow && s->isOverlap(left, top, width, height)) return true;
  return false;
}

// ---- Placing ----

float layoutResolveViewTopPosition(float y, TView* view) {
  if (!view || positionOf(view) != Position::Static) return 0.0f;
  TView* p = view->parentView();
  if (!p || !p->hasChildViews()) return 0.0f;
  SLayout* l = view->ptrWorkingLayout(false);
  const SColumn* c = l ? l->column() : nullptr;
  // The column counts a block's lines inside a block once, at the height it had when first
  // seen: after a list whose items grew, it may stand inside the list's bottom margin, which
  // hid that from the overlap test below. The margin is the list's: the view starts below
  // (a hair short is the rounding of the column's sums, not lines left out).
  if (c) {
    const TChildViews& siblings = p->childViews();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
      TView* s = *it;
      if (s == view || s->viewMode() != ViewMode::Flow || s->isHidden()) continue;
      const SCellBox m = s->getMargins();
      const float boxEnd = s->top() + m.top + s->height(), end = boxEnd + m.bottom;
      const float L = s->left() + m.left;
      if (c->left < L + s->width() && L <= c->left + c->width && !(y < boxEnd) && y < end - 0.01f) y = end;
      break;
    }
  }
  // Nothing in the flow reaches down to y: no sibling can be in the way.
  if (!(y < p->flowBottomBound(view))) return y;
  if (!c) return y;
  std::vector<TView*> candidates;
  for (TView* s : p->childViews())
    if (s != view && s->viewMode() == ViewMode::Flow && !s->isHidden() && s->isOverlap(c->left, y, c->width, l->height))
      candidates.push_back(s);
  if (candidates.empty()) return y;
  const float h = view->minumumRequiredHeight();
  for (TView* s : candidates) {
    if (!isOverlapView(c->left, y, c->width, h, view)) break;
    // Summed in the order of the overlap test (top, top margin, height): summed in another,
    // the place below the sibling may round a hair into it and be refused.
    const SCellBox m = s->getMargins();
    const float y2 = s->top() + m.top + s->height() + m.bottom;
    if (isOverlapView(c->left, y2, c->width, h, view)) return kNoNumber;
    y = y2;
  }
  return y;
}

namespace {

float displayWidth(TView* v) { return g_layoutResolveViewDisplayWidth(v); }

float resolveViewLeftPosition(TView* view, SColumn* col) {
  const std::vector<TView*> vs = layoutGetViewsInColumnSpace(view);
  std::int32_t k = 0;
  bool refSet = false;
  float ref = 0.0f;
  for (auto it = vs.rbegin(); it != vs.rend(); ++it) {
    TView* v = *it;
    if (!isFloating(v)) return 0.0f;
    // A float of the other side sets no edge of this one's row.
    if (floatOf(v) != Float::Left) continue;
    const SCellBox m = v->getMargins();
    const float b = v->top() + v->height() + m.bottom;
    if (!refSet) {
      if (col->leftFloats.stackIndex != k) continue;
      ref = b;
      refSet = true;
    }
    if (b > ref) {
      const float r = v->dispLeft() + v->width() + m.right;
      col->leftFloats.edge = r;
      col->leftFloats.stackIndex = k;
      return r;
    }
    ++k;
  }
  return 0.0f;
}

float resolveViewRightPosition(TView* view, SColumn* col) {
  const float w = displayWidth(view);
  const SCellBox m = view->getMargins();
  const float own = w + m.left + m.right;
  const float fallback = g_layoutColumnWidth(view) - own;
  const std::vector<TView*> vs = layoutGetViewsInColumnSpace(view);
  std::int32_t k = 0;
  bool refSet = false;
  float ref = 0.0f;
  for (auto it = vs.rbegin(); it != vs.rend(); ++it) {
    TView* v = *it;
    if (!isFloating(v)) return fallback;
    if (floatOf(v) != Float::Right) continue;
    const float b = v->top() + v->height() + v->getMargins().bottom;
    if (!refSet) {
      if (col->rightFloats.stackIndex != k) continue;
      ref = b;
      refSet = true;
    }
    if (b > ref) {
      const float r = v->left() - own;
      col->rightFloats.edge = r;
      col->rightFloats.stackIndex = k;
      return r;
    }
    ++k;
  }
  return fallback;
}

float resolveViewCenterPosition(TView* view) {
  const std::vector<TView*> row = layoutGetCenterFloatingViewsInColumnSpace(view);
  float sum = 0.0f;
  for (TView* v : row) {
    const SCellBox m = v->getMargins();
    sum += v->width() + m.left + m.right;
  }
  const SCellBox m = view->getMargins();
  sum += displayWidth(view) + m.left + m.right;
  float start = g_layoutColumnWidth(view) * 0.5f - sum * 0.5f;
  if (start < 0.0f)
    g_logInfo(logOf(view), "Centered views go beyond the boundaries of the column, some content may remain hidden");
  for (TView* v : row) {
    v->setLeft(start);
    const SCellBox vm = v->getMargins();
    start += v->width() + vm.left + vm.right;
  }
  return start;
}

// The float's box on the paper, with its floating spaces when asked.
SRect paperBoxOf(const TView* f, bool withSpaces) {
  const TView* p = f->parentView();
  const SCellBox m = f->getMargins();
  const SCellBox s = withSpaces ? f->getFloatingSpaces() : SCellBox{};
  const float x = (p ? p->paperLeft() : 0.0f) + f->left() + m.left - s.left;
  const float y = (p ? p->paperTop() : 0.0f) + f->top() + m.top - s.top;
  return SRect{x, y, s.left + f->width() + s.right, s.top + f->height() + s.bottom};
}

// Where the first float of another group that the float's box at (x, y), as tall as
// its first line, would stand over ends, in its parent's content (below that float's
// bottom margin); not a number when it stands over none. The other float's top margin
// counts as its own: a float begun in it would grow down into that float's box.
float bottomOfFloatOverlapped(TView* view, float x, float y, const std::string& group) {
  TView* parent = view->parentView();
  if (!parent || (view->store() && view->store()->floatsCount() == 0)) return kNoNumber;
  TViewStyle* style = view->css();
  const SCellBox m = view->getMargins();
  const float size = style ? style->fontSize(kNoNumber) : kNoNumber;
  const SRect own{parent->paperLeft() + x + m.left, parent->paperTop() + y + m.top, displayWidth(view),
                  std::isfinite(size) && size > 1.0f ? size : 1.0f};
  std::vector<TView*> found;
  parent->getFloatingViewsInPaper(found, own.left, own.top, own.width, own.height, group, true);
  for (TView* f : found) {
    if (f == view) continue;
    const SRect r = paperBoxOf(f, true);
    const SCellBox fm = f->getMargins();
    const float top = r.top - fm.top;
    if (own.left < r.left + r.width - 0.01f && r.left + 0.01f < own.left + own.width &&
        own.top < r.top + r.height - 0.01f && top + 0.01f < own.top + own.height)
      return r.top + r.height + fm.bottom - parent->paperTop();
  }
  return kNoNumber;
}

}  // namespace

void g_layoutResolveViewPosition(TView* view) {
  if (!view) return;
  SLayout* l = view->ptrWorkingLayout(false);
  SColumn* col = l ? l->column() : nullptr;
  if (!col) {
    view->setPosition(0.0f, 0.0f);
    return;
  }
  float x = col->left;
  float y = 0.0f;
  const Position pos = positionOf(view);
  const Float fl = floatOf(view);
  if (pos == Position::Static && fl == Float::None) {
    y = layoutResolveViewTopPosition(col->beginTop, view);
    if (y == y && y > col->beginTop) col->resetTop(y);
    TViewStyle* s = view->css();
    const float fa = s ? s->floatAware() : kNoNumber;
    if (fa == fa) {
      TBandLimits limits = g_layoutResolveBandLimitFromView(view, fa);
      if (view->initFloatAwernessLayout(limits))
        if (SLayout* fal = view->parentView() ? view->parentView()->ptrFloatAwareLayout() : nullptr)
          if (!fal->columns.empty()) x = fal->columns.front().left;
    }
    view->setPosition(x, y);
    return;
  }
  const SCellBox m = view->getMargins();
  switch (fl) {
    case Float::Center:
      x += resolveViewCenterPosition(view);
      y = col->rightFloats.top;
      view->startsFloatRow(false);
      break;
    case Float::Right:
    case Float::Left: {
      const bool right = fl == Float::Right;
      SFloating& row = right ? col->rightFloats : col->leftFloats;
      // Over a float of another row or side (one of a block before it, or one of the other
      // side that leaves too little room) the float starts a new row below that float. The
      // new row is a group of its own: the floats of the row it leaves, taller than the
      // float it went below, are looked at too.
      for (int step = 0;; ++step) {
        const std::string& group = row.getGroup();
        const bool fresh = row.edge != row.edge;
        view->startsFloatRow(fresh);
        x = col->left;
        if (right) x = fresh ? x + resolveViewRightPosition(view, col) : row.edge - (displayWidth(view) + m.left + m.right);
        else x = fresh ? x + resolveViewLeftPosition(view, col) : row.edge;
        y = row.top;
        const float below = bottomOfFloatOverlapped(view, x, y, group);
        if (!(below > y) || step == 64) break;
        row.edge = kNoNumber;
        row.stackIndex = 0;
        row.group.clear();
        row.top = below;
        if (row.bottom < below) row.bottom = below;
      }
      break;
    }
    default: {
      TViewStyle* s = view->css();
      x = s ? aN(viewlength::pt(s->left())) : 0.0f;
      y = s ? aN(viewlength::pt(s->top())) : 0.0f;
      break;
    }
  }
  view->initFloatingLayout(l->tag, x, y);
  view->setPosition(x, y);
}

void g_layoutKeepClearOfFloats(TView* view, float align) {
  if (!view || view->viewMode() != ViewMode::Flow || positionOf(view) != Position::Static) return;
  if (view->store() && view->store()->floatsCount() == 0) return;
  TView* p = view->parentView();
  SColumn* col = workingColumn(view);
  if (!p || !col) return;
  const SCellBox m = view->getMargins();
  const float span = g_layoutColumnWidth(view);
  // A block whose height is not known yet (a table before its rows) asks at its top.
  const float w = view->width(), h = std::max(view->height(), 1.0f);
  // Each step goes below one more float: as many steps as the floats can take.
  for (int step = 0; step < 256; ++step) {
    const float top = p->paperTop() + view->top() + m.top;
    const TBandLimits taken = view->bandsLimitsAt(top, h);
    if (taken.empty()) return;
    // The box's own stretch, from the column's left.
    const float from = view->left() + m.left - col->left;
    bool clear = true;
    for (const SBandLimit& l : taken)
      if (from < l.end - 0.01f && l.start + 0.01f < from + w) clear = false;
    if (clear) return;
    // The first free stretch wide enough takes the box, with its margins when they fit.
    float pos = 0.0f;
    auto fits = [&](float start, float room) {
      if (room + 0.01f < w) return false;
      const float outer = m.left + w + m.right;
      const float x = outer <= room + 0.01f ? start + std::max(0.0f, room - outer) * align : start - m.left;
      view->setPosition(col->left + x, view->top());
      return true;
    };
    for (const SBandLimit& l : taken) {
      if (l.start > pos && fits(pos, l.start - pos)) return;
      pos = std::max(pos, l.end + col->lead);
    }
    if (fits(pos, span - pos)) return;
    // None is: the box goes below the first of the floats to end, and looks again there.
    const float below = view->floatsClearanceAt(top, h);
    if (!(below > 0.0f)) return;
    const float y = view->top() + below;
    view->setPosition(col->left + std::max(0.0f, span - (m.left + w + m.right)) * align, y);
    if (y > col->beginTop) col->resetTop(y);
    view->keptBelowFloats(true);
  }
}

void g_layoutResolveSimpleViewPosition(TView* view) {
  TView* p = view ? view->parentView() : nullptr;
  if (!p) return;
  TView* last = p->lastChildView();
  if (!last || last == view) {
    view->setPosition(0.0f, 0.0f);
    return;
  }
  view->setPosition(last->left(), last->top() + last->dispHeight());
}

bool g_layoutIsViewCollidingOthers(TView* view) {
  if (!view || view->viewMode() != ViewMode::Flow) return false;
  TView* p = view->parentView();
  if (!p) return false;
  const float x = view->left(), y = view->top(), w = view->width(), h = view->height();
  const bool obstacles = !view->store() || view->store()->obstaclesCount() != 0;
  if (!obstacles && !(y < p->flowBottomBound(view))) return false;
  for (TView* s : p->childViews()) {
    if (s == view) continue;
    const bool flow = s->viewMode() == ViewMode::Flow;
    if (!(flow || s->isObstacleView()) || !s->isOverlap(x, y, w, h)) continue;
    const float bottom =
        flow ? s->top() + s->dispHeight() : s->dispTop() + s->height() + s->getFloatingSpaces().bottom;
    if (SColumn* c = workingColumn(view)) c->resetTop(bottom);
    return true;
  }
  return false;
}

float layoutCheckBlockClearStatus(TView* view) {
  TViewStyle* s = view ? view->css() : nullptr;
  // Most blocks clear nothing: that is known before the column is looked up.
  const Clear clear = s ? s->clear() : Clear::None;
  if (clear != Clear::Left && clear != Clear::Right) return 0.0f;
  SColumn* col = workingColumn(view);
  TView* p = view->parentView();
  if (!col || !p) return 0.0f;
  const bool left = clear == Clear::Left && col->leftFloats.bottom == col->leftFloats.bottom;
  const bool right = !left && clear == Clear::Right && col->rightFloats.bottom == col->rightFloats.bottom;
  if (!left && !right) return 0.0f;
  SFloating& row = left ? col->leftFloats : col->rightFloats;
  row.bottom = row.top = kNoNumber;
  const Float side = left ? Float::Left : Float::Right;
  float best = 0.0f;
  const TView* taken = nullptr;
  const auto& siblings = p->childViews();
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    TView* v = *it;
    if (v == view) continue;
    if (!isFloating(v) || floatOf(v) != side) break;
    if (!isFirstPlace(v->placement())) continue;
    // A float past the one before it (on its side) belongs to an earlier row.
    if (taken && (left ? v->left() > taken->dispLeft() : v->left() < taken->dispLeft())) break;
    const SCellBox m = v->getMargins();
    const float d = v->dispTop() + m.top + v->height() + m.bottom - col->beginTop;
    if (d > best) best = d;
    taken = v;
  }
  return best;
}

namespace {

void layoutCommitFloatingView(TView* view) {
  TView* p = view->parentView();
  SLayout* fl = p ? p->ptrFloatingLayout() : nullptr;
  if (fl && view->viewMode() == ViewMode::Floating) {
    SLayout* below = p->popLayout();
    SColumn* c = below ? below->column() : nullptr;
    if (!c) return;
    switch (floatOf(view)) {
      case Float::Right:
        c->rightFloats.edge = view->left();
        ++c->rightFloats.floatCount;
        break;
      case Float::Left:
        c->leftFloats.edge = view->dispLeft() + view->width() + view->getMargins().right;
        ++c->leftFloats.floatCount;
        break;
      default: break;
    }
    return;
  }
  if (view->viewMode() == ViewMode::Absolute && p) {
    SLayout* top = p->popLayout();
    if (top && top->floating) throw TException("Something went wrong in finishing the absolute view");
    return;
  }
  throw TException("View or it's layout is not floating mode on");
}

}  // namespace

void g_layoutUpdate(TView* view) {
  if (!view) return;
  TViewStyle* s = view->css();
  const bool text = view->tag() == Tag::Text;
  const ReferenceOrientation o = text || !s ? ReferenceOrientation::R0 : s->referenceOrientation();
  if (!isHorizDir(o)) return;
  switch (view->viewMode()) {
    case ViewMode::Flow: {
      SLayout* l = view->ptrWorkingLayout(false);
      if (view->isDone() && l && l->floatAware) {
        TView* p = view->parentView();
        l = p ? p->popLayout() : nullptr;
      }
      SColumn* c = l ? l->column() : nullptr;
      if (!c) return;
      const float clear = text ? 0.0f : layoutCheckBlockClearStatus(view);
      c->beginTop += view->printedHeight() + clear;
      if (!view->isDone()) return;
      if (!view->isConstantHeight()) c->position = c->beginTop;
      else c->resetTop(view->top() + view->getMargins().top + view->dispHeight());
      // The printed heights count a block inside a block once, at the height it had when
      // first seen: a container whose children grew after that ends lower than the sum.
      // The floats that follow start their row at its real end, not beside its last lines.
      float rowTop = c->beginTop;
      if (!text && !view->isConstantHeight()) {
        const SCellBox m = view->getMargins();
        const float bottom = view->top() + m.top + view->height() + m.bottom;
        if (std::isfinite(bottom)) rowTop = std::max(rowTop, bottom);
      }
      c->leftFloats.reset(rowTop);
      c->rightFloats.reset(rowTop);
      return;
    }
    case ViewMode::Floating:
    case ViewMode::Absolute:
      if (view->isDone()) layoutCommitFloatingView(view);
      return;
  }
}

// ---- Widths ----

float resolveWidthLimitValue(TView* view, const SUnit& value) {
  const float span = g_layoutColumnWidth(view);
  const float n = viewlength::number(value);
  switch (viewlength::unitOf(value)) {
    case Unit::Auto: return span;
    case Unit::Percent: return span * n / 100.0f;
    case Unit::Mm: return n * 2.8346457f;
    case Unit::Cm: return n * 28.346457f;
    case Unit::In: return n * 72.0f;
    case Unit::Px: return n * 0.75f;
    default: return n;
  }
}

namespace {

float marginsOf(TView* view) {
  const SCellBox m = view->getMargins();
  return m.left + m.right;
}

float limitOrUnbounded(float v) { return std::isfinite(v) ? v : kUnbounded; }

}  // namespace

float g_layoutResolveViewDisplayWidth(TView* view) {
  TViewStyle* s = view ? view->css() : nullptr;
  if (!s) return 0.0f;
  const SUnit W = s->width();
  float w;
  switch (viewlength::unitOf(W)) {
    case Unit::Percent: w = g_layoutColumnWidth(view) * aN(viewlength::number(W)) / 100.0f; break;
    case Unit::Inline: w = view->totalContentWidthWithPaddings(); break;
    case Unit::Auto:
      w = s->someParentWidthInline() ? view->totalContentWidthWithPaddings()
                                     : g_layoutColumnWidth(view) - marginsOf(view);
      break;
    default: w = aN(viewlength::pt(W)); break;
  }
  const float mn = viewlength::pt(s->minWidth());
  if (mn == mn && mn > w) w = mn;
  return w;
}

float g_layoutResolveViewMeasureWidth(TView* view) {
  TViewStyle* s = view ? view->css() : nullptr;
  if (!s) return 0.0f;
  const SUnit W = s->width();
  switch (viewlength::unitOf(W)) {
    case Unit::Percent: return g_layoutColumnWidth(view) * aN(viewlength::number(W)) / 100.0f;
    case Unit::Inline: return limitOrUnbounded(resolveWidthLimitValue(view, s->maxWidth()));
    case Unit::Auto: return g_layoutColumnWidth(view) - marginsOf(view);
    default: return aN(viewlength::pt(W));
  }
}

float g_layoutResolveViewMeasureWidthForContents(TView* view) {
  TViewStyle* s = view ? view->css() : nullptr;
  if (!s) return 0.0f;
  // The box keeps its first answers: the unit is read once for the view.
  switch (view->contentsWidthUnit(*s)) {
    case Unit::Percent: return g_layoutColumnWidth(view) * aN(viewlength::number(s->width())) / 100.0f;
    case Unit::Inline: return limitOrUnbounded(resolveWidthLimitValue(view, s->orientationBox().maxWidth()));
    case Unit::Auto: return g_layoutColumnWidth(view) - marginsOf(view);
    default: {
      const float r = view->redefinedWidthForTheContents();
      return r > 0.0f ? r : aN(viewlength::pt(s->orientationBox().width()));
    }
  }
}

// ---- Band limits ----

TBandLimits g_layoutResolveBandLimitFromView(TView* view, float minHeight) {
  TViewStyle* s = view ? view->css() : nullptr;
  TView* p = view ? view->parentView() : nullptr;
  if (!p) return {};
  float h = minHeight;
  if (s && s->isFixedHeight()) {
    const float styled = viewlength::pt(s->height());
    h = std::max(h, styled > 0.0f ? styled : view->height());
  }
  return p->getBandsLimits(h);
}

// Where the line stands, not where its block's height ends: a top padding of the block
// is in both its content's top and its height.
float g_layoutTypographyBandTop(TTypographyView* view) {
  TView* p = view ? view->parentView() : nullptr;
  return p ? p->paperTop() + view->top() : 0.0f;
}

float g_layoutTypographyBandHeight(TTypographyView* view) {
  if (!view) return 0.0f;
  // The line reaches down by its height, not known before its words: a float that starts
  // within the height of an empty line narrows it too (one with a top margin starts below
  // the line's top); one that starts where the line ends does not.
  const float reach = std::max(0.0f, view->heightBeforeWords() - 0.01f);
  return view->minumumRequiredHeight() + reach;
}

TBandLimits g_layoutResolveBandLimitFromTypographyView(TTypographyView* view) {
  TView* p = view ? view->parentView() : nullptr;
  if (!p) return {};
  // No float was ever made on the page: nothing narrows the line, whatever its height.
  if (p->store() && p->store()->floatsCount() == 0) return {};
  TBandLimits limits = p->bandsLimitsAt(g_layoutTypographyBandTop(view), g_layoutTypographyBandHeight(view));
  if (limits.empty()) return limits;
  // The limits count from the left of the column the block stands in, its lines from the
  // left of its content: a margin, border or padding on its left moves them over.
  TView* pp = p->parentView();
  const float column = (pp ? pp->paperLeft() : 0.0f) + g_layoutGetLeftPosition(pp ? pp->ptrLayout() : nullptr);
  const float offset = p->paperLeft() - column;
  if (!(offset != 0.0f) || !std::isfinite(offset)) return limits;
  TBandLimits moved;
  moved.reserve(limits.size());
  for (const SBandLimit& l : limits)
    if (l.end - offset > 0.0f) moved.push_back({std::max(0.0f, l.start - offset), l.end - offset});
  return moved;
}
