/*
 * Lays out a row group as a single column that starts where the parent's current column stands,
 * and measures its height from the last child in the flow instead of adding up the rows.
 */
#include "pdf/views/tablegroupview.h"

#include "css/viewstyle.h"

void TTableGroupView::initLayout() {
  const SCellBox p = getPaddings().referenceOrientation(orientation());
  const float w = g_layoutResolveViewMeasureWidthForContents(this) - (p.left + p.right);
  SLayout* l = newLayout();
  l->tag = tag_;
  l->width = w;
  l->height = kUnbounded;
  SColumn c;
  c.width = w;
  if (parent_)
    if (SLayout* pl = parent_->ptrLayout())
      if (const SColumn* pc = pl->column()) {
        c.position = c.beginTop = pc->position;
        c.left = pc->left;
      }
  l->columns.push_back(c);
  pushLayout(l);
}

float TTableGroupView::totalContentHeightWithPaddings() {
  auto inFlow = [](const TView* v) {
    TViewStyle* s = v->css();
    return v->viewMode() == ViewMode::Flow && (!s || s->position() != Position::Absolute);
  };
  // The child being committed is preferred to the last one in childViews_; absolutely positioned
  // children never set the height.
  TView* v = commitingView_ && inFlow(commitingView_) ? commitingView_ : nullptr;
  if (!v)
    for (auto it = childViews_.rbegin(); it != childViews_.rend() && !v; ++it)
      if (inFlow(*it)) v = *it;
  float h = 0.0f;
  if (v) h = v->top() + (done_ ? v->dispHeight() : v->height());
  const SCellBox p = getPaddings();
  // A group split into pieces has its top padding on the first piece only and its bottom padding
  // on the last.
  if (isFirstPlace(placement_)) h += p.top;
  if (done_ && isLastPlace(placement_)) h += p.bottom;
  return h;
}
