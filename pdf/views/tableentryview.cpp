/*
 * Measures a table cell from its row's layout columns and counts down the rows it still spans. The
 * width is worked out here, while the height comes from the row through updateHeightByRow. The
 * span count is filled in on first use, so continuesSpan has to come before the first call of
 * getSpannedRows or spannedRows to affect it.
 */
#include "pdf/views/tableentryview.h"

#include <algorithm>

#include "css/tablestyles.h"
#include "pdf/views/tablerowview.h"

TEntryView::TEntryView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
    : TView(parent, tag, serial, style, 0.0f, 0.0f), entryStyle_(dynamic_cast<TEntryStyle*>(style)) {}

TRowView* TEntryView::rowView() const { return dynamic_cast<TRowView*>(parentView()); }

std::int32_t TEntryView::colSpan() const { return entryStyle_ ? std::max(1, entryStyle_->columnSpan()) : 1; }

std::int32_t TEntryView::rowSpan() const {
  if (continuedRows_ > 0) return continuedRows_;
  return entryStyle_ ? std::max(1, entryStyle_->rowSpan()) : 1;
}

void TEntryView::updateWidth() {
  // The entry's own columns, whatever column the row's layout has moved on to since.
  SLayout* l = parent_ ? parent_->ptrRegularLayout() : nullptr;
  float w = 0.0f;
  if (l && !l->columns.empty()) {
    const auto count = static_cast<std::int64_t>(l->columns.size());
    // A column index past the end falls back to the last column, so at least one width is counted.
    const std::int64_t from = std::clamp<std::int64_t>(inColumn_, 0, count - 1);
    const std::int64_t to = std::min<std::int64_t>(count, from + colSpan());
    for (std::int64_t i = from; i < to; ++i) w += l->columns[static_cast<std::size_t>(i)].width;
    // Three columns of 50 with a gap of 2 give 150 + 2 * 2 = 154 before the margins.
    if (to - from > 1) w += static_cast<float>(to - from - 1) * l->columnGap;
  }
  const SCellBox m = getMargins();
  w -= m.left + m.right;
  setWidthValue(w > 0.0f ? w : 0.0f);
}

float TEntryView::contentBottom() const {
  for (auto it = childViews_.rbegin(); it != childViews_.rend(); ++it)
    if ((*it)->viewMode() == ViewMode::Flow) return (*it)->dispTop() + (*it)->dispHeight();
  return 0.0f;
}

float TEntryView::totalContentHeightWithPaddings() {
  float h = contentBottom();
  const SCellBox p = getPaddings();
  h += p.top;
  if (done_) h += p.bottom;
  return h;
}

void TEntryView::updateHeightByRow(float height) {
  // height == height is false only for NaN, so a NaN or negative height becomes 0.
  setHeightValue(height == height && height > 0.0f ? height : 0.0f);
  updateValignPos();
}

std::int32_t TEntryView::getSpannedRows() {
  if (remaining_ == std::numeric_limits<std::uint32_t>::max()) remaining_ = static_cast<std::uint32_t>(rowSpan());
  return static_cast<std::int32_t>(remaining_);
}

std::int32_t TEntryView::spannedRows() {
  getSpannedRows();
  // Stops at 0: lowering the unsigned count further would wrap it to the value that marks it as
  // unset.
  if (remaining_ > 0) --remaining_;
  return static_cast<std::int32_t>(remaining_);
}
