#include "pdf/views/tableview.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "css/tablestyles.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/tablegroupview.h"
#include "pdf/views/tablerowview.h"
#include "pdf/views/tableentryview.h"

TColumnView::TColumnView(TView* table, Tag tag, const std::string& serial, TViewStyle* style, float left, float width)
    : TView(table, tag, serial, style, 0.0f, 0.0f) {
  setLeft(left);
  setWidthValue(width);
}

TColumnStyle* TColumnView::columnStyle() const { return dynamic_cast<TColumnStyle*>(style_); }

TTableStyle* TTableView::tableStyle() const { return dynamic_cast<TTableStyle*>(style_); }

void TTableView::updateHeight() {
  if (!closed_) {
    TView::updateHeight();
    return;
  }
  constantHeight_ = false;
  setHeightValue(kUnbounded);
}

void TTableView::finalize(bool complete) {
  closed_ = false;
  TView::finalize(true);
  (void)complete;
  _stretchRowSpans();
}

namespace {

std::vector<TRowView*> rowsOf(TView* group) {
  std::vector<TRowView*> out;
  for (TView* c : group->childViews())
    if (auto* r = dynamic_cast<TRowView*>(c)) out.push_back(r);
  return out;
}

// Whether the view comes before the other in the tree, neither holding the other; a
// view not yet committed comes after those that are.
bool comesBefore(const TView* view, const TView* other) {
  std::vector<const TView*> a, b;
  for (const TView* v = view; v; v = v->parentView()) a.push_back(v);
  for (const TView* v = other; v; v = v->parentView()) b.push_back(v);
  auto i = a.rbegin(), j = b.rbegin();
  if (*i != *j) return false;
  while (i + 1 != a.rend() && j + 1 != b.rend() && i[1] == j[1]) ++i, ++j;
  if (i + 1 == a.rend() || j + 1 == b.rend()) return false;
  auto order = [](const TView* v) {
    const long k = v->childIndex();
    return k < 0 ? std::numeric_limits<long>::max() : k;
  };
  return order(i[1]) < order(j[1]);
}

// Whether a float laid out before the table stands beside it from the top of `row`,
// moved up by `up`, to the table's bottom: the rows there laid out their lines where
// they stand now, around the floats beside them there, and moved up they would cross a
// float. Floats after the table were placed around it as it stands.
bool floatsBesideRowsMovedUp(TView* table, TRowView* row, float up) {
  if (table->store() && table->store()->floatsCount() == 0) return false;
  const float top = row->paperTop() - up, bottom = table->paperTop() + table->height();
  std::vector<TView*> found;
  row->getFloatingViewsInPaper(found, row->paperLeft(), top, row->width(), bottom - top, row->floatGroup());
  for (TView* f : found)
    if (comesBefore(f, table)) return true;
  return false;
}

}  // namespace

void TTableView::_stretchRowSpans() {
  bool moved = false;
  for (TView* g : childViews_) {
    const std::vector<TRowView*> rows = rowsOf(g);
    // Most groups span no rows: their rows are not measured again for nothing.
    bool spans = false;
    for (TRowView* r : rows) {
      r->eachEntryView([&spans](TEntryView* e) { spans = spans || e->rowSpan() >= 2; });
      if (spans) break;
    }
    if (!spans) continue;
    std::vector<float> normal;
    normal.reserve(rows.size());
    for (TRowView* r : rows) normal.push_back(r->getNormalHeightWithoutRowSpannedViews());
    // Running sums: a span's total is one subtraction, whatever its length.
    std::vector<float> sums(rows.size() + 1, 0.0f);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TRowView* r = rows[i];
      const float extra = r->getMaxEntryMarginTop() + r->getMaxEntryPaddingTop() + r->getMaxEntryPaddingBottom() +
                          r->getMaxEntryMarginBottom();
      sums[i + 1] = sums[i] + normal[i] + extra;
    }
    // How far the rows below the one at hand move up by the rows above shrinking.
    float up = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TRowView* r = rows[i];
      const float mT = r->getMaxEntryMarginTop(), mB = r->getMaxEntryMarginBottom();
      const float own = normal[i] + mT + r->getMaxEntryPaddingTop() + r->getMaxEntryPaddingBottom() + mB;
      for (TEntryView* e : r->entryViews()) {
        const std::int32_t n = e->rowSpan();
        if (n < 2) continue;
        const std::size_t last = std::min(rows.size(), i + static_cast<std::size_t>(n));
        const float below = sums[last] - sums[i + 1];
        // The row keeps its own height, growing only by what of the spanning cell the
        // rows below do not take; the cell reaches into them.
        const float need = std::max(own, r->measuredHeight() - below);
        // Beside a float the rows below keep their place: the row keeps what of the
        // spanning cell they would have taken.
        if (need < r->height() && !r->isConstantHeight() &&
            (i + 1 == rows.size() || !floatsBesideRowsMovedUp(this, rows[i + 1], up + r->height() - need))) {
          up += r->height() - need;
          r->keepHeight(need);
          moved = true;
        }
        e->updateHeightByRow(r->height() + below - (mT + mB));
      }
    }
    if (!moved) continue;
    float y = rows.empty() ? 0.0f : rows.front()->top();
    for (TRowView* r : rows) {
      r->setTop(y);
      y += r->dispHeight();
    }
    g->updateHeight();
  }
  if (!moved) return;
  float y = childViews_.empty() ? 0.0f : childViews_.front()->top();
  for (TView* g : childViews_) {
    g->setTop(y);
    y += g->dispHeight();
  }
  const float before = height();
  TView::updateHeight();
  // The column below advanced by the rows as measured: it gives back what the table lost,
  // so that what follows stands right below it.
  const float lost = before - height();
  if (!(lost > 0.0f) || !parent_ || parent_->lastChildView() != this || viewMode() != ViewMode::Flow) return;
  SLayout* l = ptrWorkingLayout(false);
  SColumn* c = l ? l->column() : nullptr;
  if (!c) return;
  c->beginTop -= lost;
  c->position -= lost;
  c->leftFloats.reset(c->beginTop);
  c->rightFloats.reset(c->beginTop);
}

// Each column's rectangle moved to the column's place in the table's rectangle and
// stretched over its full height, handed to the drawing step when visible.
template <class Draw>
void TTableView::_eachColumnRect(TPaper& paper, const SRectangle& table, bool display, const Draw& draw) {
  float x = table.rect.left;
  for (TColumnView* c : columns_) {
    SRectangle r = display ? paper.getDisplayRectForView(c, false) : paper.getPaintRectForView(c);
    if (r.isVisible()) {
      r.rect.left = x;
      r.rect.top = table.rect.top;
      r.rect.height = table.rect.height;
      paper.beginPaint();
      draw(r);
      paper.endPaint();
    }
    x += r.rect.width;
  }
}

void TTableView::doPaintBackground() {
  TPaper* p = paper();
  if (!p) return;
  const SRectangle table = p->getDisplayRectForView(this, false);
  if (table.isVisible()) {
    p->beginPaint();
    p->fillRect(table);
    p->endPaint();
  }
  _eachColumnRect(*p, table, true, [p](const SRectangle& r) { p->fillRect(r); });
}

void TTableView::doDrawBorders() {
  TView::doDrawBorders();
  TPaper* p = paper();
  if (!p) return;
  _eachColumnRect(*p, p->getDisplayRectForView(this, false), false, [p](const SRectangle& r) { p->drawRect(r); });
}
