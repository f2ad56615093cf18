#pragma once
// The model of "region" and "body" and the base of the five page regions of a frame.
#include <cstdint>
#include <string>

#include "commons/consts.h"
#include "css/regionstyle.h"
#include "pdf/models/model.h"

class TRegion : public TModel {
public:
  TRegion(TObject* parent, TPDFObjectList* container);

  TRegion* asRegion() override { return this; }

  // The content, then the "page" attribute (auto, odd or even).
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // The style as a region style; with page="auto" it is fetched anew on every cached
  // request, since the element's path then carries the page in progress.
  TRegionStyle* css(bool useCache) override;
  // A page region's path: the parent's, its tag and attributes, "@page=auto" carrying
  // the number of the frame's page in progress.
  std::string endPath(bool withPseudo) const override;
  // Whether the region applies to the frame's page in progress (always for region, body).
  bool repeatPage() override;

  virtual PageRepeat pageRepeat() const { return pageRepeat_; }

protected:
  PageRepeat pageRepeat_ = PageRepeat::Ignore;
  TRegionStyle* regionStyle_ = nullptr;
};

// The five page regions; the frame makes them.
class TRegionBefore : public TRegion {
public:
  TRegionBefore(TObject* parent, TPDFObjectList* container);
};
class TRegionAfter : public TRegion {
public:
  TRegionAfter(TObject* parent, TPDFObjectList* container);
};
class TRegionStart : public TRegion {
public:
  TRegionStart(TObject* parent, TPDFObjectList* container);
};
class TRegionEnd : public TRegion {
public:
  TRegionEnd(TObject* parent, TPDFObjectList* container);
};
class TRegionBody : public TRegion {
public:
  TRegionBody(TObject* parent, TPDFObjectList* container);
};
