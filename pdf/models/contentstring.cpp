/*
 * Splits a text node into words when it is first measured and places them into the bands of the
 * lines, over as many calls as that takes. The collection in words_ carries the state between
 * calls: commit settles what was placed, revert makes it pending again, and reset drops the
 * collection so that the next measuring builds a new one. Inside a list item the marker is put in
 * front of the pending words before they are placed.
 */
#include "pdf/models/contentstring.h"

#include "commons/tags.h"
#include "css/textstyles.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/models/list.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/model.h"
#include "pdf/models/wordplacing.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordmarker.h"
#include "pdf/document/xmlfuncs.h"

TContentString::TContentString(TObject* parent, TPDFObjectList* container, const std::string& text)
    : TPDFObject(parent, container) {
  setTag(Tag::Text);
  setNodeText(text);
}

TContentString::~TContentString() = default;

void TContentString::parseXmlParams(_xmlNode*) {}

void TContentString::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  setNodeText(g_xmlIsBlankText(node) ? std::string(" ") : g_xmlNodeText(node));
  // The text must be copied out of the node first; dropped earlier, there would be nothing left to
  // read.
  if (TPDFDocument* d = doc(); d && d->dropsReadText(node)) g_xmlDropText(node);
}

bool TContentString::isMeasured() const { return measured_ && !(words_ && words_->hasWords()); }

bool TContentString::isMeasuredSome() const { return words_ && words_->isMeasuredSome(); }

bool TContentString::doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) {
  ++cycles_;
  if (!measured_) {
    TViewStyle* s = textStyle ? textStyle : (view ? view->css() : nullptr);
    _setupListIndex(parser, view);
    // Kept over later calls, which go on with the words still pending instead of splitting the
    // text again.
    if (!words_)
      words_ = g_makeWords(parser, getNodeText(), textStyle ? textStyle : dynamic_cast<TTextStyle*>(s),
                           !s || s->fontKerning() != FontKerning::None);
    if (listItem_) _putMarkerInFront(parser);
    const Hyphens hyphens = s ? s->hyphens() : Hyphens::None;
    if (!g_placeWords(*words_, view, hyphens, parser.hyphenator)) {
      if (listItem_) listItem_->secondLine();
      return false;
    }
  }
  measured_ = true;
  if (TModel* m = model()) m->addCommitingList(this);
  if (listItem_) listItem_->secondLine();
  return handOnToNext(*this, parser, view);
}

void TContentString::_setupListIndex(SDocParser& parser, TTypographyView* view) {
  TModel* item = listIndex();
  listItem_ = item ? static_cast<TLi*>(item) : nullptr;
  if (!listItem_) return;
  TBandView* band = view ? view->bandView() : nullptr;
  if (band && band->getWords().empty()) {
    if (!listItem_->isInitialized()) listItem_->initMarker(parser);
  } else {
    // With listItem_ null, the rest of doMeasureContents neither adds a marker nor moves the item
    // on to its second line.
    listItem_ = nullptr;
  }
}

namespace {

TLi* enclosingItem(TModel* item) { return static_cast<TLi*>(item ? item->listIndex() : nullptr); }

}  // namespace

void TContentString::_putMarkerInFront(SDocParser& parser) {
  TWordPtr marker = listItem_->marker();
  if (!marker) return;
  const bool first = listItem_->firstLine();
  if (!first) marker = marker->copyWithoutMarker(parser.textSpecs);
  if (!marker) return;
  auto isMarker = [this](const TWord* w) {
    if (w->isMarker()) return true;
    // The markers of the enclosing items are matched by pointer, up through every level of
    // nesting.
    for (TLi* i = listItem_; i; i = enclosingItem(i))
      if (w == i->marker().get()) return true;
    return false;
  };
  // A line taken back returns its markers to the pending words: the item's own, next to
  // the text, is replaced, so a line never starts with two.
  std::size_t lead = 0;
  while (const TWord* w = words_->get(lead)) {
    if (!isMarker(w)) break;
    ++lead;
  }
  if (lead > 0) {
    // With an outer marker at 0 and the item's own at 1, lead is 2: index 1 is replaced and the
    // outer marker stays.
    words_->set(marker, lead - 1);
    return;
  }
  words_->insert(marker);
  if (!first) return;
  // An item whose first content is a list has no line of its own: its marker stands in
  // front of the first line of that list, before the inner item's.
  for (TLi* outer = enclosingItem(listItem_); outer && outer->firstLine(); outer = enclosingItem(outer)) {
    // Moved on at once: firstLine() no longer holds for this item, so the loop stops at it next
    // time and its marker is not inserted twice.
    outer->secondLine();
    if (TWordPtr m = outer->marker()) words_->insert(m);
  }
}

std::vector<std::string> TContentString::commit() {
  // A text that never made words has nothing to place.
  if (!words_) return TPDFObject::commit();
  if (!committed_) {
    words_->commit();
    // A text with words still pending stays uncommitted, so a later commit can settle the rest.
    committed_ = !words_->hasWords();
    if (committed_) words_->releasePlaced();
  }
  return {};
}

std::uint64_t TContentString::maxCountMeasurements() {
  if (maxCount_ == 0) {
    const std::uint64_t n = words_ ? words_->realWordsCount() : 0;
    maxCount_ = n > 0 ? n : 1;
  }
  return maxCount_;
}

void TContentString::reset(bool, bool) {
  // Both arguments are ignored. A text without measured words ends the reset here; otherwise it is
  // passed on with both set.
  if (!isMeasuredSome()) return;
  measured_ = false;
  words_.reset();
  TPDFObject::reset(true, true);
}

bool TContentString::revert(std::vector<std::string>&) {
  if (!words_) return false;
  measured_ = false;
  words_->revert();
  // Takes back the try that doMeasureContents counted, never going below 0.
  if (cycles_ > 0) --cycles_;
  if (TPDFObject* n = next(); n && n->isMeasuredSome()) n->reset(true, true);
  return false;
}
