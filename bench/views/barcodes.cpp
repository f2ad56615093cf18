// Measures and draws a sheet of 1,000 and of 10,000 labels: barcodes of three
// symbologies with their text under the bars. The time per label stays flat from the
// smaller sheet to the larger one (linear growth): each value is encoded once when its
// block is measured, the view takes its size from that one object, and the bars and
// the text are written once when the page is drawn.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/views/columnlayout.h"

namespace {

std::unique_ptr<TPDFDocument> documentOf(std::int64_t n) {
  std::string xml =
      "<?xml version=\"1.0\"?><document><style>barcode { font-family: courier; font-size: 8pt; "
      "display-code: true; margin-bottom: 6pt; }</style><frame><region-body>";
  const char* types[] = {"C128B", "C39", "EAN13"};
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string number = std::to_string(100000000000 + i);
    const std::string value = i % 3 == 0 ? "LABEL-" + number : i % 3 == 1 ? "L" + number.substr(6) : number;
    xml += std::string("<barcode type='") + types[i % 3] + "' value='" + value + "'/>";
  }
  xml += "</region-body></frame></document>";
  return loadDocument(xml);
}

void BM_MeasureAndDrawLabels(benchmark::State& state) {
  SSetup setup;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TPDFDocument> d = documentOf(state.range(0));
    state.ResumeTiming();
    {
      auto store = TViewStore::create();
      TColumnView* root = store->make<TColumnView>(d.get(), 600.0f);
      const std::int64_t labels = layOutBody(d.get(), root, [](TModel*) {});
      if (labels != state.range(0)) state.SkipWithError("labels missing");
      benchmark::DoNotOptimize(drawColumn(d.get(), root, 1e7f));
    }
    state.PauseTiming();
    d.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_MeasureAndDrawLabels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
