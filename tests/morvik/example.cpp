// The example package: valid against the schema, and formatted through morvik into a
// PDF that real tools accept: its contents page with the logo, outline, lists, flow chart,
// hyphenated columns, barcode, variables, page numbers, fonts and ink where they belong.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "pdf/hyphenation/hyphenator.h"
#include "tests/hyphenation/hyphenfiles.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kPackage = std::string(MORVIK_OUT_DIR) + "examples/report/";
const std::string kHeader = "Morvik example report, first edition";
// The markers pdftotext reads for a disc bullet.
const std::string kDisc = "\xE2\x97\x8F";

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string squeezed;
    for (const std::string& w : words(line)) squeezed += (squeezed.empty() ? "" : " ") + w;
    if (!squeezed.empty()) out.push_back(squeezed);
  }
  return out;
}

std::string attr(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

std::string nameOf(xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// The example's variables, from its variables file.
std::map<std::string, std::string> variables() {
  std::map<std::string, std::string> out;
  xmlDocPtr doc = xmlReadFile((kPackage + "resources/xml/report-vars.xml").c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return out;
  for (xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && nameOf(n) == "variable") out[attr(n, "id")] = attr(n, "value");
  xmlFreeDoc(doc);
  return out;
}

// The text a block shows: its text, the values of its variables, a break as a blank.
std::string shownText(xmlNode* node, const std::map<std::string, std::string>& vars) {
  std::string out;
  for (xmlNode* n = node->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE) {
      out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      const std::string name = nameOf(n);
      if (name == "var") {
        const auto it = vars.find(attr(n, "ref"));
        out += it == vars.end() ? "" : it->second;
      } else if (name == "br") {
        out += " ";
      } else {
        out += shownText(n, vars);
      }
    }
  }
  return out;
}

struct STopic {
  std::string title;
  std::vector<STopic> kids;
};

// What the document holds: the words of the frames' bodies in order (list markers
// included), the topic tree and the contents entries with the heading each names.
struct SExpected {
  std::vector<std::string> bodyWords;
  std::vector<STopic> topics;
  std::vector<std::pair<std::string, std::string>> contents;  // entry text, link
  std::map<std::string, std::string> headingOfLink;
  // The words of the table's header and of its footer, once each.
  std::vector<std::string> tableHeader, tableFooter;
};

void collect(xmlNode* node, bool inBody, bool inToc, const std::map<std::string, std::string>& vars, SExpected& e,
             std::vector<STopic>& topics) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string name = nameOf(n);
    if (!attr(n, "linkref").empty()) e.headingOfLink[attr(n, "linkref")] = shownText(n, vars);
    if (inToc && name == "p" && !attr(n, "link").empty()) {
      e.contents.emplace_back(shownText(n, vars), attr(n, "link"));
      continue;
    }
    // The shapes of a canvas show their text in the order they are drawn.
    const bool shape = name == "rectangle" || name == "caption" || name == "ellipse" || name == "circle" ||
                       name == "diamond" || name == "doc";
    if (inBody && !inToc && (name == "p" || name == "title" || shape)) {
      for (std::string& w : words(shownText(n, vars))) e.bodyWords.push_back(std::move(w));
      continue;
    }
    if (inBody && (name == "ul" || name == "ol")) {
      int number = 0;
      for (xmlNode* li = n->children; li; li = li->next) {
        if (li->type != XML_ELEMENT_NODE) continue;
        e.bodyWords.push_back(name == "ul" ? kDisc : std::to_string(++number) + ".");
        for (std::string& w : words(shownText(li, vars))) e.bodyWords.push_back(std::move(w));
      }
      continue;
    }
    if (inBody && name == "table") {
      for (xmlNode* g = n->children; g; g = g->next) {
        if (g->type != XML_ELEMENT_NODE || nameOf(g) == "columns") continue;
        std::vector<std::string> groupWords;
        for (xmlNode* row = g->children; row; row = row->next)
          for (xmlNode* entry = row->children; entry; entry = entry->next)
            if (entry->type == XML_ELEMENT_NODE)
              for (std::string& w : words(shownText(entry, vars))) groupWords.push_back(std::move(w));
        if (nameOf(g) == "theader") e.tableHeader = groupWords;
        if (nameOf(g) == "tfooter") e.tableFooter = groupWords;
        e.bodyWords.insert(e.bodyWords.end(), groupWords.begin(), groupWords.end());
      }
      continue;
    }
    if (name == "topic") {
      topics.push_back({});
      for (xmlNode* t = n->children; t; t = t->next)
        if (t->type == XML_ELEMENT_NODE) {
          if (nameOf(t) == "title") topics.back().title = shownText(t, vars);
          break;
        }
      collect(n->children, inBody, inToc, vars, e, topics.back().kids);
      continue;
    }
    collect(n->children, inBody || name == "region-body", inToc || name == "toc", vars, e, topics);
  }
}

