// Floating views: their layouts, the overlap tests, the floats around a view, the
// stretches of a line they take, obstacles and oversize.
#include <algorithm>

#include "commons/errors.h"
#include "commons/log.h"
#include "css/viewstyle.h"
#include "pdf/document/document.h"
#include "pdf/views/view.h"

bool TView::isOverlap(float x, float y, float w, float h) const {
  const SCellBox m = getMargins();
  const SCellBox s = getFloatingSpaces();
  const float L = left() + m.left, T = top() + m.top, W = aN(width_), H = height();
  return x < L + W && L <= x + w && y < T + H + s.bottom && T - s.top <= y + h;
}

bool TView::isOverlapInPaper(float x, float y, float w, float h, bool withTopMargin) const {
  const SRect r = paperRect();
  const SCellBox s = getFloatingSpaces();
  const float top = r.top - s.top - (withTopMargin ? getMargins().top : 0.0f);
  return x < r.left + r.width && r.left <= x + w && y < r.top + r.height + s.bottom && top <= y + h;
}

namespace {

bool isFloatOfOtherGroup(const TView* v, const std::string& group) {
  return v->viewMode() == ViewMode::Floating && v->floatGroup() != group;
}

void addOnce(std::vector<TView*>& list, TView* v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

}  // namespace

std::vector<TView*> TView::getFloatingViewsInArea(float x, float y, float w, float h, const std::string& group) {
  std::vector<TView*> list;
  if (parent_ && parent_->viewMode() == ViewMode::Flow) list = parent_->getFloatingViewsInArea(x, y, w, h, group);
  for (TView* c : childViews_)
    if (isFloatOfOtherGroup(c, group) && c->isOverlap(x, y, w, h)) addOnce(list, c);
  return list;
}

void TView::getFloatingViewsInPaperChilds(std::vector<TView*>& list, float x, float y, float w, float h,
                                          const std::string& group, bool withTopMargins) {
  for (TView* c : childViews_) {
    if (isFloatOfOtherGroup(c, group) && c->isOverlapInPaper(x, y, w, h, withTopMargins)) addOnce(list, c);
    c->getFloatingViewsInPaperChilds(list, x, y, w, h, group, withTopMargins);
  }
}

// Every ancestor in the flow adds the floats of its subtree; the topmost one's subtree
// holds all the others, so its walk alone finds the same views in the same order.
// What lies inside a float, or inside a view that keeps the floats out (a canvas), flows
// round none of the floats outside it: a float's lines are as wide as the float, whatever
// stands beside it.
void TView::getFloatingViewsInPaper(std::vector<TView*>& list, float x, float y, float w, float h,
                                    const std::string& group, bool withTopMargins) {
  TView* top = this;
  if (viewMode_ == ViewMode::Flow)
    while (top->parent_ && top->parent_->viewMode() == ViewMode::Flow) {
      top = top->parent_;
      if (top->keepsFloatsOut()) break;
    }
  top->getFloatingViewsInPaperChilds(list, x, y, w, h, group, withTopMargins);
}

std::vector<TView*> TView::floatsBeside(float top, float height, float& x0) {
  std::vector<TView*> floats;
  x0 = g_layoutGetLeftPosition(parent_ ? parent_->ptrLayout() : nullptr);
  // No float was ever made on the page: none stands beside anything.
  if (store_ && store_->floatsCount() == 0) return floats;
  // The float rectangles are on the paper: the column's left is taken there too.
  const float paperX = x0 + (parent_ ? parent_->paperLeft() : 0.0f);
  getFloatingViewsInPaper(floats, paperX, top, g_layoutColumnWidth(this), height, floatGroup_);
  return floats;
}

float TView::floatsClearanceAt(float top, float height) {
  float x0 = 0.0f;
  const std::vector<TView*> floats = floatsBeside(top, height, x0);
  float nearest = 0.0f;
  for (TView* f : floats) {
    const SRect r = f->paperRect();
    const float below = r.top + r.height + f->getFloatingSpaces().bottom - top;
    if (below > 0.0f && (nearest == 0.0f || below < nearest)) nearest = below;
  }
  return nearest;
}

TBandLimits TView::getBandsLimits(float height) { return bandsLimitsAt(bandsTop(), height); }

TBandLimits TView::bandsLimitsAt(float top, float height) {
  TBandLimits out;
  float x0 = 0.0f;
  const std::vector<TView*> found = floatsBeside(top, height, x0);
  if (found.empty()) return out;
  // A float's left is taken in its own parent; a view in a cell or a block inside the
  // float's parent counts from its own parent's left, so the float is moved over by the
  // difference between the two on the paper.
  struct SBeside {
    TView* view;
    float left;
  };
  const float origin = parent_ ? parent_->paperLeft() : 0.0f;
  std::vector<SBeside> floats;
  floats.reserve(found.size());
  for (TView* f : found) {
    const float shift = f->parent_ == parent_ ? 0.0f : (f->parent_ ? f->parent_->paperLeft() : 0.0f) - origin;
    floats.push_back({f, f->left() + shift});
  }
  std::sort(floats.begin(), floats.end(), [](const SBeside& a, const SBeside& b) { return g_floatTotalLess(a.left, b.left); });

  struct SSpan {
    float start, end;
  };
  std::vector<SSpan> spans;
  bool seen = false;
  float reach = 0.0f;  // the furthest end of the floats seen so far
  for (const SBeside& b : floats) {
    TView* f = b.view;
    const SCellBox m = f->getMargins();
    const SCellBox s = f->getFloatingSpaces();
    const float start = b.left + m.left - s.left;
    const float end = b.left + m.left + f->width() + s.right;
    if (seen && start - reach <= 0.0001f) {
      // Touching or overlapping what came before: the stretch grows, it never shrinks.
      if (spans.empty()) spans.push_back({start, end});
      else spans.back().end = std::max(spans.back().end, end);
    } else if (spans.empty()) {
      if (start > -10000.0f && end < 10000.0f) spans.push_back({start, end});
      else f->setObstacleView();
    } else {
      SSpan n{start, end};
      bool placed = false;
      for (std::size_t i = 0; i < spans.size() && !placed; ++i) {
        SSpan& si = spans[i];
        if (n.start >= si.start) {
          if (n.end > si.end && n.start > si.end) {
            spans.push_back(n);
            placed = true;
          }
        } else if (n.end > si.end) {
          si = n;
          placed = true;
        } else if (n.end < si.end) {
          spans.insert(spans.begin(), n);
          placed = true;
        }
      }
    }
    reach = seen ? std::max(reach, end) : end;
    seen = true;
  }
  for (SSpan& s : spans) {
    s.start -= x0;
    s.end -= x0;
  }
  if (!spans.empty() && spans.front().start < 0.0f) spans.front().start = 0.0f;
  out.reserve(spans.size());
  for (const SSpan& s : spans) out.push_back({s.start, s.end});
  return out;
}

bool TView::initFloatAwernessLayout(TBandLimits& limits) {
  if (limits.empty()) return false;
  struct SArea {
    float left, width, occupied;
  };
  const float W = g_layoutColumnWidth(this);
  std::vector<SArea> areas;
  float pos = 0.0f;
  // The free stretches between the limits, and after the last one.
  for (const SBandLimit& l : limits) {
    if (l.start > pos) areas.push_back({pos, l.start - pos, l.end - l.start});
    pos = std::max(pos, l.end);
  }
  if (W - pos > 0.0f) areas.push_back({pos, W - pos, 0.0f});
  SArea chosen{0.0f, 0.0f, 0.0f};
  for (const SArea& a : areas)
    if (a.width > 0.0f && a.width > chosen.width) chosen = a;
  SLayout* l = newLayout();
  l->tag = tag_;
  l->width = chosen.width;
  l->height = kUnbounded;
  l->floatAware = true;
  SColumn c;
  c.width = chosen.width;
  c.left = chosen.left;
  l->columns.push_back(c);
  floatAwareLayout_ = l;
  if (parent_) parent_->pushLayout(l);
  return true;
}

void TView::initFloatingLayout(Tag tag, float x, float y) {
  SLayout* P = parent_ ? parent_->ptrLayout() : nullptr;
  SLayout* l = newLayout();
  l->tag = tag;
  l->width = g_layoutResolveViewMeasureWidth(this);
  l->height = kUnbounded;
  l->floating = true;
  SColumn c;
  c.width = l->width;
  c.left = x;
  c.beginTop = c.position = y;
  l->columns.push_back(c);
  if (parent_) parent_->pushLayout(l);
  const bool absolute = style_ && style_->position() == Position::Absolute;
  viewMode_ = absolute ? ViewMode::Absolute : ViewMode::Floating;
  if (absolute) return;
  if (store_) store_->countFloat();
  SColumn* col = P ? P->column() : nullptr;
  std::string group;
  if (col && style_) switch (style_->blockFloat()) {
      case Float::Left: group = col->leftFloats.getGroup(); break;
      case Float::Right: group = col->rightFloats.getGroup(); break;
      case Float::Center: group = col->centerFloats.getGroup(); break;
      default: break;
    }
  if (group.empty()) throw TException("Something went wrong with getting the group id in the float layout setting");
  floatGroup_ = group;
}

void TView::setObstacleView() {
  if (viewMode_ != ViewMode::Floating) return;
  if (obstacle_) throw TException("Document production faced an insurmountable obstacle, eason for the floating view.");
  obstacle_ = true;
  if (store_) store_->countObstacle();
}

void TView::setOverSizedDimension(const SOverSized& o) {
  overSized_ = o;
  const std::string& name = tag2Str(style_ ? style_->tag() : tag_);
  TPDFDocument* d = doc();
  std::shared_ptr<TLog> log = d ? d->log() : std::shared_ptr<TLog>();
  if (o.width > 0.0f)
    g_logInfo(log, "The %s width exceeds the document layout by %.2f points; the result may not be what you intended.",
              name, o.width);
  if (o.height > 0.0f && heightIsAbsoluteOverSized())
    g_logInfo(log, "The %s height exceeds the document layout by %.2f points; the result may not be what you intended.",
              name, o.height);
}

bool TView::heightIsAbsoluteOverSized() { return overSized_.height > 0.0f && height() > g_layoutGetFixedLayoutHeight(this); }
