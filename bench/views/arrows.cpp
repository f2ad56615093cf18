// Draws 100 and 1,000 routed arrows over one canvas of 100 shapes (a grid of rectangles,
// ellipses and diamonds), every arrow between two shapes far apart so that its route
// meets shapes in its way. Routes are found anew at every drawing; the time per arrow
// stays flat from 100 to 1,000 arrows (linear growth): a route takes a bounded number of
// passes, each a walk over the shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/views/columnlayout.h"

namespace {

constexpr int kShapes = 100;

std::unique_ptr<TPDFDocument> documentOf(std::int64_t arrows) {
  std::string xml =
      "<?xml version=\"1.0\"?><document><style>arrow { head: arrow triangle; } arrow.r { draw: round; route: "
      "longest; }</style><frame><region-body><canvas>";
  const char* kinds[] = {"rectangle", "ellipse", "diamond"};
  for (int i = 0; i < kShapes; ++i) {
    const std::string kind = kinds[i % 3];
    xml += "<" + kind + " id='s" + std::to_string(i) + "' x='" + std::to_string((i % 10) * 60) + "' y='" +
           std::to_string((i / 10) * 50) + "' w='36' h='24'/>";
  }
  const char* sides[] = {"top", "right", "bottom", "left"};
  for (std::int64_t i = 0; i < arrows; ++i) {
    const std::int64_t from = (i * 7) % kShapes, to = (i * 13 + 45) % kShapes;
    xml += std::string("<arrow") + (i % 2 ? " class='r'" : "") + " from-" + sides[i % 4] + "='s" +
           std::to_string(from) + "' to-" + sides[(i / 4) % 4] + "='s" + std::to_string(to) + "'/>";
  }
  xml += "</canvas></region-body></frame></document>";
  return loadDocument(xml);
}

void BM_DrawRoutedArrows(benchmark::State& state) {
  SSetup setup;
  std::unique_ptr<TPDFDocument> d = documentOf(state.range(0));
  auto store = TViewStore::create();
  TColumnView* root = store->make<TColumnView>(d.get(), 2000.0f);
  std::int64_t views = 0;
  layOutBody(d.get(), root, [&](TModel* m) { views += static_cast<std::int64_t>(m->view()->childViews().size()); });
  if (views != kShapes + state.range(0)) state.SkipWithError("the canvas was not measured whole");
  for (auto _ : state) benchmark::DoNotOptimize(drawColumn(d.get(), root, 100000));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_DrawRoutedArrows)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
