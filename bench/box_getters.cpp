// Box geometry getters over whole documents: the margins, paddings, spaces, sizes and
// limits, position, float, clear, clipping, the background of images 0 to 3, transforms
// and the orientation box, read from the styles of 10,000 and 100,000 cascaded elements.
// Elements come in sections of 100 paragraphs with 10 classes, so styles are shared as in
// a real document and each distinct style pays its first calls once. The time per element
// should stay flat as the document grows. The baseline reads the same cached values
// through the by-name cache forms, which intern the name on every call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/cssdoc.h"
#include "commons/graphics/color.h"
#include "css/blockstyle.h"

namespace {

std::string sheetText() {
  std::string css;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i), c = std::to_string(i % 10);
    switch (i % 5) {
      case 0: put(css, {"p.c", c, " { margin: ", n, "pt 2pt 3pt; padding-left: 1mm; space: 1pt 2pt }\n"}); break;
      case 1:
        put(css, {"fig.s", n, "/p { width: ", n, "mm; max-height: 5cm; background-image: a, b, c; ",
                  "background-size: A7, 50mm 70mm; background-position: end start, center }\n"});
        break;
      case 2: put(css, {"fig.s", n, "/p.c", c, " { float: left; clear: all; transform: rotate(", n, "deg) }\n"}); break;
      case 3: put(css, {"p.c", c, " { position: absolute; repeat: yes; height: inline; min-height: 1cm }\n"}); break;
      case 4: put(css, {"fig.s", n, " p { clipping: yes; background-repeat: repeat-x, repeat-y }\n"}); break;
    }
  }
  return css;
}

// The documents and the block styles of their paragraphs, shared where the paths agree.
struct SDoc {
  SBenchDoc doc;
  std::vector<TBlockStyle*> styles;
};

SDoc makeDoc(const std::string& css, int paragraphs) {
  SDoc d{makeBenchDoc(css, paragraphs), {}};
  for (TBenchElem* p : d.doc.paragraphs) d.styles.push_back(dynamic_cast<TBlockStyle*>(p->css(true)));
  return d;
}

// The whole family through the typed getters.
double readFamily(TBlockStyle& s) {
  double sum = 0;
  sum += s.marginTop().text.size() + s.marginRight().text.size() + s.marginBottom().text.size() +
         s.marginLeft().text.size();
  sum += s.paddingTop().text.size() + s.paddingRight().text.size() + s.paddingBottom().text.size() +
         s.paddingLeft().text.size();
  sum += s.spaceTop() + s.spaceRight() + s.spaceBottom() + s.spaceLeft();
  sum += s.width().text.size() + s.height().text.size() + s.minWidth().text.size() + s.maxWidth().text.size() +
         s.minHeight().text.size() + s.maxHeight().text.size();
  sum += s.isFixedWidth() + s.isFixedHeight() + s.isLimitedOrStaticHeight();
  sum += static_cast<int>(s.position()) + static_cast<int>(s.blockFloat()) + static_cast<int>(s.clear()) +
         static_cast<int>(s.clipping()) + s.left().text.size() + s.top().text.size();
  sum += s.backgroundColor().enabled() + s.backgroundImage().size();
  for (std::uint32_t n = 0; n < 4; ++n) {
    sum += s.backgroundSizeWidth(n).text.size() + s.backgroundSizeHeight(n).text.size();
    sum += static_cast<int>(s.backgroundPositionLeft(n)) + static_cast<int>(s.backgroundPositionTop(n)) +
           static_cast<int>(s.backgroundRepeat(n));
  }
  sum += s.transforms().size() + s.hasTransforms();
  TOrientationBox& box = s.orientationBox();
  sum += box.width().text.size() + box.height().text.size() + box.maxWidth().text.size() +
         box.maxHeight().text.size();
  return sum;
}

// The cache keys of the family, as the by-name forms take them.
struct SNames {
  std::vector<std::string> units{"margin-top",  "margin-right", "margin-bottom", "margin-left", "padding-top",
                                 "padding-right", "padding-bottom", "padding-left", "width", "height",
                                 "min-width", "max-width", "min-height", "max-height", "left", "top"};
  std::vector<std::string> points{"space-top", "space-right", "space-bottom", "space-left"};
  std::vector<std::string> booleans{"is-fixed-width", "is-fixed-height", "is-limited-or-static-height",
                                    "has-transforms"};
  std::vector<std::string> ints{"position", "float", "clear", "clipping"};
  std::vector<std::string> imageUnits, imageInts;
  SNames() {
    for (int n = 0; n < 4; ++n) {
      imageUnits.push_back(named("background-size-width-", n));
      imageUnits.push_back(named("background-size-height-", n));
      imageInts.push_back(named("background-position-left-", n));
      imageInts.push_back(named("background-position-top-", n));
      imageInts.push_back(named("background-repeat-", n));
    }
  }
};

double readFamilyByName(TBlockStyle& s, const SNames& names) {
  double sum = 0;
  for (const std::string& n : names.units)
    if (s.inUnits(n)) sum += s.units(n).text.size();
  for (const std::string& n : names.points)
    if (s.inPoints(n)) sum += s.points(n);
  for (const std::string& n : names.booleans) sum += s.booleans(n);
  for (const std::string& n : names.ints)
    if (s.inInts(n)) sum += s.ints(n);
  static const std::string color = "background-color", image = "background-image", transform = "transform";
  if (s.inColors(color)) sum += s.colors(color).enabled();
  if (s.inArray(image)) sum += s.array(image).size();
  for (const std::string& n : names.imageUnits)
    if (s.inUnits(n)) sum += s.units(n).text.size();
  for (const std::string& n : names.imageInts)
    if (s.inInts(n)) sum += s.ints(n);
  if (s.inArray(transform)) sum += s.array(transform).size();
  // The orientation box answers width and height again.
  for (int i = 0; i < 4; ++i)
    if (s.inUnits(names.units[8 + (i % 2)])) sum += s.units(names.units[8 + (i % 2)]).text.size();
  return sum;
}

// Reads every paragraph's family with read; warm fills the caches beforehand, untimed.
template <class F>
void readDocuments(benchmark::State& state, bool warm, F read) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SDoc d = makeDoc(css, n);
    if (warm)
      for (TBlockStyle* s : d.styles) readFamily(*s);
    state.ResumeTiming();
    double sum = 0;
    for (TBlockStyle* s : d.styles) sum += read(*s);
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    d = SDoc{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_BoxGetters(benchmark::State& state) { readDocuments(state, false, readFamily); }
BENCHMARK(BM_BoxGetters)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BoxGettersByNameBaseline(benchmark::State& state) {
  const SNames names;
  readDocuments(state, true, [&names](TBlockStyle& s) { return readFamilyByName(s, names); });
}
BENCHMARK(BM_BoxGettersByNameBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
