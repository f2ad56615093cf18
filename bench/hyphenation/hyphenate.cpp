// The English patterns of the build: loading en.json (reading the JSON and building the
// trie), then hyphenating runs of 100,000 and 1,000,000 words. The baseline in the same
// run only turns each word into the UTF-16 text the hyphenator works on; the time per
// word stays flat from the smaller run to the larger (linear growth).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pdf/document/files.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/words/utf16.h"

namespace {

const std::string& patternText() {
  static const std::string text = [] {
    std::ifstream in(std::string(MORVIK_OUT_DIR) + "resources/hyphenation/en.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return text;
}

void registerEnglish() {
  if (!g_files) g_files = std::make_unique<TFiles>();
  if (!g_files->getHyphenatorPatternFileByLang("en"))
    g_files->addFile(std::make_unique<TPDFFile>("en.json", "HYPHENATION", TBuffer(std::string_view(patternText()))));
}

const std::vector<std::string>& vocabulary() {
  static const std::vector<std::string> words = {
      "hyphenation", "typography", "International", "organizations", "coordinate", "considerable",
      "responsibilities", "documentation", "standardization", "communication", "governments", "universities",
      "manufacturers", "extraordinary", "administrative", "capabilities", "understanding", "paragraph",
      "justification", "algorithm", "computer", "dictionary", "information", "pattern", "the", "and",
      "characteristically", "incomprehensibility", "electroencephalograph", "table"};
  return words;
}

void BM_LoadEnglish(benchmark::State& state) {
  registerEnglish();
  for (auto _ : state) {
    THyphenator h("en");
    benchmark::DoNotOptimize(h.initialize());
  }
  state.SetLabel(std::to_string(patternText().size()) + " bytes of JSON");
}
BENCHMARK(BM_LoadEnglish)->Unit(benchmark::kMillisecond);

void BM_WordsOnly(benchmark::State& state) {
  const std::vector<std::string>& words = vocabulary();
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    std::size_t units = 0;
    for (std::int64_t i = 0; i < n; ++i) units += utf8ToUtf16(words[static_cast<std::size_t>(i) % words.size()]).size();
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WordsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Hyphenate(benchmark::State& state) {
  registerEnglish();
  THyphenator h("en");
  if (!h.initialize()) {
    state.SkipWithError("en.json could not be loaded");
    return;
  }
  const std::vector<std::string>& words = vocabulary();
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    std::size_t points = 0;
    for (std::int64_t i = 0; i < n; ++i)
      points += h.getHyphensIndexesByWord(words[static_cast<std::size_t>(i) % words.size()]).size();
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Hyphenate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
