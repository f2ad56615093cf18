// Generation and file assembly of documents of 500 and 5,000 pages in one run, each page
// drawn once: the time per page should stay the same. The pages come from a stand-in for
// the layout engine that draws a few bars and lines on each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/production/pageproduction.h"

namespace {

class TBarsProduction : public TPageProduction {
public:
  explicit TBarsProduction(std::uint32_t pages) : pages_(pages) {}
  void beginMeasurement(std::int32_t) override {}
  void setupTopicLevels(TFrame&) override {}
  void makeBookmarksTree(TFrame&, SBookmark&) override {}
  void measure(TFrame&) override {}
  void postProcess(TFrame&) override {}
  std::vector<std::unique_ptr<SPage>> takePages(TFrame&) override {
    std::vector<std::unique_ptr<SPage>> out;
    for (std::uint32_t i = 0; i < pages_; ++i) {
      auto p = std::make_unique<SPage>();
      p->width = p->mediaWidth = 595.276f;
      p->height = p->mediaHeight = 841.89f;
      out.push_back(std::move(p));
    }
    return out;
  }
  void findLinkRefs(SPage&, TPageRefMap&) override {}
  void setLinksAndPageNums(TLinks&, SPage&) override {}
  void setLinksAndPageNumsForWords(TLinks&, SPage&, std::uint32_t, const TPageRefMap&) override {}
  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle*) override {
    paper.beginPaintOrigon(nullptr);
    graphics::TCanvas* c = paper.beginPaint();
    c->brush().mode(BrushMode::Fill);
    c->brush().color(SColor("black"));
    for (int line = 0; line < 40; ++line)
      paper.rectangle(50, 60.0f + 18.0f * static_cast<float>(line), 400.0f + static_cast<float>(page.pageNumber % 7), 10);
    paper.endPaint();
    paper.endPaint();
  }
  void releaseViews(SPage&) override {}
  void updateElapsed() override {}
  bool isTimeExceeded() const override { return false; }

private:
  std::uint32_t pages_;
};

class TBarsDocument : public TPDFDocument {
public:
  explicit TBarsDocument(std::uint32_t pages) : TPDFDocument("bench.xml", false, ""), pages_(pages) {}

protected:
  std::unique_ptr<TPageProduction> createPageProduction() override { return std::make_unique<TBarsProduction>(pages_); }

private:
  std::uint32_t pages_;
};

void BM_GenerateAndMake(benchmark::State& state) {
  const auto pages = static_cast<std::uint32_t>(state.range(0));
  const std::string xml = "<document><frame><region-body/></frame></document>";
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    TBarsDocument doc(pages);
    if (!doc.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())) ||
        !doc.generate() || !doc.make()) {
      state.SkipWithError("the document was not made");
      return;
    }
    bytes = doc.size();
  }
  state.SetItemsProcessed(state.iterations() * pages);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateAndMake)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

