#include "pdf/models/table.h"

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "css/tablestyles.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/layout.h"
#include "pdf/models/tablecolumns.h"
#include "pdf/models/tablegroup.h"
#include "pdf/views/tableview.h"
#include "pdf/views/viewlength.h"

namespace {

TTableGroup* groupWithTag(TPDFObject* first, Tag tag) {
  for (TPDFObject* c = first; c; c = c->next())
    if (c->tag() == tag) return dynamic_cast<TTableGroup*>(c);
  return nullptr;
}

bool repeats(TTableGroup* g) {
  auto* s = g ? dynamic_cast<TTableGroupStyle*>(g->css(true)) : nullptr;
  return s ? s->repeated() : g && g->tag() == Tag::Theader;
}

// Inside a block that grows with its content (a topic, say) the table's own column has no
// end, so the table always fits it: the end that counts is that of the first bounded
// column up the tree, the page's. Positions in a nested column count from the top of the
// block that holds it, as the row views' space left does.
bool fitsUpToTheBoundedColumn(TView* table) {
  SLayout* own = table ? table->ptrWorkingLayout(false) : nullptr;
  const SColumn* c = own ? own->column() : nullptr;
  if (!c || own->height < kUnbounded) return g_layoutIsViewFitInColumnSpace(table);
  float bottom = c->position + table->height();
  for (TView* p = table->parentView(); p; p = p->parentView()) {
    bottom += p->getPaddings().top + p->dispTop();
    TView* holder = p->parentView();
    SLayout* l = holder ? holder->ptrLayout() : nullptr;
    if (l && l->height < kUnbounded) return l->height - bottom >= 0.0f;
  }
  return true;
}

}  // namespace

TTableGroup* TTable::getHeader() const { return groupWithTag(child(), Tag::Theader); }

TTableGroup* TTable::getFooter() const { return groupWithTag(child(), Tag::Tfooter); }

TTableView* TTable::tableView() const { return static_cast<TTableView*>(view_.get()); }

bool TTable::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TTableView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveViewPosition(v);
  v->initLayout();
  v->updateWidth();
  v->updateHeight();
  // Its rows are not measured yet: it keeps clear of the floats beside its top.
  g_layoutKeepClearOfFloats(v);
  g_layoutCheckViewDimensionsForSpace(v);
  return true;
}

void TTable::_prepareColumns(SDocParser&) {
  auto* cols = processing_ && processing_->tag() == Tag::Columns ? dynamic_cast<TColumns*>(processing_) : nullptr;
  if (!cols) throw TException("Table's first child must be always <columns>");
  columns_ = cols;
  TTableView* tv = tableView();
  SLayout* l = tv ? tv->ptrLayout() : nullptr;
  cols->setProcessingObject(cols->child());
  cols->initColumns(l ? l->width : 0.0f);
  processing_ = cols->next();
  if (!tv) throw TException("Tables View is not defined");
  columnsPrepared_ = true;
}

void TTable::_addColumnViews() {
  TTableView* tv = tableView();
  if (!tv || !columns_) return;
  float left = 0.0f;
  for (TColumn* c : columns_->getColumns()) {
    auto* cv = TView::create<TColumnView>(tv, Tag::Column, c->serial(), c->css(true), left, c->width());
    tv->addColumnView(cv);
    left += c->width();
  }
}

TView* TTable::doMeasure(SDocParser& parser) {
  ++cycles_;
  TViewStyle* style = css(true);
  if (!progressCounted_) {
    g_progressBar.progress();
    _saveTabStops();
    progressCounted_ = true;
    if (style && style->position() == Position::Absolute && viewlength::unitOf(style->width()) == Unit::Inline) {
      TPDFDocument* d = doc();
      const std::string cls = getAttribute("class");
      if (cls.empty())
        g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log),
                  "Set the table's width statically when it is positioned absolutely");
      else
        g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log),
                  "Set the table '%s' width statically when it is positioned absolutely", cls);
    }
  }
  const bool fresh = prepareView(parser);
  if (!columnsPrepared_) {
    _prepareColumns(parser);
    TTableGroup* footer = getFooter();
    repeatingFooter_ = repeats(footer) ? footer : nullptr;
  }
  if (fresh) _addColumnViews();
  if (!processing_) throw TException("Table has no content!");
  TTableView* own = tableView();
  // A part its repeated footer closed ends here: the rows go on in the next part.
  if (repeatingFooter_ && processing_ != repeatingFooter_)
    if (TView* last = own->lastChildView(); last && last->tag() == Tag::Tfooter) {
      own->closePart();
      return own;
    }
  parser.currentView = own;
  TView* v = processing_->doMeasure(parser);
  own->commitingView(v);
  _repeatFooter(parser);
  checkPageBreak(parser);
  if (isGoingToMeasured()) own->setDone();
  return own;
}

