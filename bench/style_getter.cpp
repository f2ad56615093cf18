// A typed getter after its first call: the keyed cache hit (marginTop), the by-name
// compatibility form, and the uncached read-and-convert it saves, in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "commons/tags.h"
#include "commons/unit.h"
#include "css/style.h"
#include "css/viewstyle.h"

namespace {

constexpr int kCalls = 1000000;

void BM_MarginTopCached(benchmark::State& state) {
  TViewStyle s(nullptr, Tag::P);
  s.initialize("margin: 3pt 4pt; padding: 1pt; color: red; font-size: 12pt");
  // Other cached keys in front, as a real style has them.
  for (int i = 0; i < 20; ++i) {
    std::string name = "bench-key-";
    name += std::to_string(i);
    s.units(TStyleKey(name), SUnit("1pt"));
  }
  benchmark::DoNotOptimize(s.marginTop());
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(s.marginTop());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_MarginTopCached)->Unit(benchmark::kMillisecond);

void BM_ByNameCacheForm(benchmark::State& state) {
  TViewStyle s(nullptr, Tag::P);
  s.initialize("margin: 3pt 4pt");
  benchmark::DoNotOptimize(s.marginTop());
  const std::string name = "margin-top";
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i)
      if (s.inUnits(name)) benchmark::DoNotOptimize(s.units(name));
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ByNameCacheForm)->Unit(benchmark::kMillisecond);

void BM_UncachedReadAndConvert(benchmark::State& state) {
  TViewStyle s(nullptr, Tag::P);
  s.initialize("margin: 3pt 4pt");
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) {
      SUnit u("0pt");
      if (s.hasDProperty("margin-top"))
        u = SUnit(s.getDValue("margin-top", "", 0, 0));
      else if (s.hasDProperty("margin"))
        u = SUnit(s.getDValue("margin", "0pt", 0, 0));
      benchmark::DoNotOptimize(u.pt());
    }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_UncachedReadAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
