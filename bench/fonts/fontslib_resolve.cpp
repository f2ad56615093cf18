// Resolving fonts through the proxy: 100,000 and 1,000,000 requests over a package's
// families and the standard fonts, against plain map lookups of the same keys.
#include "commons/platform.h"
#include "commons/settings.h"
#include "fnt/fontslib.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SRequest {
  std::string family;
  Weight weight;
  Style style;
  bool standard;
};

const std::vector<SRequest>& requests() {
  static const std::vector<SRequest> list = {
      {"dejavu sans", Weight::Normal, Style::Normal, false}, {"DejaVu Sans", Weight::Bold, Style::Normal, false},
      {"dejavu sans", Weight::Normal, Style::Italic, false}, {"dejavu sans", Weight::Bold, Style::Italic, false},
      {"dejavu", Weight::Normal, Style::Normal, false},      {"dejavu sans", Weight::Normal, Style::Oblique, false},
      {"times", Weight::Bold, Style::Normal, true},          {"Arial", Weight::Normal, Style::Italic, true},
      {"garamond", Weight::Normal, Style::Normal, false},    {"courier", Weight::Bold, Style::Italic, true},
  };
  return list;
}

// A package home and package in a temporary folder, with DejaVu Sans in its catalogue,
// the settings of this program and a proxy bound to the library.
struct SPackage {
  std::string root;
  TFontsLib lib{LogOut::Quiet};
  bool ok = false;

  SPackage() {
    root = (fs::temp_directory_path() / ("morvik-bench-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(root);
    std::ofstream(root + ".conf.json") << "{}";
    ::setenv("MORVIK_HOME", root.c_str(), 1);
    const std::string pkg = TSettings::testPackageFolder(root + "pkg");
    const std::string fonts = pkg + "resources/fonts/";
    const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    for (const char* f : files) fs::copy_file(std::string("/usr/share/fonts/truetype/dejavu/") + f, fonts + f);
    std::ofstream(fonts + "catalog.json")
        << "{\"catalog\":{\"DejaVu Sans\":{\"normal\":\"DejaVuSans.ttf\",\"bold\":\"DejaVuSans-Bold.ttf\","
           "\"italic\":\"DejaVuSans-Oblique.ttf\",\"bold-italic\":\"DejaVuSans-BoldOblique.ttf\"}}}";
    initLibrarySettings(pkg, LogOut::Quiet, -1);
    TCurrentDirGuard cwd(pkg);
    ok = lib.initLibrary(nullptr);
    lib.loadFontsFromPackage(true);
  }
  ~SPackage() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

SPackage& package() {
  static SPackage p;
  return p;
}

void BM_ResolveThroughProxy(benchmark::State& state) {
  SPackage& p = package();
  if (!p.ok) {
    state.SkipWithError("fonts library not bound");
    return;
  }
  const auto& list = requests();
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      const SRequest& r = list[i % list.size()];
      benchmark::DoNotOptimize(p.lib.loadFont(r.family, r.weight, r.style, r.standard));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ResolveThroughProxy)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Baseline: one map lookup per request by a prepared key.
void BM_MapLookupBaseline(benchmark::State& state) {
  std::map<std::string, int> keys;
  std::vector<std::string> asked;
  for (const SRequest& r : requests()) {
    std::string key = r.family + "-" + std::to_string(static_cast<int>(r.weight)) + "-" +
                      std::to_string(static_cast<int>(r.style)) + (r.standard ? "-standard" : "");
    keys.emplace(key, static_cast<int>(keys.size()));
    asked.push_back(std::move(key));
  }
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) benchmark::DoNotOptimize(keys.find(asked[i % asked.size()]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MapLookupBaseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
