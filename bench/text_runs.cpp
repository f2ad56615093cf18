// Text and font getters of text runs: family, weight, style and size on the run and on
// its paragraph, colour, line height, alignment, decoration and the four borders, for
// 10,000 and 100,000 runs. Each run has a style of its own (inline and #text runs by
// turns) under one of 100 paragraph styles, so the first pass pays every conversion;
// the time per run should stay flat as the runs grow. The cached pass reads the same
// values again through the keyed caches, the baseline through the by-name cache forms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"

namespace {

std::string paragraphCss(int i) {
  const std::string n = std::to_string(i % 7 + 9);
  std::string css = "font: Palatino bold ";
  css += n;
  css += "pt; line-height: 14pt; text-align: justify; border: 0.5pt solid gray; border-bottom: 2pt double red";
  if (i % 3 == 0) css += "; color: navy; corner: arc 4pt";
  return css;
}

const char* const kRunCss[] = {
    "",
    "font-weight: bold",
    "font-style: italic; color: red",
    "font-size: 80%; text-decoration: underline dotted 0.5pt blue",
    "font-family: \"DejaVu Sans\"; font-size: 120%",
    "text-decoration: line-through",
    "font: times italic 11pt",
    "color: #336699; font-variant: small-caps",
    "font-size: 7pt; border-bottom: 1pt solid",
    "line-height: 12pt",
};

struct SRuns {
  std::vector<std::unique_ptr<TViewStyle>> paragraphs;
  std::vector<std::unique_ptr<TViewStyle>> runs;
};

SRuns makeRuns(int n) {
  SRuns r;
  for (int i = 0; i < 100; ++i) {
    r.paragraphs.push_back(std::make_unique<TViewStyle>(nullptr, Tag::P));
    r.paragraphs.back()->initialize(paragraphCss(i));
  }
  r.runs.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (i % 2)
      r.runs.push_back(std::make_unique<TInlineStyle>(nullptr));
    else
      r.runs.push_back(std::make_unique<TTypographyStyle>(nullptr));
    r.runs.back()->initialize(kRunCss[i % 10]);
    r.runs.back()->parent(r.paragraphs[static_cast<std::size_t>(i % 100)].get());
  }
  return r;
}

double readRun(TViewStyle& run) {
  auto& para = static_cast<TViewStyle&>(*run.parent());
  double sum = 0;
  const float paraSize = para.fontSize(kNoNumber);
  sum += para.fontFamily().size() + static_cast<int>(para.fontWeight()) + static_cast<int>(para.fontStyle()) +
         paraSize;
  sum += run.fontFamily().size() + static_cast<int>(run.fontWeight()) + static_cast<int>(run.fontStyle()) +
         run.fontSize(paraSize);
  sum += run.color().enabled() + run.lineHeight().text.size() + static_cast<int>(run.textAlign());
  sum += static_cast<int>(run.textDecoration().decoration);
  for (const SLine& l : {run.borderTop(), run.borderRight(), run.borderBottom(), run.borderLeft()})
    sum += l.enabled();
  return sum;
}

// The same cached values through the by-name forms, which intern the name per call.
double readRunByName(TViewStyle& run) {
  static const std::string family = "font-family", weight = "font-weight", style = "font-style",
                           size = "font-size", color = "color", lineHeight = "line-height", align = "text-align";
  static const std::string borders[] = {"border-top", "border-right", "border-bottom", "border-left"};
  auto& para = static_cast<TViewStyle&>(*run.parent());
  double sum = 0;
  for (TViewStyle* s : {&para, &run}) {
    if (s->inStrings(family)) sum += s->strings(family).size();
    if (s->inInts(weight)) sum += s->ints(weight);
    if (s->inInts(style)) sum += s->ints(style);
    if (s->inPoints(size)) sum += s->points(size);
  }
  if (run.inColors(color)) sum += run.colors(color).enabled();
  if (run.inUnits(lineHeight)) sum += run.units(lineHeight).text.size();
  if (run.inInts(align)) sum += run.ints(align);
  sum += static_cast<int>(run.textDecoration().decoration);
  for (const std::string& b : borders)
    if (run.inLines(b)) sum += run.lines(b).enabled();
  return sum;
}

void BM_TextRunsFirstRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  {
    // One untimed round first, so that the allocator has its memory mapped as in a
    // long-running process; otherwise the first touch of fresh pages is what is measured.
    SRuns warm = makeRuns(n);
    for (auto& run : warm.runs) readRun(*run);
  }
  for (auto _ : state) {
    state.PauseTiming();
    SRuns r = makeRuns(n);
    state.ResumeTiming();
    double sum = 0;
    for (auto& run : r.runs) sum += readRun(*run);
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    r = SRuns{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TextRunsFirstRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TextRunsCached(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SRuns r = makeRuns(n);
  for (auto& run : r.runs) readRun(*run);
  for (auto _ : state) {
    double sum = 0;
    for (auto& run : r.runs) sum += readRun(*run);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TextRunsCached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TextRunsByNameBaseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SRuns r = makeRuns(n);
  for (auto& run : r.runs) readRun(*run);
  for (auto _ : state) {
    double sum = 0;
    for (auto& run : r.runs) sum += readRunByName(*run);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TextRunsByNameBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
