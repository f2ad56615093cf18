/*
 * Wraps one page production in another and passes each step through with its arguments and result
 * unchanged, so a subclass can override a single step and call the base to keep the wrapped
 * behaviour. The one decision made here is whether finished pages are watched. That choice is
 * fixed at construction and applied when the caller asks to register its callback.
 */
#pragma once
// A production that hands every call on to another (the layout engine's own); tests
// override the steps they watch. With early off it draws every page at the end, as a
// production that does not watch its pages does.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/production/page.h"
#include "pdf/production/pageproduction.h"

class TForwardingProduction : public TPageProduction {
public:
  // Takes sole ownership of inner. The calls below dereference it without a check, so it must not
  // be null.
  TForwardingProduction(std::unique_ptr<TPageProduction> inner, bool early)
      : inner_(std::move(inner)), early_(early) {}

  void beginMeasurement(std::int32_t limit) override { inner_->beginMeasurement(limit); }
  void setupTopicLevels(TFrame& frame) override { inner_->setupTopicLevels(frame); }
  void makeBookmarksTree(TFrame& frame, SBookmark& root) override { inner_->makeBookmarksTree(frame, root); }
  void measure(TFrame& frame) override { inner_->measure(frame); }
  void postProcess(TFrame& toc) override { inner_->postProcess(toc); }
  std::vector<std::unique_ptr<SPage>> takePages(TFrame& frame) override { return inner_->takePages(frame); }
  void findLinkRefs(SPage& page, TPageRefMap& refs) override { inner_->findLinkRefs(page, refs); }
  void setLinksAndPageNums(TLinks& links, SPage& page) override { inner_->setLinksAndPageNums(links, page); }
  void setLinksAndPageNumsForWords(TLinks& links, SPage& page, std::uint32_t count, const TPageRefMap& refs) override {
    inner_->setLinksAndPageNumsForWords(links, page, count, refs);
  }
  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle* style) override {
    inner_->drawRegions(page, paper, style);
  }
  void releaseViews(SPage& page) override { inner_->releaseViews(page); }
  // With early off the && stops before inner_ is asked, so the callback is dropped and the caller
  // gets false. With early on the answer is inner_'s own.
  bool watchFinishedPages(std::function<void(SPage&)> finished) override {
    return early_ && inner_->watchFinishedPages(std::move(finished));
  }
  void finishLastPage() override { inner_->finishLastPage(); }
  // early_ is not consulted here; the result comes from inner_, and true means that the page was
  // drawn.
  bool drawEarly(SPage& page, TPaper& paper, TLinks& links, TPageRefMap& refs) override {
    return inner_->drawEarly(page, paper, links, refs);
  }
  void setLateWords(TLinks& links, SPage& page, std::uint32_t count, const TPageRefMap& refs) override {
    inner_->setLateWords(links, page, count, refs);
  }
  void drawLate(SPage& page, TPaper& paper) override { inner_->drawLate(page, paper); }
  void updateElapsed() override { inner_->updateElapsed(); }
  bool isTimeExceeded() const override { return inner_->isTimeExceeded(); }

protected:
  std::unique_ptr<TPageProduction> inner_;

private:
  bool early_;
};
