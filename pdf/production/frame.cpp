#include "pdf/production/frame.h"

#include <libxml/tree.h>

#include <algorithm>

#include "commons/core/blockarena.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/xml/xmlfuncs.h"
#include "css/documentstyle.h"
#include "pdf/document/document.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/progress.h"
#include "commons/settings.h"
#include "pdf/production/docparser.h"
#include "pdf/models/region.h"
#include "pdf/production/page.h"
#include "pdf/views/regionview.h"

TFrame::TFrame(TPDFDocument* doc, TPDFObjectList* siblings) : TPDFObject(nullptr, siblings), doc_(doc) {
  setTag(Tag::Frame);
}

void TFrame::parseXml(_xmlNode* node, std::uint64_t& count, bool) {
  beginReading(node);
  for (_xmlNode* c = node ? node->children : nullptr; c; c = c->next) readRegion(c, count);
  endReading();
}

void TFrame::beginReading(_xmlNode* node) {
  if (const long line = node ? xmlGetLineNo(node) : 0; line > 0) sourceLine_ = static_cast<std::uint32_t>(line);
}

TPDFObjectPtr TFrame::newRegion(_xmlNode* node, std::uint64_t& count) {
  Tag t = str2Tag(g_xmlGetText(node->name), tag());
  TPDFObjectPtr region;
  switch (t) {
    case Tag::RegionBefore: region = std::make_shared<TRegionBefore>(this, &children_); break;
    case Tag::RegionAfter: region = std::make_shared<TRegionAfter>(this, &children_); break;
    case Tag::RegionStart: region = std::make_shared<TRegionStart>(this, &children_); break;
    case Tag::RegionEnd: region = std::make_shared<TRegionEnd>(this, &children_); break;
    case Tag::RegionBody: region = std::make_shared<TRegionBody>(this, &children_); break;
    default:
      throw EUndefinedElement(strFormat("Undentified element under <frame> '%s'", tag2Str(t)));
  }
  ++count;
  region->parseXmlParams(node);
  region->add(node);
  return region;
}

void TFrame::readRegion(_xmlNode* node, std::uint64_t& count) {
  if (node->type != XML_ELEMENT_NODE) return;
  // The frame walks its regions itself: a region reads its own content only.
  newRegion(node, count)->parseXml(node, count, false);
}

TFrame::~TFrame() = default;

TFrameStyle* TFrame::css(bool useCache) {
  if (useCache && frameStyle_) return frameStyle_;
  TStyle* s = dynamic_cast<TStyle*>(TPDFObject::css(useCache));
  TFrameStyle* f = s ? s->asFrameStyle() : nullptr;
  if (f && doc_)
    if (TDocumentStyle* root = doc_->css()) f->parent(root);
  if (useCache) frameStyle_ = f;
  return f;
}

TPDFObject* TFrame::findNumberGeneratorByRef(const std::string& ref) {
  TPDFObject* c = child();
  return c ? c->findNumberGeneratorByRef(ref) : nullptr;
}

TPDFObject* TFrame::findTitleByRef(const std::string& ref) {
  TPDFObject* c = child();
  return c ? c->findTitleByRef(ref) : nullptr;
}

TPDFObject* TFrame::searchRefObjectByLink(const std::string& link) {
  TPDFObject* c = child();
  return c ? c->searchRefObjectByLink(link) : nullptr;
}

void TFrame::setupTopicLevels(SDocParser& parser, std::uint32_t level) {
  if (TPDFObject* c = child()) c->setupTopicLevels(parser, level);
}

std::uint64_t TFrame::currentPageInProgress() const { return pages_.empty() ? 1 : pages_.size(); }

namespace {

// Whether a region of the repeat mode stands on a page of the parity.
bool repeatsOn(PageRepeat repeat, bool oddPage) {
  switch (repeat) {
    case PageRepeat::Odd: return oddPage;
    case PageRepeat::Even: return !oddPage;
    default: return true;
  }
}

}  // namespace

