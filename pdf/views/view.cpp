/*
 * Keeps the tree of laid-out boxes while a page is measured: who owns a view, how it becomes a
 * child, how its height is counted and how column layouts are stacked. A view is made in a store,
 * reserved in its parent with commitingView(), which prints and sizes it, and then attached by
 * commit() from the innermost view outwards, or dropped. print() adds up what has not been counted
 * yet, and finalize() stacks the children again and clears those counts, so it must come after the
 * commit. Dropping a view merely unlinks it; its memory belongs to the store.
 */
#include "pdf/views/view.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "commons/errors.h"
#include "commons/strformat.h"
#include "css/viewstyle.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/viewlength.h"

// ---- Store ----

TViewStore::~TViewStore() {
  // Views point at each other freely; none of them is used while the store goes.
  views_.clear();
}

// The view's constructor has already run by now, so store() is still null inside it. The pointer
// must be written before the move, which leaves `view` empty. keepOnly() comes through here too,
// and that is how a kept view learns its new store.
void TViewStore::adopt(std::unique_ptr<TView> view) {
  view->store_ = this;
  views_.push_back(std::move(view));
}

// A store holding a shared pointer to itself would never be freed, hence the early return. The
// other store's counts are added once, when it is first retained: a store with 2 floats that
// retains one with 3 reports 5, and floats made in the other store later are not seen here.
void TViewStore::retain(const std::shared_ptr<TViewStore>& other) {
  if (!other || other.get() == this) return;
  if (std::find(retained_.begin(), retained_.end(), other) == retained_.end()) {
    retained_.push_back(other);
    floats_ += other->floatsCount();
    obstacles_ += other->obstaclesCount();
  }
}

// Works on views already adopted, whose store_ names this store, so a differing store_ marks a
// child that lives elsewhere. It looks at direct children and skips those without a store.
void TViewStore::retainShown(TViewStore& store) {
  for (const std::unique_ptr<TView>& v : store.views_)
    for (TView* c : v->childViews())
      if (c && c->store_ && c->store_ != &store) store.retain(c->store_->shared_from_this());
}

TViewRef::TViewRef(TView* view) { *this = view; }

// A view without a store leaves the weak pointer empty. That counts as expired, so get() answers
// null even though view_ is set.
TViewRef& TViewRef::operator=(TView* view) {
  view_ = view;
  life_ = view && view->store() ? view->store()->weak_from_this() : std::weak_ptr<TViewStore>();
  return *this;
}

// ---- Construction and tree ----

TView::TView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style, float, float)
    : tag_(tag), style_(style), parent_(parent), serial_(serial) {
  // The column and row group are copied from the parent's top layout at this moment. The parent
  // must have its layout pushed and its current column set before the child is made; later changes
  // do not reach the child.
  if (parent)
    if (SLayout* l = parent->ptrLayout()) {
      inColumn_ = l->currentColumn;
      colRowGroup_ = l->columnRowGroup;
    }
}

TView::~TView() = default;

namespace {
// A template because the two list types differ in their allocator. The scan is linear.
template <class List>
long indexIn(const List& list, const TView* view) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == view) return static_cast<long>(i);
  return -1;
}
}  // namespace

long index(const std::vector<TView*>& list, const TView* view) { return indexIn(list, view); }

long index(const TChildViews& list, const TView* view) { return indexIn(list, view); }

// One document is measured on one thread: the count is the thread's own.
namespace {
thread_local std::uint64_t g_attachedViews = 0;
}  // namespace

// Detaching or dropping a view does not lower the count, so two readings are equal only if nothing
// was attached between them, even when the trees look the same.
std::uint64_t g_viewAttachments() { return g_attachedViews; }

