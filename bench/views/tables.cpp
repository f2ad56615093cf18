// One long table formatted through the library onto pages: 1,000 and 10,000 rows of
// three columns, a header repeated on every page and a cell spanning two rows every
// tenth row. Measuring is linear in rows and cells: the time per row stays flat from the
// smaller run to the larger. The baseline formats the same texts as one paragraph a row.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench/views/columnlayout.h"

namespace {

std::string tableDocument(std::int64_t rows, bool table) {
  std::string xml = "<?xml version=\"1.0\"?><document><style>entry, p { font-family: courier; font-size: 10pt; }"
                    "</style><frame><region-body>";
  if (table)
    xml += "<table><columns count=\"3\"/><theader><trow><entry>Name</entry><entry>Quantity</entry>"
           "<entry>Note</entry></trow></theader><tbody>";
  for (std::int64_t i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    if (!table) {
      xml += "<p>row " + n + " quantity " + n + " note " + n + "</p>";
      continue;
    }
    // The spanning cell covers the first column of the next row, which has two entries.
    if (i % 10 == 0)
      xml += "<trow><entry style=\"row-span: 2\">row " + n + "</entry><entry>quantity " + n + "</entry><entry>note " +
             n + "</entry></trow>";
    else if (i % 10 == 1)
      xml += "<trow><entry>quantity " + n + "</entry><entry>note " + n + "</entry></trow>";
    else
      xml += "<trow><entry>row " + n + "</entry><entry>quantity " + n + "</entry><entry>note " + n + "</entry></trow>";
  }
  if (table) xml += "</tbody></table>";
  return xml + "</region-body></frame></document>";
}

void run(benchmark::State& state, bool table) {
  SSetup setup;
  const std::string xml = tableDocument(state.range(0), table);
  std::size_t pages = 0;
  for (auto _ : state) {
    TPDFDocument d("bench.xml", false, "");
    if (!d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())) ||
        !d.generate() || !d.make()) {
      state.SkipWithError("the document was not made");
      return;
    }
    pages = d.pages().size();
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["pages"] = static_cast<double>(pages);
}

void BM_ParagraphsBaseline(benchmark::State& state) { run(state, false); }
void BM_TableRows(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_ParagraphsBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
