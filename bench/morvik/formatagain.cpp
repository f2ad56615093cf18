// The editor's preview: the full report of about ten pages formatted through the
// library's C interface in one process, as the editor calls it while the user types.
// The first call pays for the schema, the fonts and the style sheet; the calls after it
// should cost what the document's own layout costs. Both figures are reported: "first"
// is the first call after loading the library, "again" the median of later calls.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/morvik/reportdoc.h"

namespace {

namespace fs = std::filesystem;

using TInit = bool (*)(const char*, void*, void*, int, int);
using TProcess = bool (*)(const char*, const char*, int, bool);
using TVoid = void (*)();

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The library loaded once for the process, with a package of its own as its home.
struct SLibrary {
  fs::path root;
  std::string xml;
  void* lib = nullptr;
  TProcess process = nullptr;
  double firstSeconds = 0;
  bool ok = false;

  SLibrary() {
    std::string pattern = (fs::temp_directory_path() / "morvik-again-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root = pattern;
    for (const char* sub : {"logs", "output", "resources/fonts", "resources/hyphenation"})
      fs::create_directories(root / sub);
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", root / "resources/morvik.xsd");
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/hyphenation/en.json", root / "resources/hyphenation/en.json");
    writeText(root / ".conf.json", R"({"log": {"out": "quiet"}, "pathout": "$DEFAULT", "time-limit": 0})");
    writeText(root / "resources/fonts/catalog.json", "{\"catalog\":{}}\n");
    writeText(root / "report.css", reportdoc::kFullStyle);
    xml = reportdoc::fullReportXml(10);
    setenv("MORVIK_HOME", (root.string() + "/").c_str(), 1);
    if (chdir(root.c_str()) != 0) return;
    lib = dlopen((std::string(MORVIK_OUT_DIR) + "LibMorvikPdf.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    auto init = reinterpret_cast<TInit>(dlsym(lib, "libpdf_init"));
    process = reinterpret_cast<TProcess>(dlsym(lib, "libpdf_processXMLData"));
    if (!init || !process || !init((root.string() + "/").c_str(), nullptr, nullptr, 3, 0)) return;
    const auto start = std::chrono::steady_clock::now();
    ok = format();
    firstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ~SLibrary() {
    if (lib) {
      if (auto uninit = reinterpret_cast<TVoid>(dlsym(lib, "lib_uninit"))) uninit();
      dlclose(lib);
    }
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  bool format() const {
    return process((root / "report.xml").c_str(), xml.data(), static_cast<int>(xml.size()), true) &&
           fs::exists(root / "output/report.pdf");
  }
};

SLibrary& library() {
  static SLibrary lib;
  return lib;
}

void BM_FormatFirst(benchmark::State& state) {
  SLibrary& lib = library();
  for (auto _ : state) {
    if (!lib.ok) {
      state.SkipWithError("the library did not format the report");
      break;
    }
    state.SetIterationTime(lib.firstSeconds);
  }
}

void BM_FormatAgain(benchmark::State& state) {
  SLibrary& lib = library();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!lib.ok || !lib.format()) {
      state.SkipWithError("the library did not format the report");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

BENCHMARK(BM_FormatFirst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatAgain)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly()->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
