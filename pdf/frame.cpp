/*
 * Reads the regions of a page frame into its children and picks among them the ones that apply to
 * the current page. parseXml has to run before the region getters, which walk the children and
 * compare each region's repeat rule with the number of pages so far. Searches by reference start
 * at the first child, while the page and contents variants send the number generator search on to
 * their next sibling. The style is looked up through the base class and kept in a field that
 * TFrame and TToc share.
 */
#include "pdf/frame.h"

#include <libxml/tree.h>

#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/xml/xmlfuncs.h"
#include "css/documentstyle.h"
#include "pdf/document.h"
#include "pdf/models/region.h"

// A frame has no parent object, so it keeps the document itself. Derived classes set their own tag
// afterwards, in their constructor bodies.
TFrame::TFrame(TPDFDocument* doc, TPDFObjectList* siblings) : TPDFObject(nullptr, siblings), doc_(doc) {
  setTag(Tag::Frame);
}

void TFrame::parseXml(_xmlNode* node, std::uint64_t& count, bool) {
  for (_xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
    // Text and comments directly under the frame are passed over, even text that is not blank.
    if (c->type != XML_ELEMENT_NODE) continue;
    Tag t = str2Tag(g_xmlGetText(c->name), tag());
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
    // Counted here because g_xmlCreateObject gives null for the page regions and leaves the count
    // alone.
    ++count;
    region->parseXmlParams(c);
    region->add(c);
    // The frame walks its regions itself: a region reads its own content only.
    region->parseXml(c, count, false);
  }
  // Taken after the loop, when the list of regions is complete.
  processing_ = child();
}

TFrameStyle* TFrame::css(bool useCache) {
  // A lookup that found no style leaves the field null, so it is tried again on the next call.
  if (useCache && frameStyle_) return frameStyle_;
  TStyle* s = dynamic_cast<TStyle*>(TPDFObject::css(useCache));
  TFrameStyle* f = s ? s->asFrameStyle() : nullptr;
  if (f && doc_)
    if (TDocumentStyle* root = doc_->css()) f->parent(root);
  // A call without the cache neither reads nor changes the kept style.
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

// Pages count from 1, and before the first one exists the answer is already 1.
std::uint64_t TFrame::currentPageInProgress() const { return pages_.empty() ? 1 : pages_.size(); }

bool TFrame::isRepeatPage(PageRepeat repeat) const {
  switch (repeat) {
    // The size is the number of the latest page: with 3 pages Odd applies, with 4 Even. Before the
    // first page, 0 counts as even.
    case PageRepeat::Odd: return pages_.size() % 2 == 1;
    case PageRepeat::Even: return pages_.size() % 2 == 0;
    default: return true;
  }
}

TRegion* TFrame::firstApplicable(std::vector<TRegion*>& list, bool& filled, Tag kind) {
  // The flag is separate from the list because a frame without such a region has an empty list
  // that must not be gathered again. Regions added after the first call are not seen.
  if (!filled) {
    for (TPDFObject* c = child(); c; c = c->next())
      if (c->tag() == kind)
        if (TRegion* r = c->asRegion()) list.push_back(r);
    filled = true;
  }
  // The first match in document order wins. With an odd region followed by an unrestricted one,
  // page 3 gets the odd one and page 4 the other; in the reverse order the odd one would never be
  // chosen.
  for (TRegion* r : list)
    if (isRepeatPage(r->pageRepeat())) return r;
  return nullptr;
}

TRegion* TFrame::regionBefore() { return firstApplicable(beforeRegions_, beforeFilled_, Tag::RegionBefore); }
TRegion* TFrame::regionAfter() { return firstApplicable(afterRegions_, afterFilled_, Tag::RegionAfter); }
TRegion* TFrame::regionStart() { return firstApplicable(startRegions_, startFilled_, Tag::RegionStart); }
TRegion* TFrame::regionEnd() { return firstApplicable(endRegions_, endFilled_, Tag::RegionEnd); }

TRegionBody* TFrame::regionBody() {
  // Found by class and looked up afresh on each call, without a kept list.
  for (TPDFObject* c = child(); c; c = c->next())
    if (auto* body = dynamic_cast<TRegionBody*>(c); body && isRepeatPage(body->pageRepeat())) return body;
  return nullptr;
}

TFrame1Page::TFrame1Page(TPDFDocument* doc, TPDFObjectList* siblings) : TFrame(doc, siblings) { setTag(Tag::Page); }

TPDFObject* TFrame1Page::findNumberGeneratorByRef(const std::string& ref) {
  // The page's own content is not searched; the question passes to the object after it, and the
  // last in the row answers null.
  TPDFObject* n = next();
  return n ? n->findNumberGeneratorByRef(ref) : nullptr;
}

TToc::TToc(TPDFDocument* doc, TPDFObjectList* siblings) : TFrame(doc, siblings) { setTag(Tag::Toc); }

TTocStyle* TToc::css(bool useCache) {
  // The cast is unchecked: it relies on the field having been filled by this method, which stores
  // nothing but a TTocStyle or null.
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
