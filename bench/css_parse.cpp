// Parsing a large style sheet: 1 MB and 4 MB in one run. Cutting the rules walks the text
// by position, so the time per byte stays flat (Google Benchmark's O(N) fit). Minimising
// the same text, one plain pass over it, is the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "css/csspath.h"

namespace {

// Rules as sheets write them: groups, classes, attributes, pseudo-classes, some nesting.
std::string sheetOf(std::size_t bytes) {
  std::string css;
  css.reserve(bytes + 200);
  for (int i = 0; css.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 6) {
      case 0: css += "p.c" + n + ", li.c" + n + " { color: #12" + n.substr(0, 4) + "; margin: 1pt 2pt }\n"; break;
      case 1: css += "fig.s" + n + "/p { padding: 1pt " + n + "pt; font: bold 12pt Arial }\n"; break;
      case 2: css += "table.t" + n + " { width: " + n + "mm; tbody { height: 2cm } }\n"; break;
      case 3: css += "p[lang=l" + n + "] { text-indent: 3pt !important }\n"; break;
      case 4: css += "p.note:first-child { margin-top: " + n + "pt }\n"; break;
      case 5: css += "body { .. em.e" + n + " { font-style: italic } }\n"; break;
    }
  }
  return css;
}

void BM_Parse(benchmark::State& state) {
  const std::string css = sheetOf(static_cast<std::size_t>(state.range(0)));
  std::size_t rules = 0;
  for (auto _ : state) {
    TCSSPath sheet;
    sheet.parse(css, "");
    rules = sheet.rules().size();
    benchmark::DoNotOptimize(rules);
  }
  state.counters["rules"] = static_cast<double>(rules);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(css.size()));
  state.SetComplexityN(state.range(0));
}
// The warm-up takes the first touch of fresh memory out of the figures.
BENCHMARK(BM_Parse)->Arg(1 << 20)->Arg(4 << 20)->MinWarmUpTime(1)->MinTime(3)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_MinimizeBaseline(benchmark::State& state) {
  const std::string css = sheetOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TCSSPath::minimizeCSS(css));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(css.size()));
}
BENCHMARK(BM_MinimizeBaseline)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
