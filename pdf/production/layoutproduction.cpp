/*
 * Carries out each step of generating a document by passing it to the frame or to the page
 * functions, with one parser as the measuring context throughout. When finished pages are watched,
 * the parser hands each one out while measuring goes on. Early drawing then leaves its parts in
 * the spool held here and late drawing takes them back, so both must go through the same object.
 * The parser's start time is shifted between the two so that the time limit counts each drawing
 * when its page is completed.
 */
#include "pdf/production/layoutproduction.h"

#include "commons/platform.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/production/page.h"
#include "pdf/production/placedblocks.h"

namespace {

class TLayoutProduction : public TPageProduction {
public:
  TLayoutProduction(TPDFDocument* doc, SDocParser::TNow now)
      : doc_(doc), parser_(doc) {
    parser_.now = std::move(now);
  }

  void beginMeasurement(std::int32_t limit) override { parser_.beginMeasurement(limit); }
  void setupTopicLevels(TFrame& frame) override { frame.setupTopicLevels(parser_, 0); }
  void makeBookmarksTree(TFrame& frame, SBookmark& root) override { frame.makeBookmarksTree(&root); }
  // The size is checked first, so a frame whose pages cannot be made throws before any layout work
  // is done.
  void measure(TFrame& frame) override {
    g_pageCheckSize(frame.css(true), frame.frameIdentity());
    frame.measure(parser_);
  }
  void postProcess(TFrame& toc) override { toc.postProcess(parser_); }
  std::vector<std::unique_ptr<SPage>> takePages(TFrame& frame) override { return frame.getPages(); }

  void findLinkRefs(SPage& page, TPageRefMap& refs) override { g_pageFindLinkRefs(page, refs); }
  void setLinksAndPageNums(TLinks& links, SPage& page) override { g_pageSetLinksAndPageNums(&links, page); }
  void setLinksAndPageNumsForWords(TLinks& links, SPage& page, std::uint32_t pageCount,
                                   const TPageRefMap& refs) override {
    g_pageSetLinksAndPageNumsForWords(&links, page, pageCount, refs, numberGenerators());
  }

  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle* style) override {
    g_pageDrawRegions(page, paper, style);
  }
  void releaseViews(SPage& page) override { page.releaseViews(); }

  bool watchFinishedPages(std::function<void(SPage&)> finished) override {
    parser_.pageFinished = std::move(finished);
    parser_.placedBlocks = &placed_;
    return true;
  }
  // Reports the page the parser still holds, then drops the callback, so no page can be reported
  // after it.
  void finishLastPage() override {
    if (parser_.page && parser_.pageFinished) parser_.pageFinished(*parser_.page);
    parser_.pageFinished = nullptr;
  }
  // The time limit reads measuring and drawing apart, as when every page was drawn at the
  // end: the clock leaves out an early drawing until its page is finished.
  bool drawEarly(SPage& page, TPaper& paper, TLinks& links, TPageRefMap& refs) override {
    // With a start at 0 s and a drawing from 10 s to 12 s, the start moves to 2 s, and a reading
    // at 20 s counts 18 s. drawLate moves it back to 0.
    const auto begin = parser_._now();
    if (!g_pageDrawEarly(page, paper, &links, refs, numberGenerators(), spool_)) {
      parser_.placedBlocks = nullptr;  // the pages from here on are drawn at the end
      return false;
    }
    // Comes after the drawing, because it lets blocks placed up to this page release their text.
    placed_.drawnUpTo(page.pageNumber);
    page.early->drawingTime = parser_._now() - begin;
    parser_.startTime += page.early->drawingTime;
    return true;
  }
  void setLateWords(TLinks& links, SPage& page, std::uint32_t pageCount, const TPageRefMap& refs) override {
    g_pageSetLateWords(&links, page, pageCount, refs, numberGenerators());
  }
  void drawLate(SPage& page, TPaper& paper) override {
    // The time is given back before the drawing, which resets page.early and the stored duration
    // with it.
    if (page.early) parser_.startTime -= page.early->drawingTime;
    g_pageDrawLate(page, paper, spool_);
  }

  void updateElapsed() override { parser_.timeElapsed(); }
  bool isTimeExceeded() const override { return parser_.isTimeExceeded(); }

private:
  // The maps only are read: a page costs what its own words cost.
  const std::map<std::string, std::int32_t>& numberGenerators() const {
    // Static, so that a reference to it can be returned when there is no document.
    static const std::map<std::string, std::int32_t> none;
    return doc_ ? doc_->numberGeneratorIds() : none;
  }

  TPDFDocument* doc_;
  SDocParser parser_;
  TPartSpool spool_;  // the drawn parts of the pages that wait
  TPlacedBlocks placed_;
};

}  // namespace

std::unique_ptr<TPageProduction> g_newLayoutProduction(TPDFDocument* doc,
                                                       std::function<std::chrono::steady_clock::time_point()> now) {
  return std::make_unique<TLayoutProduction>(doc, std::move(now));
}
