/*
 * Builds a row's layout from its column widths, settles its height from the style or the cells,
 * and passes that height to the cells. The widths have to be added before initLayout and the width
 * measures, which read them. updateHeight starts a fresh measurement, and keepHeight may then
 * replace the height any number of times without losing the measured one.
 */
#include "pdf/views/tablerowview.h"

#include <algorithm>

#include "css/tablestyles.h"
#include "pdf/views/tableentryview.h"
#include "pdf/views/viewlength.h"

namespace {

std::int32_t rowSpannedBy(TView* v) {
  TEntryView* e = v ? v->asEntryView() : nullptr;
  return e ? e->rowSpan() : 1;
}

ReferenceOrientation orientationOf(TView* v) {
  TViewStyle* s = v->css();
  return s ? s->referenceOrientation() : ReferenceOrientation::R0;
}

}  // namespace

TRowStyle* TRowView::rowStyle() const { return dynamic_cast<TRowStyle*>(style_); }

TEntryView* TRowView::asEntryView(TView* v) { return v ? v->asEntryView() : nullptr; }

std::vector<TEntryView*> TRowView::entryViews() const {
  std::vector<TEntryView*> out;
  eachEntryView([&out](TEntryView* e) { out.push_back(e); });
  return out;
}

void TRowView::initLayout() {
  SLayout* l = newLayout();
  l->tag = tag_;
  l->columnGap = 0.0f;
  float x = 0.0f;
  l->columns.reserve(widths_.size());
  // Widths of 50, 30 and 20 give lefts of 0, 50 and 80 and a layout width of 100.
  for (float w : widths_) {
    SColumn c;
    c.width = w;
    c.left = x;
    l->columns.push_back(c);
    x += w;
  }
  l->width = x;
  pushLayout(l);
}

void TRowView::updateWidth() {
  TViewStyle* s = style_;
  if (!s) {
    setWidthValue(totalContentWidthWithPaddings());
    return;
  }
  const SUnit W = s->width();
  float w = aN(viewlength::pt(W));
  switch (viewlength::unitOf(W)) {
    case Unit::Inline: w = totalContentWidthWithPaddings(); break;
    case Unit::Auto:
      // When the style reports an inline-width parent, auto is summed from the columns just like
      // inline; otherwise the row fills its layout column less its margins.
      if (s->someParentWidthInline()) {
        w = totalContentWidthWithPaddings();
      } else {
        const SCellBox m = getMargins();
        w = g_layoutColumnWidth(this) - (m.left + m.right);
      }
      break;
    default: break;
  }
  setWidthValue(w);
}

void TRowView::updateHeight() {
  // Stays false only when the height comes from the cells and neither limit below changes it.
  constantHeight_ = false;
  TViewStyle* s = style_;
  float h = 0.0f;
  if (!s) {
    h = totalContentHeightWithPaddings();
  } else {
    const SUnit H = s->height();
    h = aN(viewlength::pt(H));
    switch (viewlength::unitOf(H)) {
      case Unit::Auto:
        h = spaceLeft();
        constantHeight_ = true;
        break;
      case Unit::Inline: h = totalContentHeightWithPaddings(); break;
      default: constantHeight_ = true; break;
    }
    if (!H.isRelative()) {
      // A limit that comes out as NaN is ignored. The maximum is applied last and wins over the
      // minimum: with limits of 80 and 50, a height of 60 becomes 80 and then 50.
      const float mn = viewlength::pt(s->minHeight());
      if (mn == mn && mn > h) {
        h = mn;
        constantHeight_ = true;
      }
      const float mx = viewlength::pt(s->maxHeight());
      if (mx == mx && h > mx) {
        h = mx;
        constantHeight_ = true;
        if (s->clipping() == Clipping::Auto) sizeClipped_ = true;
      }
    }
  }
  if (!(h == h) || h < 0.0f) h = 0.0f;
  // Drops the height saved by keepHeight, so that measuredHeight answers with the one set here.
  measured_ = kNoNumber;
  setHeightValue(h);
  eachEntryView([h](TEntryView* e) { e->updateHeightByRow(h); });
}

