// The same input gives the same file: the example and a generated report formatted twice
// give the same bytes (the time stamps set aside), and their words stand where a
// reference formatting put them, read back with poppler. With MORVIK_REFERENCE_OUT naming
// the output folder of another build (a morvik and its libraries), its files must have
// the same bytes too; with MORVIK_SAMEFILE_WRITE set the words become the new reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/morvik/reportdoc.h"
#include "commons/platform.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kOut = MORVIK_OUT_DIR;
const std::string kFixtures = std::string(MORVIK_TEST_DATA) + "samefile/";

// The creation and modification dates "(D:YYYYMMDDhhmmss)" with their digits zeroed,
// so two runs a second apart compare equal; nothing else moves.
std::string withoutTimeStamps(std::string file) {
  for (std::size_t at = file.find("(D:"); at != std::string::npos; at = file.find("(D:", at + 3))
    for (std::size_t i = at + 3; i < file.size() && i < at + 17 && file[i] >= '0' && file[i] <= '9'; ++i)
      file[i] = '0';
  return file;
}

// "page xMin yMin word" per word of pdftotext's bounding boxes, positions to a hundredth
// of a point: poppler's own rounding below that is no part of what we wrote.
std::string wordsAndPositions(const std::string& pdf) {
  const SToolRun r = runTool({"pdftotext", "-bbox", pdf, "-"});
  std::string out;
  int page = 0;
  const std::string& x = r.out;
  for (std::size_t at = 0; (at = x.find('<', at)) != std::string::npos; ++at) {
    if (x.compare(at, 6, "<page ") == 0) {
      ++page;
    } else if (x.compare(at, 6, "<word ") == 0) {
      double left = 0, top = 0;
      const std::size_t close = x.find('>', at);
      const std::size_t end = x.find("</word>", close);
      if (close == std::string::npos || end == std::string::npos) break;
      if (std::sscanf(x.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\"", &left, &top) != 2) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%d %.2f %.2f ", page, left, top);
      out += line + x.substr(close + 1, end - close - 1) + "\n";
    }
  }
  return out;
}

struct SCase {
  const char* name;
  // Writes the package into the folder and answers the document's path.
  std::string (*make)(const TempDir& work);
};

std::string examplePackage(const TempDir& work) {
  std::filesystem::copy(kOut + "examples/report", work / "report", std::filesystem::copy_options::recursive);
  return work / "report/report.xml";
}

// Three pages of the benchmark's report: justified lines, headings and "Page N of M".
std::string generatedReport(const TempDir& work) {
  work.mkdir("report/logs");
  work.mkdir("report/output");
  work.write("report/resources/morvik.xsd", readFile(kOut + "resources/morvik.xsd"));
  work.write("report/resources/fonts/catalog.json", "{\"catalog\":{}}\n");
  work.write("report/report.css", reportdoc::kStyle);
  return work.write("report/report.xml", reportdoc::reportXml(3));
}

class SameFile : public testing::TestWithParam<SCase> {
protected:
  TempDir home, work, out;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  std::string doc;

  void SetUp() override {
    home.write(".conf.json",
               R"({"log": {"out": "file", "info": false, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 0})");
    doc = GetParam().make(work);
  }
  // The file that the build's morvik (or the one in outDir) writes, read back whole.
  std::string format(const std::string& name, const std::string& outDir = kOut) {
    const std::string pdf = out / name;
    const SToolRun r = runTool({outDir + "morvik", doc, "-o", pdf, "-t", "0", "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    return fileExists(pdf) ? readFile(pdf) : "";
  }
};

TEST_P(SameFile, TwiceGivesTheSameBytes) {
  const std::string first = format("first.pdf");
  ASSERT_FALSE(first.empty());
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(out / "first.pdf", &report)) << report;
  EXPECT_TRUE(withoutTimeStamps(first) == withoutTimeStamps(format("second.pdf")));
}

TEST_P(SameFile, WordsStandWhereTheReferencePutThem) {
  ASSERT_FALSE(format("now.pdf").empty());
  const std::string words = wordsAndPositions(out / "now.pdf");
  ASSERT_FALSE(words.empty());
  const std::string fixture = kFixtures + GetParam().name + ".words";
  if (std::getenv("MORVIK_SAMEFILE_WRITE")) {
    std::filesystem::create_directories(kFixtures);
    FILE* f = std::fopen(fixture.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(words.data(), 1, words.size(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(fileExists(fixture)) << fixture;
  const std::string expected = readFile(fixture);
  if (words == expected) return;
  // The first line that differs says more than two long texts.
  std::size_t line = 1, at = 0;
  while (at < words.size() && at < expected.size() && words[at] == expected[at])
    if (words[at++] == '\n') ++line;
  FAIL() << "line " << line << " differs from " << fixture;
}

TEST_P(SameFile, AnotherBuildGivesTheSameBytes) {
  const char* reference = std::getenv("MORVIK_REFERENCE_OUT");
  if (!reference || !*reference) GTEST_SKIP() << "MORVIK_REFERENCE_OUT names no reference build";
  std::string dir = reference;
  if (dir.back() != '/') dir += '/';
  const std::string now = format("now.pdf");
  ASSERT_FALSE(now.empty());
  EXPECT_TRUE(withoutTimeStamps(now) == withoutTimeStamps(format("reference.pdf", dir)))
      << "cmp " << out / "now.pdf" << " " << out / "reference.pdf";
}

INSTANTIATE_TEST_SUITE_P(Documents, SameFile,
                         testing::Values(SCase{"example", examplePackage}, SCase{"report", generatedReport}),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace
