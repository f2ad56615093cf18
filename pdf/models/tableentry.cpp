/*
 * Handles a table cell from reading to measuring, delaying the object for its text. A cell holding
 * one plain text stores the string and its line; the text run is built on first measuring, or
 * earlier when a "has" selector needs real children. Other content is read the usual way.
 * textPending_ tells the two states apart, and measuring then passes one child at a time to the
 * cell's view.
 */
#include "pdf/models/tableentry.h"

#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "commons/progress.h"
#include "commons/textutil.h"
#include "css/tablestyles.h"
#include "pdf/document/document.h"
#include "pdf/document/xmlfuncs.h"
#include "commons/tags.h"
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

// A missing style or a span below 1 counts as 1, so a cell covers at least its own column.
std::int32_t TEntry::colSpan() {
  auto* s = dynamic_cast<TEntryStyle*>(css(true));
  return s ? std::max(1, s->columnSpan()) : 1;
}

std::int32_t TEntry::rowSpan() {
  auto* s = dynamic_cast<TEntryStyle*>(css(true));
  return s ? std::max(1, s->rowSpan()) : 1;
}

void TEntry::incNoVarMatch() { g_tableCountNoVarMatch(*this); }

_xmlNode* TEntry::onlyText(_xmlNode* node) {
  xmlNode* only = node ? node->children : nullptr;
  if (!only || only != node->last || (only->type != XML_TEXT_NODE && only->type != XML_CDATA_SECTION_NODE))
    return nullptr;
  // A lone text that g_xmlContentNodes does not list as content gives null too, and the cell is
  // read the usual way.
  return g_xmlContentNodes(node, Tag::Entry).size() == 1 ? only : nullptr;
}

void TEntry::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  xmlNode* only = withSiblings ? nullptr : onlyText(node);
  if (!only) {
    TModel::parseXml(node, count, withSiblings);
    return;
  }
  keepText(g_xmlNodeText(only), g_xmlLineOf(only));
  // The node's text may be dropped only after keepText has its copy.
  if (TPDFDocument* d = doc(); d && d->dropsReadText(only)) g_xmlDropText(only);
}

void TEntry::keepText(std::string text, std::uint32_t line) {
  textLine_ = line;
  setNodeText(std::move(text));
  textPending_ = true;
  processing_ = nullptr;
}

void TEntry::makeTextRun() {
  textPending_ = false;
  auto run = std::make_shared<TContentString>(this, &children_, "");
  run->setSourceLine(textLine_);
  // The text moves out of the cell into the run, so it is not held twice.
  run->setNodeText(std::exchange(nodeText_, std::string()));
  children_.reserve(1);
  run->add(nullptr);
  // Where reading would have left it: at the run until the cell is first measured.
  if (cycles_ == 0) processing_ = child();
}

bool TEntry::cssMatchWithPseudoClass(const std::string& pseudo) {
  // "empty" can be answered without a run, as a text is known to be there.
  if (textPending_) {
    if (pseudo == "empty") return false;
    if (startsWith(pseudo, "has")) makeTextRun();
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
  // Must come before cycles_ is raised: makeTextRun points processing_ at the new run only while
  // cycles_ is 0, and without that the first pass would measure nothing.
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
