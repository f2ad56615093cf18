// Styling whole documents: 10,000 and 100,000 elements against a 500-rule sheet. Elements
// come in sections of 100 paragraphs with 10 paragraph classes, so one path in ten is new
// and the rest repeat; the time per element should stay flat as the document grows.
// The uncached lookup of the same elements is the baseline the path cache is measured against.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/cssdoc.h"

namespace {

std::string sheetText() {
  std::string css;
  for (int i = 0; i < 500; ++i) {
    const std::string n = std::to_string(i), c = std::to_string(i % 10), v = std::to_string(100000 + i);
    switch (i % 5) {
      case 0: put(css, {"p.c", c, " { color: #", v, " }\n"}); break;
      case 1: put(css, {"fig.s", n, "/p { margin: ", n, "pt }\n"}); break;
      case 2: put(css, {"fig.s", n, "/p.c", c, " { padding: 1pt ", n, "pt }\n"}); break;
      case 3: put(css, {"table.t", n, " { width: ", n, "mm }\n"}); break;
      case 4: put(css, {"p:first-child { text-indent: ", n, "pt }\n"}); break;
    }
  }
  return css;
}

void BM_CascadeCached(benchmark::State& state) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SBenchDoc d = makeBenchDoc(css, n);
    state.ResumeTiming();
    for (TBenchElem* p : d.paragraphs) benchmark::DoNotOptimize(p->css(true));
    state.PauseTiming();
    d = SBenchDoc{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_CascadeCached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CascadeUncachedBaseline(benchmark::State& state) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SBenchDoc d = makeBenchDoc(css, n);
    for (auto& e : d.elems)
      if (e->tag() != Tag::P) e->css(true);  // parents cached, as the model does
    state.ResumeTiming();
    for (TBenchElem* p : d.paragraphs) benchmark::DoNotOptimize(p->css(false));
    state.PauseTiming();
    d = SBenchDoc{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CascadeUncachedBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
