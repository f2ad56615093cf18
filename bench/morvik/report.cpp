// A generated report (headings, justified paragraphs, "Page N of M" footers) of 1, about
// 50, 500 and 5,000 pages, each formatted by the morvik program in a process of its own,
// with the time limit off and the memory optimisation at its default. Reports pages, wall
// and CPU time and the process's peak memory: the larger should cost about ten times the
// smaller in time and about as much memory. The full report adds to each section a topic
// for the outline, a bulleted list and a table of fifteen rows with a repeated header and
// a row-span, hyphenated in English, at about 50, 500 and 10,000 pages, so the cost of
// lists, tables and the outline reads off beside the text report, and the memory of a
// document of some 50 MB beside its size. Beside them, when they are installed, Apache
// FOP and WeasyPrint format the same text from XSL-FO and HTML in the same run, for the
// ratios that a shared machine keeps. A failed run, or a page count far
// from the size asked, is reported as an error with what the program said.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/morvik/measuredrun.h"
#include "bench/morvik/reportdoc.h"

namespace {

namespace fs = std::filesystem;
using benchrun::readText;
using benchrun::runMeasured;
using benchrun::SRun;
using benchrun::writeText;

std::string escapedXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// The same report for Apache FOP: A4, 15 mm margins, 12 mm header and footer, the same fonts.
std::string reportFo(int pages) {
  std::string fo =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">\n"
      "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\" page-width=\"210mm\" page-height=\"297mm\""
      " margin=\"15mm\"><fo:region-body margin-top=\"12mm\" margin-bottom=\"12mm\"/>"
      "<fo:region-before extent=\"12mm\"/><fo:region-after extent=\"12mm\"/></fo:simple-page-master>"
      "</fo:layout-master-set>\n<fo:page-sequence master-reference=\"A4\">\n"
      "<fo:static-content flow-name=\"xsl-region-before\"><fo:block text-align=\"center\" font-family=\"Helvetica\""
      " font-size=\"9pt\">Generated report</fo:block></fo:static-content>\n"
      "<fo:static-content flow-name=\"xsl-region-after\"><fo:block text-align=\"center\" font-family=\"Helvetica\""
      " font-size=\"9pt\">Page <fo:page-number/> of <fo:page-number-citation ref-id=\"last\"/></fo:block>"
      "</fo:static-content>\n<fo:flow flow-name=\"xsl-region-body\" font-family=\"Times\" font-size=\"11pt\">\n";
  for (const reportdoc::SSection& s : reportdoc::sections(pages)) {
    fo += "<fo:block font-family=\"Helvetica\" font-weight=\"bold\" font-size=\"14pt\" space-before=\"10pt\""
          " space-after=\"4pt\" keep-with-next=\"always\">" + escapedXml(s.title) + "</fo:block>\n";
    for (const std::string& p : s.paragraphs)
      fo += "<fo:block text-align=\"justify\" space-after=\"5pt\">" + escapedXml(p) + "</fo:block>\n";
  }
  return fo + "<fo:block id=\"last\"/></fo:flow></fo:page-sequence></fo:root>\n";
}

// The same report for WeasyPrint.
std::string reportHtml(int pages) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>\n"
      "@page { size: A4; margin: 27mm 15mm; @top-center { content: \"Generated report\"; font: 9pt Helvetica; }"
      " @bottom-center { content: \"Page \" counter(page) \" of \" counter(pages); font: 9pt Helvetica; } }\n"
      "body { font: 11pt Times, serif; } h1 { font: bold 14pt Helvetica, sans-serif; margin: 10pt 0 4pt; }\n"
      "p { text-align: justify; margin: 0 0 5pt; hyphens: none; }\n</style></head><body>\n";
  for (const reportdoc::SSection& s : reportdoc::sections(pages)) {
    html += "<h1>" + escapedXml(s.title) + "</h1>\n";
    for (const std::string& p : s.paragraphs) html += "<p>" + escapedXml(p) + "</p>\n";
  }
  return html + "</body></html>\n";
}

