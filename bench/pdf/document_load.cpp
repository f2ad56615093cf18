// Loading generated documents of 10,000 and 100,000 elements in one run, validated
// (second argument 1) and not: the time per element should stay the same.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commons/platform.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A package home of its own in the temporary folder, removed at the end of the run.
struct SBenchPackage {
  std::string path;
  SBenchPackage() {
    // Freed memory stays with the process between iterations, so the larger documents
    // measure the reading, not the system handing out fresh pages again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    std::string tmpl = (std::filesystem::temp_directory_path() / "morvik-bench-XXXXXX").string();
    path = std::string(mkdtemp(tmpl.data())) + "/";
    for (const char* sub : {"logs", "output", "resources"}) std::filesystem::create_directories(path + sub);
    std::ofstream(path + ".conf.json") << R"({"log": {"out": "quiet"}, "pathout": "$DEFAULT"})";
    std::ofstream(path + "resources/morvik.xsd", std::ios::binary)
        << readAll(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd");
    setenv("MORVIK_HOME", path.c_str(), 1);
    initInstances(path, LogOut::Quiet, "", -1);
    changeDir(path);
  }
  ~SBenchPackage() {
    releaseInstances();
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// About `elements` elements: sections of a title and paragraphs with text, attributes
// and a comment, some nested in collections.
std::string document(int elements) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document lang=\"en\">\n"
                    "<title>Generated</title><output name=\"$\"/>\n<frame>\n<region-body>\n";
  int made = 3;
  for (int i = 0; made < elements; ++i) {
    xml += "<collection class=\"section\" id=\"s" + std::to_string(i) + "\">\n<title>Section " + std::to_string(i) +
           "</title>\n";
    made += 2;
    for (int k = 0; k < 8 && made < elements; ++k, ++made)
      xml += "  <p class=\"body\">Text of paragraph " + std::to_string(k) +
             " <!-- note --> goes on for a while.</p>\n";
    xml += "</collection>\n";
  }
  xml += "</region-body>\n</frame>\n</document>\n";
  return xml;
}

void BM_LoadAndValidate(benchmark::State& state) {
  static SBenchPackage package;
  const std::string xml = document(static_cast<int>(state.range(0)));
  auto load = [&] {
    TPDFDocument doc("generated.xml", state.range(1) != 0, "");
    bool ok = doc.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
    if (!ok) state.SkipWithError("the document did not load");
    benchmark::DoNotOptimize(doc.frames().size());
  };
  load();  // the process takes its memory once, outside the measurement
  for (auto _ : state) load();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

}  // namespace

BENCHMARK(BM_LoadAndValidate)->Args({10000, 1})->Args({100000, 1})->Args({10000, 0})->Args({100000, 0})->Unit(benchmark::kMillisecond);
