// The layout hunt: formats made documents of many seeds and checks each, keeping every
// failing one as a package folder that reproduces it.
//   layouthunt [--all] [--kinds MASK] [--keep DIR] [--reduce] FIRST [LAST]
// --all asks for every kind, as CI does; --reduce also keeps each
// failing document shrunk to the elements that still show its first fault (reduced.xml).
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

}  // namespace

int main(int argc, char** argv) {
  unsigned kinds = kCiKinds;
  std::string keep;
  bool reduce = false;
  std::uint64_t first = 0, last = 0;
  int numbers = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all") kinds = kAllKinds;
    else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else if (a == "--reduce") reduce = true;
    else if (a == "--kinds" && i + 1 < argc) kinds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    else if (numbers == 0) first = last = std::strtoull(a.c_str(), nullptr, 10), ++numbers;
    else last = std::strtoull(a.c_str(), nullptr, 10), ++numbers;
  }
  if (numbers == 0) {
    std::fprintf(stderr, "usage: layouthunt [--all] [--kinds MASK] [--keep DIR] [--reduce] FIRST [LAST]\n");
    return 2;
  }
  TempDir profile;
  EnvGuard home("HOME", profile.path().c_str());
  EnvGuard userProfile("USERPROFILE", profile.path().c_str());
  EnvGuard morvikHome("MORVIK_HOME", nullptr);
  int passed = 0, failed = 0;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    TempDir work;
    const SMadeDocument doc = g_makeDocument(seed, kinds);
    const std::vector<std::string> faults = g_formatAndCheck(doc, work.path());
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
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
