// Writing many objects with small streams and their cross-reference: the cost per object
// must stay flat from 10,000 to 100,000 objects. The baseline compresses the same streams
// alone with compress2, a deflate state set up per stream.
#include <benchmark/benchmark.h>

#include <string>

#include "commons/indirectobj.h"
#include "commons/objects.h"

namespace {

const std::string& smallStream() {
  static const std::string s = "q 1 0 0 1 72 720 cm 0 0 1 rg 0 0 100 50 re f Q\nBT /F1 12 Tf (Hello) Tj ET\n";
  return s;
}

void BM_WriteObjects(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  const TMemory content(smallStream());
  for (auto _ : state) {
    TObjects table;
    for (std::uint64_t i = 0; i < n; ++i) {
      TIndirectObject* o = table.add(0);
      o->args({"Type", "XObject"});
      o->args("Subtype").value = "/Form";
      o->args("BBox").value = "[0 0 100 50]";
      o->setStream(&content, "");
    }
    TMemory file(1024, 8192);
    file.addChars("%PDF-1.5\n");
    for (std::uint64_t num : table.order()) {
      TBaseObject* o = table.get(num);
      o->offset(file.size());
      file += *o->toPDF();
    }
    file.addChars(table.xref());
    benchmark::DoNotOptimize(file.size());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A fixed count of runs for both sizes, so both are measured with the heap warmed by the
// runs before (a single run of the large size would mostly measure first-touch page faults).
BENCHMARK(BM_WriteObjects)->Arg(10000)->Arg(100000)->Iterations(6)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CompressOnly(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
      TMemory m(smallStream());
      m.comp();
      total += m.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompressOnly)->Arg(10000)->Arg(100000)->Iterations(6)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
