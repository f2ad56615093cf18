// Measures and draws one canvas of 1,000 and of 10,000 shapes: rectangles and ellipses
// with a word of text and a border, every tenth shape the end of an arrow to the shape
// before it. The time per shape stays flat from the smaller canvas to the larger one
// (linear growth): the shapes are committed straight into the canvas, the size comes
// from one walk over them, and each arrow end is found with one walk of the shapes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/views/columnlayout.h"

namespace {

std::unique_ptr<TPDFDocument> documentOf(std::int64_t n) {
  std::string xml =
      "<?xml version=\"1.0\"?><document><style>rectangle, ellipse { font-family: courier; font-size: 8pt; "
      "border: 1pt solid black; background-color: #ccc; }</style><frame><region-body><canvas>";
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    const std::string at = " id='s" + id + "' x='" + std::to_string((i % 50) * 40) + "' y='" +
                           std::to_string((i / 50) * 30) + "' w='36' h='24'>w" + id;
    xml += i % 2 ? "<ellipse" + at + "</ellipse>" : "<rectangle" + at + "</rectangle>";
    if (i % 10 == 9) xml += "<arrow from-right='s" + std::to_string(i - 1) + "' to-left='s" + id + "'/>";
  }
  xml += "</canvas></region-body></frame></document>";
  return loadDocument(xml);
}

void BM_MeasureAndDrawCanvas(benchmark::State& state) {
  SSetup setup;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TPDFDocument> d = documentOf(state.range(0));
    state.ResumeTiming();
    {
      auto store = TViewStore::create();
      TColumnView* root = store->make<TColumnView>(d.get(), 2000.0f);
      std::int64_t shapes = 0;
      layOutBody(d.get(), root, [&](TModel* m) { shapes += static_cast<std::int64_t>(m->view()->childViews().size()); });
      if (shapes == 0) state.SkipWithError("nothing measured");
      benchmark::DoNotOptimize(drawColumn(d.get(), root, 100000));
    }
    state.PauseTiming();
    d.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_MeasureAndDrawCanvas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
