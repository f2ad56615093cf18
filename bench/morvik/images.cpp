// Documents of 100 and 1,000 distinct images (small PNG and JPEG files, every one a
// background image of its own paragraph and again of a second one), each formatted by
// the morvik program in a process of its own, beside a document of as many paragraphs
// without images as the baseline of the same run. Reports wall and CPU time, peak
// memory and the XObjects written: ten times the images should cost about ten times the
// time over the baseline, and one XObject each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/morvik/measuredrun.h"
#include "tests/img/imagemaker.h"

namespace {

namespace fs = std::filesystem;
using benchrun::readText;
using benchrun::runMeasured;
using benchrun::SRun;
using benchrun::writeText;

struct SImagePackage {
  fs::path root;
  SImagePackage(int images, bool withImages) {
    std::string pattern = (fs::temp_directory_path() / "morvik-bench-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    for (const char* sub : {"logs", "output", "resources/fonts"}) fs::create_directories(root / sub);
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", root / "resources/morvik.xsd");
    writeText(root / ".conf.json",
              R"({"log": {"out": "file", "info": false, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 0})");
    writeText(root / "resources/fonts/catalog.json", "{\"catalog\":{}}\n");
    std::string css = "frame { width: 300pt; height: 400pt; margin: 20pt; font-family: helvetica; font-size: 10pt; }\n"
                      "p { height: 30pt; background-size: auto auto; }\n";
    std::string files = "<files>", body;
    for (int i = 0; i < images; ++i) {
      const std::string id = "i" + std::to_string(i);
      if (withImages) {
        const auto colour = [i](int x, int y) {
          return imgtest::SRgba{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(x * 8 + i),
                                static_cast<std::uint8_t>(y * 8), 255};
        };
        const std::string name = id + (i % 2 ? ".jpg" : ".png");
        writeText(root / name, i % 2 ? imgtest::makeJpeg(32, 32, imgtest::JpegKind::Rgb, colour)
                                     : imgtest::makePng(32, 32, imgtest::PngKind::Rgb, colour));
        files += "<file id=\"" + id + "\" src=\"" + name + "\"/>";
        css += "p." + id + " { background-image: " + id + "; }\n";
      }
      body += "<p class=\"" + id + "\">Image " + std::to_string(i) + "</p><p class=\"" + id + "\">Again</p>\n";
    }
    writeText(root / "report.css", css);
    writeText(root / "report.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"report\"/>\n"
                                   "<style location=\"report.css\"/>\n" + files + "</files>\n<frame><region-body>\n" +
                                       body + "</region-body></frame>\n</document>\n");
  }
  ~SImagePackage() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

void formatImages(benchmark::State& state, bool withImages) {
  const int images = static_cast<int>(state.range(0));
  SImagePackage pkg(images, withImages);
  const fs::path pdf = pkg.root / "report.pdf";
  const std::string morvik = std::string(MORVIK_OUT_DIR) + "morvik";
  for (auto _ : state) {
    fs::remove(pdf);
    const SRun run = runMeasured({morvik, (pkg.root / "report.xml").string(), "-o", pdf.string(), "-t", "0"},
                                 pkg.root / "stdout.txt", pkg.root / "stderr.txt");
    if (run.code != 0) {
      state.SkipWithError(("morvik failed: " + readText(pkg.root / "stderr.txt")).c_str());
      break;
    }
    state.SetIterationTime(run.seconds);
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MiB"] = static_cast<double>(run.peakKiB) / 1024.0;
  }
  // XObjects of the file: the images' own and their masks, counted in the plain file.
  const fs::path plain = pkg.root / "plain.pdf";
  runMeasured({"qpdf", "--qdf", "--object-streams=disable", pdf.string(), plain.string()}, pkg.root / "q.txt",
              pkg.root / "qe.txt");
  const std::string text = readText(plain);
  int xobjects = 0;
  for (std::size_t at = text.find("/Subtype /Image"); at != std::string::npos; at = text.find("/Subtype /Image", at + 1))
    ++xobjects;
  state.counters["images"] = images;
  state.counters["xobjects"] = xobjects;
}

void BM_MorvikImages(benchmark::State& state) { formatImages(state, true); }
void BM_MorvikNoImages(benchmark::State& state) { formatImages(state, false); }

}  // namespace

BENCHMARK(BM_MorvikNoImages)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MorvikImages)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
