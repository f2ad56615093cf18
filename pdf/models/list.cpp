#include "pdf/models/list.h"

#include <algorithm>
#include <cstdint>

#include "commons/core/encoding.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/liststyles.h"
#include "pdf/docfonts/docfontstandard.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/models/contentstring.h"
#include "pdf/views/listview.h"
#include "pdf/views/regionview.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/production/layout.h"
#include "pdf/words/wordimage.h"
#include "pdf/words/wordmarker.h"

namespace {

// The shapes of these types have no code in the standard fonts' text encoding; the
// standard font ZapfDingbats draws them: black circle, shadowed white circle, black square.
const char* dingbatOf(ListStyleType type) {
  switch (type) {
    case ListStyleType::Disc: return "l";
    case ListStyleType::Circle: return "m";
    case ListStyleType::Square: return "n";
    default: return nullptr;
  }
}

bool isCharacter(std::int64_t code) { return code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

bool isStandardFont(TPDFDocument* d, const STextSpecs& specs) {
  if (specs.fontSubset == FontSubset::Standard) return true;
  return d && dynamic_cast<TDocFontStandard*>(d->getFontByKey(specs.font.fontKey())) != nullptr;
}

// Nothing of the region stands before the view on this page (a repeated view that is
// placed out of the flow aside, or a title going along with it): moved on, it would
// start the next page just as it starts this one.
bool startsItsPage(const TView* v) {
  for (const TView* p = v ? v->parentView() : nullptr; p; v = p, p = p->parentView()) {
    const bool region = dynamic_cast<const TRegionView*>(p) != nullptr;
    for (const TView* c : p->childViews()) {
      if (c == v) break;
      TViewStyle* s = c->css();
      const bool along = s && s->followNext() != FollowNext::No;
      if (!along && !(region && s && s->position() == Position::Absolute)) return false;
    }
    if (region) return true;
  }
  return false;
}

TList* listOf(TPDFObject* parent) {
  if (!parent || (parent->tag() != Tag::Ul && parent->tag() != Tag::Ol)) return nullptr;
  return dynamic_cast<TList*>(parent);
}

}  // namespace

std::string g_orderedMarkerText(ListStyleType type, std::int32_t n) {
  std::string out;
  const std::int64_t wide = n;
  if ((type == ListStyleType::UpperAlpha || type == ListStyleType::LowerAlpha) &&
      isCharacter(wide + (type == ListStyleType::UpperAlpha ? 64 : 96))) {
    appendUtf8(out, static_cast<std::uint32_t>(wide + (type == ListStyleType::UpperAlpha ? 64 : 96)));
  } else if (type == ListStyleType::DecimalLeadingZero) {
    out = strFormat("%02d", n);
  } else {
    out = std::to_string(n);
  }
  return out + ".";
}

// ---- The list ----

TListStyle* TList::listStyle() { return dynamic_cast<TListStyle*>(css(true)); }

bool TList::isOrdered() const { return tag() == Tag::Ol; }

TView* TList::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    _saveTabStops();
    progressCounted_ = true;
  }
  if (cycles_ == 1) {
    group_.clear();
    if (isOrdered()) {
      TListStyle* s = listStyle();
      start_ = s ? s->start() : 1;
      const std::string g = s ? s->group() : std::string();
      group_ = g.empty() ? serial() : g;
    }
  }
  checkClearStatus(parser);
  prepareView(parser);
  TView* own = view_.get();
  if (processing_ && own) {
    parser.currentView = own;
    TView* v = processing_->doMeasure(parser);
    own->commitingView(v);
  }
  checkPageBreak(parser);
  if (own && isGoingToMeasured()) own->setDone();
  return own;
}

bool TList::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TListView>(parentView, tag(), serial(), css(true));
  if (isOrdered())
    if (TPDFDocument* d = doc()) {
      d->initOLIndex(group_, start_);
      if (!began_) {
        groupAtStart_ = d->currentOLIndex(group_);
        began_ = true;
      }
    }
  adoptView(v);
  v->updateLinkInfo(extras().link, extras().linkref, "");
  return true;
}

