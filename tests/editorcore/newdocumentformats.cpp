// Every document the wizard writes is valid and formats: a table of choices, each choice
// in both states, checked against the schema with xmllint and formatted by morvik with
// the written style sheet into a PDF that qpdf accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "editor/core/newdocument.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

struct SCase {
  const char* name;
  void (*set)(SNewDocChoices&);
  bool preview = false;  // the inline-style document of a preview instead
};

const std::vector<SCase>& cases() {
  static const std::vector<SCase> all = {
      {"Defaults", [](SNewDocChoices&) {}},
      {"Cover", [](SNewDocChoices& c) { c.frontPage = true; }},
      {"CoverOnly",
       [](SNewDocChoices& c) {
         c.frontPage = true;
         c.frame = false;
       }},
      {"Toc", [](SNewDocChoices& c) { c.toc = true; }},
      {"TocWithExample",
       [](SNewDocChoices& c) {
         c.toc = true;
         c.tocExample = true;
       }},
      {"TocOnly",
       [](SNewDocChoices& c) {
         c.toc = true;
         c.tocExample = true;
         c.frame = false;
       }},
      {"Before", [](SNewDocChoices& c) { c.regionBefore = true; }},
      {"After", [](SNewDocChoices& c) { c.regionAfter = true; }},
      {"Start", [](SNewDocChoices& c) { c.regionStart = true; }},
      {"End", [](SNewDocChoices& c) { c.regionEnd = true; }},
      {"OddEvenEnd",
       [](SNewDocChoices& c) {
         c.regionEnd = true;
         c.oddEvenRegions = true;
       }},
      {"OddEvenAll",
       [](SNewDocChoices& c) {
         c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true;
         c.oddEvenRegions = true;
       }},
      {"PrecedenceYes",
       [](SNewDocChoices& c) {
         c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true;
         c.precedence = true;
       }},
      {"PrecedenceNo",
       [](SNewDocChoices& c) { c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true; }},
      {"Columns2", [](SNewDocChoices& c) { c.columns = 2; }},
      {"Columns3", [](SNewDocChoices& c) { c.columns = 3; }},
      {"Columns4", [](SNewDocChoices& c) { c.columns = 4; }},
      {"Columns2WithExample",
       [](SNewDocChoices& c) {
         c.columns = 2;
         c.toc = true;
         c.tocExample = true;
       }},
      {"RGB", [](SNewDocChoices& c) { c.colorSpace = "RGB"; }},
      {"CMYK", [](SNewDocChoices& c) { c.colorSpace = "CMYK"; }},
      {"Grayscale", [](SNewDocChoices& c) { c.colorSpace = "Grayscale"; }},
      {"Landscape", [](SNewDocChoices& c) { c.landscape = true; }},
      {"NoMargin", [](SNewDocChoices& c) { c.margin.clear(); }},
      {"EvenPages", [](SNewDocChoices& c) { c.evenPages = true; }},
      {"NoFont", [](SNewDocChoices& c) { c.fontFamily.clear(); }},
      {"OtherSizes",
       [](SNewDocChoices& c) {
         c.pageSize = "B5";
         c.fontSize = "8pt";
         c.extent = "1cm";
         c.regionAfter = true;
       }},
      {"Ampersand",
       [](SNewDocChoices& c) {
         c.docName = "cats & dogs";
         c.frontPage = true;
       }},
      {"Everything",
       [](SNewDocChoices& c) {
         c.frontPage = c.toc = c.tocExample = true;
         c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true;
         c.oddEvenRegions = c.precedence = c.evenPages = true;
         c.columns = 2;
         c.colorSpace = "CMYK";
       }},
      {"EverythingPreview",
       [](SNewDocChoices& c) {
         c.frontPage = c.toc = c.tocExample = true;
         c.regionBefore = c.regionAfter = c.regionStart = c.regionEnd = true;
         c.oddEvenRegions = true;
         c.columns = 4;
       },
       true},
  };
  return all;
}

