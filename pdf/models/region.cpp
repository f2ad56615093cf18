#include "pdf/models/region.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "commons/strformat.h"
#include "commons/tags.h"
#include "css/regionstyle.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/production/page.h"
#include "pdf/production/placedblocks.h"
#include "pdf/views/regionview.h"

TRegion::TRegion(TObject* parent, TPDFObjectList* container) : TModel(parent, container) {}

void TRegion::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TModel::parseXml(node, count, withSiblings);
  endContent();
}

void TRegion::endContent() {
  processing_ = child();
  if (hasAttribute("page")) pageRepeat_ = str2PageRepeat(getAttribute("page"));
}

TRegionStyle* TRegion::css(bool useCache) {
  if (useCache && regionStyle_ && pageRepeat_ != PageRepeat::Auto) return regionStyle_;
  // With page="auto" the path names the page in progress: ask the sheet again (it keeps
  // one style per path, so each page's style is still computed once).
  if (useCache) style_ = nullptr;
  TStyle* fetched = dynamic_cast<TStyle*>(TPDFObject::css(useCache));
  TRegionStyle* s = fetched ? fetched->asRegionStyle() : nullptr;
  if (useCache) regionStyle_ = s;
  return s;
}

void TRegion::appendEndPath(std::string& path, bool withPseudo) const {
  if (!isMainRegion(tag())) {
    TModel::appendEndPath(path, withPseudo);
    return;
  }
  if (const TPDFObject* up = parent())
    up->appendEndPath(path, withPseudo);
  else
    path += "/document/";
  path += tagName();
  std::string attrs = getPathAttributesString(withPseudo);
  if (pageRepeat_ == PageRepeat::Auto) {
    std::size_t pos = attrs.find("@page=auto");
    if (pos != std::string::npos) {
      TFrame* f = frame();
      std::uint64_t page = f ? f->currentPageInProgress() : 1;
      attrs.replace(pos, 10, strFormat("@page=%u", page));
    }
  }
  path += attrs;
  path += '/';
}

bool TRegion::repeatPage() {
  if (!isMainRegion(tag())) return true;
  TFrame* f = frame();
  return f ? f->isRepeatPage(pageRepeat_) : true;
}

TRegionBefore::TRegionBefore(TObject* parent, TPDFObjectList* container) : TPageRegion(parent, container) {
  setTag(Tag::RegionBefore);
}
TRegionAfter::TRegionAfter(TObject* parent, TPDFObjectList* container) : TPageRegion(parent, container) {
  setTag(Tag::RegionAfter);
}
TRegionStart::TRegionStart(TObject* parent, TPDFObjectList* container) : TPageRegion(parent, container) {
  setTag(Tag::RegionStart);
}
TRegionEnd::TRegionEnd(TObject* parent, TPDFObjectList* container) : TPageRegion(parent, container) {
  setTag(Tag::RegionEnd);
}
TRegionBody::TRegionBody(TObject* parent, TPDFObjectList* container) : TPageRegion(parent, container) {
  setTag(Tag::RegionBody);
}

// ---- Measuring ----

namespace {

bool sameSerial(const std::string& a, const std::string& b) { return a.size() == b.size() && a == b; }

// What a child's try in a region's loop starts from: the views placed so far (anywhere,
// on this thread) and the column with its float rows, compared bit for bit (a row's edge
// is often not set).
struct STry {
  std::uint64_t attachments = 0;
  std::uint64_t floatRows = 0;  // a float taken back starts a lower row: no cycle
  std::int32_t column = 0;
  std::array<std::uint32_t, 17> columnBits{};
  bool operator==(const STry&) const = default;
};

STry tryOf(const SLayout& layout) {
  STry t;
  t.attachments = g_viewAttachments();
  t.floatRows = g_layoutFloatRowsMoved();
  t.column = layout.currentColumn;
  if (const SColumn* c = layout.column()) {
    std::size_t i = 0;
    auto put = [&](float v) { t.columnBits[i++] = std::bit_cast<std::uint32_t>(v); };
    put(c->position);
    put(c->beginTop);
    for (const SFloating* f : {&c->leftFloats, &c->rightFloats, &c->centerFloats}) {
      put(f->top);
      put(f->bottom);
      put(f->edge);
      t.columnBits[i++] = static_cast<std::uint32_t>(f->stackIndex);
      t.columnBits[i++] = f->floatCount;
    }
  }
  return t;
}

}  // namespace

