// A generated report (headings, justified paragraphs, "Page N of M" footers) of about
// 50 and about 500 pages, each formatted by the morvik program in a process of its own,
// with the time limit off. Reports pages, wall time and the process's peak memory; the
// larger should cost about ten times the smaller. A failed run is reported as an error
// with what morvik said.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kWords[] = {
    "account", "balance", "budget", "capital", "customer", "delivery", "demand", "efficiency", "growth",
    "income", "inventory", "market", "measure", "network", "operation", "order", "output", "period",
    "plan", "price", "process", "product", "profit", "quality", "quarter", "rate", "region", "result",
    "revenue", "risk", "sales", "service", "share", "staff", "supply", "target", "trend", "value",
    "volume", "the", "of", "and", "in", "for", "with", "each", "over", "under", "rose", "fell",
    "steady", "compared", "previous", "expected", "remained", "across", "most", "several", "new"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

const char* const kStyle = R"(frame {
    size: A4;
    margin: 15mm;
    font-family: times;
    font-size: 11pt;
    region-before { extent: 12mm; }
    region-after { extent: 12mm; }
}
title { font-family: helvetica; font-weight: bold; font-size: 14pt; margin-top: 10pt; margin-bottom: 4pt; }
p { text-align: justify; margin-bottom: 5pt; }
p.header, p.footer { font-family: helvetica; font-size: 9pt; text-align: center; }
)";

// Two sections of four paragraphs (70 to 99 words each) of 11-point Times nearly fill an A4
// page of this layout: about 39 sections make 20 pages.
std::string reportXml(int pages) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"report\"/>\n"
      "<style location=\"report.css\"/>\n<title>Generated report</title>\n<frame>\n"
      "<region-before><p class=\"header\">Generated report</p></region-before>\n"
      "<region-after><p class=\"footer\">Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p>"
      "</region-after>\n<region-body>\n";
  const int sections = pages * 39 / 20;
  for (int s = 1; s <= sections; ++s) {
    xml += "<title>Section " + std::to_string(s) + "</title>\n";
    for (int p = 0; p < 4; ++p) {
      xml += "<p>";
      const int n = 70 + static_cast<int>(next() % 30);
      for (int w = 0; w < n; ++w) {
        if (w) xml += ' ';
        xml += kWords[next() % kWordCount];
      }
      xml += ".</p>\n";
    }
  }
  xml += "</region-body>\n</frame>\n</document>\n";
  return xml;
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SRun {
  int code = -1;
  double seconds = 0;
  long peakKiB = 0;
};

// Runs the argument vector with standard output and error into files and waits for
// exactly that process, so its own peak memory is what is measured.
SRun runMeasured(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  SRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A package with its own home and configuration in a fresh temporary folder.
struct SReportPackage {
  fs::path root;
  explicit SReportPackage(int pages) {
    std::string pattern = (fs::temp_directory_path() / "morvik-bench-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    for (const char* sub : {"logs", "output", "resources/fonts"}) fs::create_directories(root / sub);
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", root / "resources/morvik.xsd");
    writeText(root / ".conf.json",
              R"({"log": {"out": "file", "info": false, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 0})");
    writeText(root / "resources/fonts/catalog.json", "{\"catalog\":{}}\n");
    writeText(root / "report.css", kStyle);
    writeText(root / "report.xml", reportXml(pages));
  }
  ~SReportPackage() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

void BM_MorvikReport(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  SReportPackage pkg(pages);
  setenv("MORVIK_HOME", (pkg.root.string() + "/").c_str(), 1);
  const fs::path pdf = pkg.root / "report.pdf";
  for (auto _ : state) {
    fs::remove(pdf);
    SRun run = runMeasured({std::string(MORVIK_OUT_DIR) + "morvik", (pkg.root / "report.xml").string(), "-o",
                            pdf.string(), "-t", "0", "-q"},
                           pkg.root / "stdout.txt", pkg.root / "stderr.txt");
    if (run.code != 0) {
      std::string said = readText(pkg.root / "stderr.txt");
      if (said.size() > 400) said = "..." + said.substr(said.size() - 400);
      state.SkipWithError(("morvik failed with exit code " + std::to_string(run.code) + ": " + said).c_str());
      break;
    }
    state.SetIterationTime(run.seconds);
    state.counters["peak_MiB"] = static_cast<double>(run.peakKiB) / 1024.0;
  }
  if (fs::exists(pdf)) {
    SRun count = runMeasured({"qpdf", "--show-npages", pdf.string()}, pkg.root / "pages.txt", pkg.root / "qpdf.txt");
    if (count.code == 0) state.counters["pages"] = std::atof(readText(pkg.root / "pages.txt").c_str());
  }
  state.counters["input_KiB"] = static_cast<double>(fs::file_size(pkg.root / "report.xml")) / 1024.0;
}

BENCHMARK(BM_MorvikReport)->Arg(50)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
