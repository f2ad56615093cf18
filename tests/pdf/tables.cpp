// Whole documents with tables, formatted into PDF and read back with the real tools:
// pdftotext -layout page by page (the header first on every part, a repeated footer
// last, every row once and its cells in column order), pdftoppm (column bands and
// borders over each part) and qpdf --check.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "commons/tags.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"
#include "pdf/models/pdfobject.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/words/testfonts.h"

namespace {

const char* kPage = "frame { width: 300pt; height: 200pt; margin: 10pt; } "
                    "entry, p { font-family: courier; font-size: 10pt; } ";

std::string rows(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    const std::string n = std::to_string(i);
    out += "<trow><entry>r" + n + "</entry><entry>q" + n + "</entry><entry>n" + n + "</entry></trow>";
  }
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.find_first_not_of(" \f\t") != std::string::npos) out.push_back(l);
  return out;
}

class Tables : public testing::Test {
protected:
  SPackage pkg{R"({"log": {"out": "file", "info": true, "warnings": true, "path": "$DEFAULT"},)"
               R"( "pathout": "$DEFAULT", "time-limit": 0})"};
  TempDir out;
  std::unique_ptr<TCurrentDirGuard> dir;
  std::string pdf;
  std::size_t pages = 0;
  std::string error;

  void SetUp() override {
    ASSERT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  void TearDown() override {
    g_fontsLib.reset();
    dir.reset();
    releaseInstances();
  }

  // Formats the body under the sheet; false (error holding the message) when it fails.
  // read, when given, sees the document once its models are read, before measuring.
  bool format(const std::string& sheet, const std::string& body,
              const std::function<void(TPDFDocument&)>& read = nullptr) {
    const std::string xml = "<document><style>" + std::string(kPage) + sheet + "</style><frame><region-body>" + body +
                            "</region-body></frame></document>";
    TPDFDocument d("tables.xml", false, "");
    d.setPageLimit(100);
    bool ok = false;
    try {
      const bool loaded =
          d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
      if (loaded && read) read(d);
      ok = loaded && d.generate() && d.make();
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!ok) return false;
    pdf = out / "tables.pdf";
    pages = d.pages().size();
    return d.save(pdf, false) == 1;
  }
  std::vector<std::string> page(std::size_t n) const {
    const std::string p = std::to_string(n);
    return linesOf(runTool({"pdftotext", "-layout", "-f", p, "-l", p, pdf, "-"}).out);
  }
  // Every row r1..rN exactly once over the pages, in order, its cells left to right.
  void expectRowsOnce(int n) {
    int next = 1;
    for (std::size_t p = 1; p <= pages; ++p)
      for (const std::string& l : page(p)) {
        const std::string first = l.substr(l.find_first_not_of(' '));
        if (first.size() < 2 || first[0] != 'r' || !std::isdigit(static_cast<unsigned char>(first[1]))) continue;
        const std::string num = first.substr(1, first.find(' ') - 1);
        EXPECT_EQ(num, std::to_string(next)) << "page " << p << ": " << l;
        const std::size_t q = l.find("q" + num), m = l.find("n" + num);
        EXPECT_TRUE(q != std::string::npos && m != std::string::npos && l.find("r" + num) < q && q < m) << l;
        ++next;
      }
    EXPECT_EQ(next, n + 1);
  }
};

// The cells of the document in document order.
void collectEntries(TPDFObject* o, std::vector<TPDFObject*>& out) {
  if (o->tag() == Tag::Entry) out.push_back(o);
  for (const TPDFObjectPtr& c : o->children()) collectEntries(c.get(), out);
}

}  // namespace

