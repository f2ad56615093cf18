#pragma once
// One output page: its sizes, the frame style it was made with, the region views laid
// out on it (the page's store owns every view on it), its number and its content stream
// once drawn.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/memory.h"
#include "commons/tags.h"
#include "pdf/writer/partspool.h"

class TDocumentStyle;
class TFrameStyle;
class TLinks;
class TPaper;
class TPDFDocument;
class TRegionView;
class TViewStore;

// A page drawn while later pages were still being made: its content stream in parts, and
// between them the regions that wait for the whole document (the page count), drawn once
// every page is made. Each region starts from the graphics state that the regions before
// it leave (all of them close what they open), so the bytes are those of one drawing.
struct SEarlyDrawing {
  // One more than the waiting regions, set aside while they wait.
  std::vector<TPartSpool::TPartId> parts;
  std::vector<TRegionView*> late;  // in drawing order; the page's store keeps them
  // The canvas's last character shown where each waiting region begins, and after the
  // page (kerning looks back at it).
  std::vector<std::uint8_t> lastChars;
  std::uint8_t lastCharAfter = 0;
  bool endsLate = false;  // the last region drawn waits
  bool blank = false;     // nothing was drawn: no canvas yet
  // What the early drawing took: the time limit counts it when the page is finished,
  // where drawing it at the end would have.
  std::chrono::steady_clock::duration drawingTime{};
};

struct SPage {
  float width = 0.0f;   // points, from the page's frame style
  float height = 0.0f;  // points; the drawing flips y with it
  float mediaWidth = 0.0f;   // the MediaBox
  float mediaHeight = 0.0f;
  TFrameStyle* frameStyle = nullptr;  // owned by the style sheet
  std::unique_ptr<TMemory> content;   // the content stream, set after drawing
  // In creation order; each region view adds itself when it is made.
  std::vector<TRegionView*> regionViews;
  std::uint32_t pageNumber = 0;    // 1-based, set by generation
  std::uint64_t objectNumber = 0;  // set by the file assembly
  // Owns the views of the page; released once the page is drawn.
  std::shared_ptr<TViewStore> views;
  // Set while the page waits for its last regions.
  std::unique_ptr<SEarlyDrawing> early;

  SPage();
  ~SPage();
  SPage(const SPage&) = delete;
  SPage& operator=(const SPage&) = delete;

  // A page of the frame style's paper size, with an empty store for its views.
  static std::unique_ptr<SPage> create(TPDFDocument* doc, TFrameStyle* style);
  // Frees the page's views; the drawn content stays.
  void releaseViews();
};

// The first region view of the page made for the tag (region-before ... region-body).
TRegionView* g_pageGetRegionView(const SPage& page, Tag tag);
std::vector<TRegionView*> g_pageGetRegionViews(const SPage& page);
// Records under each link reference of the page's views the page number, unless known.
void g_pageFindLinkRefs(SPage& page, std::map<std::string, std::uint32_t>& linkRefs);
void g_pageSetLinksAndPageNums(TLinks* links, SPage& page);
void g_pageSetLinksAndPageNumsForWords(TLinks* links, SPage& page, std::uint32_t pageCount,
                                       const std::map<std::string, std::uint32_t>& linkRefs,
                                       const std::map<std::string, std::int32_t>& numberGenerators);
// Draws every region view of the page, then the margin guide when the frame asks for it.
void g_pageDrawRegions(SPage& page, TPaper& paper, TDocumentStyle* style);
// A numbered page that nothing further changes: its link passes, its words (but those
// that wait for the whole document) and the drawing of every region that does not wait;
// its views then go, but the waiting regions'. False, with nothing done, when a region
// waits in a way that cannot be drawn apart from the page.
// The drawn parts wait in the spool.
bool g_pageDrawEarly(SPage& page, TPaper& paper, TLinks* links, std::map<std::string, std::uint32_t>& linkRefs,
                     const std::map<std::string, std::int32_t>& numberGenerators, TPartSpool& spool);
// The words of the regions of an early page that waited.
void g_pageSetLateWords(TLinks* links, SPage& page, std::uint32_t pageCount,
                        const std::map<std::string, std::uint32_t>& linkRefs,
                        const std::map<std::string, std::int32_t>& numberGenerators);
// Draws the waiting regions of an early page between its parts: the whole content stream.
void g_pageDrawLate(SPage& page, TPaper& paper, TPartSpool& spool);
// Raises TException naming the frame when its pages cannot be made: a side outside 3 to
// 14,400 points (no reader draws it), or margins that leave no room on the page.
void g_pageCheckSize(TFrameStyle* style, const std::string& frame);
