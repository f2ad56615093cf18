// The layout hunt: formats made documents of many seeds and checks each, keeping every
// failing one as a package folder that reproduces it.
//   layouthunt [--all] [--kinds MASK] [--keep DIR] [--reduce] [--digests FILE] FIRST [LAST]
// --all asks for every kind, as CI does; --reduce also keeps each
// failing document shrunk to the elements that still show its first fault (reduced.xml);
// --digests writes a digest of each seed's PDF, its dates left out, to compare the bytes
// of two builds' documents.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/layout/layoutrun.h"
#include "tests/layout/reducer.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

void writeText(const std::string& path, const std::string& text) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// FNV-1a over the PDF with the digits of its dates ("D:" and 14 digits) taken as zeros.
std::string pdfDigest(const std::string& pdf) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < pdf.size(); ++i) {
    char c = pdf[i];
    if (c == 'D' && i + 16 <= pdf.size() && pdf[i + 1] == ':' &&
        std::all_of(pdf.begin() + static_cast<std::ptrdiff_t>(i) + 2, pdf.begin() + static_cast<std::ptrdiff_t>(i) + 16,
                    [](char d) { return d >= '0' && d <= '9'; })) {
      for (const char z : std::string("D:00000000000000")) h = (h ^ static_cast<unsigned char>(z)) * 1099511628211ull;
      i += 15;
      continue;
    }
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned kinds = kCiKinds;
  std::string keep, digests;
  bool reduce = false;
  std::uint64_t first = 0, last = 0;
  int numbers = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all") kinds = kAllKinds;
    else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else if (a == "--reduce") reduce = true;
    else if (a == "--digests" && i + 1 < argc) digests = argv[++i];
    else if (a == "--kinds" && i + 1 < argc) kinds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    else if (numbers == 0) first = last = std::strtoull(a.c_str(), nullptr, 10), ++numbers;
    else last = std::strtoull(a.c_str(), nullptr, 10), ++numbers;
  }
  if (numbers == 0) {
    std::fprintf(stderr, "usage: layouthunt [--all] [--kinds MASK] [--keep DIR] [--reduce] [--digests FILE] FIRST [LAST]\n");
    return 2;
  }
  const SOwnProfile own;
  int passed = 0, failed = 0;
  std::FILE* sums = digests.empty() ? nullptr : std::fopen(digests.c_str(), "wb");
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    TempDir work;
    const SMadeDocument doc = g_makeDocument(seed, kinds);
    const std::vector<std::string> faults = g_formatAndCheck(doc, work.path());
    if (sums)
      std::fprintf(sums, "%llu %s\n", static_cast<unsigned long long>(seed),
                   pdfDigest(readFile(work / "output/report.pdf")).c_str());
    if (faults.empty()) {
      ++passed;
      continue;
    }
    ++failed;
    std::string text;
    for (const auto& f : faults) text += f + "\n";
    std::printf("seed %llu: %s", static_cast<unsigned long long>(seed), text.c_str());
    std::fflush(stdout);
    if (!keep.empty()) {
      const std::string to = keep + "/seed-" + std::to_string(seed) + "/";
      runTool({"mkdir", "-p", to});
      runTool({"cp", work / "report.xml", work / "report.css", to});
      writeText(to + "faults.txt", text);
      if (reduce) {
        TempDir again;
        writeText(to + "reduced.xml", g_reduceDocument(doc, again.path()).xml);
      }
    }
  }
  if (sums) std::fclose(sums);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