TRegionView* TRegion::regionView() const {
  TView* v = view();
  return v && v->isRegionView() ? static_cast<TRegionView*>(v) : nullptr;
}

TRegionView* TRegion::rootView() const { return nullptr; }

TModel* TRegion::blockChild(std::size_t index) {
  TPDFObject* c = children_[index].get();
  TModel* m = c ? c->asModel() : nullptr;
  if (!m) {
    std::string what = c ? c->chainText() : std::string();
    if (what.size() > 40) what = what.substr(0, 40) + "...";
    throw TException(strFormat("Only blocks can stand in <%s>, not text or inline content ('%s')", tagName().c_str(),
                               what.c_str()));
  }
  return m;
}

void TRegion::countProgress() {
  if (progressCounted_) return;
  g_progressBar.progress();
  _saveTabStops();
  progressCounted_ = true;
}

void TRegion::reset(bool withNext, bool deep) {
  if (!isMainRegion(tag())) {
    TModel::reset(withNext, deep);
    // Moved on whole, the region fills its columns afresh.
    leftContentOut_ = false;
  }
  objectIterator_ = 0;
}

bool TRegion::isMeasured() const {
  TRegionStyle* s = const_cast<TRegion*>(this)->css(true);
  // What its height left out stays hidden: offered again, the region would stand once more
  // on the next page with the same views, and the rest would find no room there either.
  if (s && s->height().isStaticDimension())
    return cycles_ != 0 && (objectIterator_ == children_.size() || leftContentOut_);
  return TPDFObject::isMeasured();
}

bool TRegion::prepareView(SDocParser& parser) {
  if (view()) return false;
  TView* parent = parser.currentView;
  if (!parent) throw TException(strFormat("Failed to form a view from the block <%s>", tagName().c_str()));
  TRegionView* v = TView::create<TRegionView>(parent, tag(), serial(), css(true), nullptr);
  adoptView(v);
  repeatViews_.clear();
  return true;
}

TView* TRegion::doMeasure(SDocParser& parser) {
  ++cycles_;
  countProgress();
  checkClearStatus(parser);
  prepareView(parser);
  TRegionView* v = regionView();
  if (!v) throw TException(strFormat("Failed to form a view from the block <%s>", tagName().c_str()));
  TRegionStyle* s = css(true);
  if (s && s->height().isStaticDimension()) {
    const bool skip =
        !v->heightIsAbsoluteOverSized() && v->overSizedHeight() != 0.0f && tried() <= s->blockBreak();
    if (!skip) {
      flow_ = true;
      _iterationMeasure(parser);
    }
  } else if (processing_) {
    parser.currentView = v;
    TView* child = processing_->doMeasure(parser);
    // A child measured without a view takes no space (an image not found): passed over.
    if (!child && processing_->isMeasured()) {
      processing_ = processing_->next();
    } else if (!child) {
      // A child that makes no view would leave the region waiting for it forever.
      TModel* m = processing_->asModel();
      throw TException(strFormat("Failed to form a view from the block <%s>",
                                 m ? m->tagName().c_str() : processing_->tagName().c_str()));
    } else {
      v->commitingView(child);
      if (child->viewMode() == ViewMode::Floating && !g_layoutIsFloatingViewFitInColumnSpace(child)) {
        v->commitingView(nullptr);
        processing_->reset(false, true);
        v->popLayout();
      }
    }
  }
  checkPageBreak(parser);
  if (isGoingToMeasured()) v->setDone();
  return v;
}

