// Lays out 1,000 and 10,000 justified paragraphs of 60 words in Courier into one
// unbounded column 300 points wide: every block measured line by line, committed, and
// its lines justified. The baseline splits the same texts into words without laying
// them out. The time per paragraph stays flat from the smaller run to the larger (linear
// growth): nothing is summed again per word, no float means no tree walk for band
// limits, and the column positions come from the layout, not from the siblings.
//
// Every run lays out on memory the process has not used yet, as a formatting run does:
// the heap is given back after each run. Without that the smaller size ran again and
// again on pages it had already touched, while the larger one (a single run) paid for
// every fresh page, which made linear work look three to four times slower per paragraph.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/views/columnlayout.h"
#include "pdf/production/docparser.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordssplitter.h"

namespace {

std::string paragraph(std::int64_t i) {
  static const char* vocabulary[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing",
                                     "elit", "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore"};
  std::string out;
  for (std::int64_t w = 0; w < 60; ++w) {
    if (w) out += ' ';
    out += vocabulary[(i + w) % 15];
  }
  return out;
}

std::unique_ptr<TPDFDocument> documentOf(std::int64_t n) {
  std::string xml = "<?xml version=\"1.0\"?><document><style>p { font-family: courier; font-size: 10pt; "
                    "text-align: justify; }</style><frame><region-body>";
  for (std::int64_t i = 0; i < n; ++i) xml += "<p>" + paragraph(i) + "</p>";
  xml += "</region-body></frame></document>";
  return loadDocument(xml);
}

void layOut(TPDFDocument* d, benchmark::State& state) {
  auto store = TViewStore::create();
  TColumnView* root = store->make<TColumnView>(d, 300.0f);
  std::int64_t lines = 0;
  layOutBody(d, root, [&](TModel* m) {
    for (TView* l : m->view()->childViews())
      if (TTypographyView* t = l->asTypography()) {
        t->_calculateWordPositions();
        ++lines;
      }
  });
  if (lines == 0) state.SkipWithError("nothing laid out");
}

void BM_LayOutJustifiedParagraphs(benchmark::State& state) {
  SSetup setup;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TPDFDocument> d = documentOf(state.range(0));
    state.ResumeTiming();
    layOut(d.get(), state);
    state.PauseTiming();
    d.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: the same texts split into words, nothing laid out.
void BM_SplitParagraphsOnly(benchmark::State& state) {
  SSetup setup;
  std::unique_ptr<TPDFDocument> d = documentOf(1);
  for (auto _ : state) {
    SDocParser parser(d.get());
    parser.textSpecs.fontFamily = "courier";
    parser.textSpecs.fontSubset = FontSubset::Standard;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      TWordCollection words(true);
      parser.beginWords();
      parser.words(&words);
      g_wordsSplitter(parser, paragraph(i), nullptr);
      benchmark::DoNotOptimize(words.length());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SplitParagraphsOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutJustifiedParagraphs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
