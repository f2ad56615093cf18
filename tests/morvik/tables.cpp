// A long table formatted through morvik and the real library, read back with real tools:
// three pages, each opening with the header and closed by the repeated footer, a star
// column, a cell spanning two columns and one spanning two rows, a column background
// over every part, and a table that hides itself because its variables are all missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

const char* kStyle = R"(
frame {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
}
entry {
    font-family: courier;
    font-size: 10pt;
}
column.name {
    width: 60pt;
}
column.qty {
    width: 1*;
    background-color: #c0c0c0;
}
column.note {
    width: 2*;
}
tfooter {
    repeated: true;
}
table.vars {
    hide-novar-match: 2;
}
)";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.find_first_not_of(" \f\t") != std::string::npos) out.push_back(l);
  return out;
}

std::string body() {
  std::string rows;
  for (int i = 1; i <= 50; ++i) {
    const std::string n = std::to_string(i);
    if (i == 5)
      rows += "<trow><entry style=\"column-span: 2\">wide" + n + "</entry><entry>n" + n + "</entry></trow>";
    else if (i == 10)
      rows += "<trow><entry style=\"row-span: 2\">span" + n + "</entry><entry>q" + n + "</entry><entry>n" + n +
              "</entry></trow>";
    else if (i == 11)
      rows += "<trow><entry>q" + n + "</entry><entry>n" + n + "</entry></trow>";
    else
      rows += "<trow><entry>r" + n + "</entry><entry>q" + n + "</entry><entry>n" + n + "</entry></trow>";
  }
  return "<frame><region-body><table><columns><column class=\"name\"/><column class=\"qty\"/>"
         "<column class=\"note\"/></columns><theader><trow><entry>Name</entry><entry>Qty</entry><entry>Note</entry>"
         "</trow></theader><tbody>" +
         rows +
         "</tbody><tfooter><trow><entry>Total</entry></trow></tfooter></table>"
         "<table class=\"vars\"><columns count=\"2\"/><tbody><trow><entry><var ref=\"missing\"/></entry>"
         "<entry><var ref=\"absent\"/></entry></trow></tbody></table><p>end</p></region-body></frame>";
}

class Tables : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  std::string pdf;

  std::vector<std::string> page(int i) const {
    return linesOf(runTool({"pdftotext", "-layout", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out);
  }
  // Formats the top-level content with the style sheet into out/<name>.pdf, which pdf names.
  SToolRun format(const std::string& style, const std::string& content, const std::string& name = "report") {
    pkg.write(name + ".css", style);
    const std::string head = "<output name=\"" + name + "\"/>\n<style location=\"" + name + ".css\"/>\n";
    const std::string doc = pkg.write(name + ".xml", documentXml(head + content));
    pdf = out / (name + ".pdf");
    return runTool({kMorvik, doc, "-o", pdf, "-t", "0"});
  }
};

}  // namespace