void TRegion::_iterationMeasure(SDocParser& parser) {
  TRegionView* rv = regionView();
  if (!rv) throw TException(strFormat("Failed to form a view from the block <%s>", tagName().c_str()));
  _showRepeatedModels(parser, rv);
  inIteration_ = true;
  // Where each child stood at its tries since a view was last placed anywhere: a child
  // offered again from a column where it was, with nothing placed since, would be offered
  // so for ever (a block with a non-finite margin may swing between two places). By child
  // index, the latest child last: a block measured line by line is found at once.
  std::vector<std::pair<std::uint64_t, std::vector<STry>>> tries;
  // Where each child was offered whole: views placed after it and taken back with it leave
  // nothing, so a child offered whole again from the same column geometry is in a cycle
  // (a title and the block kept with it may take each other back in turn, and the last
  // try alone never repeats).
  std::vector<std::pair<std::uint64_t, STry>> whole;
  while (objectIterator_ < children_.size()) {
    TModel* child = blockChild(static_cast<std::size_t>(objectIterator_));
    if (child->isMeasured()) {
      ++objectIterator_;
      continue;
    }
    TViewStyle* cs = child->css(true);
    const NextColumn nc = cs ? cs->nextColumn() : NextColumn::No;
    const bool placed = g_layoutIsMeasuredBySerialInRegionColumn(rv, child->serial());
    SLayout* layout = rv->ptrLayout();
    if (!placed && nc != NextColumn::No && layout) {
      layout->newColumnRowGroup();
      if ((nc == NextColumn::Before || nc == NextColumn::BeforeAfter) && layout->columns.size() >= 2)
        if (!g_layoutMoveToNextColumn(layout, 1)) layout->currentColumn = 0;
    }
    if (layout) {
      const STry now = tryOf(*layout);
      const std::uint64_t index = objectIterator_;
      auto at = std::find_if(tries.rbegin(), tries.rend(), [index](const auto& t) { return t.first == index; });
      if (at == tries.rend()) {
        tries.emplace_back(index, std::vector<STry>{now});
      } else {
        std::vector<STry>& since = at->second;
        // The count of views placed only grows: older tries can never come back.
        if (since.front().attachments != now.attachments) since.clear();
        if (std::find(since.begin(), since.end(), now) != since.end()) {
          _endStuckPage(child);
          break;
        }
        since.push_back(now);
      }
      if (!child->isMeasuredSome()) {
        STry geometry = now;
        geometry.attachments = 0;
        geometry.floatRows = 0;
        if (std::find_if(whole.begin(), whole.end(), [&](const auto& w) {
              return w.first == index && w.second == geometry;
            }) != whole.end()) {
          _endStuckPage(child);
          break;
        }
        whole.emplace_back(index, geometry);
      }
    }
    parser.currentView = rv;
    TView* v = child->doMeasure(parser);
    // Measured without a view (an image not found): it takes no space.
    if (!v && child->isMeasured()) {
      ++objectIterator_;
      continue;
    }
    if (!v) throw TException(strFormat("Failed to form a view from the block <%s>", child->tagName().c_str()));
    stopMeasuring_ = false;
    rv->commitingView(v);
    const ViewMode mode = v->viewMode();
    switch (mode) {
      case ViewMode::Flow: _fitModelToColumnSpace(layout, child, v, parser); break;
      case ViewMode::Floating: _fitFloatingModelToColumnSpace(rv->ptrLayout(), child, v); break;
      case ViewMode::Absolute:
        _measureDone(layout, child, v);
        if (cs && cs->repeat()) {
          repeatViews_.push_back(v);
          if (std::find(repeatModels_.begin(), repeatModels_.end(), child) == repeatModels_.end())
            repeatModels_.push_back(child);
        }
        break;
    }
    if (child->isMeasured()) {
      ++objectIterator_;
      if (parser.placedBlocks && mode == ViewMode::Flow && flow_ && tag() == Tag::RegionBody)
        parser.placedBlocks->placed(child, parser.pageCount);
    }
    parser.timeElapsed();
    if (stopMeasuring_ || parser.isTimeExceeded()) break;
  }
  inIteration_ = false;
}

bool TRegion::placedOnView() const {
  TRegionView* rv = regionView();
  if (!rv) return false;
  for (TView* c : rv->childViews())
    if (std::find(repeatViews_.begin(), repeatViews_.end(), c) == repeatViews_.end()) return true;
  return false;
}

namespace {

// The views that only hold others.
bool holdsOnly(Tag t) {
  switch (t) {
    case Tag::Topic: case Tag::Body: case Tag::Region: case Tag::Ul: case Tag::Ol: case Tag::Li: case Tag::Table:
    case Tag::Theader: case Tag::Tbody: case Tag::Tfooter: case Tag::Trow:
      return true;
    default:
      return false;
  }
}

bool draws(const TView* v) {
  if (v->childViews().empty()) return !holdsOnly(v->tag());
  for (const TView* c : v->childViews())
    if (draws(c)) return true;
  return false;
}

}  // namespace

