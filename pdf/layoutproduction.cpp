/*
 * Puts the page production interface on top of frames and page functions. A single parser is made
 * with the object and carries the clock, the limit and the measuring state through topic levels,
 * measuring and post-processing of frame after frame. The link, numbering and drawing calls work
 * on finished pages and do not touch the parser. The order of the calls is left to the caller.
 */
#include "pdf/layoutproduction.h"

#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/frame.h"
#include "pdf/page.h"

namespace {

class TLayoutProduction : public TPageProduction {
public:
  TLayoutProduction(TPDFDocument* doc, SDocParser::TNow now) : doc_(doc), parser_(doc) { parser_.now = std::move(now); }

  void beginMeasurement(std::int32_t limit) override { parser_.beginMeasurement(limit); }
  void setupTopicLevels(TFrame& frame) override { frame.setupTopicLevels(parser_, 0); }
  void makeBookmarksTree(TFrame& frame, SBookmark& root) override { frame.makeBookmarksTree(&root); }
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
    // The maps only are read: a page costs what its own words cost.
    static const std::map<std::string, std::int32_t> none;
    // Without a document the empty map stands in, so the pass still numbers the page, with no
    // generator ids.
    g_pageSetLinksAndPageNumsForWords(&links, page, pageCount, refs, doc_ ? doc_->numberGeneratorIds() : none);
  }

  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle* style) override {
    g_pageDrawRegions(page, paper, style);
  }
  void releaseViews(SPage& page) override { page.releaseViews(); }

  void updateElapsed() override { parser_.timeElapsed(); }
  // Asks the same parser that got the limit in beginMeasurement and is brought up to date by
  // updateElapsed.
  bool isTimeExceeded() const override { return parser_.isTimeExceeded(); }

private:
  // Not owned: the document must outlive this object.
  TPDFDocument* doc_;
  SDocParser parser_;
};

}  // namespace

std::unique_ptr<TPageProduction> g_newLayoutProduction(TPDFDocument* doc,
                                                       std::function<std::chrono::steady_clock::time_point()> now) {
  return std::make_unique<TLayoutProduction>(doc, std::move(now));
}
