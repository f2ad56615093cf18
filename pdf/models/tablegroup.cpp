#include "pdf/models/tablegroup.h"

#include "commons/progress.h"
#include "commons/tags.h"
#include "pdf/production/docparser.h"
#include "pdf/models/table.h"
#include "pdf/views/tablegroupview.h"

TTable* TTableGroup::table() const { return dynamic_cast<TTable*>(parent()); }

void g_tableCountNoVarMatch(TModel& part) {
  part.TModel::incNoVarMatch();
  if (TPDFObject* p = part.parent())
    if (TModel* m = p->asModel()) m->incNoVarMatch();
}

void TTableGroup::incNoVarMatch() { g_tableCountNoVarMatch(*this); }

bool TTableGroup::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TTableGroupView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveSimpleViewPosition(v);
  v->initLayout();
  return true;
}

TView* TTableGroup::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  prepareView(parser);
  TView* own = view_.get();
  if (processing_ && own) {
    parser.currentView = own;
    // The group's own spanning cells: none from another group or table reach its rows.
    parser.spanningCells = spans_;
    TView* v = processing_->doMeasure(parser);
    spans_ = parser.spanningCells;
    parser.spanningCells.clear();
    own->commitingView(v);
  }
  checkPageBreak(parser);
  if (own && isGoingToMeasured()) {
    own->setDone();
    if (isHeader())
      if (TTable* t = table()) t->headerIsMeasured();
  }
  return own;
}

bool TTableGroup::revert(std::vector<std::string>&) {
  if (cycles_ > 0) --cycles_;
  if (!commitingList_.empty()) {
    processing_ = commitingList_.front();
    clearCommitingList();
  }
  TView* v = view_.get();
  if (!v) return false;
  if (processing_) processing_->reset(false, true);
  if (v->hasChildViews()) {
    v->cut();
    v->finalize(isMeasured());
  }
  view_ = nullptr;
  return false;
}

void TTableGroup::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  spans_.clear();
}

void TTableGroup::makeRoomForFooter() {}

void TBody::makeRoomForFooter() {
  TView* v = view_.get();
  TPDFObject* row = processing_;
  TPDFObject* before = row ? row->prev() : nullptr;
  if (!v || !before) return;
  row->reset(false, true);
  processing_ = before;
  before->reset(false, true);
  v->commitingView(nullptr);
  v->updateHeight();
  view_ = nullptr;
}