// Attaches at the end of the children. Null and a view already standing here give false and change
// nothing, so offering a block again is harmless.
bool TView::_addChildView(TView* view) {
  if (!view) return false;
  // A view made here knows whether it stands among the children (a block is offered
  // again after each of its lines); only views shown from elsewhere are looked up.
  if (view->parent_ == this ? view->attached_
                            : std::find(childViews_.begin(), childViews_.end(), view) != childViews_.end())
    return false;
  // The child's memory belongs to its own store. Without this hold that store could go first and
  // leave a dangling pointer among the children.
  if (store_ && view->store_ && view->store_ != store_) store_->retain(view->store_->shared_from_this());
  // The former last child joins the bound of the children.
  if (!childViews_.empty() && flowBottomValid_) {
    TView* last = childViews_.back();
    if (last->viewMode() == ViewMode::Flow) {
      const float b = last->top() + last->getMargins().top + last->height();
      // `b == b` fails only for NaN. An infinite bound then keeps the sibling scans from stopping
      // early on a bottom nobody knows.
      flowBottom_ = b == b ? std::max(flowBottom_, b) : std::numeric_limits<float>::infinity();
    }
  }
  // Room for a few children at once: a paragraph holds a few lines, a page many blocks.
  if (childViews_.capacity() == 0) childViews_.reserve(4);
  childViews_.push_back(view);
  // The flag speaks of the view's own parent. A view shown here from elsewhere keeps its flag as
  // it was, and is looked up in the list instead.
  if (view->parent_ == this) view->attached_ = true;
  ++g_attachedViews;
  return true;
}

// Clears the flag alone; the caller takes the view out of the list. Forgetting this call would
// make _addChildView() refuse the view later as already attached.
void TView::detach(TView* child) {
  if (child->parent_ == this) child->attached_ = false;
}

// The cached bound leaves out the last child, so a change there needs no reset, nor does a change
// in a view not yet attached.
void TView::geometryChanged() {
  if (!attached_ || !parent_) return;
  if (!parent_->childViews_.empty() && parent_->childViews_.back() == this) return;
  parent_->flowBottomValid_ = false;
}

// Rebuilds the cache if stale, then adds the last child live. With flow children ending at 40, 70
// and 90 the cache holds 70 and the result is 90; with the last one as `except` it is 70.
float TView::flowBottomBound(const TView* except) const {
  if (!flowBottomValid_) {
    flowBottom_ = 0.0f;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < childViews_.size(); ++i) {
      const TView* c = childViews_[i];
      if (c->viewMode() != ViewMode::Flow) continue;
      const float b = c->top() + c->getMargins().top + c->height();
      flowBottom_ = b == b ? std::max(flowBottom_, b) : std::numeric_limits<float>::infinity();
    }
    flowBottomValid_ = true;
  }
  float bound = flowBottom_;
  if (!childViews_.empty()) {
    const TView* last = childViews_.back();
    if (last != except && last->viewMode() == ViewMode::Flow) {
      const float b = last->top() + last->getMargins().top + last->height();
      bound = b == b ? std::max(bound, b) : std::numeric_limits<float>::infinity();
    }
  }
  // The cache holds every child but the last; a dropped `except` among them only makes
  // the bound larger than it needs to be.
  return bound;
}

std::uint64_t TView::countOfChildViews(bool recursive) const {
  std::uint64_t n = childViews_.size();
  if (recursive)
    for (const TView* c : childViews_) n += c->countOfChildViews(true);
  return n;
}

// Gives -1 both without a parent and for a view its parent does not hold, such as one still being
// committed for the first time.
long TView::childIndex() const { return parent_ ? index(parent_->childViews_, this) : -1; }

TView* TView::prevView() const {
  const long i = childIndex();
  return i < 1 ? nullptr : parent_->childViews_[static_cast<std::size_t>(i - 1)];
}

TView* TView::getChildViewByIndex(long i) const {
  return i < 0 || static_cast<std::size_t>(i) >= childViews_.size() ? nullptr : childViews_[static_cast<std::size_t>(i)];
}

std::vector<TView*> TView::getChildViews(const TView* except) const {
  std::vector<TView*> out;
  out.reserve(childViews_.size());
  for (TView* c : childViews_)
    if (!except || c != except) out.push_back(c);
  return out;
}

std::vector<TView*> TView::getChildViewsWithSerial(const std::string& serial) const {
  std::vector<TView*> out;
  for (TView* c : childViews_)
    if (c->serial() == serial) out.push_back(c);
  return out;
}