bool TFrame::isRepeatPage(PageRepeat repeat) const { return repeatsOn(repeat, pages_.size() % 2 == 1); }

TRegion* TFrame::firstApplicable(std::vector<TRegion*>& list, bool& filled, Tag kind) {
  if (!filled) {
    for (TPDFObject* c = child(); c; c = c->next())
      if (c->tag() == kind)
        if (TRegion* r = c->asRegion()) list.push_back(r);
    filled = true;
  }
  for (TRegion* r : list)
    if (isRepeatPage(r->pageRepeat())) return r;
  return nullptr;
}

TRegion* TFrame::regionBefore() { return firstApplicable(beforeRegions_, beforeFilled_, Tag::RegionBefore); }
TRegion* TFrame::regionAfter() { return firstApplicable(afterRegions_, afterFilled_, Tag::RegionAfter); }
TRegion* TFrame::regionStart() { return firstApplicable(startRegions_, startFilled_, Tag::RegionStart); }
TRegion* TFrame::regionEnd() { return firstApplicable(endRegions_, endFilled_, Tag::RegionEnd); }

TRegionBody* TFrame::regionBody() { return bodyOn(pages_.size() % 2 == 1); }

TRegionBody* TFrame::bodyOn(bool oddPage) {
  for (TPDFObject* c = child(); c; c = c->next())
    if (auto* body = dynamic_cast<TRegionBody*>(c); body && repeatsOn(body->pageRepeat(), oddPage)) return body;
  return nullptr;
}

TFrame1Page::TFrame1Page(TPDFDocument* doc, TPDFObjectList* siblings) : TFrame(doc, siblings) { setTag(Tag::Page); }

TPDFObject* TFrame1Page::findNumberGeneratorByRef(const std::string& ref) {
  TPDFObject* n = next();
  return n ? n->findNumberGeneratorByRef(ref) : nullptr;
}

TToc::TToc(TPDFDocument* doc, TPDFObjectList* siblings) : TFrame(doc, siblings) { setTag(Tag::Toc); }

TTocStyle* TToc::css(bool useCache) {
  if (useCache && frameStyle_) return static_cast<TTocStyle*>(frameStyle_);
  TStyle* s = dynamic_cast<TStyle*>(TPDFObject::css(useCache));
  TTocStyle* t = dynamic_cast<TTocStyle*>(s);
  if (useCache) frameStyle_ = t;
  return t;
}

TPDFObject* TToc::findNumberGeneratorByRef(const std::string& ref) {
  TPDFObject* n = next();
  return n ? n->findNumberGeneratorByRef(ref) : nullptr;
}

// ---- Page production ----

std::vector<std::unique_ptr<SPage>> TFrame::getPages() {
  std::vector<std::unique_ptr<SPage>> out = std::move(pages_);
  pages_.clear();
  return out;
}

std::string TFrame::frameIdentity() const {
  std::string id = hasAttribute("id") ? getAttribute("id") : std::string();
  if (id.empty()) return strFormat("<%s>", tagName().c_str());
  return strFormat("<%s id='%s'>", tagName().c_str(), id.c_str());
}

void TFrame::throwWithoutBody() const {
  throw TException(placeInDocument() + strFormat("The %s has no region-body for its pages", frameIdentity().c_str()));
}

TRegionBody* TFrame::bodyForPages() {
  TRegionBody* body = regionBody();
  if (!body) throwWithoutBody();
  return body;
}

std::vector<TRegionBody*> TFrame::bodiesOfPages() {
  std::vector<TRegionBody*> out;
  TRegionBody* odd = bodyOn(true);
  TRegionBody* even = bodyOn(false);
  if (odd) out.push_back(odd);
  if (even && even != odd) out.push_back(even);
  if (out.empty()) throwWithoutBody();
  return out;
}

