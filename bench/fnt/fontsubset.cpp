// Subsets of DejaVu Sans: CID subsets of 100 and 1,000 characters and a simple subset of
// 200; the time follows the subset's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fnt/fontcustom.h"

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const TFontCustom& dejaVu() {
  static const std::unique_ptr<TFontCustom> font = [] {
    auto b = TBuffer::loadFromFile(kDejaVuSans);
    if (!b || b->size() == 0) std::abort();
    auto f = std::make_unique<TFontCustom>();
    f->parse(*b);
    return f;
  }();
  return *font;
}

// The first `count` characters from U+0021 on that the font draws.
std::vector<std::uint16_t> characters(std::size_t count) {
  std::vector<std::uint16_t> out;
  const TBytes map = dejaVu().getCid2GidMap(true);
  for (std::uint32_t c = 0x21; c < 0xFFFF && out.size() < count; ++c)
    if (map[2 * c] != 0 || map[2 * c + 1] != 0) out.push_back(static_cast<std::uint16_t>(c));
  return out;
}

void subset(benchmark::State& state, bool cid) {
  const std::vector<std::uint16_t> codes = characters(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<TFont> copy = dejaVu().copy();
    auto built = cid ? copy->makeSubsetCID(codes) : copy->makeSubset(codes);
    if (!built) state.SkipWithError("no subset");
    benchmark::DoNotOptimize(built->size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void repackage(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<TFont> copy = dejaVu().copy();
    benchmark::DoNotOptimize(copy->repackage()->size());
  }
}

BENCHMARK_CAPTURE(subset, cid, true)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(subset, simple, false)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(repackage)->Unit(benchmark::kMillisecond);

}  // namespace
