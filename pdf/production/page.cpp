/*
 * Creates pages, runs the link and numbering passes over their region views and turns those views
 * into content stream bytes. A page is drawn either in one go, which leaves its operators on the
 * paper's canvas, or in two stages. In the second case the early drawing spools the operators of
 * the regions that do not wait, the late words are set once the page count is known, and the late
 * drawing fills the gaps between the parts. page.early links these stages: the first sets it, and
 * the others do nothing without it.
 */
#include "pdf/production/page.h"

#include <unordered_set>

#include "commons/errors.h"
#include "commons/numtext.h"
#include "commons/strformat.h"
#include "css/framestyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/regionview.h"
#include "pdf/views/regionwait.h"
#include "pdf/views/view.h"
#include "pdf/views/viewlength.h"

SPage::SPage() = default;
SPage::~SPage() { releaseViews(); }

// Without a style the sizes stay 0, but the page still gets its store.
std::unique_ptr<SPage> SPage::create(TPDFDocument*, TFrameStyle* style) {
  auto page = std::make_unique<SPage>();
  page->frameStyle = style;
  if (style) {
    page->width = page->mediaWidth = style->paperWidth();
    page->height = page->mediaHeight = style->paperHeight();
  }
  page->views = TViewStore::create();
  return page;
}

// The region list holds plain pointers to views the store owns, so it is emptied before the store
// is let go. The late list of an early page points to the same views, so that page must be drawn
// late before its views are released.
void SPage::releaseViews() {
  regionViews.clear();
  views.reset();
}

TRegionView* g_pageGetRegionView(const SPage& page, Tag tag) {
  for (TRegionView* v : page.regionViews)
    if (v && v->tag() == tag) return v;
  return nullptr;
}

// Returns a copy, so a loop over it stays valid if a region view is added to the page meanwhile.
std::vector<TRegionView*> g_pageGetRegionViews(const SPage& page) { return page.regionViews; }

void g_pageFindLinkRefs(SPage& page, std::map<std::string, std::uint32_t>& linkRefs) {
  for (TRegionView* v : g_pageGetRegionViews(page)) v->findLinkRefs(page.pageNumber, linkRefs);
}

void g_pageSetLinksAndPageNums(TLinks* links, SPage& page) {
  for (TRegionView* v : g_pageGetRegionViews(page)) v->setLinksAndPageNums(links, page.pageNumber);
}

void g_pageSetLinksAndPageNumsForWords(TLinks* links, SPage& page, std::uint32_t pageCount,
                                       const std::map<std::string, std::uint32_t>& linkRefs,
                                       const std::map<std::string, std::int32_t>& numberGenerators) {
  for (TRegionView* v : g_pageGetRegionViews(page))
    v->setLinksAndPageNumsForWords(links, page.pageNumber, pageCount, linkRefs, numberGenerators);
}

