// Reads and lays out documents of 10,000 and 100,000 paragraphs that each push a value
// with with-variable and place it with var, into one unbounded column. Every push is
// made while the document is read, so each var finds its value among all those still
// pushed: the lookup goes by id, and the time per pair stays flat from the smaller run to
// the larger (a walk over the pushed values, or an erase from the front of their list,
// would grow with the document). The baseline reads and lays out the same paragraphs
// with the value written as text.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/views/columnlayout.h"

namespace {

std::string pairsDocument(std::int64_t n, bool pairs) {
  std::string xml = "<?xml version=\"1.0\"?><document><style>p { font-family: courier; font-size: 10pt; }"
                    "</style><variables><variable id=\"v\" value=\"declared\"/></variables>"
                    "<frame><region-body>";
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string value = "value" + std::to_string(i);
    xml += pairs ? "<p>Item <with-variable id=\"v\" value=\"" + value + "\"/><var ref=\"v\"/></p>"
                 : "<p>Item " + value + "</p>";
  }
  return xml + "</region-body></frame></document>";
}

void readAndLayOut(const std::string& xml, benchmark::State& state) {
  TPDFDocument d("bench.xml", false, "");
  if (!d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()))) {
    state.SkipWithError("the document was not read");
    return;
  }
  auto store = TViewStore::create();
  TColumnView* root = store->make<TColumnView>(&d, 300.0f);
  if (layOutBody(&d, root, [](TModel*) {}) == 0) state.SkipWithError("nothing laid out");
}

void run(benchmark::State& state, bool pairs) {
  SSetup setup;
  const std::string xml = pairsDocument(state.range(0), pairs);
  for (auto _ : state) {
    readAndLayOut(xml, state);
    state.PauseTiming();
    // Every run on fresh memory, as a formatting run is.
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WithVariableAndVarPairs(benchmark::State& state) { run(state, true); }
void BM_PlainTextBaseline(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_PlainTextBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithVariableAndVarPairs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