void TFrame::_preparePageRegions(SDocParser& parser) {
  TFrameStyle* s = css(true);
  const bool precedence = s && s->precedence();
  auto prepare = [&](TRegion* r) {
    if (r) r->doPrepare(parser);
  };
  if (precedence) {
    prepare(regionStart());
    prepare(regionEnd());
    prepare(regionBefore());
    prepare(regionAfter());
  } else {
    prepare(regionBefore());
    prepare(regionAfter());
    prepare(regionStart());
    prepare(regionEnd());
  }
  // A page of a parity that no body takes shows the side regions only.
  prepare(regionBody());
}

void TFrame::_initMainLayouts() {
  for (TRegion* r : {regionBefore(), regionAfter(), regionStart(), regionEnd(), static_cast<TRegion*>(regionBody())})
    if (r) r->initMainLayout();
}

void TFrame::_prepareNewPage(SDocParser& parser) {
  if (const std::uint32_t limit = doc_ ? doc_->pageLimit() : 0; limit != 0 && parser.pageCount >= limit)
    throw TException(strFormat("The document makes more than %u pages", limit));
  TFrameStyle* style = css(true);
  if (parser.page && parser.pageFinished) parser.pageFinished(*parser.page);
  pages_.push_back(SPage::create(doc_, style));
  parser.page = pages_.back().get();
  ++parser.pageCount;
  _preparePageRegions(parser);
  _initMainLayouts();
  const std::uint64_t n = pages_.size();
  std::shared_ptr<TSettings> settings = g_settings;
  const std::uint32_t m = settings ? settings->memOptOnEveryPage() : 0;
  if (m >= 100 && n % m == 0) {
    g_logInfo(doc_ ? doc_->log() : nullptr, "Memory optimisation on page %d - [%s]", static_cast<int>(n),
              doc_ ? doc_->output().c_str() : "");
    g_releaseFreeMemory();
  }
}

namespace {

// The element a stuck body waits on, for the error.
std::string waitingElement(TRegion& body) {
  const std::size_t i = static_cast<std::size_t>(body.nextChildIndex());
  const TPDFObjectList& list = body.children();
  TPDFObject* c = i < list.size() ? list[i].get() : nullptr;
  TModel* m = c ? c->asModel() : nullptr;
  return m ? m->identity() : body.tagName();
}

// Where the block the body waits on stands in the document; for a table, its row that
// waits, which is what finds no room.
std::string waitingPlace(TRegion& body) {
  const std::size_t i = static_cast<std::size_t>(body.nextChildIndex());
  const TPDFObjectList& list = body.children();
  TPDFObject* c = i < list.size() ? list[i].get() : nullptr;
  if (!c) return {};
  if (c->tag() == Tag::Table) {
    // table, its group, the group's row
    TPDFObject* group = c->getProcessingObject();
    TPDFObject* row = group ? group->getProcessingObject() : nullptr;
    if (row && row->tag() == Tag::Trow && row->sourceLine() != 0) return row->placeInDocument();
  }
  return c->placeInDocument();
}

// Whether the block the body waits on has nothing measured: it was taken back whole, or
// never began.
bool waitsFresh(TRegion& body) {
  const std::size_t i = static_cast<std::size_t>(body.nextChildIndex());
  const TPDFObjectList& list = body.children();
  return i < list.size() && list[i] && !list[i]->isMeasuredSome();
}

}  // namespace

