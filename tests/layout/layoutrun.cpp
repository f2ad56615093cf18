#include "tests/layout/layoutrun.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

std::string g_morvikProgram() {
  // Another build's program, to compare what two builds make of the same documents.
  if (const char* other = std::getenv("MORVIK_PROGRAM"); other && *other) return other;
  return std::string(MORVIK_OUT_DIR) + "morvik";
}

std::vector<std::string> g_formatAndCheck(const SMadeDocument& doc, const std::string& folder) {
  for (const char* sub : {"logs", "output", "resources", "resources/images"})
    runTool({"mkdir", "-p", folder + sub});
  writeFile(folder + "resources/morvik.xsd", readFile(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd"));
  if (doc.usesImages)
    writeFile(folder + "resources/images/logo.svg",
              readFile(std::string(MORVIK_SOURCE_DIR) + "examples/report/resources/images/logo.svg"));
  writeFile(folder + "report.css", doc.css);
  writeFile(folder + "report.xml", doc.xml);
  const std::string pdf = folder + "output/report.pdf";
  // A layout fault may loop or grow without end: the run is bounded in time and memory
  // (in address space, but for AddressSanitizer's, whose shadow alone takes terabytes).
#ifdef __SANITIZE_ADDRESS__
  const SToolRun run = runTool({"timeout", "120", g_morvikProgram(), folder + "report.xml", "-o", pdf});
#else
  const SToolRun run = runTool({"timeout", "120", "prlimit", "--as=3000000000", g_morvikProgram(),
                                folder + "report.xml", "-o", pdf});
#endif
  if (run.code != 0) return {"morvik failed (" + std::to_string(run.code) + "): " + run.err + run.out};
  std::vector<std::string> faults = g_checkLayout(pdf, doc.expect);
  // Lines the formatter printed tell of content it could not place.
  if (run.out.find("remains hidden") != std::string::npos || run.err.find("remains hidden") != std::string::npos)
    faults.push_back("morvik: " + run.err + run.out);
  return faults;
}
