// Parsing real fonts, and measuring words with their widths and kerning: the time per
// word stays the same from 10,000 to 100,000 words.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fnt/fontcustom.h"

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLiberationSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";

std::unique_ptr<TBuffer> fontFile(const char* path) {
  auto b = TBuffer::loadFromFile(path);
  if (!b || b->size() == 0) std::abort();
  return b;
}

// Words of 2 to 11 letters, Latin with a few accented letters, the same on every run.
std::vector<std::u32string> words(std::size_t count) {
  static const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzAVTWYéèàüöçß";
  std::vector<std::u32string> out;
  out.reserve(count);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::u32string w(2 + (seed >> 16) % 10, U'a');
    for (char32_t& c : w) {
      seed = seed * 1103515245u + 12345u;
      c = letters[(seed >> 16) % letters.size()];
    }
    out.push_back(std::move(w));
  }
  return out;
}

void parse(benchmark::State& state, const char* path) {
  auto file = fontFile(path);
  for (auto _ : state) {
    TFontCustom font;
    font.parse(*file);
    benchmark::DoNotOptimize(font.getCharWidth('A'));
  }
}

void measure(benchmark::State& state, const char* path) {
  auto file = fontFile(path);
  TFontCustom font;
  font.parse(*file);
  const std::vector<std::u32string> text = words(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const std::u32string& w : text) {
      std::uint32_t previous = 0;
      for (char32_t c : w) {
        total += font.getCharWidth(static_cast<int>(c));
        if (previous != 0) total += font.getKernSpace(previous, c);
        previous = c;
      }
      total += font.getSpaceIWidth();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(parse, DejaVuSans, kDejaVuSans)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse, LiberationSerif, kLiberationSerif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(measure, DejaVuSans, kDejaVuSans)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(measure, LiberationSerif, kLiberationSerif)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