// A package with its own home and configuration in a fresh temporary folder.
struct SReportPackage {
  fs::path root;
  explicit SReportPackage(int pages, bool full = false) {
    std::string pattern = (fs::temp_directory_path() / "morvik-bench-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    for (const char* sub : {"logs", "output", "resources/fonts"}) fs::create_directories(root / sub);
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", root / "resources/morvik.xsd");
    writeText(root / ".conf.json",
              R"({"log": {"out": "file", "info": false, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 0})");
    writeText(root / "resources/fonts/catalog.json", "{\"catalog\":{}}\n");
    writeText(root / "report.css", full ? reportdoc::kFullStyle : reportdoc::kStyle);
    writeText(root / "report.xml", full ? reportdoc::fullReportXml(pages) : reportdoc::reportXml(pages));
    if (full) {
      fs::create_directories(root / "resources/hyphenation");
      fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/hyphenation/en.json", root / "resources/hyphenation/en.json");
    }
    writeText(root / "report.fo", reportFo(pages));
    writeText(root / "report.html", reportHtml(pages));
  }
  ~SReportPackage() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

std::string saidBy(const SReportPackage& pkg) {
  std::string said = readText(pkg.root / "stderr.txt");
  if (said.size() > 400) said = "..." + said.substr(said.size() - 400);
  return said;
}

// Runs one formatter over the package's report once per iteration and reports its pages,
// wall and CPU time and peak memory; a page count far from the one asked is an error.
void formatReport(benchmark::State& state, SReportPackage& pkg, const std::string& program,
                  const std::vector<std::string>& argv) {
  const fs::path pdf = pkg.root / "report.pdf";
  const double asked = static_cast<double>(state.range(0));
  for (auto _ : state) {
    fs::remove(pdf);
    SRun run = runMeasured(argv, pkg.root / "stdout.txt", pkg.root / "stderr.txt");
    if (run.code != 0) {
      state.SkipWithError(
          (program + " failed with exit code " + std::to_string(run.code) + ": " + saidBy(pkg)).c_str());
      break;
    }
    state.SetIterationTime(run.seconds);
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MiB"] = static_cast<double>(run.peakKiB) / 1024.0;
  }
  if (fs::exists(pdf)) {
    SRun count = runMeasured({"qpdf", "--show-npages", pdf.string()}, pkg.root / "pages.txt", pkg.root / "qpdf.txt");
    const double pages = count.code == 0 ? std::atof(readText(pkg.root / "pages.txt").c_str()) : 0.0;
    state.counters["pages"] = pages;
    if (std::abs(pages - asked) > std::max(2.0, asked / 4))
      state.SkipWithError((program + " wrote " + std::to_string(static_cast<int>(pages)) + " pages for about " +
                           std::to_string(static_cast<int>(asked)) + ": " + saidBy(pkg))
                              .c_str());
  }
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

void BM_MorvikReport(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  SReportPackage pkg(pages);
  setenv("MORVIK_HOME", (pkg.root.string() + "/").c_str(), 1);
  formatReport(state, pkg, "morvik",
               {std::string(MORVIK_OUT_DIR) + "morvik", (pkg.root / "report.xml").string(), "-o",
                (pkg.root / "report.pdf").string(), "-t", "0", "-q"});
  state.counters["input_KiB"] = static_cast<double>(fs::file_size(pkg.root / "report.xml")) / 1024.0;
}

void BM_MorvikFullReport(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  SReportPackage pkg(pages, true);
  setenv("MORVIK_HOME", (pkg.root.string() + "/").c_str(), 1);
  formatReport(state, pkg, "morvik",
               {std::string(MORVIK_OUT_DIR) + "morvik", (pkg.root / "report.xml").string(), "-o",
                (pkg.root / "report.pdf").string(), "-t", "0", "-q"});
  state.counters["input_KiB"] = static_cast<double>(fs::file_size(pkg.root / "report.xml")) / 1024.0;
}

// A peer formatter over its form of the report; skipped when it is not installed. The
// argument vector is made from the package's folder.
void peerReport(benchmark::State& state, const std::string& program,
                std::vector<std::string> (*argv)(const fs::path& root)) {
  if (!onPath(program)) {
    state.SkipWithError((program + " is not installed").c_str());
    for (auto _ : state) break;
    return;
  }
  SReportPackage pkg(static_cast<int>(state.range(0)));
  formatReport(state, pkg, program, argv(pkg.root));
}

void BM_FopReport(benchmark::State& state) {
  peerReport(state, "fop", [](const fs::path& root) -> std::vector<std::string> {
    return {"fop", "-q", "-fo", (root / "report.fo").string(), "-pdf", (root / "report.pdf").string()};
  });
}

void BM_WeasyPrintReport(benchmark::State& state) {
  peerReport(state, "weasyprint", [](const fs::path& root) -> std::vector<std::string> {
    return {"weasyprint", "-q", (root / "report.html").string(), (root / "report.pdf").string()};
  });
}

BENCHMARK(BM_MorvikReport)->Arg(1)->Arg(50)->Arg(500)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvikFullReport)->Arg(50)->Arg(500)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// The peers take minutes beyond some hundred pages: 5,000 would outlast the run.
BENCHMARK(BM_FopReport)->Arg(50)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeasyPrintReport)->Arg(50)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
