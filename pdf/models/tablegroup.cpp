/*
 * Carries a table's row groups through reading, measuring and page breaks. A body of plain rows is
 * first packed into a compact record, plainRows_, with the text of all its cells in one string;
 * the row and cell objects are made from it when measuring starts or a "has" selector asks. Each
 * measuring pass then handles the child at processing_ and adds its view to the group's. On a
 * break the group drops its view and goes on in a new one, and a body can also hand back rows so
 * that a repeated footer fits.
 */
#include "pdf/models/tablegroup.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>

#include "commons/errors.h"
#include "commons/progress.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "pdf/document/document.h"
#include "pdf/document/xmlfuncs.h"
#include "pdf/production/docparser.h"
#include "pdf/models/table.h"
#include "pdf/models/tableentry.h"
#include "pdf/models/tablerow.h"
#include "pdf/views/tablegroupview.h"

TTable* TTableGroup::table() const { return dynamic_cast<TTable*>(parent()); }

void g_tableCountNoVarMatch(TModel& part) {
  // The qualified call runs the base counter; a virtual call would come back here through the
  // override and recurse without end. The parent's count is then raised through its own override.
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

namespace {

bool hasEntityReference(const xmlNode* node) {
  for (const xmlNode* c = node->children; c; c = c->next)
    if (c->type == XML_ENTITY_REF_NODE) return true;
  return false;
}

// An element of that kind under the parent, without attributes or namespaces of its own.
bool bareElement(const xmlNode* node, Tag parent, Tag kind) {
  return node->type == XML_ELEMENT_NODE && !node->properties && !node->nsDef && !hasEntityReference(node) &&
         str2Tag(reinterpret_cast<const char*>(node->name), parent) == kind;
}

}  // namespace

void TTableGroup::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  // readPlainRows stands last because it changes count and the nodes once it succeeds. When it
  // returns false nothing has been changed, and the usual reading starts from the same state.
  if (withSiblings || repeat_ || !isBody() || !node || hasEntityReference(node) || !readPlainRows(node, count)) {
    TModel::parseXml(node, count, withSiblings);
    return;
  }
  processing_ = nullptr;
}

bool TTableGroup::readPlainRows(_xmlNode* node, std::uint64_t& count) {
  const std::vector<_xmlNode*> rows = g_xmlContentNodes(node, tag());
  if (rows.empty()) return false;
  // Each cell with its one text (null for a cell without content), walked once.
  std::vector<std::pair<xmlNode*, xmlNode*>> cells;
  std::vector<std::uint32_t> rowCells;
  rowCells.reserve(rows.size());
  // This first pass only looks: one row or cell with attributes, or a cell with more than a single
  // text, turns the whole body down before anything is stored or dropped.
  for (xmlNode* r : rows) {
    if (!bareElement(r, tag(), Tag::Trow)) return false;
    const std::vector<_xmlNode*> inRow = g_xmlContentNodes(r, Tag::Trow);
    for (xmlNode* c : inRow) {
      if (!bareElement(c, Tag::Trow, Tag::Entry)) return false;
      xmlNode* only = TEntry::onlyText(c);
      if (!only && !g_xmlContentNodes(c, Tag::Entry).empty()) return false;
      cells.emplace_back(c, only);
    }
    rowCells.push_back(static_cast<std::uint32_t>(inRow.size()));
  }
  // Counted as reading would count them, against the same limit.
  TPDFDocument* d = doc();
  const std::uint64_t limit = d ? d->elementLimit() : kMaxDocumentElements;
  // With a limit of 100 and a count of 90, two rows of four cells make exactly 100 and pass; one
  // more cell throws.
  if (count + rows.size() + cells.size() > limit)
    throw TException(strFormat("The document makes more than %u elements", limit));
  count += rows.size() + cells.size();
  auto kept = std::make_unique<SPlainRows>();
  kept->rowLines.reserve(rows.size());
  for (xmlNode* r : rows) kept->rowLines.push_back(g_xmlLineOf(r));
  kept->rowCells = std::move(rowCells);
  kept->cells.reserve(cells.size());
  std::size_t textBytes = 0;
  for (const auto& [c, only] : cells)
    if (only && only->content) textBytes += std::strlen(reinterpret_cast<const char*>(only->content));
  kept->texts.reserve(textBytes);
  for (const auto& [c, only] : cells) {
    SPlainCell& cell = kept->cells.emplace_back();
    cell.line = g_xmlLineOf(c);
    if (only) {
      // Copied before the node's text may be dropped below.
      kept->texts += g_xmlNodeText(only);
      cell.textLine = g_xmlLineOf(only);
      cell.hasText = true;
      if (d && d->dropsReadText(only)) g_xmlDropText(only);
    }
    // Ends are offsets into the joined text: cells "ab", empty and "cde" get 2, 2 and 5. A cell's
    // start is the end of the one before it.
    cell.textEnd = static_cast<std::uint32_t>(kept->texts.size());
  }
  plainRows_ = std::move(kept);
  return true;
}