namespace {

void drawRegion(SPage& page, TPaper& paper, TRegionView* v) {
  paper.setPage(&page);
  v->setPaper(&paper);
  v->doDraw(page.pageNumber);
}

// Outlines the area inside the margins: a 612 point wide page with 72 point side margins gets a
// rectangle 468 wide. Both callers draw it after the regions, so it lies on top of them.
void drawMarginGuide(SPage& page, TPaper& paper) {
  TFrameStyle* f = page.frameStyle;
  if (!f || !f->showMargins()) return;
  auto pt = [](const SUnit& u) { return TView::aN(viewlength::pt(u)); };
  const float ml = pt(f->marginLeft()), mt = pt(f->marginTop());
  const float w = f->paperWidth() - ml - pt(f->marginRight());
  const float h = f->paperHeight() - mt - pt(f->marginBottom());
  graphics::TCanvas* c = paper.beginPaint();
  if (c) {
    c->pen(SLine::byStyle("0.25pt dashed maroon"));
    c->brush().mode(BrushMode::Stroke);
  }
  // The rectangle is painted in the brush's stroke mode as it is added.
  paper.rectangle(ml, mt, w, h);
  paper.endPaint();
}

// The canvas's operators from the first on, as the content stream writes them; the
// canvas is emptied for what comes next.
void takeOperators(TPaper& paper, std::string& out) {
  graphics::TCanvas* c = paper.canvas();
  // Without a canvas the part stays as it was, which for a new part means empty.
  if (!c) return;
  // Written into the paper's area, kept from page to page, and then added at their full
  // size, so the part does not grow by steps.
  constexpr std::size_t kLargestKept = 1 << 20;
  std::string& buf = paper.operatorText();
  buf.clear();
  for (std::size_t i = 0; i < c->count(); ++i) {
    c->at(i)->operations(buf);
    buf += '\n';
  }
  out.append(buf);
  // Clearing would keep the capacity, so a buffer grown beyond 1 MiB by one large page is swapped
  // for an empty one.
  if (buf.capacity() > kLargestKept) std::string().swap(buf);
  c->clear();
}

constexpr std::uint8_t kNoCanvasChar = 0xFF;  // a new canvas's last character

std::uint8_t lastChar(TPaper& paper) {
  graphics::TCanvas* c = paper.canvas();
  return c ? c->lastChar() : kNoCanvasChar;
}

}  // namespace

void g_pageDrawRegions(SPage& page, TPaper& paper, TDocumentStyle*) {
  for (TRegionView* v : g_pageGetRegionViews(page)) drawRegion(page, paper, v);
  drawMarginGuide(page, paper);
  paper.setPage(nullptr);
}

bool g_pageDrawEarly(SPage& page, TPaper& paper, TLinks* links, std::map<std::string, std::uint32_t>& linkRefs,
                     const std::map<std::string, std::int32_t>& numberGenerators, TPartSpool& spool) {
  const std::vector<TRegionView*> regions = g_pageGetRegionViews(page);
  std::vector<RegionWait> waits;
  // Every region is asked before anything changes, so a blocking one leaves the page, the links
  // and the paper untouched.
  for (TRegionView* v : regions) {
    waits.push_back(g_regionWait(v));
    if (waits.back() == RegionWait::Blocking) return false;
  }
  // The references of this page are recorded before its words are set, since that pass reads them.
  g_pageFindLinkRefs(page, linkRefs);
  g_pageSetLinksAndPageNums(links, page);
  // The count is not known yet: no word that reads it is prepared here.
  for (std::size_t i = 0; i < regions.size(); ++i)
    if (waits[i] == RegionWait::None)
      regions[i]->setLinksAndPageNumsForWords(links, page.pageNumber, 0, linkRefs, numberGenerators);

  auto early = std::make_unique<SEarlyDrawing>();
  // A waiting region closes the current part and opens the next. Regions A, W, B with W waiting
  // give the parts A and B; two waiting regions in a row have an empty part between them.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (waits[i] != RegionWait::None) {
      takeOperators(paper, parts.back());
      parts.emplace_back();
      early->late.push_back(regions[i]);
      early->lastChars.push_back(lastChar(paper));
      early->endsLate = true;
      continue;
    }
    drawRegion(page, paper, regions[i]);
    early->endsLate = false;
  }
  drawMarginGuide(page, paper);
  paper.setPage(nullptr);
  early->blank = paper.canvas() == nullptr;
  takeOperators(paper, parts.back());
  early->lastCharAfter = lastChar(paper);
  // Spooled in order, so part i comes just before waiting region i and the last part ends the
  // page.
  for (std::string& part : parts) early->parts.push_back(spool.put(std::move(part)));

  // Only the regions that wait are drawn again: the others' views (and the words only
  // they hold) go now. The region views stay, empty, for the sizes the others read.
  std::unordered_set<const TView*> kept(regions.begin(), regions.end());
  std::vector<TView*> stack(early->late.begin(), early->late.end());
  // Walks down from the waiting regions with a stack of its own, marking every view below them as
  // kept.
  while (!stack.empty()) {
    TView* v = stack.back();
    stack.pop_back();
    kept.insert(v);
    for (TView* c : v->childViews())
      if (c) stack.push_back(c);
  }
  // The drawn regions drop their children before the store lets those views go, so no region is
  // left pointing at a freed view.
  for (std::size_t i = 0; i < regions.size(); ++i)
    if (waits[i] == RegionWait::None) regions[i]->forgetChildren();
  if (page.views) page.views = page.views->keepOnly([&kept](const TView* v) { return kept.count(v) != 0; });
  page.early = std::move(early);
  return true;
}