// The group's layout has no end: the space left is that of the first bounded column up
// the tree (the page's), below the row's top.
float TRowView::spaceLeft() const { return g_layoutSpaceLeftBelow(this, false); }

void TRowView::keepHeight(float h) {
  // NaN means nothing is saved yet, so only the first call saves: a row measured at 40 and kept at
  // 55, then 60, still reports 40 as measured.
  if (measured_ != measured_) measured_ = height();
  setHeightValue(h);
  eachEntryView([h](TEntryView* e) {
    // Cells that span several rows are left as they are, since this height is that of one row
    // only.
    if (e->rowSpan() < 2) e->updateHeightByRow(h);
  });
}

float TRowView::getHighestEntryViewInTheRow() const {
  float h = 0.0f;
  for (TView* c : childViews_) {
    // A turned cell stands as tall as its content is wide.
    if (!isHorizDir(orientationOf(c))) {
      h = std::max(h, c->totalContentHeightWithPaddingsVertical());
      continue;
    }
    // Paddings are added here because totalContentHeight is taken without them, unlike the measure
    // used for turned cells above.
    const SCellBox p = c->getPaddings();
    h = std::max(h, c->totalContentHeight() + p.top + p.bottom);
  }
  return h;
}

float TRowView::totalContentHeightWithPaddings() {
  const SCellBox p = getPaddings();
  return getHighestEntryViewInTheRow() + p.top + p.bottom;
}

float TRowView::totalContentWidthWithPaddings() {
  float w = 0.0f;
  for (float c : widths_) w += c;
  const SCellBox p = getPaddings();
  return w + p.left + p.right;
}

float TRowView::dispHeight() const {
  const SCellBox m = getMargins();
  // The largest top and bottom margins are found separately and may come from different cells:
  // tops of 2 and 5 with bottoms of 4 and 1 add 5 + 4 = 9.
  return getMaxEntryMarginTop() + getMaxEntryMarginBottom() + height() + m.top + m.bottom;
}

void TRowView::print() {
  clearPrinted();
  printedHeight_ = dispHeight();
}

float TRowView::getMaxEntryMarginTop() const {
  float m = 0.0f;
  for (TView* c : childViews_) m = std::max(m, c->getMargins().top);
  return m;
}

float TRowView::getMaxEntryMarginBottom() const {
  float m = 0.0f;
  for (TView* c : childViews_) m = std::max(m, c->getMargins().bottom);
  return m;
}

float TRowView::getMaxEntryPaddingTop() const {
  float m = 0.0f;
  // The paddings are turned with the cell first, so the top compared is the one after its
  // orientation is applied.
  for (TView* c : childViews_) m = std::max(m, c->getPaddings().referenceOrientation(orientationOf(c)).top);
  return m;
}

float TRowView::getMaxEntryPaddingBottom() const {
  float m = 0.0f;
  for (TView* c : childViews_) m = std::max(m, c->getPaddings().referenceOrientation(orientationOf(c)).bottom);
  return m;
}

// Entries of one layout column stack (their heights add up); the tallest column counts.
float TRowView::getNormalHeightWithoutRowSpannedViews() const {
  float best = 0.0f, sum = 0.0f;
  bool any = false;
  std::int32_t column = 0;
  for (TView* c : childViews_) {
    // Spanning cells are passed over before the column check, so they neither add to the sum nor
    // restart it.
    if (rowSpannedBy(c) > 1) continue;
    // A change of column restarts the sum, so the cells of one column have to be neighbours in
    // childViews_. Heights of 10 and 15 in column 0 and 20 in column 1 give 25.
    if (!any || c->inColumn() != column) {
      sum = 0.0f;
      column = c->inColumn();
      any = true;
    }
    sum += isHorizDir(orientationOf(c)) ? c->totalContentHeight() : c->totalContentHeightWithPaddingsVertical();
    best = std::max(best, sum);
  }
  return best;
}