TEST_F(Tables, ALongTableReadsRightOnEveryPage) {
  const SToolRun run = format(kStyle, body());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  ASSERT_EQ(std::stoi(runTool({"qpdf", "--show-npages", pdf}).out), 3);

  int next = 1;
  // pdftotext sets each page on a character grid of its own: columns compare within a page.
  auto near = [](std::size_t a, std::size_t b) { return a + 1 >= b && b + 1 >= a; };
  for (int p = 1; p <= 3; ++p) {
    std::size_t qAt = std::string::npos, nAt = std::string::npos;
    std::vector<std::string> l = page(p);
    if (p == 3) {
      ASSERT_FALSE(l.empty());
      EXPECT_NE(l.back().find("end"), std::string::npos) << l.back();
      l.pop_back();
    }
    ASSERT_GE(l.size(), 3u) << p;
    // The header opens the part, the footer closes it.
    EXPECT_NE(l.front().find("Name"), std::string::npos) << p << ": " << l.front();
    EXPECT_NE(l.back().find("Total"), std::string::npos) << p << ": " << l.back();
    for (std::size_t i = 1; i + 1 < l.size(); ++i) {
      const std::string& line = l[i];
      const std::string n = std::to_string(next);
      // Every row once, in order, each cell in its column.
      const std::size_t nHere = line.find(" n" + n);
      ASSERT_NE(nHere, std::string::npos) << "page " << p << ", row " << n << ": " << line;
      if (nAt == std::string::npos) nAt = nHere;
      EXPECT_TRUE(near(nHere, nAt)) << line;
      if (next == 5) {
        EXPECT_NE(line.find("wide5"), std::string::npos) << line;
      } else if (next == 10) {
        EXPECT_NE(line.find("span10"), std::string::npos) << line;
      } else {
        const std::size_t qHere = line.find("q" + n);
        if (qAt == std::string::npos) qAt = qHere;
        EXPECT_TRUE(qHere != std::string::npos && near(qHere, qAt)) << line;
      }
      if (next != 5 && next != 10 && next != 11) {
        EXPECT_LT(line.find("r" + n), line.find("q" + n)) << line;
      }
      ++next;
    }
  }
  EXPECT_EQ(next, 51);
  // The table of missing variables left nothing.
  const std::string all = runTool({"pdftotext", pdf, "-"}).out;
  EXPECT_EQ(all.find("missing"), std::string::npos) << all;
  EXPECT_EQ(all.find('$'), std::string::npos) << all;

  // The star column (1* of what 60pt leave: x 80 to 146.7 on the page) is grey from the
  // header to the footer on every full page.
  for (int p = 1; p <= 2; ++p) {
    std::string err;
    const SGrayImage img = renderPage(pdf, p, 72, &err);
    ASSERT_GT(img.width, 0) << err;
    for (int y = 25; y < 270; y += 20) {
      EXPECT_NEAR(img.at(140, y), 192, 16) << "page " << p << " y " << y;
      EXPECT_GT(img.at(70, y), 240) << "page " << p << " y " << y;
      EXPECT_GT(img.at(250, y), 240) << "page " << p << " y " << y;
    }
  }
}

namespace {

// A table of two bordered columns, its rows given, in a body of 260 x 260 points.
std::string borderedTable(const std::string& rows, const std::string& columns = "<columns count=\"2\"/>") {
  return "<frame><region-body><table class=\"ruled\">" + columns + "<tbody>" + rows +
         "</tbody></table></region-body></frame>";
}

const char* kRuledStyle = R"(
frame { width: 300pt; height: 300pt; margin: 20pt; font-family: helvetica; font-size: 10pt; }
entry { border: 1pt solid black; }
column.wide { width: 200pt; }
column.rest { width: 1*; }
)";

}  // namespace

// A cell spanning rows at the end of a page goes on on the next one: its column is
// bordered there beside the rows it still covers.
TEST_F(Tables, ARowSpanCellGoesOnOverTheNextPage) {
  std::string rows;
  for (int i = 1; i <= 26; ++i) {
    const std::string n = std::to_string(i);
    if (i == 21)
      rows += "<trow><entry style=\"row-span: 3\">span" + n + "</entry><entry>b" + n + "</entry></trow>";
    else if (i == 22 || i == 23)
      rows += "<trow><entry>b" + n + "</entry></trow>";
    else
      rows += "<trow><entry>a" + n + "</entry><entry>b" + n + "</entry></trow>";
  }
  const SToolRun run = format(kRuledStyle, borderedTable(rows));
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  ASSERT_EQ(std::stoi(runTool({"qpdf", "--show-npages", pdf}).out), 2);
  const std::vector<std::string> p1 = page(1), p2 = page(2);
  ASSERT_FALSE(p1.empty());
  EXPECT_NE(p1.back().find("span21"), std::string::npos) << p1.back();
  ASSERT_GE(p2.size(), 3u);
  EXPECT_NE(p2[0].find("b22"), std::string::npos) << p2[0];
  EXPECT_NE(p2[2].find("a24"), std::string::npos) << p2[2];
  // Page 2 at 72 dpi: the rows b22 and b23 fill the top 24 points of the body (y 20 to
  // 44); the span's piece draws its left border at x 20 there, as the cells below do,
  // and its bottom border above a24; inside it is blank.
  std::string err;
  const SGrayImage img = renderPage(pdf, 2, 72, &err);
  ASSERT_GT(img.width, 0) << err;
  auto dark = [&](int x, int y) { return img.at(x, y) < 128; };
  auto darkNear = [&](int x, int y) { return dark(x - 1, y) || dark(x, y) || dark(x + 1, y); };
  for (int y = 24; y <= 40; y += 4) EXPECT_TRUE(darkNear(20, y)) << "left border at y " << y;
  for (int y = 50; y <= 60; y += 4) EXPECT_TRUE(darkNear(20, y)) << "a cell's left border at y " << y;
  bool bottom = false;
  for (int y = 42; y <= 47; ++y) bottom = bottom || dark(60, y);
  EXPECT_TRUE(bottom) << "the piece's bottom border";
  EXPECT_GT(img.at(60, 32), 240);
}