class NewDocumentFormats : public testing::TestWithParam<SCase> {
protected:
  static void SetUpTestSuite() {
    work_ = new TempDir;
    pkg_ = work_->path() + "report/";
    g_copyExamplePackage(pkg_);
  }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }
  EnvGuard home{"MORVIK_HOME", (work_->path() + "home").c_str()};
  static TempDir* work_;
  static std::string pkg_;
};

TempDir* NewDocumentFormats::work_ = nullptr;
std::string NewDocumentFormats::pkg_;

TEST_P(NewDocumentFormats, ValidatesAndFormats) {
  const SCase& c = GetParam();
  SNewDocChoices choices;
  choices.docName = std::string("doc-") + c.name;
  choices.fontFamily = "Liberation Serif";
  c.set(choices);
  ASSERT_TRUE(g_newDocControls(choices).save);
  const std::string css = g_generateNewDocCss(choices, c.preview);
  const std::string xml = g_generateNewDocXml(choices, c.preview ? css : "");
  const std::string base = g_docBaseName(choices.docName);
  const std::string doc = work_->write("report/" + g_newDocXmlFileName(choices.docName), xml);
  if (!c.preview) work_->write("report/" + g_newDocCssFileName(choices.docName), css);

  const SToolRun lint = runTool({"xmllint", "--noout", "--schema", pkg_ + "resources/morvik.xsd", doc});
  EXPECT_EQ(lint.code, 0) << lint.err << xml;

  const SToolRun run = runTool({std::string(MORVIK_OUT_DIR) + libnames::kFormatter, doc});
  const std::string pdf = pkg_ + "output/" + base + ".pdf";
  ASSERT_EQ(run.code, 0) << run.err << run.out << "\n" << xml << css;
  // Nothing is missing or refused (the cover's logo is the package's): morvik only names
  // what it wrote.
  std::size_t from = 0;
  for (std::size_t end; (end = run.err.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = run.err.substr(from, end - from);
    EXPECT_TRUE(line.starts_with("morvik: wrote ") || line.starts_with("morvik: made the package home")) << line;
  }
  ASSERT_TRUE(fileExists(pdf)) << pdf;
  const SToolRun check = runTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.code, 0) << check.out << check.err;
  const std::string text = runTool({"pdftotext", pdf, "-"}).out;
  if (choices.frame) {
    EXPECT_NE(text.find("Origin and history of cats"), std::string::npos) << text;
  }
  if (choices.toc) {
    EXPECT_NE(asciiLower(text).find("table of contents"), std::string::npos) << text;
  }
  // Each entry of the example contents names the page its topic starts on.
  if (choices.toc && choices.tocExample && choices.frame && !c.preview) {
    std::vector<std::string> pages;
    for (int n = 1;; ++n) {
      const SToolRun page =
          runTool({"pdftotext", "-layout", "-f", std::to_string(n), "-l", std::to_string(n), pdf, "-"});
      if (page.code != 0) break;
      pages.push_back(page.out);
    }
    std::size_t tocPage = pages.size();
    for (std::size_t i = 0; i < pages.size() && tocPage == pages.size(); ++i)
      if (asciiLower(pages[i]).find("table of contents") != std::string::npos) tocPage = i;
    ASSERT_LT(tocPage, pages.size());
    for (const char* topic : {"Origin and history of cats", "Domestication", "Identifying cats"}) {
      const std::string& toc = pages[tocPage];
      const std::size_t at = toc.find(topic);
      ASSERT_NE(at, std::string::npos) << topic << "\n" << toc;
      std::string line = toc.substr(at, toc.find('\n', at) - at);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      const std::size_t digits = line.find_last_not_of("0123456789");
      ASSERT_NE(digits, line.size() - 1) << "no page number: " << line << "\n" << toc;
      const int listed = std::stoi(line.substr(digits + 1));
      int found = 0;
      for (std::size_t i = tocPage + 1; i < pages.size() && found == 0; ++i)
        if (pages[i].find(topic) != std::string::npos) found = static_cast<int>(i) + 1;
      EXPECT_EQ(listed, found) << topic << ": " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, NewDocumentFormats, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<SCase>& i) { return std::string(i.param.name); });

}  // namespace
