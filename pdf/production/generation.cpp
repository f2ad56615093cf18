// Generation of a loaded document: its frames measured into pages, the pages numbered
// and their links resolved, then each page drawn once into its content stream.
//
// Without a table of contents a page's number is known when it is made, so a page is
// drawn as soon as nothing changes it any more (one page later), all but the regions
// that show what only the last page tells (the page count); its views and words go
// then. Those regions are drawn between the page's other parts once every page is made,
// and the pages are numbered, logged and finished in order as before: the bytes, the
// log and the progress are those of drawing every page at the end.

#include <algorithm>
#include <deque>
#include <vector>

#include "commons/log.h"
#include "commons/platform.h"
#include "commons/progress.h"
#include "commons/settings.h"
#include "commons/tags.h"
#include "css/documentstyle.h"
#include "pdf/document/bookmark.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/layoutproduction.h"
#include "pdf/document/links.h"
#include "pdf/production/page.h"
#include "pdf/production/pageproduction.h"

std::unique_ptr<TPageProduction> TPDFDocument::createPageProduction() { return g_newLayoutProduction(this); }

void TPDFDocument::releaseFreeMemory() { g_releaseFreeMemory(); }

bool TPDFDocument::generate() {
  std::unique_ptr<TPageProduction> production = createPageProduction();
  if (!production) {
    g_logExclamation(log(), "Laying out the pages of '%s' is not supported yet", fileName);
    return false;
  }

  generationStart_ = std::chrono::steady_clock::now();
  conversionOutOfTime_ = false;
  g_progressBar.begin(elementSerial_);
  if (docStyle_ && docStyle_->makeBookmarks()) bookmarks_ = std::make_unique<SBookmark>(SBookmark::root());
  production->beginMeasurement(timeLimit());

  TPaper paper(this);
  TPageRefMap refs;
  // A table of contents is measured last and its pages shift the numbers of those after
  // it: only without one are pages numbered, and drawn, as they are made.
  const bool anyToc = std::any_of(frames_.begin(), frames_.end(), [](const TPDFObjectPtr& o) {
    TFrame* f = o ? o->asFrame() : nullptr;
    return f && f->tag() == Tag::Toc;
  });
  std::uint32_t made = 0;
  bool drawingEarly = false;
  // Finished pages not drawn yet: the newest waits for the next one, whose measuring may
  // still look at it.
  std::deque<SPage*> finished;
  auto drawFinished = [&](std::size_t keep) {
    while (drawingEarly && finished.size() > keep) {
      SPage* page = finished.front();
      finished.pop_front();
      // A page that cannot be drawn apart stops early drawing: it and every later page
      // are drawn at the end.
      if (!production->drawEarly(*page, paper, *links_, refs)) drawingEarly = false;
    }
    if (!drawingEarly) finished.clear();
  };
  if (!anyToc && links_)
    drawingEarly = production->watchFinishedPages([&](SPage& page) {
      page.pageNumber = ++made;
      if (!drawingEarly || production->isTimeExceeded()) return;
      finished.push_back(&page);
      drawFinished(1);
    });

  std::vector<TFrame*> frames, tocs;
  for (const TPDFObjectPtr& object : frames_) {
    TFrame* frame = object ? object->asFrame() : nullptr;
    if (!frame) continue;
    frames.push_back(frame);
    switch (frame->tag()) {
      case Tag::Toc:
        tocs.push_back(frame);  // measured last: it shows the others' page numbers
        break;
      case Tag::Page:
        production->measure(*frame);
        break;
      default:
        production->setupTopicLevels(*frame);
        if (bookmarks_) production->makeBookmarksTree(*frame, *bookmarks_);
        production->measure(*frame);
        break;
    }
  }
  if (drawingEarly && !production->isTimeExceeded()) {
    production->finishLastPage();
    drawFinished(0);
  }
  g_progressBar.end();
  if (production->isTimeExceeded()) return false;
  // The measuring phase has ended at 100: the tables of contents measured now report no
  // values of their own, which would run past it and then back at the drawing phase.
  if (!tocs.empty()) g_progressBar.begin(0);
  for (TFrame* toc : tocs) {
    production->postProcess(*toc);
    production->measure(*toc);
  }

  // Measuring is over: nothing reads the XML tree any more.
  _freeTree();
  for (TFrame* frame : frames)
    for (std::unique_ptr<SPage>& page : production->takePages(*frame)) addPage(std::move(page));

  std::shared_ptr<TSettings> settings = g_settings;
  const std::uint32_t memOpt = settings ? settings->memOptOnEveryPage() : 0;
  const std::uint32_t count = static_cast<std::uint32_t>(pages_.size());
  if (memOpt != 0 && memOpt < count) {
    g_logInfo(log(), "Memory optimisation before rendering %u pages - [%s]", count, output());
    releaseFreeMemory();
  } else if (pages_.empty()) {
    g_logExclamation(log(), "No pages could be created in the PDF document");
    return false;
  }

  // Two steps a page: the whole phase is one hundred, as every other phase.
  g_progressBar.begin(2 * static_cast<std::uint64_t>(count));
  for (std::uint32_t i = 1; i <= count; ++i) {
    pages_[i - 1]->pageNumber = i;
    if (!pages_[i - 1]->early) production->findLinkRefs(*pages_[i - 1], refs);
  }
  for (const std::unique_ptr<SPage>& page : pages_)
    if (!page->early) production->setLinksAndPageNums(*links_, *page);
  for (const std::unique_ptr<SPage>& page : pages_) {
    if (page->early)
      production->setLateWords(*links_, *page, count, refs);
    else
      production->setLinksAndPageNumsForWords(*links_, *page, count, refs);
  }

  pagesFinal();
  g_logInfo(log(), "Let's start rendering the %u pages", count);
  std::uint32_t drawn = 0;
  for (std::uint32_t i = 1; i <= count; ++i) {
    SPage& page = *pages_[i - 1];
    g_progressBar.progress();
    g_logInfo(log(), "Page %u/%u", i, count);
    g_progressBar.progress();
    if (page.early) {
      production->drawLate(page, paper);
    } else {
      paper.setPage(&page);
      production->drawRegions(page, paper, docStyle_);
      page.content = paper.data();
    }
    pageDrawn(page);
    production->releaseViews(page);
    drawn = i;
    if (memOpt >= 100 && i % memOpt == 0) {
      g_logInfo(log(), "Memory optimisation on rendering page %u - [%s]", i, output());
      releaseFreeMemory();
    }
    production->updateElapsed();
    if (production->isTimeExceeded()) break;
  }
  paper.setPage(nullptr);
  if (production->isTimeExceeded()) {
    g_logExclamation(log(), "The time limit (%ds) was exceeded during the generating of Document pages", timeLimit());
    if (drawn < count)
      g_logExclamation(log(), "Pages %u to %u of %u were not drawn and stay blank", drawn + 1, count, count);
  }
  g_progressBar.end();
  return true;
}