STextSpecs TList::setupMarkerStyle() {
  // Colours are immutable and shared: read from their names once, not once a marker.
  static const SColor black("black"), none("none");
  STextSpecs specs;
  specs.fontFamily = "helvetica";
  specs.font.size(10.0f);
  specs.color = black;
  specs.secondColor = none;
  specs.baselineShift = "normal";
  TListStyle* s = listStyle();
  if (!s) return specs;
  specs.weight = s->markerFontWeight();
  specs.fontStyle = s->markerFontStyle();
  specs.decoration = STextDecoration();
  specs.fontFamily = s->markerFontFamily();
  specs.color = s->markerColor();
  specs.baselineShift = s->markerBaselineShift();
  specs.font.size(s->markerFontSize());
  specs.fontSubset = s->markerFontSubset();
  return specs;
}

std::string TList::nextMarkerText() {
  TListStyle* s = listStyle();
  const ListStyleType type = s ? s->listStyleType(tag()) : (isOrdered() ? ListStyleType::Decimal : ListStyleType::Dash);
  if (!isOrdered()) return listStyleType2Marker(type);
  TPDFDocument* d = doc();
  return g_orderedMarkerText(type, d ? d->requestOLIndex(group_) : 0);
}

void TList::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  // After the items gave their numbers back: the group counts on from where this list
  // began, as if it had never been laid out.
  if (began_)
    if (TPDFDocument* d = doc()) {
      d->resetOLIndex(group_);
      d->initOLIndex(group_, groupAtStart_);
    }
  began_ = false;
}

bool TList::revert(std::vector<std::string>& ids) {
  if (cycles_ <= 1) {
    reset(true, true);
    return true;
  }
  --cycles_;
  if (!processing_) processing_ = lastNotCommittedChild();
  if (!commitingList_.empty()) {
    processing_ = commitingList_.front();
    clearCommitingList();
  }
  TView* v = view_.get();
  if (!v) return false;
  if (TModel* item = processing_ ? processing_->asModel() : nullptr; item && item->isMeasuredSome()) {
    // An item taller than what a page offers would move on page after page: the second
    // time it is split like any block, and at once when the page holds nothing before it.
    if (item->tryAgain() <= 1 && !startsItsPage(v))
      item->reset(false, true);
    else
      item->revert(ids);
  }
  if (!v->hasChildViews() && isFirstPlace(v->placement())) {
    // Nothing of the list stays on this page: it begins on the next one. A later piece
    // goes on where it stopped: reset, the list would draw its beginning again.
    reset(false, true);
    return true;
  }
  v->cut();
  v->finalize(isMeasured());
  view_ = nullptr;
  return false;
}

// ---- The item ----

bool TLi::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TLiView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveViewPosition(v);
  // Made again after a cut, the view goes on with an item begun on an earlier page or
  // column: taken back, that piece is not the item's start.
  if (cycles_ >= 2) v->placement(Placement::Middle);
  v->initLayout();
  v->updateWidth();
  v->updateHeight();
  g_layoutCheckViewDimensionsForSpace(v);
  return true;
}

