// Packing a document with its resource files into a ZIP package and unpacking it again,
// for 100 and 1,000 resource files in one run: the time per file should stay the same.
// A package that carries one 200 MB resource shows the peak memory the round trip adds,
// which stays far below that size because files are streamed, never held whole.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pac/zip/tree.h"
#include "commons/platform.h"
#include "pac/libmainpac.h"

namespace {

namespace fs = std::filesystem;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A package home with one document naming `files` images, and optionally one large PDF.
struct SBenchPackage {
  std::string root;
  explicit SBenchPackage(int files, std::uint64_t largeBytes = 0) {
    char pattern[] = "/tmp/morvik-bench-pac-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/";
    for (const char* sub : {"logs", "output", "resources/fonts", "resources/hyphenation", "resources/images",
                            "resources/pdf", "resources/profiles", "resources/xml"})
      fs::create_directories(root + "pkg/" + sub);
    write(root + "pkg/.conf.json", R"({"log": {"out": "quiet"}, "pathout": "$DEFAULT", "time-limit": 10})");
    std::string body;
    const std::string image(4096, 'i');
    for (int i = 0; i < files; ++i) {
      const std::string name = "img" + std::to_string(i) + ".png";
      write(root + "pkg/resources/images/" + name, image + std::to_string(i));
      body += "<image src=\"res://" + name + "\"/>";
    }
    if (largeBytes) {
      std::ofstream big(root + "pkg/resources/pdf/large.pdf", std::ios::binary);
      const std::string block(1 << 20, '\0');
      for (std::uint64_t done = 0; done < largeBytes; done += block.size()) big << block;
      body += "<image src=\"res://large.pdf\"/>";
    }
    write(root + "pkg/doc.xml",
          "<?xml version=\"1.0\"?>\n<document>\n<frame><region-body>" + body + "</region-body></frame>\n</document>\n");
    setenv("MORVIK_HOME", (root + "pkg/").c_str(), 1);
    pac::initInstances(root + "pkg/", LogOut::Quiet);
  }
  ~SBenchPackage() {
    pac::releaseInstances();
    pac::g_inventory.reset();
    pac::g_xmlFiles.clear();
    removeTree(root);
  }
  void roundTrip() {
    const std::string zip = root + "out.zip";
    pac::resetXmlFiles();
    pac::addXmlFile("doc.xml");
    pac::processXmlFiles(zip, "", "", false);
    if (!pac::compress(zip, "")) throw std::runtime_error("compress failed");
    removeTree(root + "dest");
    if (!pac::extract(zip, root + "dest")) throw std::runtime_error("extract failed");
  }
};

// First, so the peak before it is that of the set-up alone.
void BM_LargeResource(benchmark::State& state) {
  const double before = peakRssMb();
  SBenchPackage package(1, 200ull << 20);
  for (auto _ : state) package.roundTrip();
  state.counters["resource_MB"] = 200;
  state.counters["peak_rss_before_MB"] = before;
  state.counters["peak_rss_after_MB"] = peakRssMb();
}
BENCHMARK(BM_LargeResource)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PackAndUnpack(benchmark::State& state) {
  SBenchPackage package(static_cast<int>(state.range(0)));
  for (auto _ : state) package.roundTrip();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PackAndUnpack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