bool TRegion::drawsOnView() const {
  TRegionView* rv = regionView();
  if (!rv) return false;
  for (TView* c : rv->childViews())
    if (std::find(repeatViews_.begin(), repeatViews_.end(), c) == repeatViews_.end() && draws(c)) return true;
  return false;
}

namespace {

// Whether the view is more than blocks that go along with the next one. A piece of a
// holder left empty (a topic's, whose blocks moved on to the next column) holds nothing;
// a whole empty one (an empty topic) is kept as content.
bool isContent(const TView* v) {
  TViewStyle* s = v->css();
  if (s && s->followNext() != FollowNext::No) return false;
  if (v->childViews().empty()) return !holdsOnly(v->tag()) || v->placement() == Placement::Only;
  for (const TView* c : v->childViews())
    if (isContent(c)) return true;
  return false;
}

// A float is laid out in a layout of unbounded height, so nothing stops it at the end of
// the region: whether the float being placed now (the end of the chain of views being
// measured) runs past the region's content, where a later column or page would hold it.
// A float that starts at the top, or is taller than the region, runs past anywhere: it
// stays.
bool floatRunsPast(const TView* region, TView* view) {
  // The region's own layout: a float's stands above it until the float is done, over as
  // many steps as it has lines.
  const SLayout* own = region->ptrRegularLayout();
  const float limit = own ? own->height : kUnbounded;
  if (!(limit < kUnbounded)) return false;
  TView* f = view;
  while (f && f->viewMode() != ViewMode::Floating) f = f->commitingView();
  if (!f) return false;
  const float top = f->paperTop() - f->getPaddings().top - region->paperTop();
  const float height = f->height();
  return top > 0.001f && height <= limit && top + height > limit + 0.001f;
}

// A block kept together that finds no room on a page holding nothing else fits no page:
// its tries are spent here, and it splits (moved on, it left this page empty). The same
// holds for a kept block inside one (a topic) when nothing but blocks going along with it
// stands before it in its parent's piece.
void spendKeepTries(TModel* model) {
  for (TModel* m = model; m;) {
    // "no" has one try, as "avoid" has: kept whole once more, it would move on and leave
    // this page empty.
    const std::int32_t keep = m->keepTogetherTries();
    while (m->tried() < keep) m->tryAgain();
    TPDFObject* p = m->getProcessingObject();
    TModel* next = p ? p->asModel() : nullptr;
    const TView* own = m->view();
    const TView* inner = next ? next->view() : nullptr;
    if (!own || !inner) return;
    for (const TView* c : own->childViews())
      if (c != inner && isContent(c)) return;
    m = next;
  }
}

}  // namespace

bool TRegion::holdsContent(const TView* besides, bool inItsColumn) const {
  TRegionView* rv = regionView();
  if (!rv) return false;
  for (TView* c : rv->childViews())
    if (c != besides && (!inItsColumn || c->inColumn() == besides->inColumn()) &&
        std::find(repeatViews_.begin(), repeatViews_.end(), c) == repeatViews_.end() && isContent(c))
      return true;
  return false;
}

void TRegion::_endStuckPage(TModel* child) {
  // With something placed the rest goes on the next page, where the child starts afresh;
  // on a page that holds nothing yet it would find the same on every page.
  if (placedOnView()) {
    stopMeasuring_ = true;
    return;
  }
  throw TException(strFormat("The element %s cannot be placed: it comes back unplaced again and again in <%s>",
                             child->identity().c_str(), tagName().c_str()));
}

void TRegion::_showRepeatedModels(SDocParser& parser, TRegionView* rv) {
  if (!repeatViews_.empty()) return;
  // A view shown on several pages would carry one page's numbers onto all of them and
  // keep every earlier page's views alive: each view of the region measures its own copy.
  const PageBreak pb = parser.pageBreak;
  for (TModel* m : repeatModels_) {
    m->reset(false, false);
    parser.currentView = rv;
    TView* v = m->doMeasure(parser);
    if (!v) continue;
    rv->commitingView(v);
    _measureDone(rv->ptrLayout(), m, v);
    repeatViews_.push_back(v);
  }
  parser.pageBreak = pb;
}