void TTable::_repeatFooter(SDocParser& parser) {
  TTableView* own = tableView();
  TTableGroup* footer = repeatingFooter_;
  if (!footer || !own || processing_ == footer) return;
  // A table that never breaks has no part for the footer to close: it comes once, last.
  if (TViewStyle* s = css(true); s && s->blockBreak() < 0) return;
  if (TView* last = own->lastChildView(); last && last->tag() == Tag::Tfooter) return;
  own->updateHeight();
  if (fitsUpToTheBoundedColumn(own)) return;
  auto* body = dynamic_cast<TTableGroup*>(processing_);
  // Rows are given back only while the part keeps a body row of its own; otherwise the
  // footer stays off this part and the table breaks as it would without one.
  if (!body || !body->isBody() || bodyRowsInPart_ < 2) return;
  own->commitingView(nullptr);
  body->makeRoomForFooter();
  --bodyRowsInPart_;
  own->updateLastHeight();
  parser.currentView = own;
  TView* fv = nullptr;
  for (std::uint64_t guard = footer->childCount() + 1; guard > 0; --guard) {
    fv = footer->doMeasure(parser);
    if (!fv || footer->isGoingToMeasured()) break;
    fv->commit({});
    footer->commit();
  }
  if (fv) own->commitingView(fv);
  own->updateHeight();
  footer->reset(false, false);
}

std::vector<std::string> TTable::commit() {
  std::vector<std::string> out;
  if (returnObject_ && headerMeasured_) {
    if (processing_) processing_->commit();
    processing_ = returnObject_;
    returnObject_ = nullptr;
  } else if (processing_) {
    TPDFObject* p = processing_;
    // The rows of a repeated header move nothing on.
    if (!returnObject_) {
      ++placedInPart_;
      if (auto* g = dynamic_cast<TTableGroup*>(p); g && g->isBody()) ++bodyRowsInPart_;
    }
    p->commit();
    if (p->isMeasured()) {
      if (p == getHeader()) headerPlaced_ = true;
      processing_ = p->next();
    }
  }
  committed_ = !processing_;
  if (isMeasured() && noVarMatch()) out.push_back(serial());
  return out;
}

void TTable::_failTooTall() {
  auto* g = dynamic_cast<TTableGroup*>(processing_);
  if (returnObject_ || (g && g->isHeader()))
    throw TException(strFormat("%sThe table %s cannot be placed: its header is taller than a page part",
                               placeInDocument().c_str(), identity().c_str()));
  TPDFObject* row = g ? g->getProcessingObject() : nullptr;
  std::uint64_t n = 0;
  for (TPDFObject* r = row; r; r = r->prev()) ++n;
  TModel* m = row ? row->asModel() : nullptr;
  throw TException(strFormat("%sThe table %s cannot be placed: the row %s (%u. of <%s>) does not fit an empty page part",
                             (row ? row->placeInDocument() : placeInDocument()).c_str(), identity().c_str(), m ? m->identity().c_str() : "[trow]", n,
                             g ? g->tagName().c_str() : "table"));
}

namespace {

// Whether a block that goes along with nothing stands before the view in its column, at
// any level up to the region: moved on, the view would not leave its column empty.
bool contentBefore(const TView* v) {
  for (const TView* at = v; at && at->tag() != Tag::RegionBody && at->parentView(); at = at->parentView())
    for (const TView* c : at->parentView()->childViews()) {
      if (c == at) break;
      TViewStyle* s = c->css();
      if (c->inColumn() == at->inColumn() && (!s || s->followNext() == FollowNext::No)) return true;
    }
  return false;
}

}  // namespace

bool TTable::headerOnly() const {
  TTableView* v = tableView();
  if (!v || !headerPlaced_ || bodyRowsInPart_ != 0 || !v->hasChildViews()) return false;
  for (const TView* c : v->childViews())
    if (c->tag() != Tag::Theader && !c->childViews().empty()) return false;
  return contentBefore(v);
}

void TTable::_checkProgress() {
  if (parts_ > 0 && placedInPart_ == 0) _failTooTall();
}

std::uint32_t TTable::breakModel(FollowNext followNext, std::vector<std::string>& ids) {
  _checkProgress();
  return TModel::breakModel(followNext, ids);
}

bool TTable::revert(std::vector<std::string>& ids) {
  if (cycles_ > 0) --cycles_;
  _checkProgress();
  if (tryAgain() <= keepTogetherTries()) {
    reset(true, true);
    return true;
  }
  // A first part that would hold nothing but the header, at a column's end, moves on
  // whole, once: the header stands again where the rows start, and alone it only showed
  // the same words twice.
  if (parts_ == 0 && !movedForHeader_ && headerOnly()) {
    movedForHeader_ = true;
    reset(true, true);
    return true;
  }
  noteBrokenThoughKept();
  if (!processing_)
    for (TPDFObject* c = columns_ ? columns_->next() : child(); c; c = c->next())
      if (!c->isCommitted()) {
        processing_ = c;
        break;
      }
  if (!commitingList_.empty()) {
    processing_ = commitingList_.front();
    clearCommitingList();
  }
  if (TTableView* v = tableView()) {
    if (processing_ && processing_->isMeasuredSome()) processing_->revert(ids);
    if (v->hasChildViews()) {
      v->cut();
      v->finalize(isMeasured());
    }
    view_ = nullptr;
  }
  ++parts_;
  placedInPart_ = 0;
  bodyRowsInPart_ = 0;
  // The header comes first in the next part, once it was placed whole in an earlier one.
  TTableGroup* header = getHeader();
  if (header && headerPlaced_ && repeats(header) && processing_ != header) {
    returnObject_ = processing_;
    header->reset(false, false);
    headerMeasured_ = false;
    processing_ = header;
  }
  return false;
}

void TTable::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  headerMeasured_ = false;
  returnObject_ = nullptr;
  columnsPrepared_ = false;
  parts_ = 0;
  placedInPart_ = 0;
  bodyRowsInPart_ = 0;
  headerPlaced_ = false;
}