// A cell of one text keeps it until measured: before, it answers for it as its run would
// (its text, not empty, no element inside); measured, it prints it like any other cell.
TEST_F(Tables, ACellOfOneTextIsItsTextBeforeAndAfterMeasuring) {
  struct SCell {
    const char* xml;
    const char* text;   // the cell's text
    bool empty;         // matches :empty
    bool hasB;          // matches :has(b)
  } const cells[] = {
      {"<entry>plain</entry>", "plain", false, false},
      {"<entry><![CDATA[cdata]]></entry>", "cdata", false, false},
      {"<entry></entry>", "", true, false},
      {"<entry>a<!-- c -->z</entry>", "az", false, false},
      {"<entry>x <b>bold</b></entry>", "x bold", false, true},
      {"<entry>   </entry>", "", true, false},
  };
  std::string body = "<table><columns count=\"2\"/><tbody>";
  for (std::size_t i = 0; i < std::size(cells); i += 2)
    body += std::string("<trow>") + cells[i].xml + cells[i + 1].xml + "</trow>";
  body += "</tbody></table>";
  auto read = [&](TPDFDocument& d) {
    std::vector<TPDFObject*> entries;
    for (const TPDFObjectPtr& f : d.frames()) collectEntries(f.get(), entries);
    ASSERT_EQ(entries.size(), std::size(cells));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i]->chainText(), cells[i].text) << cells[i].xml;
      EXPECT_EQ(entries[i]->cssMatchWithPseudoClass("empty"), cells[i].empty) << cells[i].xml;
      EXPECT_EQ(entries[i]->cssMatchWithPseudoClass("has(b)"), cells[i].hasB) << cells[i].xml;
      EXPECT_EQ(entries[i]->chainText(), cells[i].text) << cells[i].xml << " after :has";
    }
  };
  ASSERT_TRUE(format("", body, read)) << error << pkg.log();
  const std::vector<std::string> l = page(1);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NE(l[0].find("plain"), std::string::npos) << l[0];
  EXPECT_LT(l[0].find("plain"), l[0].find("cdata")) << l[0];
  EXPECT_NE(l[1].find("az"), std::string::npos) << l[1];
  EXPECT_NE(l[2].find("x bold"), std::string::npos) << l[2];
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
}

// A body of plain rows keeps their texts until measured; bodies with anything more are read
// whole. Either way the body answers for its rows before measuring and prints them all.
TEST_F(Tables, ABodyOfPlainRowsIsItsRowsBeforeAndAfterMeasuring) {
  struct SBody {
    const char* rows;
    const char* text;  // the body's text
  } const bodies[] = {
      {"<trow><entry>r1</entry><entry/></trow><trow><entry><![CDATA[r2]]></entry><entry>x</entry></trow>", "r1r2x"},
      {"<trow><entry>r1</entry><entry> </entry></trow>\n<!-- c --><trow><entry>r2</entry><entry>x</entry></trow>",
       "r1r2x"},
      {"<trow class=\"k\"><entry>r1</entry><entry/></trow><trow><entry>r2</entry><entry>x</entry></trow>", "r1r2x"},
      {"<trow><entry>r1</entry><entry/></trow><trow><entry>r2</entry><entry><b>x</b></entry></trow>", "r1r2x"},
      {"<trow><entry>r1</entry><entry/></trow><trow><entry>r2</entry><entry>x<!-- c --></entry></trow>", "r1r2x"},
  };
  for (const SBody& b : bodies) {
    auto read = [&](TPDFDocument& d) {
      std::vector<TPDFObject*> entries;
      TPDFObject* body = nullptr;
      std::vector<TPDFObject*> todo;
      for (const TPDFObjectPtr& f : d.frames()) todo.push_back(f.get());
      while (!todo.empty() && !body) {
        TPDFObject* o = todo.back();
        todo.pop_back();
        if (o->tag() == Tag::Tbody) body = o;
        for (const TPDFObjectPtr& c : o->children()) todo.push_back(c.get());
      }
      ASSERT_NE(body, nullptr) << b.rows;
      EXPECT_EQ(body->chainText(), b.text) << b.rows;
      EXPECT_FALSE(body->cssMatchWithPseudoClass("empty")) << b.rows;
      EXPECT_TRUE(body->cssMatchWithPseudoClass("has(trow)")) << b.rows;
      EXPECT_EQ(body->chainText(), b.text) << b.rows << " after :has";
    };
    ASSERT_TRUE(format("", std::string("<table><columns count=\"2\"/><tbody>") + b.rows + "</tbody></table>", read))
        << b.rows << error << pkg.log();
    const std::vector<std::string> l = page(1);
    ASSERT_EQ(l.size(), 2u) << b.rows;
    EXPECT_NE(l[0].find("r1"), std::string::npos) << l[0];
    EXPECT_NE(l[1].find("r2"), std::string::npos) << l[1];
    EXPECT_LT(l[1].find("r2"), l[1].find("x")) << l[1];
  }
}