void TRegion::_fitModelToColumnSpace(SLayout* layout, TModel* model, TView* view, SDocParser& parser) {
  TRegionView* rv = regionView();
  PageBreak pb = parser.pageBreak;
  // A page that holds nothing yet (or only a title going along with the block) already
  // starts where the block asks: a break there would only leave it empty (at the start,
  // or after a block with a break after it).
  if (pb == PageBreak::Before && flow_ && tag() == Tag::RegionBody && !holdsContent()) {
    pb = PageBreak::No;
    parser.pageBreak = pb;
  }
  const bool u = _isUnbreakable(model, view);
  if (u && pb == PageBreak::Before) {
    rv->commitingView(nullptr);
    _breakModelAndHandleFollowers(model, FollowNext::Always);
    // A block kept whole is left as it is by breakModel: its view was taken back unplaced,
    // so it starts again on the next page rather than go on after the text it measured.
    if (!model->isCommitted()) model->reset(false, true);
    stopMeasuring_ = true;
    return;
  }
  if (u) {
    // An unbreakable view that finds no room ends the page (the stop of the not-fit
    // handling); cleared after it, the same page would measure the block again for ever.
    stopMeasuring_ = false;
    _addAsFit(layout, model, view);
  } else {
    const bool c = g_layoutIsViewCollidingOthers(view);
    if (pb == PageBreak::Before || c) {
      rv->commitingView(nullptr);
      _breakModelAndHandleFollowers(model, FollowNext::Always);
      if (pb == PageBreak::Before) stopMeasuring_ = true;
      return;
    }
    _addAsBreakable(layout, model, view);
  }
  if (pb != PageBreak::After) return;
  rv->commitingView(nullptr);
  if (!u && !model->isCommitted()) _breakModelAndHandleFollowers(model, FollowNext::Always);
  stopMeasuring_ = true;
}

bool TRegion::_isUnbreakable(TModel* model, TView* view) {
  // Kept whole, a block that does not fit moves on as one; broken, it leaves nothing out.
  // A fixed height taller than the layout cannot be broken either way: it stays unbreakable.
  TViewStyle* s = model->css(true);
  const bool tall = view->heightIsAbsoluteOverSized();
  if (tall && s && s->blockBreak() < 0) return true;
  const std::int32_t b = model->keepTogetherTries();
  if (tall) return b < model->tryAgain();
  // A container is kept whole while it places a block that fits no page: taken back, the
  // block would only come back on the next page as tall as before.
  return _holdsOversizedUnbreakable(model);
}

bool TRegion::_holdsOversizedUnbreakable(TModel* model) {
  TModel* m = model;
  while (m) {
    TPDFObject* next = nullptr;
    if (TRegion* r = m->asRegion(); r && r->css(true) && r->css(true)->height().isStaticDimension()) {
      const std::size_t i = static_cast<std::size_t>(r->nextChildIndex());
      next = i < r->children().size() ? r->children()[i].get() : nullptr;
    } else {
      next = m->getProcessingObject();
    }
    m = next ? next->asModel() : nullptr;
    TView* v = m ? m->view() : nullptr;
    if (!v || !v->heightIsAbsoluteOverSized()) continue;
    TViewStyle* s = m->css(true);
    const std::int32_t b = s ? s->blockBreak() : 0;
    if (b < 0 || b < m->tryAgain()) return true;
  }
  return false;
}

void TRegion::_addAsBreakable(SLayout* layout, TModel* model, TView* view) {
  const bool fit = g_layoutIsViewFitInColumnSpaceRoot(model, view, flow_) && !_floatRunsPastBody(view);
  stopMeasuring_ = !fit;
  if (fit) _addAsFit(layout, model, view);
  else _handleThingsAfterNotFit(layout, model, view);
}

void TRegion::_addAsFit(SLayout* layout, TModel* model, TView* view) {
  if (!_measureDone(layout, model, view)) return;
  if (!layout) return;
  if (g_layoutColumnSpaceLeft(layout) + view->getMargins().bottom < -0.001f) {
    _handleThingsAfterNotFit(layout, model, view);
    return;
  }
  TViewStyle* s = model->css(true);
  const NextColumn nc = s ? s->nextColumn() : NextColumn::No;
  if (layout->columns.size() >= 2 && (nc == NextColumn::After || nc == NextColumn::BeforeAfter)) {
    if (!g_layoutMoveToNextColumn(layout, 1)) {
      layout->currentColumn = 0;
      layout->columnRowGroup.clear();
      if (TRegionStyle* own = css(true); own && own->nextColumnVSync())
        g_layoutSyncVerticalPosSameToAllColumns(layout, own->nextColumnVSyncMargin());
    }
  }
}

