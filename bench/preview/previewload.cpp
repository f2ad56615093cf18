// Showing a long PDF in the preview, offscreen: the time until the loader has measured
// every page and the column is laid out, and the peak memory it takes, for 500 and 5,000
// pages. The baseline in the same run opens the file and counts its pages only.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "editor/core/mupdfbinding.h"
#include "editor/pdfpreviewform.h"
#include "tests/support/pdfsamples.h"
#include "tests/support/testutil.h"

namespace {

TempDir* gs_dir = nullptr;

const std::string& pdfOf(int pages) {
  static std::map<int, std::string> made;
  auto it = made.find(pages);
  if (it != made.end()) return it->second;
  const std::string one = g_writeSamplePdf(gs_dir->path() + "one.pdf", {SSamplePage{}});
  const std::string path = gs_dir->path() + std::to_string(pages) + ".pdf";
  g_repeatFirstPage(one, pages, path);
  return made[pages] = path;
}

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

// Starts peak measuring again from what is resident now.
void resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void BM_OpenAndCount(benchmark::State& state) {
  const std::string& pdf = pdfOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    fz_context* ctx = g_mupdfNewContext();
    fz_document* doc = g_mupdfOpenDocument(ctx, pdf.c_str());
    benchmark::DoNotOptimize(g_mupdfCountPages(ctx, doc));
    g_mupdfDropDocument(ctx, doc);
    g_mupdfDropContext(ctx);
  }
  state.counters["pages"] = static_cast<double>(state.range(0));
}

void BM_ShowPdf(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string& pdf = pdfOf(pages);
  long peakKb = 0, thumbs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    resetPeak();
    const long before = statusKb("VmRSS:");
    state.ResumeTiming();
    {
      TPdfPreviewForm form;
      form.resize(1000, 800);
      form.ShowPdf(pdf);
      while (form.Loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      form.grab();  // the thumbnails on screen are drawn
      state.PauseTiming();
      thumbs = form.ThumbnailControls();
      peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
      state.ResumeTiming();
    }
  }
  state.counters["pages"] = pages;
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["thumbnails"] = static_cast<double>(thumbs);
}

BENCHMARK(BM_OpenAndCount)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPdf)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TempDir dir;
  gs_dir = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gs_dir = nullptr;
  return 0;
}