// Fixed columns wider than the table leave the star column no room: the warning names
// the table.
TEST_F(Tables, FixedColumnsWiderThanTheTableAreReported) {
  const SToolRun run =
      format(kRuledStyle, borderedTable("<trow><entry>a</entry><entry>b</entry><entry>c</entry></trow>",
                                        "<columns><column class=\"wide\"/><column class=\"wide\"/>"
                                        "<column class=\"rest\"/></columns>"));
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string said = run.out + run.err;
  EXPECT_NE(said.find("The fixed columns of the table [table@class='ruled'] are 400.00 points wide, 140.00 more than "
                      "the 260.00 points of the table: the table runs past its edge and its star columns get no width"),
            std::string::npos)
      << said;
  // A table whose columns fit says nothing.
  const SToolRun ok = format(kRuledStyle,
                             borderedTable("<trow><entry>a</entry><entry>b</entry></trow>",
                                           "<columns><column class=\"wide\"/><column class=\"rest\"/></columns>"),
                             "fits");
  ASSERT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ((ok.out + ok.err).find("fixed columns"), std::string::npos) << ok.out << ok.err;
}

// A cell beside a left float that takes all its width: its lines go down past the float
// and the document ends, whatever the widths and however low the cell's lines are.
TEST_F(Tables, ACellBesideAWiderFloatEnds) {
  const struct {
    const char* name;
    const char* css;
  } cases[] = {
      {"a narrow first column", "column.n { width: 20pt; }"},
      {"a column of no width", "column.n { width: 0pt; }"},
      {"a float wider than the page", "p.f { width: 20000pt; }"},
      {"lines of no height", "column.n { width: 20pt; } entry { line-height: 0; }"},
      {"lines of a millionth of a point", "column.n { width: 20pt; } entry { line-height: 0.000001pt; }"},
  };
  for (const auto& c : cases) {
    const std::string style = std::string(kRuledStyle) + "p.f { float: left; width: 90pt; }\n" + c.css;
    const SToolRun run =
        format(style, "<frame><region-body><p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12</p>"
                      "<table><columns><column class=\"n\"/><column class=\"rest\"/></columns><tbody>"
                      "<trow><entry>a1 a2 a3</entry><entry>b1 b2</entry></trow></tbody></table>"
                      "<p>after</p></region-body></frame>");
    ASSERT_EQ(run.code, 0) << c.name << ": " << run.out << run.err;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.name << ": " << report;
    const std::string text = runTool({"pdftotext", pdf, "-"}).out;
    for (const char* w : {"a1", "a3", "b2", "after"}) EXPECT_NE(text.find(w), std::string::npos) << c.name << ": " << w;
  }
}

namespace {

// The line of the document on which the text first stands.
std::size_t lineOf(const std::string& doc, const std::string& text) {
  const std::string all = readFile(doc);
  const std::size_t at = all.find(text);
  return at == std::string::npos ? 0 : 1 + static_cast<std::size_t>(std::count(all.begin(), all.begin() + at, '\n'));
}

}  // namespace

