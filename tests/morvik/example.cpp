// The example package: valid against the schema, and formatted through morvik into a
// PDF that real tools accept, with its words, page numbers, fonts and ink where they
// belong.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kPackage = std::string(MORVIK_OUT_DIR) + "examples/report/";

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string textOf(xmlNode* node) {
  xmlChar* s = xmlNodeGetContent(node);
  std::string out = s ? reinterpret_cast<const char*>(s) : "";
  xmlFree(s);
  return out;
}

// The texts of the headings and paragraphs of every region body, in document order.
void bodyTexts(xmlNode* node, bool inBody, std::vector<std::string>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(n->name);
    if (inBody && (name == "p" || name == "title")) {
      out.push_back(textOf(n));
      continue;
    }
    bodyTexts(n->children, inBody || name == "region-body", out);
  }
}

TEST(Example, IsValidAgainstTheSchema) {
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt((kPackage + "resources/morvik.xsd").c_str());
  ASSERT_TRUE(parser);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  ASSERT_TRUE(schema);
  xmlDocPtr doc = xmlReadFile((kPackage + "report.xml").c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_TRUE(doc);
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
  EXPECT_EQ(xmlSchemaValidateDoc(valid, doc), 0);
  xmlSchemaFreeValidCtxt(valid);
  xmlFreeDoc(doc);
  xmlSchemaFree(schema);
}

TEST(Example, IsAPackageWithItsFontsAndCatalogue) {
  for (const char* folder : {"resources", "logs", "output", "resources/fonts"})
    EXPECT_TRUE(folderExists(kPackage + folder)) << folder;
  EXPECT_EQ(readFile(kPackage + "resources/morvik.xsd"), readFile(std::string(MORVIK_SOURCE_DIR) + "resources/morvik.xsd"));
  const std::string catalog = readFile(kPackage + "resources/fonts/catalog.json");
  for (const char* file : {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
                           "LiberationSerif-BoldItalic.ttf"}) {
    EXPECT_NE(catalog.find(std::string("\"") + file + "\""), std::string::npos) << file;
    EXPECT_TRUE(fileExists(kPackage + "resources/fonts/" + file)) << file;
  }
}

// The fonts pdffonts lists, by name: embedded, subset, Unicode map.
struct SFontRow {
  std::string name;
  bool embedded = false, subset = false, unicode = false;
};

std::vector<SFontRow> fontsOf(const std::string& pdf) {
  SToolRun r = runTool({"pdffonts", pdf});
  std::vector<SFontRow> rows;
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // the heading and its rule
  while (std::getline(in, line)) {
    std::vector<std::string> t = words(line);
    if (t.size() < 6) continue;
    const std::size_t n = t.size();  // ... emb sub uni object-number generation
    rows.push_back({t[0], t[n - 5] == "yes", t[n - 4] == "yes", t[n - 3] == "yes"});
  }
  return rows;
}

// Formats a copy of the example (so the build's folder stays clean) and checks the PDF.
TEST(Example, FormatsIntoAPdfThatRealToolsAccept) {
  TempDir home, work;
  home.write(".conf.json",
             R"({"log": {"out": "file", "info": true, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 10})");
  EnvGuard morvikHome("MORVIK_HOME", home.path().c_str());
  std::filesystem::copy(kPackage, work / "report", std::filesystem::copy_options::recursive);
  const std::string pdf = work / "report.pdf";
  SToolRun r = runTool({std::string(MORVIK_OUT_DIR) + "morvik", work / "report/report.xml", "-o", pdf, "-t", "0"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pdf), std::string::npos) << r.err;

  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const int pages = std::stoi(runTool({"qpdf", "--show-npages", pdf}).out);
  ASSERT_GE(pages, 3);

  // Every page: header and footer lines, then the body's words in document order. The text is
  // read in drawing order (-raw): pdftotext's own reading order mixes up the two columns.
  std::vector<std::string> printed;
  for (int i = 1; i <= pages; ++i) {
    const std::string text =
        runTool({"pdftotext", "-raw", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out;
    const std::string footer = "Page " + std::to_string(i) + " of " + std::to_string(pages);
    std::size_t at = text.find(footer);
    ASSERT_NE(at, std::string::npos) << "page " << i << ":\n" << text;
    std::string body = text.substr(0, at) + text.substr(at + footer.size());
    const std::string header = "Morvik example report";
    at = body.find(header);
    ASSERT_NE(at, std::string::npos) << "page " << i << ":\n" << text;
    body.erase(at, header.size());
    for (std::string& w : words(body)) printed.push_back(std::move(w));
  }
  xmlDocPtr doc = xmlReadFile((work / "report/report.xml").c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_TRUE(doc);
  std::vector<std::string> texts;
  bodyTexts(xmlDocGetRootElement(doc), false, texts);
  xmlFreeDoc(doc);
  std::vector<std::string> expected;
  for (const std::string& t : texts)
    for (std::string& w : words(t)) expected.push_back(std::move(w));
  for (std::size_t i = 0; i < std::max(expected.size(), printed.size()); ++i) {
    ASSERT_LT(i, expected.size()) << "extra word '" << printed[i] << "' at " << i;
    ASSERT_LT(i, printed.size()) << "missing word '" << expected[i] << "' at " << i;
    ASSERT_EQ(printed[i], expected[i]) << "word " << i;
  }

  // Standard fonts are named only; the TrueType family is embedded whole-named with a
  // Unicode map.
  bool sawStandard = false, sawTrueType = false;
  for (const SFontRow& f : fontsOf(pdf)) {
    const bool standard = f.name.rfind("Times", 0) == 0 || f.name.rfind("Helvetica", 0) == 0 ||
                          f.name.rfind("Courier", 0) == 0;
    if (standard) {
      sawStandard = true;
      EXPECT_FALSE(f.embedded) << f.name;
    } else {
      EXPECT_NE(f.name.find("LiberationSerif"), std::string::npos) << f.name;
      EXPECT_EQ(f.name.find('+'), std::string::npos) << "subset tag in " << f.name;
      EXPECT_TRUE(f.embedded) << f.name;
      EXPECT_FALSE(f.subset) << f.name;
      EXPECT_TRUE(f.unicode) << f.name;
      sawTrueType = true;
    }
  }
  EXPECT_TRUE(sawStandard);
  EXPECT_TRUE(sawTrueType);

  // Ink in each page's header (15-30 mm from the top of 297 mm), body and footer.
  for (int i = 1; i <= pages; ++i) {
    std::string err;
    SGrayImage image = renderPage(pdf, i, 36, &err);
    ASSERT_GT(image.height, 0) << err;
    auto inked = [&](double from, double to) {
      for (int y = static_cast<int>(from * image.height); y < static_cast<int>(to * image.height); ++y)
        for (int x = 0; x < image.width; ++x)
          if (image.at(x, y) < 128) return true;
      return false;
    };
    EXPECT_TRUE(inked(0.05, 0.10)) << "header of page " << i;
    EXPECT_TRUE(inked(0.11, 0.89)) << "body of page " << i;
    EXPECT_TRUE(inked(0.90, 0.95)) << "footer of page " << i;
  }
}

}  // namespace
