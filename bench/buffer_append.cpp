// Appending many small pieces to a buffer: the cost per byte must not grow with the
// total size: 20 MB and 200 MB run side by side (the second should take about ten
// times the first), with std::string's own growth as a reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "commons/core/buffer.h"

namespace {

constexpr std::int64_t kMB = 1024 * 1024;

void appendPieces(benchmark::State& state) {
  const std::int64_t total = state.range(0) * kMB;
  const char piece[16] = {'B', 'T', ' ', '/', 'F', '1', ' ', '1', '2', ' ', 'T', 'f', ' ', '(', 'x', ')'};
  for (auto _ : state) {
    TBuffer b(1024);
    for (std::int64_t n = 0; n < total; n += 16) b.addBytes(piece, 16);
    benchmark::DoNotOptimize(b.ptr());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * total);
}

void appendSingleBytes(benchmark::State& state) {
  const std::int64_t total = state.range(0) * kMB;
  for (auto _ : state) {
    TBuffer b(1024);
    for (std::int64_t n = 0; n < total; ++n) b.addByte(static_cast<std::uint8_t>(n));
    benchmark::DoNotOptimize(b.ptr());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * total);
}

// Reference: the standard library's own geometric growth for the same pieces.
void appendPiecesStdString(benchmark::State& state) {
  const std::int64_t total = state.range(0) * kMB;
  const char piece[16] = {'B', 'T', ' ', '/', 'F', '1', ' ', '1', '2', ' ', 'T', 'f', ' ', '(', 'x', ')'};
  for (auto _ : state) {
    std::string s;
    for (std::int64_t n = 0; n < total; n += 16) s.append(piece, 16);
    benchmark::DoNotOptimize(s.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * total);
}

}  // namespace

BENCHMARK(appendPieces)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(appendSingleBytes)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(appendPiecesStdString)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
