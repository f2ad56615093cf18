// Splitting and measuring runs of 100,000 and 1,000,000 words: splitting alone as the
// baseline, split and measured in a standard font, in a TrueType font with kerning,
// and the same words measured again from their caches. The times per word stay flat
// from the smaller run to the larger (linear growth). The memory of the larger run is
// taken from the system once before timing, so that what is timed is the words and not
// the first touch of fresh pages.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordssplitter.h"
#include "tests/words/testfonts.h"

namespace {

// A text of n words from a small vocabulary, with a comma list now and then.
std::string textOf(std::int64_t n) {
  static const char* vocabulary[] = {"Lorem", "ipsum", "dolor", "sit", "amet,", "consectetur", "adipiscing",
                                     "elit.", "Sed", "do", "eiusmod", "tempor", "1,2,3", "incididunt", "AVATAR",
                                     "Tr\xC3\xA8s", "ut", "labore"};
  std::string out;
  out.reserve(static_cast<std::size_t>(n) * 7);
  for (std::int64_t i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += vocabulary[i % (sizeof vocabulary / sizeof *vocabulary)];
  }
  return out;
}

std::unique_ptr<TWordCollection> split(TPDFDocument* doc, const std::string& text, const std::string& family,
                                       bool kerning);

struct SSetup {
  SSetup() {
    g_fontsLib = std::make_unique<TTestFontsLib>();
    doc = std::make_unique<TPDFDocument>("bench.xml", false, "");
    static const bool warm = [this] {
      mallopt(M_TRIM_THRESHOLD, 1 << 30);
      mallopt(M_MMAP_THRESHOLD, 1 << 30);
      split(doc.get(), textOf(1000000), "dejavu sans", true);
      return true;
    }();
    (void)warm;
  }
  ~SSetup() {
    doc.reset();
    g_fontsLib.reset();
  }
  std::unique_ptr<TPDFDocument> doc;
};

// Splits the text into a new collection in the family.
std::unique_ptr<TWordCollection> split(TPDFDocument* doc, const std::string& text, const std::string& family,
                                       bool kerning) {
  auto words = std::make_unique<TWordCollection>(kerning);
  SDocParser parser(doc);
  parser.textSpecs.fontFamily = family;
  parser.textSpecs.fontSubset = family == "courier" ? FontSubset::Standard : FontSubset::Cid;
  parser.words(words.get());
  g_wordsSplitter(parser, text, nullptr);
  return words;
}

double measure(const TWordCollection& words) {
  double sum = 0.0;
  for (const TWordPtr& w : words.all()) sum += w->width() + w->groupWidth();
  return sum;
}

void BM_Split(benchmark::State& state) {
  SSetup setup;
  const std::string text = textOf(state.range(0));
  for (auto _ : state) {
    auto words = split(setup.doc.get(), text, "courier", false);
    benchmark::DoNotOptimize(words->length());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_SplitAndMeasure(benchmark::State& state, const char* family, bool kerning) {
  SSetup setup;
  const std::string text = textOf(state.range(0));
  for (auto _ : state) {
    auto words = split(setup.doc.get(), text, family, kerning);
    benchmark::DoNotOptimize(measure(*words));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_MeasureFromCache(benchmark::State& state) {
  SSetup setup;
  auto words = split(setup.doc.get(), textOf(state.range(0)), "dejavu sans", true);
  measure(*words);
  for (auto _ : state) benchmark::DoNotOptimize(measure(*words));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Split)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_SplitAndMeasure, courier, "courier", false)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_SplitAndMeasure, dejavu_kerned, "dejavu sans", true)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MeasureFromCache)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