TEST_F(Tables, TheHeaderOpensEveryPart) {
  ASSERT_TRUE(format("", "<table><columns count=\"3\"/><theader><trow><entry>Name</entry><entry>Qty</entry>"
                         "<entry>Note</entry></trow></theader><tbody>" + rows(1, 40) + "</tbody></table>"))
      << error << pkg.log();
  ASSERT_GE(pages, 3u);
  for (std::size_t p = 1; p <= pages; ++p) {
    const std::vector<std::string> l = page(p);
    ASSERT_FALSE(l.empty()) << p;
    EXPECT_NE(l.front().find("Name"), std::string::npos) << p << ": " << l.front();
    EXPECT_LT(l.front().find("Name"), l.front().find("Qty"));
  }
  expectRowsOnce(40);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
}

TEST_F(Tables, ARepeatedFooterClosesEveryPart) {
  ASSERT_TRUE(format("tfooter { repeated: true; }",
                     "<table><columns count=\"3\"/><theader><trow><entry>Name</entry><entry>Qty</entry>"
                     "<entry>Note</entry></trow></theader><tbody>" + rows(1, 40) +
                         "</tbody><tfooter><trow><entry>Total</entry></trow></tfooter></table><p>after</p>"))
      << error << pkg.log();
  ASSERT_GE(pages, 3u);
  for (std::size_t p = 1; p <= pages; ++p) {
    std::vector<std::string> l = page(p);
    if (p == pages && !l.empty() && l.back().find("after") != std::string::npos) l.pop_back();
    ASSERT_FALSE(l.empty()) << p;
    EXPECT_NE(l.front().find("Name"), std::string::npos) << p;
    EXPECT_NE(l.back().find("Total"), std::string::npos) << p << ": " << l.back();
  }
  expectRowsOnce(40);
  EXPECT_TRUE(qpdfCheckClean(pdf));
}

// Inside a topic, below other blocks, the table's own column has no end: the footer
// still closes every part where the page ends, the first one included.
TEST_F(Tables, ARepeatedFooterClosesEveryPartInsideATopic) {
  ASSERT_TRUE(format("tfooter { repeated: true; }",
                     "<p>before</p><topic><title>Heading</title>"
                     "<table><columns count=\"3\"/><theader><trow><entry>Name</entry><entry>Qty</entry>"
                     "<entry>Note</entry></trow></theader><tbody>" + rows(1, 40) +
                         "</tbody><tfooter><trow><entry>Total</entry></trow></tfooter></table></topic>"))
      << error << pkg.log();
  ASSERT_GE(pages, 3u);
  for (std::size_t p = 1; p <= pages; ++p) {
    const std::vector<std::string> l = page(p);
    ASSERT_FALSE(l.empty()) << p;
    EXPECT_NE(l.back().find("Total"), std::string::npos) << p << ": " << l.back();
  }
  expectRowsOnce(40);
}

