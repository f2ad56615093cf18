// Reads and lays out documents of 10,000 and 100,000 paragraphs that each push a value
// with with-variable and place it with var, into one unbounded column. Every push is
// made while the document is read, so each var finds its value among all those still
// pushed: the lookup goes by id, and the time per pair stays flat from the smaller run to
// the larger (a walk over the pushed values, or an erase from the front of their list,
// would grow with the document). The baseline reads and lays out the same paragraphs
// with the value written as text.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "commons/platform.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/frame.h"
#include "pdf/libmain.h"
#include "pdf/models/model.h"
#include "pdf/views/view.h"
#include "tests/pdf/package.h"
#include "tests/words/testfonts.h"

namespace {

class TColumnView : public TView {
public:
  TColumnView(TPDFDocument* doc, float width) : TView(nullptr, Tag::RegionBody, "root", nullptr, 0.0f, 0.0f), doc_(doc) {
    SLayout* l = newLayout();
    l->tag = Tag::RegionBody;
    l->width = width;
    SColumn c;
    c.width = width;
    l->columns.push_back(c);
    pushLayout(l);
  }
  bool isRegionView() const override { return true; }
  bool isMainRegion() const override { return true; }
  TPDFDocument* doc() const override { return doc_; }

private:
  TPDFDocument* doc_;
};

struct SSetup {
  SPackage pkg;
  std::unique_ptr<TCurrentDirGuard> dir;
  SSetup() {
    initInstances(pkg.path(), LogOut::File, "", -1);
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  ~SSetup() {
    dir.reset();
    releaseInstances();
  }
};

std::string documentXml(std::int64_t n, bool pairs) {
  std::string xml = "<?xml version=\"1.0\"?><document><style>p { font-family: courier; font-size: 10pt; }"
                    "</style><variables><variable id=\"v\" value=\"declared\"/></variables>"
                    "<frame><region-body>";
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string value = "value" + std::to_string(i);
    xml += pairs ? "<p>Item <with-variable id=\"v\" value=\"" + value + "\"/><var ref=\"v\"/></p>"
                 : "<p>Item " + value + "</p>";
  }
  return xml + "</region-body></frame></document>";
}

void readAndLayOut(const std::string& xml, benchmark::State& state) {
  TPDFDocument d("bench.xml", false, "");
  if (!d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()))) {
    state.SkipWithError("the document was not read");
    return;
  }
  auto store = TViewStore::create();
  TColumnView* root = store->make<TColumnView>(&d, 300.0f);
  SDocParser parser(&d);
  std::int64_t blocks = 0;
  for (TPDFObject* c = d.frames().at(0)->child()->child(); c; c = c->next()) {
    TModel* m = c->asModel();
    if (!m) continue;
    while (!m->isMeasured()) {
      parser.currentView = root;
      TView* v = m->doMeasure(parser);
      root->commitingView(v);
      root->commit(m->commit());
      if (m->isMeasured()) v->finalize(true);
    }
    ++blocks;
  }
  if (blocks == 0) state.SkipWithError("nothing laid out");
}

void run(benchmark::State& state, bool pairs) {
  SSetup setup;
  const std::string xml = documentXml(state.range(0), pairs);
  for (auto _ : state) {
    readAndLayOut(xml, state);
    state.PauseTiming();
    // Every run on fresh memory, as a formatting run is.
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WithVariableAndVarPairs(benchmark::State& state) { run(state, true); }
void BM_PlainTextBaseline(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_PlainTextBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithVariableAndVarPairs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
