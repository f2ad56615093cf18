// Styling whole documents: 10,000 and 100,000 elements against a 500-rule sheet. Elements
// come in sections of 100 paragraphs with 10 paragraph classes, so one path in ten is new
// and the rest repeat; the time per element should stay flat as the document grows.
// The uncached lookup of the same elements is the baseline the path cache is measured against.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "commons/obj.h"
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/style.h"

namespace {

class TElem : public TObject {
public:
  TElem(TCSSPath& sheet, TElem* parent, Tag tag) : TObject(parent), sheet_(sheet) { setTag(tag); }
  TBaseStyle* css(bool cached) override {
    if (!cached) return sheet_.fetchStyleForObjectNoCache(this);
    if (!style_) style_ = sheet_.fetchStyleForObject(this);
    return style_;
  }
  bool cssMatchWithPseudoClass(const std::string& name) override { return name == "first-child" && first; }
  bool first = false;

private:
  TCSSPath& sheet_;
};

// Appends pieces one by one (GCC 12 warns falsely on literal + temporary string at -O2).
void put(std::string& to, std::initializer_list<std::string_view> pieces) {
  for (std::string_view p : pieces) to.append(p);
}

std::string sheetText() {
  std::string css;
  for (int i = 0; i < 500; ++i) {
    const std::string n = std::to_string(i), c = std::to_string(i % 10), v = std::to_string(100000 + i);
    switch (i % 5) {
      case 0: put(css, {"p.c", c, " { color: #", v, " }\n"}); break;
      case 1: put(css, {"fig.s", n, "/p { margin: ", n, "pt }\n"}); break;
      case 2: put(css, {"fig.s", n, "/p.c", c, " { padding: 1pt ", n, "pt }\n"}); break;
      case 3: put(css, {"table.t", n, " { width: ", n, "mm }\n"}); break;
      case 4: put(css, {"p:first-child { text-indent: ", n, "pt }\n"}); break;
    }
  }
  return css;
}

std::string named(std::string_view prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

struct SDoc {
  std::unique_ptr<TCSSPath> sheet;
  std::vector<std::unique_ptr<TElem>> elems;
  std::vector<TElem*> paragraphs;
};

SDoc makeDoc(const std::string& css, int paragraphs) {
  SDoc d;
  d.sheet = std::make_unique<TCSSPath>();
  d.sheet->parse(css, "");
  d.elems.push_back(std::make_unique<TElem>(*d.sheet, nullptr, Tag::Body));
  TElem* body = d.elems.back().get();
  TElem* section = nullptr;
  for (int i = 0; i < paragraphs; ++i) {
    if (i % 100 == 0) {
      d.elems.push_back(std::make_unique<TElem>(*d.sheet, body, Tag::Fig));
      section = d.elems.back().get();
      section->setAttribute("class", named("s", i / 100));
    }
    d.elems.push_back(std::make_unique<TElem>(*d.sheet, section, Tag::P));
    TElem* p = d.elems.back().get();
    p->setAttribute("class", named("c", i % 10));
    p->first = (i % 100 == 0);
    d.paragraphs.push_back(p);
  }
  return d;
}

void BM_CascadeCached(benchmark::State& state) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SDoc d = makeDoc(css, n);
    state.ResumeTiming();
    for (TElem* p : d.paragraphs) benchmark::DoNotOptimize(p->css(true));
    state.PauseTiming();
    d = SDoc{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_CascadeCached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CascadeUncachedBaseline(benchmark::State& state) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SDoc d = makeDoc(css, n);
    for (auto& e : d.elems)
      if (e->tag() != Tag::P) e->css(true);  // parents cached, as the model does
    state.ResumeTiming();
    for (TElem* p : d.paragraphs) benchmark::DoNotOptimize(p->css(false));
    state.PauseTiming();
    d = SDoc{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CascadeUncachedBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