TView* TLi::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    _saveTabStops();
    progressCounted_ = true;
  }
  prepareView(parser);
  TView* own = view_.get();
  // The item takes its number when it starts, whatever its first content; an empty item
  // still shows its marker, on a line of its own.
  if (!initialized_) initMarker(parser);
  if (!processing_ && cycles_ == 1 && children_.empty()) {
    auto text = std::make_shared<TContentString>(this, &children_, std::string());
    text->add(nullptr);
    processing_ = text.get();
  }
  if (processing_ && own) {
    parser.currentView = own;
    parser.beginWords();
    TViewStyle* style = css(true);
    if (style) parser.pushTextSpecByCSS(style, false);
    const PageBreak before = parser.pageBreak;
    // A table or a canvas that opens the item stands where the item's text would, right
    // of the marker's room; the marker goes beside its first line.
    const bool beside =
        processing_ == child() && (processing_->tag() == Tag::Table || processing_->tag() == Tag::Canvas) && marker_;
    SLayout* layout = beside ? own->ptrLayout() : nullptr;
    SColumn* column = layout ? layout->column() : nullptr;
    const float room = column ? std::clamp(marker_->width(), 0.0f, column->width) : 0.0f;
    if (column) column->left += room, column->width -= room, column->lead = room;
    TView* v = processing_->doMeasure(parser);
    if (column) column->left -= room, column->width += room, column->lead = 0.0f;
    if (TTypographyView* mark = column && v ? markIn(own) : nullptr)
      placeMark(mark, own, v, room);
    else if (column && v && firstLine())
      markBeside(own, v, room);
    if (parser.pageBreak != before) {
      parser.pageBreak = before;
      TPDFDocument* d = doc();
      g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log), "Page break property does'nt work elements under <li>");
    }
    if (style) parser.popTextSpec();
    own->commitingView(v);
  }
  checkPageBreak(parser);
  if (own && isGoingToMeasured()) own->setDone();
  return own;
}

namespace {

// The first line of text down the first cells of a view, or null.
TTypographyView* firstLineIn(TView* v) {
  while (v && !v->isTypography()) {
    TView* next = v->getChildViewByIndex(0);
    v = next ? next : v->commitingView();
  }
  return v ? v->asTypography() : nullptr;
}

// How far the views between the line and the item move their content down when drawn
// (a shape's text stands in its middle).
float alignedDown(const TView* line, const TView* own) {
  float d = 0.0f;
  for (const TView* p = line->parentView(); p && p != own; p = p->parentView()) d += p->verticalAlignPos();
  return d;
}

// The first line of a table, or of a canvas the highest first line of its shapes: they
// stand by their coordinates, not in the order written.
TTypographyView* firstLineOf(TView* v) {
  if (!v || v->tag() != Tag::Canvas) return firstLineIn(v);
  TTypographyView* top = nullptr;
  float topY = 0.0f;
  for (TView* shape : v->childViews())
    if (TTypographyView* line = firstLineIn(shape)) {
      const float y = line->paperTop() + alignedDown(line, v);
      if (!top || y < topY) top = line, topY = y;
    }
  return top;
}

}  // namespace

void TLi::markBeside(TView* own, TView* first, float room) {
  TWordPtr word = marker_->copy();
  auto* line = TView::create<TLiMarkLine>(own, Tag::Text, serial(), 0u, 0.0f, nullptr);
  line->setPosition(0.0f, first->top());
  line->setupBandViews(TBandLimits{}, own);
  TBandView* band = line->bandView();
  if (!band || band->tryAdd(word) != WordFitter::Placed) return;
  line->updateWidth();
  line->updateHeight();
  // No wider than the marker's room: the table beside it is not pushed below it.
  line->setDimensions(0.0f, first->top(), room, line->height());
  if (auto* item = dynamic_cast<TLiView*>(own)) item->addMarkLine(line);
  else own->add(line);
  placeMark(line, own, first, room);
  secondLine();
}

TTypographyView* TLi::markIn(TView* own) {
  for (TView* c : own->childViews())
    if (auto* mark = dynamic_cast<TLiMarkLine*>(c)) return mark;
  return nullptr;
}

void TLi::placeMark(TTypographyView* mark, TView* own, TView* first, float room) {
  // On the baseline of the first line of the first cell once the first row is there;
  // the table measures on in more calls, and the line stays where that row is. Beside a
  // canvas without text the marker stands at its top. A marker taller than the cell's text
  // above it stays inside the item: above, it stood over the item before.
  TTypographyView* text = firstLineOf(first);
  if (text) {
    mark->setTop(std::max(
        0.0f, text->paperTop() + alignedDown(text, own) + text->baseLine() - own->paperTop() - mark->baseLine()));
    markAt(mark, own, 0.0f);
  }
  keepMarkClear(mark, own, first, room, text != nullptr);
}

