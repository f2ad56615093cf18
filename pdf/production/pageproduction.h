#pragma once
// What generating a document asks of the layout engine: one measuring context for the
// whole document (with the clock of its time limit), frames measured into pages, the
// page-numbering and link passes, and the drawing of a page's regions. The document
// drives these steps in their fixed order; an implementation holds the context and
// answers for the frames and pages. One object serves one generation.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TDocumentStyle;
class TFrame;
class TLinks;
class TPaper;
struct SBookmark;
struct SPage;

// Link reference -> number of the page that holds it, filled while pages are numbered.
using TPageRefMap = std::map<std::string, std::uint32_t>;

class TPageProduction {
public:
  virtual ~TPageProduction() = default;

  // Measuring begins; the clock starts with the limit in seconds (0 or less: none).
  virtual void beginMeasurement(std::int32_t limit) = 0;
  // An ordinary frame numbers its topic levels (from level 0) before it is measured.
  virtual void setupTopicLevels(TFrame& frame) = 0;
  // An ordinary frame adds its outline entries under the root.
  virtual void makeBookmarksTree(TFrame& frame, SBookmark& root) = 0;
  // The frame fills its pages. A frame that runs out of time logs it and stops.
  virtual void measure(TFrame& frame) = 0;
  // A table of contents, after every other frame has its pages: it takes their numbers.
  virtual void postProcess(TFrame& toc) = 0;
  // The frame's pages in order, handed over to the document.
  virtual std::vector<std::unique_ptr<SPage>> takePages(TFrame& frame) = 0;

  // The three numbering passes; pages carry their numbers already.
  virtual void findLinkRefs(SPage& page, TPageRefMap& refs) = 0;
  virtual void setLinksAndPageNums(TLinks& links, SPage& page) = 0;
  virtual void setLinksAndPageNumsForWords(TLinks& links, SPage& page, std::uint32_t pageCount,
                                           const TPageRefMap& refs) = 0;

  // Draws the page's regions on the paper, which is set to the page.
  virtual void drawRegions(SPage& page, TPaper& paper, TDocumentStyle* style) = 0;
  // The page is drawn and its content kept: its views are no longer needed.
  virtual void releaseViews(SPage& page) = 0;

  // Pages drawn while the document is still being measured. From the call on, each page
  // that nothing further changes is handed to finished, in page order; false when the
  // production draws its pages only once all are made.
  virtual bool watchFinishedPages(std::function<void(SPage&)> finished) {
    (void)finished;
    return false;
  }
  // Measuring is over: the last page made is finished too.
  virtual void finishLastPage() {}
  // A finished page, numbered: its link passes and what of it can be drawn before the
  // page count is known; false, with nothing done, when it cannot be drawn apart.
  virtual bool drawEarly(SPage& page, TPaper& paper, TLinks& links, TPageRefMap& refs) {
    (void)page, (void)paper, (void)links, (void)refs;
    return false;
  }
  // The words of an early page that waited for the page count.
  virtual void setLateWords(TLinks& links, SPage& page, std::uint32_t pageCount, const TPageRefMap& refs) {
    (void)links, (void)page, (void)pageCount, (void)refs;
  }
  // The rest of an early page's drawing: its content stream whole.
  virtual void drawLate(SPage& page, TPaper& paper) { (void)page, (void)paper; }

  // The clock: updateElapsed reads the time, isTimeExceeded answers for the last reading.
  virtual void updateElapsed() = 0;
  virtual bool isTimeExceeded() const = 0;
};
