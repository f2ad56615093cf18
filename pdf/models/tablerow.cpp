#include "pdf/models/tablerow.h"

#include <algorithm>

#include "commons/log.h"
#include "commons/progress.h"
#include "commons/tags.h"
#include "pdf/document/document.h"
#include "pdf/production/layout.h"
#include "pdf/models/table.h"
#include "pdf/models/tablecolumns.h"
#include "pdf/models/tableentry.h"
#include "pdf/models/tablegroup.h"
#include "pdf/views/tableentryview.h"
#include "pdf/views/tablerowview.h"

TTableGroup* TRow::group() const { return dynamic_cast<TTableGroup*>(parent()); }

TTable* TRow::table() const {
  TTableGroup* g = group();
  return g ? g->table() : nullptr;
}

void TRow::incNoVarMatch() { g_tableCountNoVarMatch(*this); }

bool TRow::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  auto* v = TView::create<TRowView>(parentView, tag(), serial(), css(true));
  view_ = v;
  if (TTable* t = table())
    if (TColumns* cols = t->columnsGroup()) {
      v->reserveColumns(cols->getColumns().size());
      for (TColumn* c : cols->getColumns()) v->addColumn(c->width());
    }
  g_layoutResolveSimpleViewPosition(v);
  v->initLayout();
  return true;
}

namespace {

// Moves the row's layout past every spanning cell that stands in column c, pass after
// pass, so a cell placed later but further left is skipped as well. False when such a
// cell reaches the last column: nothing is left in the row for the next entry.
bool skipSpanned(SLayout* layout, const std::vector<SSpanningCell>& cells, std::int32_t& c) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const SSpanningCell& s : cells) {
      if (s.column != c) continue;
      if (!g_layoutMoveToNextColumn(layout, s.columnSpan)) return false;
      c += std::max(1, s.columnSpan);
      moved = true;
    }
  }
  return true;
}

}  // namespace

void TRow::_continueSpan(const SSpanningCell& cell, SDocParser& parser) {
  auto* own = static_cast<TRowView*>(view_.get());
  SLayout* layout = own ? own->ptrLayout() : nullptr;
  if (!layout || cell.column < 0 || static_cast<std::size_t>(cell.column) >= layout->columns.size()) return;
  layout->currentColumn = cell.column;
  auto* piece = TView::create<TEntryView>(own, Tag::Entry, cell.serial, cell.style);
  piece->continuesSpan(cell.remaining);
  g_layoutResolveViewPosition(piece);
  piece->initLayout();
  parser.currentView = own;
  own->directCommit(piece);
  piece->setDone();
}

TView* TRow::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  prepareView(parser);
  auto* own = static_cast<TRowView*>(view_.get());
  if (!own) return nullptr;
  if (!spansFound_) {
    found_ = parser.spanningCells;
    spansFound_ = true;
  }
  SLayout* layout = own->ptrLayout();
  std::vector<SSpanningCell> still;
  for (SSpanningCell s : found_) {
    // A cell begun on an earlier page goes on in the first row of this one: an empty
    // piece of it, bordered and painted like it, over the rows it still covers here.
    if (s.page != parser.pageCount && layout) {
      _continueSpan(s, parser);
      s.page = parser.pageCount;
    }
    if (--s.remaining > 0) still.push_back(s);
  }
  parser.spanningCells = std::move(still);
  if (layout) layout->currentColumn = 0;
  std::int32_t c = 0;
  bool skip = true;
  while (processing_) {
    auto* entry = dynamic_cast<TEntry*>(processing_);
    if (skip && layout && !skipSpanned(layout, found_, c)) break;
    skip = false;
    if (entry) entry->columnIndex(c);
    parser.currentView = own;
    TView* v = processing_->doMeasure(parser);
    if (v) own->directCommit(v);
    // Text among the entries may hand the row on past its last child while measured.
    if (!processing_) break;
    processing_->commit();
    if (!processing_->isMeasured()) continue;
    const std::int32_t span = entry ? entry->colSpan() : 1;
    if (TEntryView* ev = v ? v->asEntryView() : nullptr) {
      ev->setDone();
      if (const std::int32_t left = ev->spannedRows(); left > 0)
        parser.spanningCells.push_back(
            {ev->inColumn(), std::max(1, span), left, ev->serial(), ev->css(), parser.pageCount});
    }
    if (!nextMeasuringObject()) break;
    if (!layout || !g_layoutMoveToNextColumn(layout, span)) break;
    c += std::max(1, span);
    skip = true;
  }
  checkPageBreak(parser);
  if (processing_) {
    // Said once for the row, though a row moved on or a repeated header is measured again.
    if (!overfullTold_) {
      overfullTold_ = true;
      TPDFDocument* d = doc();
      const TPDFObject* at = processing_->sourceLine() != 0 ? processing_ : this;
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "%sRow entries count exceeds table columns count: the entries without a column of their own "
                       "are left out",
                       at->placeInDocument());
    }
    // The entries left over find no column of their own: measured so that the row
    // completes, they leave the row again, or they would print over the other cells.
    while (processing_) {
      parser.currentView = own;
      TView* v = processing_->doMeasure(parser);
      if (v) {
        own->directCommit(v);
        own->dropChildView(v);
      }
      if (!processing_) break;
      processing_->commit();
      if (processing_->isMeasured()) {
        if (v) v->setDone();
        nextMeasuringObject();
      }
    }
  }
  own->setDone();
  own->updateHeight();
  return own;
}