TEST_F(Tables, AvoidMovesTheTableWholeOnce) {
  const std::string filler = "<p style=\"height: 150pt\">filler</p>";
  ASSERT_TRUE(format("table { block-break: avoid; }",
                     filler + "<table><columns count=\"3\"/><tbody>" + rows(1, 5) + "</tbody></table>"))
      << error;
  ASSERT_EQ(pages, 2u);
  for (const std::string& l : page(1)) EXPECT_EQ(l.find("r1"), std::string::npos) << l;
  expectRowsOnce(5);
  // Longer than a page it moves once, then breaks.
  ASSERT_TRUE(format("table { block-break: avoid; }",
                     filler + "<table><columns count=\"3\"/><tbody>" + rows(1, 30) + "</tbody></table>"))
      << error;
  for (const std::string& l : page(1)) EXPECT_EQ(l.find("r1"), std::string::npos) << l;
  EXPECT_GE(pages, 3u);
  expectRowsOnce(30);
}

TEST_F(Tables, ATableOfMissingVariablesHidesItself) {
  ASSERT_TRUE(format("table.v { hide-novar-match: 2; }",
                     "<p>before</p><table class=\"v\"><columns count=\"2\"/><tbody><trow><entry>"
                     "<var ref=\"nothing\"/></entry><entry><var ref=\"none\"/></entry></trow></tbody></table>"
                     "<table><columns count=\"2\"/><tbody><trow><entry>shown</entry><entry>"
                     "<var ref=\"none\"/></entry></trow></tbody></table><p>after</p>"))
      << error;
  const std::string text = runTool({"pdftotext", pdf, "-"}).out;
  EXPECT_EQ(text.find("$nothing?"), std::string::npos) << text;
  EXPECT_NE(text.find("shown"), std::string::npos) << text;
  EXPECT_NE(text.find("before"), std::string::npos);
  EXPECT_NE(text.find("after"), std::string::npos);
}

TEST_F(Tables, ColumnBandsAndBordersRunOverEveryPart) {
  std::string body;
  for (int i = 1; i <= 30; ++i) body += "<trow><entry>r" + std::to_string(i) + "</entry><entry/></trow>";
  ASSERT_TRUE(format("column.band { background-color: black; } column.edge { border-right: 2pt solid black; }",
                     "<table><columns><column class=\"edge\"/><column class=\"band\"/></columns><tbody>" + body +
                         "</tbody></table>"))
      << error;
  ASSERT_GE(pages, 2u);
  for (int p = 1; p <= 2; ++p) {
    std::string err;
    const SGrayImage img = renderPage(pdf, p, 72, &err);
    ASSERT_GT(img.width, 0) << err;
    // Column 2 spans x 150..290 of the page; column 1's right border stands at x 150.
    for (int y = 14; y < 150; y += 15) {
      EXPECT_LT(img.at(220, y), 64) << "page " << p << " y " << y;
      EXPECT_LT(img.at(149, y), 128) << "page " << p << " y " << y;
      EXPECT_GT(img.at(100, y), 192) << "page " << p << " y " << y;
    }
    // Nothing past the table's width.
    EXPECT_GT(img.at(295, 100), 192);
  }
}

TEST_F(Tables, ColumnsMadeFromACountCountAgainstTheElementLimit) {
  EXPECT_FALSE(format("", "<table><columns count=\"2000000000\"/><tbody><trow><entry>a</entry></trow></tbody>"
                          "</table>"));
  const std::string all = error + pkg.log();
  EXPECT_NE(all.find("The document makes more than 1000000 elements"), std::string::npos) << all;
}

