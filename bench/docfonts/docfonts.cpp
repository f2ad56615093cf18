// Registering measured words with the document's font registry, and writing a full
// font. Registering costs the same per word at 100,000 and 1,000,000 words, and little
// more than walking the words' UTF-16 units (the baseline).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/encoding.h"
#include "commons/objects.h"
#include "fnt/fontcustom.h"
#include "fnt/fontslib.h"
#include "pdf/docfonts/docfontfull.h"
#include "pdf/docfonts/widtharray.h"
#include "pdf/document/document.h"

namespace {

// Times two sides of the document's fonts over one parsed face: registering many words through
// toSubsets, and producing a full font's width array and objects. The word benchmarks read
// prefixes of one shared list, so the short run uses the first tenth of the long run's words.
// Parsing the face and making the list happen before the timed loops, while each timed pass of
// registering or object writing makes its own document. BM_FullFontObjects also needs g_fontsLib
// set for as long as its documents live.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::unique_ptr<TFontCustom> dejaVu(const std::string& key) {
  auto data = TBuffer::loadFromFile(kDejaVuSans);
  // Without the font there is nothing to measure, so a missing or empty file ends the whole
  // program.
  if (!data || data->size() == 0) std::abort();
  auto font = std::make_unique<TFontCustom>();
  font->parse(*data);
  font->initialize(key);
  return font;
}

// Words of 2 to 11 letters, mostly ASCII with accented letters and some Greek, the same
// on every run.
std::vector<std::string> words(std::size_t count) {
  static const std::vector<std::string> letters = {
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "p", "r", "s", "t",
      "u", "w", "A", "T", "\u00e9", "\u00e8", "\u00fc", "\u00df", "\u03b1", "\u03b2", "\u03a9", "\u20ac"};
  std::vector<std::string> out;
  out.reserve(count);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The low bits of such
    // a sequence repeat quickly, so the draws below use the bits from 16 up.
    seed = seed * 1103515245u + 12345u;
    std::string w;
    // The remainder is 0 to 9, which gives 2 to 11 letters. Each letter is one UTF-16 unit but
    // takes one to three bytes in UTF-8, so byte length and unit count differ.
    for (std::uint32_t n = 2 + (seed >> 16) % 10; n > 0; --n) {
      seed = seed * 1103515245u + 12345u;
      w += letters[(seed >> 16) % letters.size()];
    }
    out.push_back(std::move(w));
  }
  return out;
}

const std::vector<std::string>& wordList() {
  // Made at the first call and kept for the whole run. Callers index it without a check, so no
  // benchmark argument may exceed 1,000,000.
  static const std::vector<std::string> list = words(1000000);
  return list;
}

void BM_Utf16UnitsBaseline(benchmark::State& state) {
  const std::vector<std::string>& list = wordList();
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::uint32_t sum = 0;
    // The sum gives the units a use, so the walk can't be optimised away; its wrapping does no
    // harm.
    for (std::size_t i = 0; i < n; ++i) forEachUtf16Unit(list[i], [&](char16_t u) { sum += u; });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Every word of one face registered with a fresh document, as measuring does.
void registerWords(benchmark::State& state, FontSubset mode) {
  const std::vector<std::string>& list = wordList();
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::unique_ptr<TFontCustom> font = dejaVu("dejavu sans-normal-normal");
  for (auto _ : state) {
    // A new document per iteration lets every pass start with no words registered; making and
    // destroying it is part of the time.
    TPDFDocument doc("bench.xml", false, "");
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(doc.toSubsets(font.get(), mode, list[i], &result));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_RegisterWordsTtf(benchmark::State& state) { registerWords(state, FontSubset::Ttf); }
void BM_RegisterWordsCid(benchmark::State& state) { registerWords(state, FontSubset::Cid); }

// The fonts library's copy service over one parsed font.
class TOneFontLib : public TFontsLib {
public:
  explicit TOneFontLib(const TFont& font) : TFontsLib(LogOut::Quiet), font_(font) {}
  TFont* getCopyOfFont(const std::string& key) override {
    // release() gives up ownership, so the caller receives a raw pointer to a new copy. Any other
    // key gets null.
    return key == font_.fontStyleKey() ? font_.copy().release() : nullptr;
  }

private:
  // Borrowed, so the font must outlive this library.
  const TFont& font_;
};

void BM_FullFontWidthArray(benchmark::State& state) {
  const std::unique_ptr<TFontCustom> font = dejaVu("dejavu sans-normal-normal");
  for (auto _ : state) benchmark::DoNotOptimize(widthArray(*font, 0xFFFF));
}

void BM_FullFontObjects(benchmark::State& state) {
  const std::unique_ptr<TFontCustom> font = dejaVu("dejavu sans-normal-normal");
  g_fontsLib = std::make_unique<TOneFontLib>(*font);
  for (auto _ : state) {
    TPDFDocument doc("bench.xml", false, "");
    TObjects objects;
    // The returned key is what getFontByKey needs below to find the font just registered.
    const std::int32_t key = doc.toSubsets(font.get(), FontSubset::Full, "x");
    benchmark::DoNotOptimize(doc.getFontByKey(key)->objSpecs(objects));
  }
  // The library refers to the local font, so it must go before that font is destroyed at the end
  // of the function.
  g_fontsLib.reset();
}

}  // namespace

BENCHMARK(BM_Utf16UnitsBaseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterWordsTtf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterWordsCid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFontWidthArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFontObjects)->Iterations(1)->Unit(benchmark::kMillisecond);