// Entries that find no column of their own are left out, and the user is told at the
// default level where, once for each such row (a repeated header's row too): no word
// stands on another, and every entry that has a column shows.
TEST_F(Tables, EntriesWithoutAColumnAreLeftOutAndReported) {
  std::string body;
  for (int i = 1; i <= 30; ++i) {
    const std::string n = std::to_string(i);
    body += "<trow><entry>Bolt" + n + "</entry><entry>0.1" + n + "</entry></trow>\n";
  }
  const struct {
    const char* name;
    std::string table;
    std::vector<std::string> shown;
    std::vector<std::string> left;
    int pages;
  } cases[] = {
      {"more entries than columns",
       "<tbody><trow><entry>Name</entry><entry>Price</entry>\n<entry>Stock</entry></trow>\n"
       "<trow><entry>Bolt</entry><entry>0.10</entry></trow></tbody>",
       {"Name", "Price", "Bolt", "0.10", "after"}, {"Stock"}, 1},
      {"a column span past the last column",
       "<tbody><trow><entry style=\"column-span: 3\">Heading</entry>\n<entry>Stray</entry></trow>\n"
       "<trow><entry>Bolt</entry><entry>0.10</entry></trow></tbody>",
       {"Heading", "Bolt", "0.10", "after"}, {"Stray"}, 1},
      {"a row span over the last column",
       "<tbody><trow><entry>Nut</entry><entry style=\"row-span: 2\">Tall</entry></trow>\n"
       "<trow><entry>Bolt</entry>\n<entry>Stray</entry></trow>\n"
       "<trow><entry>Screw</entry><entry>0.20</entry></trow></tbody>",
       {"Nut", "Tall", "Bolt", "Screw", "0.20", "after"}, {"Stray"}, 1},
      {"a header repeated on every page",
       "<theader><trow><entry>Name</entry><entry>Price</entry>\n<entry>Stock</entry></trow></theader>\n<tbody>" + body +
           "</tbody>",
       {"Name", "Price", "Bolt1", "0.130", "after"}, {"Stock"}, 2},
  };
  for (const auto& c : cases) {
    const SToolRun run = format(kRuledStyle, "<frame><region-body><table class=\"ruled\"><columns count=\"2\"/>\n" +
                                                 c.table + "</table><p>after</p></region-body></frame>");
    ASSERT_EQ(run.code, 0) << c.name << ": " << run.out << run.err;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.name << ": " << report;
    ASSERT_EQ(std::stoi(runTool({"qpdf", "--show-npages", pdf}).out), c.pages) << c.name;
    std::string text;
    for (int p = 1; p <= c.pages; ++p) {
      const std::vector<SPdfWord> words = pdfWords(pdf, p);
      // Each page opens with the header's row that fits: measured again, it says no more.
      if (p > 1) {
        EXPECT_TRUE(!words.empty() && words[0].text == "Name") << c.name << ": page " << p;
      }
      for (const SPdfWord& w : words) text += w.text + " ";
      for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
          const SPdfWord &a = words[i], &b = words[j];
          const bool apart = a.xMax <= b.xMin + 0.5f || b.xMax <= a.xMin + 0.5f || a.yMax <= b.yMin + 0.5f ||
                             b.yMax <= a.yMin + 0.5f;
          EXPECT_TRUE(apart) << c.name << ": '" << a.text << "' and '" << b.text << "' on page " << p;
        }
    }
    for (const std::string& w : c.shown) EXPECT_NE(text.find(w + " "), std::string::npos) << c.name << ": " << w;
    for (const std::string& w : c.left) EXPECT_EQ(text.find(w), std::string::npos) << c.name << ": " << w;
    const std::string said = run.out + run.err;
    const std::string line = "Line " + std::to_string(lineOf(pkg.path() + "report.xml", ">" + c.left[0] + "<")) +
                             ": Element 'entry': Row entries count exceeds table columns count";
    const std::size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find("Row entries count exceeds", at + line.size()), std::string::npos) << c.name << ": " << said;
  }
}