// A table that breaks inside its header before the header was placed whole goes on with
// the header's rest; the header repeats only from then on.
TEST_F(Tables, AHeaderBrokenBeforeItIsPlacedIsNotRepeatedYet) {
  ASSERT_TRUE(format("", "<p style=\"height: 160pt\">filler</p><table><columns count=\"3\"/><theader><trow>"
                         "<entry>H1</entry></trow><trow><entry>H2</entry></trow></theader><tbody>" +
                             rows(1, 20) + "</tbody></table>"))
      << error << pkg.log();
  ASSERT_GE(pages, 3u);
  auto has = [](const std::vector<std::string>& l, const std::string& w) {
    int n = 0;
    for (const std::string& s : l) n += s.find(w) != std::string::npos;
    return n;
  };
  const std::vector<std::string> first = page(1), second = page(2), third = page(3);
  EXPECT_EQ(has(first, "H1"), 1);
  EXPECT_EQ(has(first, "H2"), 0);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second.front().find("H2"), std::string::npos) << second.front();
  EXPECT_EQ(has(second, "H1"), 0);
  ASSERT_GE(third.size(), 2u);
  EXPECT_NE(third[0].find("H1"), std::string::npos) << third[0];
  EXPECT_NE(third[1].find("H2"), std::string::npos) << third[1];
  expectRowsOnce(20);
}

// Giving rows back for the footer would leave a part without a body row: the footer
// stays off that part, and no row is lost or repeated.
TEST_F(Tables, TheFooterStaysOffAPartThatWouldKeepNoBodyRow) {
  std::string tall = rows(1, 4);
  for (std::size_t at = tall.find("<trow>"); at != std::string::npos; at = tall.find("<trow>", at + 1))
    tall.replace(at, 6, "<trow style=\"min-height: 100pt\">");
  ASSERT_TRUE(format("tfooter { repeated: true; }",
                     "<table><columns count=\"3\"/><theader><trow><entry>Name</entry></trow></theader><tbody>" +
                         tall + "</tbody><tfooter><trow><entry>Total</entry></trow></tfooter></table>"))
      << error << pkg.log();
  ASSERT_EQ(pages, 4u);
  for (std::size_t p = 1; p <= pages; ++p) {
    const std::vector<std::string> l = page(p);
    ASSERT_GE(l.size(), 2u);
    EXPECT_NE(l.front().find("Name"), std::string::npos) << p;
    EXPECT_EQ(l.back().find("Total") != std::string::npos, p == pages) << p << ": " << l.back();
  }
  expectRowsOnce(4);
}

// Cells spanning rows across a page break: the rows below, on the next page, still skip
// the covered column, and every other cell keeps its column.
TEST_F(Tables, ARowSpanReachesOverAPageBreak) {
  std::string body;
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    if (i % 7 == 0)
      body += "<trow><entry style=\"row-span: 2\">s" + n + "</entry><entry>q" + n + "</entry><entry>n" + n +
              "</entry></trow>";
    else if (i % 7 == 1 && i > 1)
      body += "<trow><entry>q" + n + "</entry><entry>n" + n + "</entry></trow>";
    else
      body += "<trow><entry>r" + n + "</entry><entry>q" + n + "</entry><entry>n" + n + "</entry></trow>";
  }
  ASSERT_TRUE(format("", "<table><columns count=\"3\"/><theader><trow><entry>Name</entry><entry>Qty</entry>"
                         "<entry>Note</entry></trow></theader><tbody>" + body + "</tbody></table>"))
      << error << pkg.log();
  ASSERT_GE(pages, 3u);
  int next = 1;
  for (std::size_t p = 1; p <= pages; ++p) {
    const std::vector<std::string> l = page(p);
    ASSERT_FALSE(l.empty());
    const std::size_t qty = l.front().find("Qty");
    for (std::size_t i = 1; i < l.size(); ++i) {
      const std::string n = std::to_string(next);
      const std::size_t q = l[i].find("q" + n);
      ASSERT_NE(q, std::string::npos) << "page " << p << ": " << l[i];
      EXPECT_TRUE(q + 1 >= qty && qty + 1 >= q) << "page " << p << ": " << l[i];
      EXPECT_LT(q, l[i].find("n" + n));
      ++next;
    }
  }
  EXPECT_EQ(next, 41);
}