// The views stay alive in their store. Resetting the flag makes the next bound start again from 0;
// the committing view is left as it is.
bool TView::flushChildViews() {
  if (childViews_.empty()) return false;
  for (TView* c : childViews_) detach(c);
  childViews_.clear();
  flowBottomValid_ = false;
  return true;
}

bool TView::hasChildViewsWithSerial(const std::string& serial) const {
  for (const TView* c : childViews_)
    if (c->serial() == serial) return true;
  return false;
}

bool TView::hasChildViewsWithSerialRecursively(const std::string& serial) const {
  for (const TView* c : childViews_)
    if (c->serial() == serial || c->hasChildViewsWithSerialRecursively(serial)) return true;
  return false;
}

bool TView::includeSerialInColumnChildViews(const std::string& serial, std::int32_t column) const {
  for (const TView* c : childViews_)
    if (c->serial() == serial && c->inColumn() == column) return true;
  return false;
}

std::uint32_t TView::countChildViewsWithSerialRecursively(const std::string& serial) const {
  std::uint32_t n = 0;
  // A match counts as one and is not searched further, so a piece nested in another with the same
  // serial adds nothing.
  auto count = [&](const TView* c) { n += c->serial() == serial ? 1 : c->countChildViewsWithSerialRecursively(serial); };
  for (const TView* c : childViews_) count(c);
  if (commitingView_) count(commitingView_);
  return n;
}

bool TView::isLastChildView() const { return parent_ && parent_->lastChildView() == this; }

// Starts from the parent, so a main region view asking this gets an outer one or null, not itself.
TView* TView::mainRegionView() const {
  for (TView* p = parent_; p; p = p->parent_)
    if (p->isRegionView() && p->isMainRegion()) return p;
  return nullptr;
}

TPDFDocument* TView::doc() const {
  TView* m = mainRegionView();
  // The call is virtual. A main region view that did not override doc() would pass the question to
  // the main region above it, and end in null.
  return m ? m->doc() : nullptr;
}

TPaper* TView::paper() const {
  // The nearest paper wins, starting with the view's own, so setting one on an ancestor serves the
  // whole branch below it.
  for (const TView* v = this; v; v = v->parent_)
    if (v->paper_) return v->paper_;
  return nullptr;
}

void TView::updateLinkInfo(const std::string& link, const std::string& linkRef, const std::string& tagged) {
  link_ = link;
  linkRef_ = linkRef;
  tagged_ = tagged;
}

void TView::setSkipped(bool skipped) {
  // Hidden follows skipped in both directions: setSkipped(false) also shows a view that
  // setHidden() had hidden.
  skipped_ = skipped;
  hidden_ = skipped;
}

// ---- Links and page numbers ----

void TView::setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount,
                                        const TPageTargets& refs, const TNumberGenerators& numbers) {
  for (TView* c : childViews_) c->setLinksAndPageNumsForWords(links, page, pagesCount, refs, numbers);
}

// ---- Serials ----

std::string TView::serialWithColumn() const { return serial_ + "-" + std::to_string(inColumn_); }

template <class Test>
bool TView::dropChildren(const Test& test, std::vector<std::string>* serials) {
  // The kept children are gathered in their old order in one pass, and the list is replaced only
  // if something was dropped. The dropped views are detached at once but remain valid, so callers
  // may still use them.
  TChildViews kept;
  kept.reserve(childViews_.size());
  bool any = false;
  for (TView* c : childViews_) {
    if (test(c)) {
      any = true;
      if (serials) serials->push_back(c->serial());
      detach(c);
    } else {
      kept.push_back(c);
    }
  }
  if (any) {
    childViews_ = std::move(kept);
    flowBottomValid_ = false;
  }
  return any;
}

std::vector<std::string> TView::dropChildViewsWithSerial(const std::string& serial, bool upwards) {
  std::vector<std::string> out;
  dropChildren([&](const TView* c) { return c->serial() == serial; }, &out);
  // A view left empty goes too, together with its siblings of the same serial. Passing false stops
  // the climb after one level.
  if (upwards && childViews_.empty() && parent_) parent_->dropChildViewsWithSerial(serial_, false);
  return out;
}