SExpected expected() {
  SExpected e;
  xmlDocPtr doc = xmlReadFile((kPackage + "report.xml").c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return e;
  collect(xmlDocGetRootElement(doc), false, false, variables(), e, e.topics);
  xmlFreeDoc(doc);
  return e;
}

TEST(ExamplePackage, IsValidAgainstTheSchema) {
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

TEST(ExamplePackage, IsAPackageWithItsFontsPatternsAndVariables) {
  for (const char* folder : {"resources", "logs", "output", "resources/fonts", "resources/xml"})
    EXPECT_TRUE(folderExists(kPackage + folder)) << folder;
  EXPECT_EQ(readFile(kPackage + "resources/morvik.xsd"), readFile(std::string(MORVIK_SOURCE_DIR) + "resources/morvik.xsd"));
  EXPECT_EQ(readFile(kPackage + "resources/hyphenation/en.json"), readFile(builtPatternFile("en")));
  EXPECT_EQ(variables().count("edition"), 1u);
  EXPECT_EQ(readFile(kPackage + "resources/images/logo.svg"),
            readFile(std::string(MORVIK_SOURCE_DIR) + "examples/report/resources/images/logo.svg"));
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

// A word's box on a page, as pdftotext -bbox gives it (top-down coordinates).
struct SWordBox {
  std::string text;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<SWordBox> boxes(const std::string& pdf, int page) {
  const std::string box =
      runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).out;
  std::vector<SWordBox> out;
  for (std::size_t at = box.find("<word "); at != std::string::npos; at = box.find("<word ", at + 1)) {
    SWordBox b;
    std::sscanf(box.c_str() + at, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &b.xMin, &b.yMin, &b.xMax,
                &b.yMax);
    const std::size_t from = box.find('>', at) + 1, to = box.find("</word>", from);
    b.text = box.substr(from, to - from);
    out.push_back(b);
  }
  return out;
}

// Letters only, so "-" and punctuation do not count as characters of the word.
std::string letters(const std::string& word) {
  std::string out;
  for (char c : word)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(c);
  return out;
}

// The example formatted once, from a copy (so the build's folder stays clean), and its
// pages read back in drawing order (-raw: pdftotext's own order mixes up two columns).
class Example : public testing::Test {
protected:
  static void SetUpTestSuite() {
    home_ = new TempDir;
    work_ = new TempDir;
    home_->write(".conf.json",
                 R"({"log": {"out": "file", "info": true, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 10})");
    EnvGuard morvikHome("MORVIK_HOME", home_->path().c_str());
    std::filesystem::copy(kPackage, *work_ / "report", std::filesystem::copy_options::recursive);
    pdf_ = new std::string(*work_ / "report.pdf");
    run_ = new SToolRun(
        runTool({std::string(MORVIK_OUT_DIR) + "morvik", *work_ / "report/report.xml", "-o", *pdf_, "-t", "0"}));
    pages_ = new std::vector<std::vector<std::string>>;
    if (run_->code != 0) return;
    const int count = std::stoi(runTool({"qpdf", "--show-npages", *pdf_}).out);
    for (int i = 1; i <= count; ++i)
      pages_->push_back(
          lines(runTool({"pdftotext", "-raw", "-f", std::to_string(i), "-l", std::to_string(i), *pdf_, "-"}).out));
  }
  static void TearDownTestSuite() {
    delete pages_;
    delete run_;
    delete pdf_;
    delete work_;
    delete home_;
  }
  void SetUp() override { ASSERT_EQ(run_->code, 0) << run_->err; }

  static int pageCount() { return static_cast<int>(pages_->size()); }
  // The lines of page i (from 1) between its header and its footer, which must be there.
  static std::vector<std::string> bodyLines(int i) {
    std::vector<std::string> l = (*pages_)[i - 1];
    const std::string footer = "Page " + std::to_string(i) + " of " + std::to_string(pageCount());
    const auto f = std::find(l.begin(), l.end(), footer);
    EXPECT_NE(f, l.end()) << "footer of page " << i;
    if (f != l.end()) l.erase(f);
    const auto h = std::find(l.begin(), l.end(), kHeader);
    EXPECT_NE(h, l.end()) << "header of page " << i;
    if (h != l.end()) l.erase(h);
    return l;
  }
  // The page (from 1) of the flow chart, whose boxes' words stand on one line; 0 without.
  static int flowChartPage() {
    for (int i = 2; i <= pageCount(); ++i)
      for (const std::string& l : (*pages_)[i - 1])
        if (l.find("Styles Pages Drawing") != std::string::npos) return i;
    return 0;
  }
  // The page (from 1) after the contents on which a line reads exactly the heading.
  static int pageOfHeading(const std::string& heading) {
    for (int i = 2; i <= pageCount(); ++i)
      for (const std::string& l : (*pages_)[i - 1])
        if (l == heading) return i;
    return 0;
  }

  static TempDir* home_;
  static TempDir* work_;
  static std::string* pdf_;
  static SToolRun* run_;
  static std::vector<std::vector<std::string>>* pages_;
};

TempDir* Example::home_ = nullptr;
TempDir* Example::work_ = nullptr;
std::string* Example::pdf_ = nullptr;
SToolRun* Example::run_ = nullptr;
std::vector<std::vector<std::string>>* Example::pages_ = nullptr;

TEST_F(Example, FormatsIntoAPdfThatQpdfAccepts) {
  EXPECT_NE(run_->err.find("morvik: wrote " + *pdf_), std::string::npos) << run_->err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(*pdf_, &report)) << report;
  EXPECT_GE(pageCount(), 4);
}

// After the contents page, every page shows the bodies' words in document order: each
// list marker or number before its item, the variables' values, and a word hyphenated at
// a line's end only at one of its hyphenation points. No "?" stands for a lost character.
TEST_F(Example, BodyWordsInOrderWithMarkersAndHyphenation) {
  SHyphenationFiles files;
  files.addBuilt("en");
  THyphenator en("en");
  ASSERT_TRUE(en.initialize());

  std::vector<std::string> printed;
  int hyphenated = 0;
  for (int i = 2; i <= pageCount(); ++i) {
    std::vector<std::string> body = bodyLines(i);
    for (std::size_t l = 0; l < body.size(); ++l) {
      std::vector<std::string> w = words(body[l]);
      for (std::size_t k = 0; k < w.size(); ++k) {
        EXPECT_EQ(w[k].find('?'), std::string::npos) << "page " << i << ": " << body[l];
        const bool lineEnd = k + 1 == w.size() && l + 1 < body.size();
        if (lineEnd && w[k].size() > 1 && w[k].back() == '-') {
          // Joined with the first word of the next line, which then is not a word of its own.
          const std::vector<std::string> next = words(body[l + 1]);
          const std::string head = letters(w[k]), whole = head + letters(next.front());
          const std::vector<std::int32_t> points = en.getHyphensIndexesByWord(whole);
          EXPECT_NE(std::find(points.begin(), points.end(), static_cast<std::int32_t>(head.size())), points.end())
              << whole << " broken after " << head << " (" << en.hyphenWord(whole) << ") on page " << i;
          printed.push_back(w[k].substr(0, w[k].size() - 1) + next.front());
          ++hyphenated;
          std::vector<std::string> rest(next.begin() + 1, next.end());
          std::string joined;
          for (const std::string& r : rest) joined += (joined.empty() ? "" : " ") + r;
          body[l + 1] = joined;
          continue;
        }
        printed.push_back(w[k]);
      }
    }
  }
  EXPECT_GT(hyphenated, 0) << "the two-column part breaks some word";

  // The table's header opens every part and its footer closes every part: the document
  // holds each once, so the copies before the last footer and after the first header go.
  const SExpected e = expected();
  auto occurrences = [&](const std::vector<std::string>& run) {
    std::vector<std::size_t> at;
    if (run.empty()) return at;
    for (std::size_t i = 0; i + run.size() <= printed.size(); ++i)
      if (std::equal(run.begin(), run.end(), printed.begin() + static_cast<std::ptrdiff_t>(i))) at.push_back(i);
    return at;
  };
  const std::vector<std::size_t> headers = occurrences(e.tableHeader), footers = occurrences(e.tableFooter);
  EXPECT_GE(headers.size(), 2u) << "the table crosses a page with its header";
  EXPECT_EQ(footers.size(), headers.size()) << "a footer closes every part";
  std::vector<bool> drop(printed.size(), false);
  for (std::size_t k = 1; k < headers.size(); ++k)
    for (std::size_t i = 0; i < e.tableHeader.size(); ++i) drop[headers[k] + i] = true;
  for (std::size_t k = 0; k + 1 < footers.size(); ++k)
    for (std::size_t i = 0; i < e.tableFooter.size(); ++i) drop[footers[k] + i] = true;
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < printed.size(); ++i)
    if (!drop[i]) kept.push_back(printed[i]);
  printed.swap(kept);
  const std::vector<std::string>& want = e.bodyWords;
  for (std::size_t i = 0; i < std::max(want.size(), printed.size()); ++i) {
    ASSERT_LT(i, want.size()) << "extra word '" << printed[i] << "' at " << i;
    ASSERT_LT(i, printed.size()) << "missing word '" << want[i] << "' at " << i;
    ASSERT_EQ(printed[i], want[i]) << "word " << i;
  }
}

// The contents page: every entry's number is the page on which its heading stands, and
// the dots of all lines start at one x.
TEST_F(Example, ContentsPageNumbersAndDottedLeaders) {
  const SExpected e = expected();
  ASSERT_FALSE(e.contents.empty());
  std::vector<std::string> toc = bodyLines(1);
  ASSERT_FALSE(toc.empty());
  EXPECT_EQ(toc.front(), "Contents");
  for (const auto& [text, link] : e.contents) {
    const std::string& entry = text;
    const auto line = std::find_if(toc.begin(), toc.end(), [&](const std::string& l) {
      return l.rfind(entry + " ", 0) == 0 && l.find("...") != std::string::npos;
    });
    ASSERT_NE(line, toc.end()) << entry;
    const int heading = pageOfHeading(e.headingOfLink.at(link));
    ASSERT_GT(heading, 0) << e.headingOfLink.at(link);
    EXPECT_EQ(words(*line).back(), std::to_string(heading)) << *line;
  }
  std::vector<float> starts;
  for (const SWordBox& b : boxes(*pdf_, 1))
    if (b.text.rfind("...", 0) == 0) starts.push_back(b.xMin);
  ASSERT_EQ(starts.size(), e.contents.size());
  for (float x : starts) EXPECT_NEAR(x, starts.front(), 0.5f);
}

// The outline holds every topic, nested as in the document, each entry on the page where
// pdftotext finds its heading.
TEST_F(Example, OutlineNestsTheTopicsAndPointsAtTheirHeadings) {
  const SToolRun q = runTool({"qpdf", "--json", "--json-key=outlines", *pdf_});
  ASSERT_EQ(q.code, 0) << q.err;
  EXPECT_EQ(q.err, "");
  const nlohmann::json outlines = nlohmann::json::parse(q.out)["outlines"];
  const std::function<void(const nlohmann::json&, const std::vector<STopic>&)> match =
      [&](const nlohmann::json& entries, const std::vector<STopic>& topics) {
        ASSERT_EQ(entries.size(), topics.size());
        for (std::size_t i = 0; i < topics.size(); ++i) {
          EXPECT_EQ(entries[i]["title"], topics[i].title);
          EXPECT_EQ(entries[i].value("destpageposfrom1", 0), pageOfHeading(topics[i].title)) << topics[i].title;
          match(entries[i]["kids"], topics[i].kids);
        }
      };
  const std::vector<STopic> topics = expected().topics;
  ASSERT_FALSE(topics.empty());
  EXPECT_FALSE(topics.front().kids.empty()) << "two levels deep";
  match(outlines, topics);
}

// Every page part of the table opens with its header line, before any of its rows, and
// its step column is drawn in its background colour wherever a row stands.
TEST_F(Example, TableHeaderOpensEveryPartOverItsColumnBackground) {
  const std::string header = "No. Step What happens Share";
  int parts = 0;
  for (int i = 2; i <= pageCount(); ++i) {
    const std::vector<std::string> body = bodyLines(i);
    const auto h = std::find(body.begin(), body.end(), header);
    const auto row = std::find_if(body.begin(), body.end(), [](const std::string& l) {
      return !l.empty() && l[0] >= '1' && l[0] <= '9' && l.find('%') != std::string::npos;
    });
    if (row == body.end()) continue;
    ++parts;
    ASSERT_NE(h, body.end()) << "page " << i;
    EXPECT_LT(h - body.begin(), row - body.begin()) << "page " << i;

    // Left of a step name lies its entry's padding, where the column's colour shows.
    const std::vector<std::string> cells = words(*row);
    ASSERT_GE(cells.size(), 2u);
    SWordBox step;
    for (const SWordBox& b : boxes(*pdf_, i))
      if (b.text == cells[1]) {
        step = b;
        break;
      }
    ASSERT_GT(step.xMax, 0.0f) << cells[1] << " on page " << i;
    std::string err;
    const SGrayImage image = renderPage(*pdf_, i, 72, &err);
    ASSERT_GT(image.height, 0) << err;
    const int x = static_cast<int>(step.xMin) - 2, y = static_cast<int>((step.yMin + step.yMax) / 2);
    EXPECT_GT(image.at(x, y), 200) << "page " << i;
    EXPECT_LT(image.at(x, y), 250) << "page " << i;
  }
  EXPECT_GE(parts, 2);
}

// Standard fonts are named only; the TrueType family is embedded whole-named with a
// Unicode map.
TEST_F(Example, StandardFontsNamedTrueTypeEmbedded) {
  bool sawStandard = false, sawTrueType = false;
  for (const SFontRow& f : fontsOf(*pdf_)) {
    const bool standard = f.name.rfind("Times", 0) == 0 || f.name.rfind("Helvetica", 0) == 0 ||
                          f.name.rfind("Courier", 0) == 0 || f.name.rfind("ZapfDingbats", 0) == 0 ||
                          f.name.rfind("Symbol", 0) == 0;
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
}

// The value of the document's first barcode with its EAN-13 check digit, as a scanner
// reads it.
std::string barcodeAsScanned() {
  std::string value;
  xmlDocPtr doc = xmlReadFile((kPackage + "report.xml").c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return value;
  const std::function<void(xmlNode*)> find = [&](xmlNode* n) {
    for (; n && value.empty(); n = n->next) {
      if (n->type == XML_ELEMENT_NODE && nameOf(n) == "barcode") value = attr(n, "value");
      find(n->children);
    }
  };
  find(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  int sum = 0;
  for (std::size_t i = 0; i < value.size(); ++i) sum += (value[i] - '0') * (i % 2 ? 3 : 1);
  return "EAN-13:" + value + std::to_string((10 - sum % 10) % 10);
}

// The logo on the contents page is a picture of the file, listed by pdfimages.
TEST_F(Example, TheLogoStandsOnTheContentsPage) {
  const SToolRun list = runTool({"pdfimages", "-f", "1", "-l", "1", "-list", *pdf_});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find(" image "), std::string::npos) << list.out;
  const SToolRun rest = runTool({"pdfimages", "-f", "2", "-list", *pdf_});
  EXPECT_EQ(rest.out.find(" image "), std::string::npos) << rest.out;
  EXPECT_EQ(run_->err.find("Could not found image"), std::string::npos) << run_->err;
}

// A scanner reads the barcode of the last page.
TEST_F(Example, AScannerReadsTheBarcodeOnTheLastPage) {
  const std::string last = std::to_string(pageCount());
  const std::string prefix = *work_ / "barcode";
  const SToolRun page = runTool({"pdftoppm", "-r", "300", "-gray", "-f", last, "-l", last, "-singlefile", *pdf_, prefix});
  ASSERT_EQ(page.code, 0) << page.err;
  const SToolRun scan = runTool({"zbarimg", "-q", prefix + ".pgm"});
  EXPECT_EQ(scan.out, barcodeAsScanned() + "\n") << scan.err;
}

// The arrows of the flow chart run between its boxes: ink halfway between two boxes of
// one width at the height of their text, none a little above.
TEST_F(Example, TheFlowChartsArrowsJoinItsBoxes) {
  const int page = flowChartPage();
  ASSERT_GT(page, 0) << "the flow chart's boxes";
  // The chart's boxes stand on one line; the table's rows name the same steps.
  const std::vector<SWordBox> all = boxes(*pdf_, page);
  float line = -1;
  for (const SWordBox& b : all)
    if (b.text == "report.xml") line = b.yMin;
  std::map<std::string, SWordBox> box;
  for (const SWordBox& b : all)
    if (std::abs(b.yMin - line) < 1.0f) box.emplace(b.text, b);
  std::string err;
  const SGrayImage image = renderPage(*pdf_, page, 72, &err);
  ASSERT_GT(image.height, 0) << err;
  for (auto [from, to] : {std::pair<const char*, const char*>{"Styles", "Pages"}, {"Pages", "Drawing"}}) {
    ASSERT_EQ(box.count(from) + box.count(to), 2u) << from << " " << to;
    const SWordBox &a = box[from], &b = box[to];
    const int x = static_cast<int>((a.xMin + a.xMax + b.xMin + b.xMax) / 4);
    const int y = static_cast<int>((a.yMin + a.yMax) / 2);
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy) darkest = std::min(darkest, static_cast<int>(image.at(x, y + dy)));
    EXPECT_LT(darkest, 160) << from << " to " << to << " at " << x << "," << y;
    EXPECT_GT(image.at(x, y - 8), 240) << from << " to " << to;
  }
}

namespace {

// An arrow head as the page shows it: its outline's points in PDF space.
struct SHead {
  std::vector<std::pair<float, float>> points;
  bool stroked = false;
};

// The heads a content stream draws: each a saved state that turns the drawing into a
// segment's own system (a translation, then a rotation) and lays one short path.
std::vector<SHead> arrowHeads(const std::string& stream) {
  using TMatrix = std::array<float, 6>;
  std::vector<TMatrix> stack{{1, 0, 0, 1, 0, 0}};
  std::vector<SHead> heads;
  std::istringstream in(stream);
  int turns = 0;  // the "cm" since the last "q", with no path between
  SHead open;
  bool inHead = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::vector<std::string> t;
    for (std::string w; f >> w;) t.push_back(w);
    if (t.empty()) continue;
    const std::string& op = t.back();
    TMatrix& m = stack.back();
    auto at = [&](std::size_t i) { return std::stof(t[i]); };
    if (op == "q") {
      stack.push_back(stack.back());
      turns = 0;
    } else if (op == "Q" && stack.size() > 1) {
      stack.pop_back();
      inHead = false;
    } else if (op == "cm" && t.size() == 7) {
      const TMatrix a{at(0), at(1), at(2), at(3), at(4), at(5)};
      m = {a[0] * m[0] + a[1] * m[2], a[0] * m[1] + a[1] * m[3], a[2] * m[0] + a[3] * m[2],
           a[2] * m[1] + a[3] * m[3], a[4] * m[0] + a[5] * m[2] + m[4], a[4] * m[1] + a[5] * m[3] + m[5]};
      ++turns;
    } else if ((op == "m" || op == "l") && t.size() == 3) {
      if (op == "m") {
        inHead = turns == 2;
        open = SHead();
      }
      const float x = at(0), y = at(1);
      if (inHead) open.points.emplace_back(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
      turns = 0;
    } else if ((op == "S" || op == "f") && inHead) {
      open.stroked = op == "S";
      heads.push_back(open);
      inHead = false;
    }
  }
  return heads;
}

}  // namespace

// The flow chart's dashed arrows get solid heads: along every stroked side of every head
// there is ink at 150 dpi, with no gap of a broken stroke.
TEST_F(Example, TheFlowChartsHeadsAreSolid) {
  const int page = flowChartPage();
  ASSERT_GT(page, 0) << "the flow chart's boxes";
  const std::string one = *work_ / "flowpage.pdf";
  ASSERT_EQ(runTool({"qpdf", "--qdf", "--object-streams=disable", *pdf_, "--pages", *pdf_, std::to_string(page), "--",
                     one})
                .code,
            0);
  const std::string file = readFile(one);
  const std::size_t contents = file.find("%% Contents for page 1");
  ASSERT_NE(contents, std::string::npos);
  const std::size_t from = file.find("stream\n", contents) + 7;
  const std::vector<SHead> heads = arrowHeads(file.substr(from, file.find("endstream", from) - from));
  // Seven arrows of one head each, two of them dashed.
  ASSERT_EQ(heads.size(), 7u);
  std::string err;
  const SGrayImage image = renderPage(one, 1, 150, &err);
  ASSERT_GT(image.height, 0) << err;
  const float scale = 150.0f / 72.0f;
  auto inked = [&](float x, float y) {
    const int px = static_cast<int>(std::lround(x * scale));
    const int py = static_cast<int>(std::lround(static_cast<float>(image.height) - y * scale));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.at(px + dx, py + dy) < 200) return true;
    return false;
  };
  int stroked = 0;
  for (const SHead& h : heads) {
    if (!h.stroked) continue;
    ++stroked;
    ASSERT_GE(h.points.size(), 3u);
    for (std::size_t side = 0; side + 1 < 3; ++side) {
      const auto [x0, y0] = h.points[side];
      const auto [x1, y1] = h.points[side + 1];
      for (float t = 0.1f; t < 0.95f; t += 0.1f)
        EXPECT_TRUE(inked(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)) << "head at " << x1 << "," << y1 << " side " << side;
    }
  }
  EXPECT_GE(stroked, 5);
}

// Ink in each page's header (15-30 mm from the top of 297 mm), body and footer.
TEST_F(Example, InkInHeaderBodyAndFooterOfEveryPage) {
  for (int i = 1; i <= pageCount(); ++i) {
    std::string err;
    SGrayImage image = renderPage(*pdf_, i, 36, &err);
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
