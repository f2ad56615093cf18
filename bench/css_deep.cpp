// Styling deep documents: a chain of elements 1,000 and 10,000 deep, the deepest asked
// first, so the cascade styles every ancestor on the way. An element's path holds a step
// per ancestor, so the path bytes of a chain grow with the square of its depth; what the
// style engine does per element is bounded by the rules it matches and by one pass over
// that path. BM_DeepKeptPaths uses elements that keep their path (as a model may), which
// leaves the engine's own cost; BM_DeepBasePaths uses the element base's own path
// operation, which walks the ancestors at every call; BM_DeepAnyDepthRules adds rules
// that look at any depth, which walk every step of the path. Throughput is in path bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/cssdoc.h"
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/style.h"

namespace {

// An element that keeps its path when it keeps it (elements here never change).
class TElem : public TBenchElem {
public:
  TElem(TCSSPath& sheet, TElem* parent, Tag tag, bool keepPath) : TBenchElem(sheet, parent, tag), keep_(keepPath) {
    if (keep_) {
      path_ = parent ? parent->path_ : std::string("/document/");
      path_ += tagName();
      path_ += '/';
    }
  }
  void appendEndPath(std::string& path, bool withPseudo) const override {
    if (keep_)
      path += path_;
    else
      TObject::appendEndPath(path, withPseudo);
  }

private:
  bool keep_;
  std::string path_;
};

// anyDepth: rules that look at any depth below body and fig, which walk every step up
// to them for each element.
std::string sheetText(bool anyDepth) {
  std::string css;
  if (anyDepth) css += "body { .. p { color: red } } fig { .. p { margin: 1pt } }\n";
  for (int i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    css += "p.c" + n + " { color: red } fig/p { margin: " + n + "pt } p/p { padding: 1pt }\n";
  }
  return css;
}

void deep(benchmark::State& state, bool keepPaths, bool anyDepth = false) {
  const std::string css = sheetText(anyDepth);
  const int depth = static_cast<int>(state.range(0));
  std::size_t pathBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto sheet = std::make_unique<TCSSPath>();
    sheet->parse(css, "");
    std::vector<std::unique_ptr<TElem>> chain;
    TElem* parent = nullptr;
    pathBytes = 0;
    for (int i = 0; i < depth; ++i) {
      chain.push_back(std::make_unique<TElem>(*sheet, parent, i % 9 ? Tag::P : Tag::Fig, keepPaths));
      parent = chain.back().get();
      pathBytes += 11 + static_cast<std::size_t>(i) * 2;  // about: "/document/" and "p/" per level
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(chain.back()->css(true));
    state.PauseTiming();
    chain.clear();
    sheet.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * depth);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pathBytes));
  state.SetComplexityN(static_cast<std::int64_t>(pathBytes));
}

void BM_DeepKeptPaths(benchmark::State& state) { deep(state, true); }
void BM_DeepBasePaths(benchmark::State& state) { deep(state, false); }
void BM_DeepAnyDepthRules(benchmark::State& state) { deep(state, true, true); }
BENCHMARK(BM_DeepKeptPaths)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DeepBasePaths)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DeepAnyDepthRules)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