// Works by serial, so other pieces of the same element in the parent leave as well. Use
// dropChildView() on the parent to take out just one.
void TView::dropSelf() {
  if (parent_) parent_->dropChildViewsWithSerial(serial_, false);
}

bool TView::dropChildView(TView* child) {
  return dropChildren([&](const TView* c) { return c == child; }, nullptr);
}

std::uint32_t TView::dropChildViewsWithSerialInRecursively(const std::string& serial) {
  std::vector<std::string> dropped;
  dropChildren([&](const TView* c) { return c->serial() == serial; }, &dropped);
  auto n = static_cast<std::uint32_t>(dropped.size());
  // Descends only into the children that stayed; what lies inside a dropped child is neither
  // searched nor counted.
  for (TView* c : childViews_) n += c->dropChildViewsWithSerialInRecursively(serial);
  return n;
}

std::vector<std::string> TView::dropChildViewsWithColumnRowGroup(const std::string& group) {
  std::vector<std::string> out;
  dropChildren([&](const TView* c) { return c->colRowGroup() == group; }, &out);
  return out;
}

std::vector<std::string> TView::getSerialsByColumnRowGroup(const std::string& group) const {
  std::vector<std::string> out;
  for (const TView* c : childViews_)
    if (c->colRowGroup() == group) out.push_back(c->serial());
  return out;
}

std::uint32_t TView::dropChildViewsWithSerialInColumn(const std::string& serial, std::int32_t column) {
  // The key has the form serialWithColumn() gives: serial "p7" in column 2 is "p7-2".
  const std::string key = serial + "-" + std::to_string(column);
  std::vector<std::string> dropped;
  dropChildren([&](const TView* c) { return c->serialWithColumn() == key; }, &dropped);
  // The first level with a match ends the search on that branch. Deeper pieces are tried only when
  // none of the direct children matched.
  if (!dropped.empty()) return static_cast<std::uint32_t>(dropped.size());
  std::uint32_t n = 0;
  for (TView* c : childViews_) n += c->dropChildViewsWithSerialInColumn(serial, column);
  return n;
}

