// Lays out one paragraph of 1,000 and of 10,000 inline images of one source into an
// unbounded column 300 points wide, through the image element's inline road: the source
// is looked up once per element, and every image is a word of its line. The baseline
// lays out the same paragraph with a short word in place of each image. The time per
// image stays flat from the smaller run to the larger (linear growth).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <string>

#include "bench/views/columnlayout.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/views/typographyview.h"

namespace {

class TIcon : public TImageFormat {
public:
  TIcon() {
    src("icon.png");
    origWidth_ = 16;
    origHeight_ = 16;
  }
};

// An image library that knows one 16 x 16 pixel source.
class TOneImage : public TImageLib {
public:
  TOneImage() : TImageLib(LogOut::None) {}
  bool isActive() const override { return true; }
  int checkBySource(std::string& source) override { return source == "icon.png" ? 1 : -1; }
  TImageFormat* getBySource(const std::string& source) override { return source == "icon.png" ? &icon_ : nullptr; }
  std::string load(const std::string& source) override { return source; }

private:
  TIcon icon_;
};

std::unique_ptr<TPDFDocument> documentOf(std::int64_t n, bool images) {
  std::string xml = "<?xml version=\"1.0\"?><document><style>p { font-family: courier; font-size: 10pt; "
                    "text-align: justify; }</style><frame><region-body><p>";
  for (std::int64_t i = 0; i < n; ++i) xml += images ? "<image src=\"icon.png\"/> " : "icon ";
  xml += "</p></region-body></frame></document>";
  return loadDocument(xml);
}

void layOut(benchmark::State& state, bool images) {
  SSetup setup;
  g_imageLib = std::make_unique<TOneImage>();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TPDFDocument> d = documentOf(state.range(0), images);
    auto store = TViewStore::create();
    TColumnView* root = store->make<TColumnView>(d.get(), 300.0f);
    state.ResumeTiming();
    std::int64_t lines = 0;
    layOutBody(d.get(), root, [&](TModel* m) {
      for (TView* l : m->view()->childViews())
        if (TTypographyView* t = l->asTypography()) {
          t->_calculateWordPositions();
          ++lines;
        }
    });
    if (lines == 0) state.SkipWithError("nothing laid out");
    state.PauseTiming();
    store.reset();
    d.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  g_imageLib.reset();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParagraphOfWords(benchmark::State& state) { layOut(state, false); }
void BM_ParagraphOfInlineImages(benchmark::State& state) { layOut(state, true); }

}  // namespace

BENCHMARK(BM_ParagraphOfWords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParagraphOfInlineImages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
