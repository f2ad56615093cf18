#include "pdf/models/region.h"

#include "commons/strformat.h"
#include "commons/tags.h"
#include "css/regionstyle.h"
#include "pdf/frame.h"

TRegion::TRegion(TObject* parent, TPDFObjectList* container) : TModel(parent, container) {}

void TRegion::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TModel::parseXml(node, count, withSiblings);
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

std::string TRegion::endPath(bool withPseudo) const {
  if (!isMainRegion(tag())) return TModel::endPath(withPseudo);
  const TPDFObject* up = parent();
  std::string path = up ? up->endPath(withPseudo) : std::string("/document/");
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
  return path;
}

bool TRegion::repeatPage() {
  if (!isMainRegion(tag())) return true;
  TFrame* f = frame();
  return f ? f->isRepeatPage(pageRepeat_) : true;
}

TRegionBefore::TRegionBefore(TObject* parent, TPDFObjectList* container) : TRegion(parent, container) {
  setTag(Tag::RegionBefore);
}
TRegionAfter::TRegionAfter(TObject* parent, TPDFObjectList* container) : TRegion(parent, container) {
  setTag(Tag::RegionAfter);
}
TRegionStart::TRegionStart(TObject* parent, TPDFObjectList* container) : TRegion(parent, container) {
  setTag(Tag::RegionStart);
}
TRegionEnd::TRegionEnd(TObject* parent, TPDFObjectList* container) : TRegion(parent, container) {
  setTag(Tag::RegionEnd);
}
TRegionBody::TRegionBody(TObject* parent, TPDFObjectList* container) : TRegion(parent, container) {
  setTag(Tag::RegionBody);
}