namespace {

void addUnique(std::vector<std::string>& list, const std::string& s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

FollowNext followNextOf(const TView* v) {
  TViewStyle* s = v->css();
  return s ? s->followNext() : FollowNext::No;
}

}  // namespace

// The chain of previous siblings is followed in a loop: a page may hold any number of
// blocks that follow each other.
std::vector<std::string> TView::getSerialsOfFollowers(FollowNext mode, std::uint32_t depth) {
  // Collects serials backwards from this view. With childless siblings A (No), B (Always), C
  // (Always) and mode Always, a call on C gives C, then B, and stops before A. Duplicates are
  // removed within the serials of one sibling, not across the whole result.
  std::vector<std::string> out;
  for (TView* v = this; v;) {
    TViewStyle* s = v->css();
    // A view styled as text ends the walk at once and adds nothing, not even its own serial.
    if (s && s->tag() == Tag::Text) break;
    std::vector<std::string> own;
    // Goes down through last children, so the deepest serials come first. The starting view's
    // child is asked with the caller's mode, and everything deeper with Always.
    if (!v->childViews_.empty())
      own = v->childViews_.back()->getSerialsOfFollowers(depth == 0 ? mode : FollowNext::Always, depth + 1);
    const FollowNext f = followNextOf(v);
    if (f == FollowNext::Always || f == FollowNext::ColumnRow || f == mode) addUnique(own, v->serial());
    if (f == FollowNext::ColumnRow && v->parent_) {
      // Reads the row from the parent's end backwards until the row group changes. If the last
      // sibling belongs to another group, nothing is added.
      const auto& siblings = v->parent_->childViews_;
      for (auto it = siblings.rbegin(); it != siblings.rend() && (*it)->colRowGroup() == v->colRowGroup(); ++it)
        addUnique(own, (*it)->serial());
    }
    out.insert(out.end(), own.begin(), own.end());
    TView* q = v->prevView();
    if (!q) break;
    const FollowNext fq = followNextOf(q);
    // Both sides must agree: the previous sibling has to follow in this mode or always, and this
    // view too, unless it is not committed yet. A previous sibling with ColumnRow passes only when
    // that is the mode asked for.
    if (!((fq == mode || fq == FollowNext::Always) &&
          (f == mode || f == FollowNext::Always || !v->isCommitted())))
      break;
    v = q;
  }
  return out;
}

// ---- Committing ----

void TView::commitingView(TView* view) {
  // One view can be reserved at a time. Null clears the chain from the bottom up, the same view
  // again is left alone without being printed twice, and a different one throws.
  if (commitingView_) {
    if (!view) {
      commitingView_->commitingView(nullptr);
      commitingView_ = nullptr;
      return;
    }
    if (view == commitingView_) return;
    throw TException(strFormat("Commiting view is already reserved with serialno '%s'", commitingView_->serial()));
  }
  commitingView_ = view;
  if (view) {
    view->print();
    view->updateHeight();
    view->updateWidth();
  }
}

void TView::resetCommitingView(TView* view) {
  // Clearing first lets the same view be reserved anew, so it is printed and sized again, which
  // commitingView() alone would skip.
  commitingView(nullptr);
  if (view) commitingView(view);
}

void TView::directCommit(TView* view) {
  commitingView(view);
  // With an empty list no serial can match, so the view is not rejected by serial. It throws
  // before this if another view is still reserved.
  commit({});
}

// Commits from the innermost view outwards; with nothing reserved it succeeds. Say a page commits
// block B, which commits line L, and B's serial is in the list: B drops L and returns false, so
// the page drops B as well.
bool TView::commit(const std::vector<std::string>& serials) {
  TView* c = commitingView_;
  if (!c) return true;
  const bool ok = c->commit(serials);
  // This view itself is refused, so its committing child is dropped without being attached, and
  // the false tells the level above to drop this view in turn.
  if (std::find(serials.begin(), serials.end(), serial_) != serials.end()) {
    c->dropSelf();
    g_layoutRestoreColumnBeginTop(c);
    commitingView_ = nullptr;
    return false;
  }
  _addChildView(c);
  if (ok) {
    g_layoutUpdate(c);
    commitingView_ = nullptr;
    return true;
  }
  // Something below was rejected. The child was attached just above and is taken out again, along
  // with earlier pieces of its serial under the same parent.
  c->dropSelf();
  g_layoutRestoreColumnBeginTop(c);
  commitingView_ = nullptr;
  return false;
}

namespace {
// Indexed by PrintedPart, so the order must match that enum.
const char* const kPrintedPartNames[] = {"margin-top", "padding-top", "padding-bottom", "margin-bottom", "typoview"};
}  // namespace

bool TView::printOnce(PrintedPart part, float value) {
  // Each part owns one bit: PaddingTop is 1, so its bit is 2. The value is kept for printedParts()
  // and means nothing while the bit is clear.
  const auto i = static_cast<unsigned>(part);
  const auto bit = static_cast<std::uint8_t>(1u << i);
  if (printedOwn_ & bit) return false;
  printedOwn_ |= bit;
  printedOwnValues_[i] = value;
  return true;
}

namespace {
// Lines further than this from the first one kept are keyed in the map.
constexpr std::uint32_t kKeptLines = 1u << 16;
}  // namespace

float* TView::printedLine(const std::string& serial, std::uint32_t line) {
  if (!printedLines_) {
    // Keys already in the map stay there: the lines are kept apart only from the start.
    if (!printedParts_.empty()) return nullptr;
    printedLines_ = std::make_unique<SPrintedLines>();
    printedLines_->serial = serial;
    printedLines_->first = line;
    // Room for the lines of most paragraphs at once.
    printedLines_->heights.reserve(8);
  }
  SPrintedLines& L = *printedLines_;
  // `line < L.first` must be tested first, as the unsigned subtraction would wrap round otherwise.
  if (line < L.first || line - L.first >= kKeptLines || L.serial != serial) return nullptr;
  const std::size_t i = line - L.first;
  if (i >= L.heights.size()) L.heights.resize(i + 1, kNoNumber);
  return &L.heights[i];
}

bool TView::isPrintedLineKey(const std::string& key, std::uint32_t& line) const {
  if (!printedLines_) return false;
  const SPrintedLines& L = *printedLines_;
  const std::size_t n = L.serial.size();
  if (key.size() < n + 2 || key.size() > n + 11 || key[n] != '-' || key.compare(0, n, L.serial) != 0) return false;
  // The number as a line writes it: decimal digits, no leading zero.
  if (key[n + 1] == '0' && key.size() != n + 2) return false;
  // 64 bits hold any ten digits, so the range can be checked after the loop without overflow.
  std::uint64_t v = 0;
  for (std::size_t i = n + 1; i < key.size(); ++i) {
    const char c = key[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > std::numeric_limits<std::uint32_t>::max()) return false;
  line = static_cast<std::uint32_t>(v);
  return line >= L.first && line - L.first < kKeptLines;
}

// A line within the kept range is looked up in its slot alone and not in the map: the slots start
// only while the map is empty, and such keys go to them from then on.
const float* TView::findPrinted(const std::string& key) const {
  if (std::uint32_t line = 0; isPrintedLineKey(key, line)) {
    const SPrintedLines& L = *printedLines_;
    const std::size_t i = line - L.first;
    return i < L.heights.size() && L.heights[i] == L.heights[i] ? &L.heights[i] : nullptr;
  }
  auto it = printedParts_.find(key);
  return it == printedParts_.end() ? nullptr : &it->second;
}

void TView::setPrinted(const std::string& key, float value) {
  // The test accepts the same serial and range as printedLine(), so the slot pointer below is not
  // null.
  if (std::uint32_t line = 0; isPrintedLineKey(key, line)) {
    *printedLine(printedLines_->serial, line) = value;
    return;
  }
  printedParts_[key] = value;
}

std::map<std::string, float> TView::printedParts() const {
  // Puts the three places together under text keys: the map, the view's own parts, and the lines,
  // whose keys are rebuilt from serial and number.
  std::map<std::string, float> all(printedParts_.begin(), printedParts_.end());
  for (unsigned i = 0; i < std::size(kPrintedPartNames); ++i)
    if (printedOwn_ & (1u << i)) all.emplace(kPrintedPartNames[i], printedOwnValues_[i]);
  if (printedLines_) {
    const SPrintedLines& L = *printedLines_;
    for (std::size_t i = 0; i < L.heights.size(); ++i)
      if (L.heights[i] == L.heights[i])
        all.emplace(L.serial + "-" + std::to_string(L.first + static_cast<std::uint32_t>(i)), L.heights[i]);
  }
  return all;
}

void TView::clearPrinted() {
  printedParts_.clear();
  printedLines_.reset();
  // Clearing the bits is enough; the old values are overwritten when a part is counted again.
  printedOwn_ = 0;
}

void TView::print() {
  printedHeight_ = 0.0f;
  const SCellBox m = getMargins();
  const SCellBox p = getPaddings();
  auto once = [&](PrintedPart part, float value) {
    if (printOnce(part, value)) printedHeight_ += value;
  };
  if (isFirstPlace(placement_)) {
    once(PrintedPart::MarginTop, m.top);
    once(PrintedPart::PaddingTop, p.top);
  }
  if (TView* c = commitingView_; c && c->viewMode() == ViewMode::Flow) {
    if (TTypographyView* t = c->isTypography() ? c->asTypography() : nullptr) {
      // A line has no margins: only its height counts.
      const float h = c->height();
      if (float* slot = printedLine(t->serial(), t->lineNumber())) {
        // Only NaN differs from itself, so this asks whether the line is still uncounted.
        if (*slot != *slot) {
          *slot = h;
          printedHeight_ += h;
        }
      } else if (printedParts_.try_emplace(c->serialWithLineNumber(), h).second) {
        printedHeight_ += h;
      }
    } else {
      const std::string k = c->serialWithLineNumber();
      const SCellBox cm = c->getMargins();
      if (isFirstPlace(c->placement())) {
        printedParts_[k + "-mt"] = cm.top;
        printedHeight_ += cm.top;
      }
      if (!findPrinted(k)) {
        setPrinted(k, c->height());
        printedHeight_ += c->height();
      }
      // The bottom margin waits until the child is done, since a child still growing has no bottom
      // yet.
      if (c->isDone() && printedParts_.emplace(k + "-mb", cm.bottom).second) printedHeight_ += cm.bottom;
    }
  }
  // The bottom parts wait for the same reason, and also for a last place: a piece continued
  // elsewhere does not count them.
  if (done_ && isLastPlace(placement_)) {
    once(PrintedPart::PaddingBottom, p.bottom);
    once(PrintedPart::MarginBottom, m.bottom);
  }
}

void TView::cut() {
  // A view that was whole becomes the first of several pieces; other placements stay as they are.
  if (placement_ == Placement::Only) placement(Placement::First);
  done_ = true;
}

void TView::setDone() {
  done_ = true;
  // A piece in the middle becomes the last one, while First and Only keep their placement.
  if (placement_ == Placement::Middle) placement(Placement::Last);
}

bool TView::isCommitted() const { return done_ && childIndex() >= 0; }

namespace {

// The lowest end on the paper of the floats inside the view (itself left out); the
// smallest float when none.
float floatsEndInside(const TView* view) {
  // The lowest float is the neutral start for max(), so a branch without floats leaves the result
  // unchanged.
  float end = std::numeric_limits<float>::lowest();
  for (const TView* c : view->childViews()) {
    if (c->viewMode() == ViewMode::Floating) {
      const SRect r = c->paperRect();
      end = std::max(end, r.top + r.height + c->getFloatingSpaces().bottom);
    }
    end = std::max(end, floatsEndInside(c));
  }
  return end;
}

}  // namespace

void TView::finalize(bool complete) {
  // A reserved child is not in the list yet and would be missed by the stacking below.
  if (commitingView_) throw TException("Can not fizalize view because it's not committed yet");
  if (placement_ != Placement::Only) {
    if (placement_ == Placement::Middle && complete) placement(Placement::Last);
    // The children are stacked again from the top; each keeps its top margin (a title's
    // space above it), which its outer top does not hold.
    float y = 0.0f;
    // A float or an absolutely placed view keeps its place beside the flow: stacked among
    // the blocks, it would push the text after it past the end of the page. It moves only
    // as far as the block after it (the text laid out beside it) moves, or, last, the
    // block before it.
    float moved = 0.0f;
    // The lowest end of the floats inside the blocks stacked so far, from the content's top.
    const bool anyFloats = !store_ || store_->floatsCount() > 0;
    // Float ends are measured on the paper and the stacking from the content's top, so this is
    // subtracted to compare them. With no floats counted in the store the deep scan is skipped
    // altogether.
    const float base = anyFloats ? paperTop() : 0.0f;
    float floatsEnd = std::numeric_limits<float>::lowest();
    std::vector<TView*> waiting;
    auto follow = [&](float by) {
      for (TView* f : waiting)
        if (by != 0.0f) f->setTop(f->top() + by);
      waiting.clear();
    };
    for (TView* c : childViews_) {
      if (c->viewMode() != ViewMode::Flow) {
        c->finalize(true);
        waiting.push_back(c);
        continue;
      }
      // A block moved below floats keeps clear of them: the floats stay where they are.
      if (c->keptBelowFloats()) y = std::max(y, c->top());
      // A block after blocks whose floats reach below where it would move up to was laid
      // out around them where it stood: it moves up no further than their end, or its
      // lines would cross them.
      if (y < c->top() && floatsEnd > y) y = std::max(y, std::min(c->top(), floatsEnd));
      // With y at 120 and the block at 300 it moves by -180, and a float waiting at 310 goes to
      // 130. If earlier floats end at 200, y is raised to 200 first, the move is -100 and the
      // float goes to 210.
      moved = y - c->top();
      c->setTop(y);
      follow(moved);
      c->finalize(true);
      // Read after the child was finalized, because stacking its own children again can change its
      // height.
      y = c->dispTop() + c->dispHeight();
      if (anyFloats) floatsEnd = std::max(floatsEnd, floatsEndInside(c) - base);
    }
    // Floats after the last block have no block to wait for and take that block's move.
    follow(moved);
    updateHeight();
  }
  updateValignPos();
  clearPrinted();
}

Placement TView::checkTypographyPlacement(TTypographyView* line) const {
  const Placement p = placement_;
  if (childViews_.empty()) return p;
  // n counts the lines and k is the place of the given one among them; other children are passed
  // over. In a block placed Last, three lines get First, Middle and Last; in one placed Middle,
  // the third gets Middle. A line not found among several gets Middle.
  long n = 0, k = -1;
  for (TView* c : childViews_) {
    TTypographyView* t = c->asTypography();
    if (!t) continue;
    if (t == line) k = n;
    ++n;
  }
  if (!line) return n > 1 ? Placement::First : p;
  if (n <= 1) return p;
  if (k == 0) return Placement::First;
  if (k == n - 1) return isLastPlace(p) ? Placement::Last : Placement::Middle;
  return Placement::Middle;
}

bool TView::isUnbreakable() const {
  TViewStyle* s = css();
  return s && (s->position() == Position::Absolute || s->blockBreak() < 0);
}

bool TView::hasContentsToBeRender() const {
  // Looks at direct children only. A view holding nothing but children with some follow rule
  // counts as having no content.
  for (const TView* c : childViews_)
    if (followNextOf(c) == FollowNext::No) return true;
  return false;
}

// ---- Layout stack ----

SLayout* TView::newLayout() {
  // ownLayouts_ owns and layouts_ merely points, so popping a layout frees nothing and it can be
  // pushed again.
  ownLayouts_.push_back(std::make_unique<SLayout>());
  return ownLayouts_.back().get();
}

// Must not be null: ptrRegularLayout() reads every entry it passes.
void TView::pushLayout(SLayout* layout) { layouts_.push_back(layout); }

// Returns the layout now on top, not the one removed; an empty stack gives null.
SLayout* TView::popLayout() {
  if (!layouts_.empty()) layouts_.pop_back();
  return ptrLayout();
}

SLayout* TView::ptrLayout() const { return layouts_.empty() ? nullptr : layouts_.back(); }

SLayout* TView::ptrParentLayout() const { return layouts_.size() < 2 ? nullptr : layouts_[layouts_.size() - 2]; }

SLayout* TView::ptrRegularLayout() const {
  for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it)
    if (!(*it)->floating) return *it;
  return nullptr;
}

SLayout* TView::ptrFloatingLayout() const {
  SLayout* l = ptrLayout();
  return l && l->floating ? l : nullptr;
}

SLayout* TView::ptrFloatAwareLayout() const {
  SLayout* l = ptrLayout();
  return l && l->floatAware ? l : nullptr;
}

SLayout* TView::ptrWorkingLayout(bool regular) const {
  // The view's own float-aware layout goes first, then the parent's stack. The view's own stack is
  // for its children and is not asked.
  if (floatAwareLayout_) return floatAwareLayout_;
  if (!parent_) return nullptr;
  return regular ? parent_->ptrRegularLayout() : parent_->ptrLayout();
}

bool TView::isFloatAware() const {
  // Only the top layout of each ancestor counts; the view's own is left out.
  for (const TView* p = parent_; p; p = p->parent_)
    if (SLayout* l = p->ptrLayout(); l && l->floatAware) return true;
  return false;
}

ReferenceOrientation TView::orientation() const {
  return style_ ? style_->referenceOrientation() : ReferenceOrientation::R0;
}

void TView::initLayout() {
  // The paddings are turned with the content, so left and right below are those of the direction
  // it is measured in.
  const SCellBox p = getPaddings().referenceOrientation(orientation());
  const float w = g_layoutResolveViewMeasureWidthForContents(this) - (p.left + p.right);
  float h = kUnbounded;
  // Without a static height the layout stays unbounded. A height of 200 with paddings of 10 above
  // and below leaves 180.
  if (float H = 0.0f; staticHeight(H)) h = H - (p.top + p.bottom);
  SLayout* l = newLayout();
  l->tag = tag_;
  l->width = w;
  l->height = h;
  SColumn c;
  c.width = w;
  // The single column takes over the position of the parent's current column, if there is one;
  // otherwise it keeps its default.
  if (parent_)
    if (SLayout* pl = parent_->ptrLayout())
      if (const SColumn* pc = pl->column()) c.position = pc->position;
  l->columns.push_back(c);
  pushLayout(l);
}
