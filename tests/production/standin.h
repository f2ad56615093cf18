#pragma once
// A stand-in for the layout engine's side of generation: each frame makes the number
// of pages the test asks for, each page is drawn as a black bar, links are placed as
// told, and the clock runs out where the test says. It records the calls it gets.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commons/log.h"
#include "commons/platform.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "pdf/document/bookmark.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/graphics/paper.h"
#include "pdf/document/links.h"
#include "pdf/production/page.h"
#include "pdf/library/libmain.h"
#include "pdf/production/pageproduction.h"
#include "tests/pdf/package.h"

struct SStandInScript {
  // Pages per frame, by the frame's position in the document (missing: one page).
  std::map<std::size_t, std::uint32_t> pagesPerFrame;
  float width = 595.276f, height = 841.89f;
  // The clock runs out while this frame (by position) is measured; none when -1.
  int exceedWhileMeasuring = -1;
  // The clock runs out when this page (1-based) has been drawn; none when 0.
  std::uint32_t exceedAfterDrawing = 0;
  // Link sources: (page, name, box left, top, right) and targets: (name, page, position).
  struct SSource {
    std::uint32_t page;
    std::string name;
    float left, top, right;
  };
  struct STarget {
    std::string name;
    std::uint32_t page;
    float position;
  };
  std::vector<SSource> sources;
  std::vector<STarget> targets;
  // Pages left undrawn though there is time (their regions draw nothing).
  std::vector<std::uint32_t> emptyPages;
  // Draws a page instead of the bar when set.
  std::function<void(SPage&, TPaper&)> draw;
};

class TStandInProduction : public TPageProduction {
public:
  TStandInProduction(TPDFDocument* doc, SStandInScript script, std::vector<std::string>* calls)
      : doc_(doc), script_(std::move(script)), calls_(calls) {}

  void beginMeasurement(std::int32_t limit) override {
    limit_ = limit;
    note("begin " + std::to_string(limit));
  }
  void setupTopicLevels(TFrame& frame) override { note("topics " + name(frame)); }
  void makeBookmarksTree(TFrame& frame, SBookmark& root) override { note("bookmarks " + name(frame) + " " + root.serial); }
  void measure(TFrame& frame) override {
    note("measure " + name(frame));
    const std::size_t at = position(frame);
    if (script_.exceedWhileMeasuring >= 0 && static_cast<std::size_t>(script_.exceedWhileMeasuring) == at) {
      exceeded_ = true;
      g_logExclamation(doc_->log(), "The time limit (%ds) was exceeded during the production of Document", limit_);
    }
    auto it = script_.pagesPerFrame.find(at);
    const std::uint32_t n = it == script_.pagesPerFrame.end() ? 1 : it->second;
    auto& pages = made_[&frame];
    pages.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      auto page = std::make_unique<SPage>();
      page->width = page->mediaWidth = script_.width;
      page->height = page->mediaHeight = script_.height;
      pages.push_back(std::move(page));
    }
  }
  void postProcess(TFrame& toc) override { note("postProcess " + name(toc)); }
  std::vector<std::unique_ptr<SPage>> takePages(TFrame& frame) override {
    note("pages " + name(frame));
    return std::move(made_[&frame]);
  }
  void findLinkRefs(SPage& page, TPageRefMap&) override { note("refs " + std::to_string(page.pageNumber)); }
  void setLinksAndPageNums(TLinks& links, SPage& page) override {
    note("links " + std::to_string(page.pageNumber));
    for (const auto& s : script_.sources)
      if (s.page == page.pageNumber) links.setupLink(links.initLink(s.name), s.page, SBoundsBox{s.left, s.top, s.right, 12}, 0);
    for (const auto& t : script_.targets)
      if (t.page == page.pageNumber) links.setupLinkRef(t.name, t.page, t.position);
  }
  void setLinksAndPageNumsForWords(TLinks&, SPage& page, std::uint32_t count, const TPageRefMap&) override {
    note("words " + std::to_string(page.pageNumber) + "/" + std::to_string(count));
  }
  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle*) override {
    note("draw " + std::to_string(page.pageNumber));
    for (std::uint32_t e : script_.emptyPages)
      if (e == page.pageNumber) return;
    if (script_.draw) {
      script_.draw(page, paper);
      return;
    }
    // A bar across the top of the page, its width telling the pages apart.
    paper.beginPaintOrigon(nullptr);
    graphics::TCanvas* c = paper.beginPaint();
    c->brush().mode(BrushMode::Fill);
    c->brush().color(SColor("black"));
    paper.rectangle(20, 20, 20.0f * static_cast<float>(page.pageNumber), 40);
    paper.endPaint();
    paper.endPaint();
  }
  void releaseViews(SPage& page) override { note("release " + std::to_string(page.pageNumber)); }
  void updateElapsed() override {
    ++readings_;
    if (script_.exceedAfterDrawing != 0 && readings_ >= script_.exceedAfterDrawing) exceeded_ = true;
  }
  bool isTimeExceeded() const override { return exceeded_; }

private:
  void note(const std::string& s) {
    if (calls_) calls_->push_back(s);
  }
  std::size_t position(TFrame& frame) const {
    std::size_t i = 0;
    for (const TPDFObjectPtr& f : doc_->frames()) {
      if (f.get() == &frame) return i;
      ++i;
    }
    return i;
  }
  // The frame's kind and position: "frame#0", "toc#2".
  std::string name(TFrame& frame) const { return tag2Str(frame.tag()) + "#" + std::to_string(position(frame)); }

  TPDFDocument* doc_;
  SStandInScript script_;
  std::vector<std::string>* calls_;
  std::map<TFrame*, std::vector<std::unique_ptr<SPage>>> made_;
  std::int32_t limit_ = 0;
  std::uint32_t readings_ = 0;
  bool exceeded_ = false;
};

// A document generated through the stand-in; it counts its memory clean-ups.
class TStandInDocument : public TPDFDocument {
public:
  explicit TStandInDocument(SStandInScript script = {}, const std::string& name = "report.xml")
      : TPDFDocument(name, false, ""), script_(std::move(script)) {}

  std::vector<std::string> calls;
  int cleanUps = 0;
  // Loads XML text without validation.
  bool loadText(const std::string& xml) {
    return load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
  }
  // Pages as the writer gets them, for tests that skip generation.
  void putPage(std::unique_ptr<SPage> page) { addPage(std::move(page)); }

protected:
  std::unique_ptr<TPageProduction> createPageProduction() override {
    return std::make_unique<TStandInProduction>(this, script_, &calls);
  }
  void releaseFreeMemory() override {
    ++cleanUps;
    TPDFDocument::releaseFreeMemory();
  }

private:
  SStandInScript script_;
};

// Tests that run the library in a package of their own, from inside its folder.
class TPackageTest : public testing::Test {
protected:
  std::unique_ptr<SPackage> pkg;
  std::unique_ptr<TCurrentDirGuard> dir;

  void start(const std::string& conf = kPackageConf) {
    pkg = std::make_unique<SPackage>(conf);
    ASSERT_TRUE(libInit(pkg->path().c_str(), 1, -1));
    dir = std::make_unique<TCurrentDirGuard>(pkg->path());
  }
  void TearDown() override {
    dir.reset();
    releaseInstances();
  }
};
