#include "pdf/models/tableentry.h"

#include <algorithm>

#include "commons/progress.h"
#include "css/tablestyles.h"
#include "pdf/production/docparser.h"
#include "pdf/models/tablegroup.h"
#include "pdf/models/tablerow.h"
#include "pdf/views/tableentryview.h"

TRow* TEntry::row() const { return dynamic_cast<TRow*>(parent()); }

TTable* TEntry::table() const {
  TRow* r = row();
  return r ? r->table() : nullptr;
}

std::int32_t TEntry::colSpan() {
  auto* s = dynamic_cast<TEntryStyle*>(css(true));
  return s ? std::max(1, s->columnSpan()) : 1;
}

std::int32_t TEntry::rowSpan() {
  auto* s = dynamic_cast<TEntryStyle*>(css(true));
  return s ? std::max(1, s->rowSpan()) : 1;
}

void TEntry::incNoVarMatch() { g_tableCountNoVarMatch(*this); }

bool TEntry::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TEntryView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveViewPosition(v);
  v->initLayout();
  v->updateLinkInfo(extras().link, extras().linkref, "");
  return true;
}

TView* TEntry::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    _saveTabStops();
    progressCounted_ = true;
  }
  prepareView(parser);
  TView* own = view_.get();
  if (processing_ && own) {
    parser.currentView = own;
    parser.beginWords();
    TViewStyle* style = css(true);
    if (style) parser.pushTextSpecByCSS(style, false);
    TView* v = processing_->doMeasure(parser);
    if (style) parser.popTextSpec();
    own->commitingView(v);
  }
  if (own && isGoingToMeasured()) own->setDone();
  return own;
}