// Belongs between the early and the late drawing: the regions are drawn with the words set here,
// and the late drawing resets the list this reads.
void g_pageSetLateWords(TLinks* links, SPage& page, std::uint32_t pageCount,
                        const std::map<std::string, std::uint32_t>& linkRefs,
                        const std::map<std::string, std::int32_t>& numberGenerators) {
  if (!page.early) return;
  for (TRegionView* v : page.early->late)
    v->setLinksAndPageNumsForWords(links, page.pageNumber, pageCount, linkRefs, numberGenerators);
}

void g_pageDrawLate(SPage& page, TPaper& paper, TPartSpool& spool) {
  SEarlyDrawing* early = page.early.get();
  if (!early) return;
  if (early->blank && early->late.empty()) {
    // Nothing was ever drawn on it: no content stream, as a paper without a canvas gives.
    page.content = nullptr;
  } else {
    std::string bytes;
    spool.take(early->parts[0], bytes);
    for (std::size_t i = 0; i < early->late.size(); ++i) {
      // Kerning in this region then starts from the character that preceded it in page order, not
      // from whatever the shared canvas showed last.
      if (graphics::TCanvas* c = paper.canvas()) c->lastChar(early->lastChars[i]);
      drawRegion(page, paper, early->late[i]);
      paper.setPage(nullptr);
      takeOperators(paper, bytes);
      // The part after region i has index i + 1, as part 0 was taken before the loop.
      spool.take(early->parts[i + 1], bytes);
    }
    // When a drawn region ended the page, the canvas gets back the character that region left, for
    // whatever is drawn next. When a waiting region ended it, the drawing just done has already
    // left the right one.
    if (!early->endsLate)
      if (graphics::TCanvas* c = paper.canvas()) c->lastChar(early->lastCharAfter);
    page.content = std::make_unique<TMemory>(std::string_view(bytes));
  }
  // A second call finds nothing waiting and returns, leaving the content as it is.
  page.early.reset();
}

// Both limits are allowed: a side of exactly 3 points passes and one of 2.99 throws. The sides are
// checked before the margins, so the margins are compared with real numbers.
void g_pageCheckSize(TFrameStyle* style, const std::string& frame) {
  if (!style) return;
  constexpr float kSmallest = 3.0f, kLargest = 14400.0f;
  const float w = style->paperWidth(), h = style->paperHeight();
  const auto text = [](float v) { return fixedText(v, 2); };
  // Also a side without a number: NaN fails both comparisons.
  if (!(w >= kSmallest && w <= kLargest && h >= kSmallest && h <= kLargest))
    throw TException(strFormat("The page of the %s is %s by %s points: a page side lies between 3 and 14,400 points",
                               frame, text(w), text(h)));
  auto pt = [](const SUnit& u) { return TView::aN(viewlength::pt(u)); };
  const float across = pt(style->marginLeft()) + pt(style->marginRight());
  const float down = pt(style->marginTop()) + pt(style->marginBottom());
  // Margins that just fill a side are refused too: 306 and 306 on a width of 612 leave nothing to
  // lay out in.
  if (across >= w || down >= h)
    throw TException(strFormat("The page of the %s (%s by %s points) is smaller than its margins (%s points across, %s down)",
                               frame, text(w), text(h), text(across), text(down)));
}