bool TRegion::_measureDone(SLayout*, TModel* model, TView* view) {
  regionView()->commit(model->commit());
  const bool r = model->isMeasured();
  if (r) view->finalize(true);
  return r;
}

bool TRegion::_floatRunsPastBody(TView* view) const {
  return flow_ && tag() == Tag::RegionBody && floatRunsPast(regionView(), view);
}

void TRegion::_fitFloatingModelToColumnSpace(SLayout* layout, TModel* model, TView* view) {
  const bool runsPast = _floatRunsPastBody(view);
  if (!runsPast && g_layoutIsFloatingViewFitInColumnSpace(view)) {
    _measureDone(layout, model, view);
    return;
  }
  TRegionView* rv = regionView();
  rv->commitingView(nullptr);
  model->reset(false, true);
  rv->popLayout();
  if (!runsPast) return;
  // The float starts the next column or page, with the lines it had placed; what follows
  // it keeps its place after it.
  if (g_layoutMoveToNextColumn(rv->ptrLayout(), 1)) return;
  stopMeasuring_ = true;
}

void TRegion::_handleThingsAfterNotFit(SLayout* layout, TModel* model, TView* view) {
  TRegionView* rv = regionView();
  TViewStyle* s = model->css(true);
  const std::int32_t span = s ? s->columnSpan() : 1;
  const FollowNext f = s ? s->followNext() : FollowNext::No;
  const bool u = _isUnbreakable(model, view);
  // Whether the block is kept together no more (or is kept whole, moving on as one).
  const std::int32_t keep = s ? s->blockBreak() : 0;
  auto keptNoMore = [&] { return keep < 0 || model->tried() + 1 > keep; };
  if (f != FollowNext::ColumnRow) {
    const bool h = layout && g_layoutHasNextColumn(layout, span);
    rv->commitingView(nullptr);
    if (h) {
      g_layoutUpdateColumnBeginTop(view);
      // A block going along with the next, with nothing but such blocks in the column: the
      // next column is no taller, so moved on together they would not fit there either.
      // The block splits here, as it does on a page holding nothing else.
      if (u || model->isCommitted())
        _handleLastAddedViewIfItsFollowing(model, FollowNext::Column);
      else
        _breakModelAndHandleFollowers(model, FollowNext::Column,
                                      f != FollowNext::No && flow_ && tag() == Tag::RegionBody &&
                                          !holdsContent(view, true) && keptNoMore());
      g_layoutMoveToNextColumn(layout, span);
      stopMeasuring_ = false;
      return;
    }
  } else {
    rv->commitingView(nullptr);
  }
  if (flow_ && tag() == Tag::RegionBody) {
    // Nothing but blocks that go along with this one stands on the page, and the block is
    // kept together no more (or kept whole, moving on as one): moved on with it, they
    // would start the next page just as they start this one, page after page. They stay,
    // and the block splits here (or moves on by itself).
    if (!u && !model->isCommitted() && !holdsContent(view)) spendKeepTries(model);
    // A block going along with the next that stands alone in its column (the last of the
    // page) would find the next page's columns no taller either.
    const bool lone = !holdsContent() || (f != FollowNext::No && !holdsContent(view, true));
    const bool alone = lone && keptNoMore();
    if (u || model->isCommitted()) _handleLastAddedViewIfItsFollowing(model, FollowNext::Page);
    else _breakModelAndHandleFollowers(model, FollowNext::Page, alone);
  } else {
    // The piece may already stand in the tree (committed before the overflow showed):
    // take it out so that nothing is drawn past the region. The column position stays
    // past the end, so every later piece lands here as well and is hidden too.
    rv->dropChildView(view);
    leftContentOut_ = true;
    // Told once: a page region hides the same on every page, and a region moved on whole
    // hides it again. A page warns of what its body leaves out itself, naming its line.
    if (!hiddenTold_) {
      hiddenTold_ = true;
      TPDFDocument* d = doc();
      const char* text = "The free space ran out in the '%s' column, some of the content remains hidden";
      const TPDFObject* up = parent();
      if (tag() == Tag::RegionBody && up && up->tag() == Tag::Page)
        g_logInfo(d ? d->log() : nullptr, text, tagName().c_str());
      else
        g_logExclamation(d ? d->log() : nullptr, text, tagName().c_str());
    }
  }
  stopMeasuring_ = flow_;
}

