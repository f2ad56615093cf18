/*
 * Measures lists and their items. A list reports widths gathered from its children, while an item
 * takes its width from the list or, under an inline list, from the widest item, and keeps it
 * through setWidthValue. An item's height also allows for a marker line, which addMarkLine both
 * adds and flags.
 */
#include "pdf/views/listview.h"

#include <algorithm>
#include <cmath>

#include "css/viewstyle.h"
#include "pdf/views/viewlength.h"

float TListView::totalContentWidthWithPaddings() {
  float w = 0.0f;
  for (const TView* c : childViews_) w = std::max(w, c->width());
  const SCellBox p = getPaddings();
  return w + p.left + p.right;
}

float TListView::totalInlineContentWidth() {
  float w = 0.0f;
  for (TView* c : childViews_) w = std::max(w, c->totalInlineContentWidth());
  const SLayout* l = ptrLayout();
  // A list with no layout yet, or a layout without columns, adds nothing here.
  const float column = l && !l->columns.empty() ? l->columns.front().width : 0.0f;
  return w + aN(column);
}

float TListView::minumumRequiredHeight() const {
  TViewStyle* s = css();
  if (!s) return 0.0f;
  float h = aN(viewlength::pt(s->marginTop()));
  if (isFirstPlace(placement_)) h += aN(viewlength::pt(s->paddingTop()));
  const float size = s->fontSize(kNoNumber);
  return h + (std::isfinite(size) ? size : 0.0f);
}

void TLiView::addMarkLine(TView* line) {
  add(line);
  marked_ = true;
}

float TLiView::totalContentHeightWithPaddingsHorizontal() {
  const float h = TView::totalContentHeightWithPaddingsHorizontal();
  if (!marked_) return h;
  // The line is added beside the first block, among the first children.
  const TView* line = nullptr;
  for (auto c = childViews_.begin(); c != childViews_.end() && !line; ++c)
    if (dynamic_cast<const TLiMarkLine*>(*c)) line = *c;
  if (!line) return h;
  // For instance, a marker line at 5 that is 12 high reaches 17; a top padding of 4 on the first
  // piece makes that 21, which wins over a content height of 18.
  float mark = line->dispTop() + line->height();
  const SCellBox p = getPaddings();
  if (isFirstPlace(placement_)) mark += p.top;
  if (done_ && isLastPlace(placement_)) mark += p.bottom;
  return std::max(h, mark);
}

void TLiView::updateWidth() { width(); }

float TLiView::width() const {
  // Asking for the width works it out and keeps it; the view is never a constant one.
  auto* self = const_cast<TLiView*>(this);
  TView* list = parentView();
  TViewStyle* ls = list ? list->css() : nullptr;
  float w = 0.0f;
  // This branch comes before the kept width is looked at, so items of an inline list are measured
  // afresh on each call.
  if (ls && viewlength::unitOf(ls->width()) == Unit::Inline) {
    for (TView* c : list->childViews()) w = std::max(w, c->totalContentWidthWithPaddings());
  } else if (!std::isnan(width_) && childIndex() >= 0) {
    return width_;
  } else if (list) {
    auto* lv = dynamic_cast<TListView*>(list);
    const float space = lv ? aN(lv->markerSpace()) : 0.0f;
    const SCellBox p = list->getPaddings();
    w = list->width() - space - p.left - p.right;
  }
  // Without a parent w is still 0, and a result that is not finite is kept as 0 too.
  self->setWidthValue(std::isfinite(w) ? w : 0.0f);
  return width_;
}
