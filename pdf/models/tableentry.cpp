#include "pdf/models/tableentry.h"

#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "commons/progress.h"
#include "css/tablestyles.h"
#include "pdf/document/document.h"
#include "pdf/document/xmlfuncs.h"
#include "pdf/production/docparser.h"
#include "pdf/models/contentstring.h"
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

void TEntry::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  // Only a text that reading would turn into the cell's one run: no entity reference, comment
  // or other node beside it.
  xmlNode* only = node ? node->children : nullptr;
  const bool oneText = !withSiblings && only && only == node->last &&
                       (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE);
  if (!oneText || g_xmlContentNodes(node, tag()).size() != 1) {
    TModel::parseXml(node, count, withSiblings);
    return;
  }
  const long line = xmlGetLineNo(only);
  textLine_ = line > 0 ? static_cast<std::uint32_t>(line) : 0;
  setNodeText(g_xmlNodeText(only));
  textPending_ = true;
  if (TPDFDocument* d = doc(); d && d->dropsReadText(only)) g_xmlDropText(only);
  processing_ = nullptr;
}

void TEntry::makeTextRun() {
  textPending_ = false;
  auto run = std::make_shared<TContentString>(this, &children_, "");
  run->setSourceLine(textLine_);
  run->setNodeText(std::exchange(nodeText_, std::string()));
  children_.reserve(1);
  run->add(nullptr);
  // Where reading would have left it: at the run until the cell is first measured.
  if (cycles_ == 0) processing_ = child();
}

bool TEntry::cssMatchWithPseudoClass(const std::string& pseudo) {
  if (textPending_) {
    if (pseudo == "empty") return false;
    if (pseudo.compare(0, 3, "has") == 0) makeTextRun();
  }
  return TModel::cssMatchWithPseudoClass(pseudo);
}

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
  if (textPending_) makeTextRun();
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