void TTableGroup::makePlainRows() {
  // Moving the record out empties plainRows_ first, so the rows cannot be made twice; the record
  // is freed on return.
  const std::unique_ptr<SPlainRows> kept = std::move(plainRows_);
  children_.reserve(kept->rowLines.size());
  std::size_t next = 0;
  std::uint32_t textStart = 0;
  for (std::size_t r = 0; r < kept->rowLines.size(); ++r) {
    auto row = std::make_shared<TRow>(this, &children_);
    row->setSourceLine(kept->rowLines[r]);
    row->setTag(Tag::Trow);
    row->add(nullptr);
    row->children_.reserve(kept->rowCells[r]);
    for (std::uint32_t i = 0; i < kept->rowCells[r]; ++i) {
      const SPlainCell& cell = kept->cells[next++];
      auto entry = std::make_shared<TEntry>(row.get(), &row->children_);
      entry->setSourceLine(cell.line);
      entry->setTag(Tag::Entry);
      entry->add(nullptr);
      // With the ends 2, 2 and 5, the first cell takes substr(0, 2), the second has no text and
      // the third takes substr(2, 3).
      if (cell.hasText) entry->keepText(kept->texts.substr(textStart, cell.textEnd - textStart), cell.textLine);
      textStart = cell.textEnd;
    }
    row->processing_ = row->child();
  }
  // Where reading would have left it: at the first row until the body is first measured.
  if (cycles_ == 0) processing_ = child();
}

bool TTableGroup::cssMatchWithPseudoClass(const std::string& pseudo) {
  if (plainRows_) {
    // readPlainRows refuses a body without rows, so a kept record means the body has children.
    if (pseudo == "empty") return false;
    if (startsWith(pseudo, "has")) makePlainRows();
  }
  return TModel::cssMatchWithPseudoClass(pseudo);
}

std::string TTableGroup::chainText() {
  if (!plainRows_) return TModel::chainText();
  // The joined text already holds the cells' texts in order, so no rows need to be made for it.
  return getNodeText() + plainRows_->texts;
}

TView* TTableGroup::doMeasure(SDocParser& parser) {
  // Has to run while cycles_ is still 0 on the first pass, or processing_ would not be set to the
  // first row.
  if (plainRows_) makePlainRows();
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
    // The row may have changed the spans: they are kept for the next row, and the parser's list is
    // emptied so they do not leak into other groups.
    spans_ = parser.spanningCells;
    parser.spanningCells.clear();
    own->commitingView(v);
  }
  checkPageBreak(parser);
  if (own && isGoingToMeasured()) {
    own->setDone();
    // TTable::commit waits for this before it leaves a repeated header and returns to the row
    // where the table broke.
    if (isHeader())
      if (TTable* t = table()) t->headerIsMeasured();
  }
  return own;
}

bool TTableGroup::revert(std::vector<std::string>&) {
  if (cycles_ > 0) --cycles_;
  if (!commitingList_.empty()) {
    // Rows waiting to be committed are taken back, so the next part starts at the first of them.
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
  // With no view set, the next prepareView creates one for the next part.
  view_ = nullptr;
  return false;
}

void TTableGroup::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  // A repeated header or footer is reset for each reuse and must not start with spans left from
  // its last one.
  spans_.clear();
}

void TTableGroup::makeRoomForFooter() {}

// Gives back two rows, the one just measured and the one before it. If row 4 did not fit, rows 3
// and 4 are reset and the next part starts at row 3. TTable::_repeatFooter asks for this only when
// the part has at least two committed body rows, so with three committed, two stay above the
// footer.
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
  // Cleared last, as v is still needed to drop the pending row and update the height; the body's
  // next pass then opens a new view.
  view_ = nullptr;
}
