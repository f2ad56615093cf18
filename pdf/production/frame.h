#pragma once
// The top-level elements that produce pages: frame (any number of pages), page (one
// page) and toc (a frame measured after all others). This holds what reading a
// document needs of them: construction, their page regions, style and region lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "css/framestyle.h"
#include "pdf/models/pdfobject.h"

class TPDFDocument;
class TRegion;
class TRegionBody;
struct SBookmark;
struct SDocParser;
struct SPage;

class TFrame : public TPDFObject {
public:
  // The frame joins the document's list of frames with add() after it is made.
  TFrame(TPDFDocument* doc, TPDFObjectList* siblings);
  ~TFrame() override;

  TFrame* asFrame() override { return this; }

  // Reads the five page regions; anything else under the frame ends the document.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // The steps of parseXml for a frame read as the parser goes: the frame's own line, then
  // each region in document order (newRegion makes one with its attributes, for a body
  // whose content follows; readRegion reads a finished one whole), then the end.
  void beginReading(_xmlNode* node);
  TPDFObjectPtr newRegion(_xmlNode* node, std::uint64_t& count);
  void readRegion(_xmlNode* node, std::uint64_t& count);
  void endReading() { processing_ = child(); }
  // The frame's style; its parent is the document's style.
  TFrameStyle* css(bool useCache) override;
  // "<frame id='...'>", as far as the frame has an id.
  std::string frameIdentity() const;
  TPDFDocument* doc() override { return doc_; }
  TPDFObject* findNumberGeneratorByRef(const std::string& ref) override;
  TPDFObject* findTitleByRef(const std::string& ref) override;
  // Searches the frame's own content only.
  TPDFObject* searchRefObjectByLink(const std::string& link) override;
  void setupTopicLevels(SDocParser& parser, std::uint32_t level) override;

  virtual bool isEvenPage() const { return pages_.size() % 2 == 0; }
  virtual TRegion* regionBefore();
  virtual TRegion* regionAfter();
  virtual TRegion* regionStart();
  virtual TRegion* regionEnd();
  virtual TRegionBody* regionBody();
  // The number of pages made so far, at least 1.
  virtual std::uint64_t currentPageInProgress() const;
  virtual bool isRepeatPage(PageRepeat repeat) const;

  std::size_t pageCount() const { return pages_.size(); }

  // Hands the pages made so far to the caller; the frame keeps none.
  virtual std::vector<std::unique_ptr<SPage>> getPages();
  // Makes all pages of the frame. Throws when the frame has no body for its pages, or
  // when its body would open page after page without placing anything.
  virtual void measure(SDocParser& parser);
  virtual void postProcess(SDocParser&) {}
  // The outline entries of the body's topics, after those already under root.
  virtual void makeBookmarksTree(SBookmark* root);

protected:
  virtual void _preparePageRegions(SDocParser& parser);
  virtual void _initMainLayouts();
  virtual void _prepareNewPage(SDocParser& parser);
  // The regions around the body, measured for the page just begun.
  void measureEdgeRegions(SDocParser& parser);
  // The body the frame's pages are filled from; throws without one.
  TRegionBody* bodyForPages();
  // The bodies that take the frame's odd and its even pages (one when a body takes both);
  // throws when there is none.
  std::vector<TRegionBody*> bodiesOfPages();
  // The first body that stands on pages of the parity.
  TRegionBody* bodyOn(bool oddPage);
  [[noreturn]] void throwWithoutBody() const;

  TRegion* firstApplicable(std::vector<TRegion*>& list, bool& filled, Tag kind);

  TPDFDocument* doc_;
  std::vector<std::unique_ptr<SPage>> pages_;
  std::vector<TRegion*> beforeRegions_, afterRegions_, startRegions_, endRegions_;
  bool beforeFilled_ = false, afterFilled_ = false, startFilled_ = false, endFilled_ = false;
  TFrameStyle* frameStyle_ = nullptr;
};

class TFrame1Page : public TFrame {
public:
  TFrame1Page(TPDFDocument* doc, TPDFObjectList* siblings);
  TPDFObject* findNumberGeneratorByRef(const std::string& ref) override;
  void setupTopicLevels(SDocParser&, std::uint32_t) override {}
  void measure(SDocParser& parser) override;

protected:
  void _preparePageRegions(SDocParser& parser) override;
  void _initMainLayouts() override;
};

class TToc : public TFrame {
public:
  TToc(TPDFDocument* doc, TPDFObjectList* siblings);
  // A toc style, without the document's style as parent.
  TTocStyle* css(bool useCache) override;
  TPDFObject* findNumberGeneratorByRef(const std::string& ref) override;
  void postProcess(SDocParser& parser) override;
};
