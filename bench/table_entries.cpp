// Tables of 10,000 and 100,000 entries, each holding a bold and a subscript run, styled
// through the cascade; then the getters the table layout reads for every entry (block
// break, spans, height, alignment, vertical alignment) and those of the runs (bold
// weight, subscript size under the entry's size). Tables have 100 rows of 10 entries
// with classes by column and row, so styles are shared as in a real document and each
// distinct style pays its first calls once. The time per entry should stay flat as the
// tables grow. The cached pass reads the values again through the keyed caches, the
// baseline through the by-name cache forms, which intern the name on every call.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/cssdoc.h"
#include "commons/nonumber.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"

namespace {

std::string sheetText() {
  std::string css = "table { font-size: 10pt }\nsub { font-size: 80% }\nb.x { font: Arial normal 9pt }\n";
  for (int i = 0; i < 10; ++i) {
    const std::string c = std::to_string(i);
    put(css, {"entry.c", c, " { text-align: ", i % 2 ? "right" : "center", "; vertical-align: ",
              i % 3 ? "middle" : "bottom", "; font-size: ", std::to_string(8 + i), "pt }\n"});
    put(css, {"trow.r", std::to_string(i % 5), " entry.c", c, " { block-break: ", i % 4 ? "avoid" : "2",
              "; column-span: ", std::to_string(i % 3 + 1), "; row-span: ", i % 2 ? "2" : "1", " }\n"});
    if (i % 2) put(css, {"entry.c", c, " { height: ", std::to_string(i), "mm; reference-orientation: 90 }\n"});
  }
  return css;
}

// Per entry: its style and those of its two runs.
struct SCell {
  TEntryStyle* entry = nullptr;
  TBoldStyle* bold = nullptr;
  TSubScriptStyle* sub = nullptr;
};

struct STables {
  std::unique_ptr<TCSSPath> sheet;
  std::vector<std::unique_ptr<TBenchElem>> elems;
  std::vector<TBenchElem*> entries;  // each followed by its b and sub in elems
};

TBenchElem* add(STables& t, TBenchElem* parent, Tag tag) {
  t.elems.push_back(std::make_unique<TBenchElem>(*t.sheet, parent, tag));
  return t.elems.back().get();
}

// No style is asked for yet.
STables makeTables(const std::string& css, int entries) {
  STables t;
  t.sheet = std::make_unique<TCSSPath>();
  t.sheet->parse(css, "");
  TBenchElem* body = add(t, nullptr, Tag::Body);
  TBenchElem* tbody = nullptr;
  TBenchElem* row = nullptr;
  for (int i = 0; i < entries; ++i) {
    if (i % 1000 == 0) tbody = add(t, add(t, body, Tag::Table), Tag::Tbody);
    if (i % 10 == 0) {
      row = add(t, tbody, Tag::Trow);
      row->setAttribute("class", named("r", (i / 10) % 5));
    }
    TBenchElem* entry = add(t, row, Tag::Entry);
    entry->setAttribute("class", named("c", i % 10));
    t.entries.push_back(entry);
    TBenchElem* b = add(t, entry, Tag::B);
    if (i % 7 == 0) b->setAttribute("class", "x");
    add(t, entry, Tag::Sub);
  }
  return t;
}

double readCell(const SCell& c) {
  TEntryStyle& e = *c.entry;
  double sum = e.blockBreak() + e.columnSpan() + e.rowSpan() + e.height().text.size() +
               static_cast<int>(e.textAlign()) + static_cast<int>(e.verticalAlign());
  const float size = e.fontSize(kNoNumber);
  sum += static_cast<int>(c.bold->fontWeight()) + c.sub->fontSize(size);
  return sum;
}

double readCellByName(const SCell& c) {
  static const std::string blockBreak = "block-break", columnSpan = "column-span", rowSpan = "row-span",
                           height = "height", align = "text-align", valign = "valign", size = "font-size",
                           weight = "font-weight";
  TEntryStyle& e = *c.entry;
  double sum = 0;
  for (const std::string* n : {&blockBreak, &columnSpan, &rowSpan, &align, &valign})
    if (e.inInts(*n)) sum += e.ints(*n);
  if (e.inUnits(height)) sum += e.units(height).text.size();
  if (c.bold->inInts(weight)) sum += c.bold->ints(weight);
  if (c.sub->inPoints(size)) sum += c.sub->points(size);
  return sum;
}

// The cells of every entry, their styles fetched through the cascade.
std::vector<SCell> styleCells(STables& t) {
  std::vector<SCell> cells;
  cells.reserve(t.entries.size());
  for (TBenchElem* entry : t.entries) {
    SCell c;
    c.entry = dynamic_cast<TEntryStyle*>(entry->css(true));
    cells.push_back(c);
  }
  // The runs follow their entry in the element list.
  std::size_t k = 0;
  for (std::size_t i = 0; i < t.elems.size() && k < cells.size(); ++i) {
    if (t.elems[i].get() != t.entries[k]) continue;
    cells[k].bold = dynamic_cast<TBoldStyle*>(t.elems[i + 1]->css(true));
    cells[k].sub = dynamic_cast<TSubScriptStyle*>(t.elems[i + 2]->css(true));
    ++k;
  }
  return cells;
}

// Styling and the first reads, timed together.
void BM_TableEntriesStyledAndRead(benchmark::State& state) {
  const std::string css = sheetText();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    STables t = makeTables(css, n);
    state.ResumeTiming();
    double sum = 0;
    for (const SCell& c : styleCells(t)) sum += readCell(c);
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    t = STables{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TableEntriesStyledAndRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

template <class F>
void readAgain(benchmark::State& state, F read) {
  const int n = static_cast<int>(state.range(0));
  STables t = makeTables(sheetText(), n);
  const std::vector<SCell> cells = styleCells(t);
  for (const SCell& c : cells) readCell(c);
  for (auto _ : state) {
    double sum = 0;
    for (const SCell& c : cells) sum += read(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_TableEntriesCached(benchmark::State& state) { readAgain(state, readCell); }
BENCHMARK(BM_TableEntriesCached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TableEntriesByNameBaseline(benchmark::State& state) { readAgain(state, readCellByName); }
BENCHMARK(BM_TableEntriesByNameBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