void TFrame::measure(SDocParser& parser) {
  // Bodies may take the odd and the even pages apart; each goes on where its last page
  // stopped, and the frame ends when all of them are placed.
  const std::vector<TRegionBody*> bodies = bodiesOfPages();
  if (!progressCounted()) {
    g_progressBar.progress();
    setProgressCounted();
  }
  // Per body: where it stood after its last page, and its pages in a row that moved it
  // nothing forward: the same index, and the block it waits on taken back whole, or
  // nothing of its children kept on the page (what was placed at any depth and then
  // taken back counts for nothing, and so do the empty pieces it leaves).
  struct SProgress {
    std::uint64_t lastIndex;
    std::uint32_t stuck = 0;
  };
  std::vector<SProgress> progress;
  for (TRegionBody* b : bodies) progress.push_back({b->nextChildIndex()});
  auto allPlaced = [&bodies] {
    return std::all_of(bodies.begin(), bodies.end(), [](TRegionBody* b) { return b->isMeasured(); });
  };
  for (;;) {
    _prepareNewPage(parser);
    measureEdgeRegions(parser);
    TRegionBody* body = regionBody();
    const bool wasPlaced = !body || body->isMeasured();
    const std::uint64_t before = body ? body->nextChildIndex() : 0;
    if (body) body->doMeasure(parser);
    parser.timeElapsed();
    if (parser.isTimeExceeded()) break;
    if (allPlaced()) break;
    const auto at = std::find(bodies.begin(), bodies.end(), body);
    if (wasPlaced || at == bodies.end()) continue;
    SProgress& p = progress[static_cast<std::size_t>(at - bodies.begin())];
    // A page may stay empty once (a break before the first block); a block that keeps
    // together gets as many more tries as its style allows. Beyond that nothing changes
    // from page to page, and the frame would never end.
    if (body->nextChildIndex() == before && before == p.lastIndex && (waitsFresh(*body) || !body->drawsOnView())) {
      ++p.stuck;
      std::int32_t tries = 0;
      const std::size_t i = static_cast<std::size_t>(before);
      if (i < body->children().size())
        if (TModel* m = body->children()[i]->asModel())
          tries = m->keepTogetherTries();
      if (p.stuck >= static_cast<std::uint32_t>(std::max(tries, 0)) + 2)
        throw TException(strFormat("%sThe element %s cannot be placed: page after page it finds no room in the %s",
                                   waitingPlace(*body).c_str(), waitingElement(*body).c_str(),
                                   frameIdentity().c_str()));
    } else {
      p.stuck = 0;
    }
    p.lastIndex = body->nextChildIndex();
  }
  if (parser.isTimeExceeded()) {
    g_logExclamation(doc_ ? doc_->log() : nullptr,
                     "The time limit (%ds) was exceeded during the production of Document",
                     doc_ ? doc_->timeLimit() : 0);
    return;
  }
  if (isEvenPage()) return;
  TFrameStyle* s = css(true);
  if (!s || s->pageMode() != PageMode::Even) return;
  _prepareNewPage(parser);
  if (s->isEvenPageBlank()) return;
  measureEdgeRegions(parser);
}

void TFrame::measureEdgeRegions(SDocParser& parser) {
  // What they show may be kept to the end of the document (the page count waits): its
  // words stay out of the blocks of the body's words, which go page by page.
  blockarena::TSeparateBlocks separate;
  for (TRegion* r : {regionBefore(), regionAfter(), regionStart(), regionEnd()})
    if (r) r->doMeasure(parser);
}

void TFrame1Page::_preparePageRegions(SDocParser& parser) { bodyForPages()->doPrepare(parser); }

void TFrame1Page::_initMainLayouts() { bodyForPages()->initMainLayout(); }

void TFrame1Page::measure(SDocParser& parser) {
  _prepareNewPage(parser);
  TRegionBody* body = bodyForPages();
  body->doMeasure(parser);
  // A page is one page: what does not fit is left out, and said so.
  if (body->leftContentOut() || !body->isMeasured()) {
    g_logExclamation(doc_ ? doc_->log() : nullptr,
                     "The content of <page> (line %d) that does not fit on its one page is left out",
                     static_cast<int>(sourceLine()));
  }
  TFrameStyle* s = css(true);
  if (!isEvenPage() && s && s->pageMode() == PageMode::Even) _prepareNewPage(parser);
}

void TToc::postProcess(SDocParser& parser) {
  if (TPDFObject* c = child()) c->setupTopicLevelsByRef(parser);
}
