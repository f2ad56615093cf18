/*
 * Sets up a page at the paper size of its frame style and runs the passes over its region views:
 * collecting link references, setting links and page numbers, and drawing. Each pass walks the
 * page's list of raw view pointers and hands the page number to every view. Drawing also gives
 * each view the paper first and adds the margin rectangle last, on top of the regions. The size
 * check works on a frame style alone and needs no page.
 */
#include "pdf/page.h"

#include "commons/errors.h"
#include "commons/numtext.h"
#include "commons/strformat.h"
#include "css/framestyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/regionview.h"
#include "pdf/views/view.h"
#include "pdf/views/viewlength.h"

SPage::SPage() = default;
SPage::~SPage() { releaseViews(); }

// Without a style the page keeps its zero sizes, but it gets its view store either way.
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

// The pointers are dropped before the store, so the list holds none once the store is gone. The
// destructor may run this a second time; both are empty then and nothing happens.
void SPage::releaseViews() {
  regionViews.clear();
  views.reset();
}

TRegionView* g_pageGetRegionView(const SPage& page, Tag tag) {
  for (TRegionView* v : page.regionViews)
    if (v && v->tag() == tag) return v;
  return nullptr;
}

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

void g_pageDrawRegions(SPage& page, TPaper& paper, TDocumentStyle*) {
  for (TRegionView* v : g_pageGetRegionViews(page)) {
    paper.setPage(&page);
    v->setPaper(&paper);
    v->doDraw(page.pageNumber);
  }
  if (TFrameStyle* f = page.frameStyle; f && f->showMargins()) {
    auto pt = [](const SUnit& u) { return TView::aN(viewlength::pt(u)); };
    const float ml = pt(f->marginLeft()), mt = pt(f->marginTop());
    // What the margins leave of the paper: 600 points across with margins of 50 and 40 give a
    // rectangle 510 wide.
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
  // The paper must not go on pointing at this page, which may be released after drawing.
  paper.setPage(nullptr);
}

// Throws when a page of this style could not be laid out; a null style passes. Both limits are
// themselves allowed, so a side of exactly 3 points is accepted.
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
  // Margins that just meet are refused too: 300 and 300 on a page 600 across leave no room for
  // content.
  if (across >= w || down >= h)
    throw TException(strFormat("The page of the %s (%s by %s points) is smaller than its margins (%s points across, %s down)",
                               frame, text(w), text(h), text(across), text(down)));
}