void TRegion::_breakModelAndHandleFollowers(TModel* model, FollowNext f, bool alone) {
  std::vector<std::string> serials = alone ? std::vector<std::string>() : regionView()->getSerialsOfFollowers(f, 0);
  // Blocks inside the model (a topic's) that go along with the one that finds no room
  // stay as well.
  std::optional<TFollowersStay> stay;
  if (alone) stay.emplace();
  const std::uint32_t n = model->breakModel(f, serials);
  stay.reset();
  if (n == 0) {
    // Alone, the model was moved on or split by breakModel itself, and the blocks going
    // along with it stay: reset again, a first piece kept here would come back for ever.
    if (!alone) _handleLastAddedViewIfItsFollowing(model, f);
    return;
  }
  if (inIteration_) {
    if (objectIterator_ != 0) objectIterator_ = objectIterator_ >= n ? objectIterator_ - n : 0;
  } else {
    for (std::uint32_t i = 0; i < n && processing_; ++i)
      if (TPDFObject* p = processing_->prev()) processing_ = p;
  }
}

void TRegion::_handleLastAddedViewIfItsFollowing(TModel* model, FollowNext f) {
  TView* last = regionView()->lastChildView();
  if (!last) return;
  TViewStyle* ls = last->css();
  const FollowNext lf = ls ? ls->followNext() : FollowNext::No;
  if (lf != f && lf != FollowNext::Always) return;
  if (sameSerial(last->serial(), model->serial())) {
    model->reset(false, true);
    return;
  }
  if (inIteration_) {
    if (objectIterator_ != 0) {
      TPDFObject* p = model->prev();
      if (TModel* pm = p ? p->asModel() : nullptr) {
        pm->reset(false, true);
        --objectIterator_;
      }
    }
  } else if (processing_) {
    TPDFObject* p = processing_->prev();
    if (TModel* pm = p ? p->asModel() : nullptr) {
      pm->reset(false, true);
      processing_ = pm;
    }
  }
}

// ---- Page regions ----

bool TPageRegion::isMeasured() const { return objectIterator_ == children_.size(); }

TRegionView* TPageRegion::rootView() const { return regionView(); }

void TPageRegion::doPrepare(SDocParser& parser) {
  if (!document_) document_ = doc();
  view_ = makeView(parser);
  repeatViews_.clear();
  if (tag() != Tag::RegionBody) {
    // These regions measure their whole content again, the repeated children with it.
    repeatModels_.clear();
    objectIterator_ = 0;
    cycles_ = 0;
    if (TPDFObject* c = child()) c->reset(true, false);
  }
}

void TPageRegion::initMainLayout() {
  TRegionView* v = regionView();
  if (!v) throw TException(strFormat("View is not defined in %s model", tagName().c_str()));
  v->initMainLayout(tag());
}

TView* TPageRegion::doMeasure(SDocParser& parser) {
  ++cycles_;
  // A break asked for by the last block of the previous page is done: the regions of the
  // new page start without one.
  parser.pageBreak = PageBreak::No;
  if (tag() == Tag::RegionBody) {
    TRegionStyle* s = css(true);
    flow_ = s && s->flow();
  }
  countProgress();
  _iterationMeasure(parser);
  return nullptr;
}

namespace {

template <class V>
TRegionView* makeRegionView(TRegion& region, SDocParser& parser) {
  SPage* page = parser.page;
  if (!page || !page->views) throw TException(strFormat("No page is open for <%s>", region.tagName().c_str()));
  return page->views->make<V>(region.doc(), region.serial(), region.css(true), page);
}

}  // namespace

TRegionView* TRegionBefore::makeView(SDocParser& p) { return makeRegionView<TRegionBeforeView>(*this, p); }
TRegionView* TRegionAfter::makeView(SDocParser& p) { return makeRegionView<TRegionAfterView>(*this, p); }
TRegionView* TRegionStart::makeView(SDocParser& p) { return makeRegionView<TRegionStartView>(*this, p); }
TRegionView* TRegionEnd::makeView(SDocParser& p) { return makeRegionView<TRegionEndView>(*this, p); }
TRegionView* TRegionBody::makeView(SDocParser& p) { return makeRegionView<TRegionBodyView>(*this, p); }