void TLi::markAt(TTypographyView* mark, TView* own, float x) {
  // A line's words stand in its bands, not by the line's left: the marker's band starts there.
  const TBandView* band = mark->bandView();
  if (!band || band->left() == x) return;
  mark->setupBandViews(x > 0.0f ? TBandLimits{{0.0f, x}} : TBandLimits{}, own);
  if (TBandView* b = mark->bandView()) b->tryAdd(marker_->copy());
}

void TLi::keepMarkClear(TTypographyView* mark, TView* own, TView* first, float room, bool besideText) {
  // The floats' stretches count from the item's column.
  const float x0 = g_layoutGetLeftPosition(own->ptrLayout());
  auto taken = [&] { return mark->bandsLimitsAt(mark->paperTop(), mark->height()); };
  auto over = [&](const TBandLimits& limits) {
    const TBandView* band = mark->bandView();
    const float from = (band ? band->left() : 0.0f) - x0;
    return std::any_of(limits.begin(), limits.end(),
                       [&](const SBandLimit& l) { return from < l.end - 0.01f && l.start + 0.01f < from + room; });
  };
  TBandLimits limits = taken();
  if (!over(limits)) return;
  // A block moved right of a float left the marker's room before it.
  if (const float moved = first->left() - (x0 + room); moved > 0.01f) {
    markAt(mark, own, moved);
    if (!over(limits)) return;
    markAt(mark, own, 0.0f);
  }
  // Beside a block without text, as on a line of the item's text, the marker stands in
  // the first stretch the floats leave wide enough for it.
  if (!besideText) {
    float pos = 0.0f;
    for (const SBandLimit& l : limits) {
      if (l.start - pos + 0.01f >= room) break;
      pos = std::max(pos, l.end);
    }
    if (pos + room <= g_layoutColumnWidth(mark) + 0.01f) {
      markAt(mark, own, x0 + pos);
      if (!over(limits)) return;
      markAt(mark, own, 0.0f);
    }
  }
  // Else below the floats it meets, beside the block's lines there.
  for (int step = 0; step < 256 && over(limits); ++step) {
    const float below = mark->floatsClearanceAt(mark->paperTop(), mark->height());
    if (!(below > 0.0f)) return;
    mark->setTop(mark->top() + below);
    limits = taken();
  }
}

void TLi::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  // The number this item took is given back: made again, the marker takes it once more.
  if (numbered_)
    if (TPDFDocument* d = doc()) d->revertOLIndex(numberedIn_);
  numbered_ = false;
  lines_ = 0;
  initialized_ = false;
  marker_ = nullptr;
}

void TLi::initMarker(SDocParser& parser) {
  initialized_ = true;
  lines_ = 0;
  marker_ = nullptr;
  TList* list = listOf(parent());
  // An item outside a list (the document was not validated) has no marker.
  if (!list) return;
  TListStyle* ls = list->listStyle();
  const SPositionableImage image = ls ? ls->listStyleImage() : SPositionableImage{};
  const float space = ls ? ls->markerSpace() : kNoNumber;
  TPDFDocument* d = doc();
  if (!image.id.empty()) {
    auto* own = dynamic_cast<TLiStyle*>(css(true));
    const SPositionableImage mine = own ? own->listStyleImage() : SPositionableImage{};
    marker_ = std::make_shared<TWordImage>(d, mine.id.empty() ? image : mine, space);
    return;
  }
  parser.pushTextSpecAndFont(list->setupMarkerStyle());
  std::string text = list->nextMarkerText();
  if (list->isOrdered()) {
    numbered_ = true;
    numberedIn_ = list->group();
  } else if (const char* dingbat = ls ? dingbatOf(ls->listStyleType(list->tag())) : nullptr;
             dingbat && isStandardFont(d, parser.textSpecs)) {
    STextSpecs shapes = parser.textSpecs;
    shapes.fontFamily = "zapfdingbats";
    shapes.weight = Weight::Normal;
    shapes.fontStyle = Style::Normal;
    parser.popTextSpec();
    parser.pushTextSpecAndFont(shapes);
    text = dingbat;
  }
  parser.toSubsets(text);
  marker_ = std::make_shared<TWordMarker>(d, text, space, parser.textSpecs);
  parser.popTextSpec();
}
