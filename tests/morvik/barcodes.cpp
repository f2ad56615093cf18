// Barcodes formatted through morvik and the real library, then read back with real
// tools: a scanner (zbarimg of the Debian package zbar-tools) decodes every symbol a
// page shows, pdftotext finds the text under the bars, pdffonts the font it is set in.
// Bad values and bad elements end as the library says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commons/files.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const char* kStyle = R"(
frame {
    width: 420pt;
    height: 600pt;
    margin: 30pt;
    font-family: helvetica;
    font-size: 8pt;
}
barcode {
    margin-bottom: 24pt;
}
region.two {
    columns: 2;
    column-gap: 20pt;
}
fig.boxed {
    padding: 12pt;
    border: 2pt solid black;
    margin-bottom: 24pt;
}
canvas {
    height: 80pt;
    margin-bottom: 24pt;
}
.small { size: 0.5; }
.large { size: 2; }
.text { display-code: true; font-size: 9pt; }
)";

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!line.empty()) out.push_back(line);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

class BarcodeDocument : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (runTool({"zbarimg", "--version"}).code != 0)
      FAIL() << "zbarimg is missing (install the Debian package zbar-tools; ./bootstrap.sh deps does)";
  }

  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  bool format(const std::string& content, const std::string& sheet = "", bool validate = true) {
    pkg.write("report.css", std::string(kStyle) + sheet);
    const std::string doc = pkg.write(
        "report.xml", documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n<frame><region-body>" +
                                  content + "</region-body></frame>"));
    pdf = out / "report.pdf";
    std::vector<std::string> args{kMorvik, doc, "-o", pdf, "-t", "0"};
    if (!validate) args.push_back("--no-validate");
    run = runTool(args);
    return run.code == 0;
  }
  void clean() const {
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  }
  // Every symbol of every page as zbarimg decodes it, sorted.
  std::vector<std::string> decoded() {
    const std::string prefix = out / "page";
    const SToolRun r = runTool({"pdftoppm", "-r", "300", "-gray", pdf, prefix});
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> args{"zbarimg", "-q", "-Si25.min-length=4"};
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(out.path()))
      if (e.path().filename().string().rfind("page", 0) == 0) pages.push_back(e.path().string());
    std::sort(pages.begin(), pages.end());
    args.insert(args.end(), pages.begin(), pages.end());
    // Standard output only: a D-Bus complaint on standard error is noise.
    return sortedLines(runTool(args).out);
  }
  // The text of the file without blanks: the code under the bars is spread over their
  // width, which pdftotext shows as blanks between the characters.
  std::string text() const {
    std::string t = runTool({"pdftotext", "-layout", pdf, "-"}).out;
    std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
    return t;
  }
};

struct SSymbol {
  const char* type;
  const char* value;
  const char* decoded;  // as zbarimg writes it
  const char* cls;      // "" or a class of the sheet
};

const SSymbol kSymbols[] = {
    {"C39", "CODE39", "CODE-39:CODE39", ""},
    {"C39+", "CODE39", "CODE-39:CODE39W", "small"},
    {"C39E", "a!", "CODE-39:+A/A", ""},
    {"C39E+", "a", "CODE-39:+A8", "large"},
    {"C93", "TEST93", "CODE-93:TEST93", "text"},
    {"C128A", "ABC-123", "CODE-128:ABC-123", ""},
    {"C128B", "Hello, World!", "CODE-128:Hello, World!", "small"},
    {"C128C", "12345678", "CODE-128:12345678", "text"},
    {"EAN128A", "10ABC", "CODE-128:10ABC", ""},
    {"EAN128B", "10XYZ", "CODE-128:10XYZ", "large"},
    {"EAN128C", "0112345678901231", "CODE-128:0112345678901231", ""},
    {"EAN13", "400638133393", "EAN-13:4006381333931", "text"},
    {"ISBN", "978-0-306-40615", "EAN-13:9780306406157", ""},
    {"ISSN", "977123456700", "EAN-13:9771234567003", ""},
    {"I25", "1234", "I2/5:1234", "large"},
    {"I25+", "12345", "I2/5:123457", ""},
    {"I25B", "123456", "I2/5:123456", ""},
    {"I25B+", "1234567", "I2/5:12345670", "small"},
    {"CODABAR", "a123b", "Codabar:A123B", ""},
};

std::string element(const SSymbol& s) {
  std::string e = std::string("<barcode type=\"") + s.type + "\" value=\"" + s.value + "\"";
  if (*s.cls) e += std::string(" class=\"") + s.cls + "\"";
  return e + "/>";
}

}  // namespace

TEST_F(BarcodeDocument, EverySymbolIsReadBackByAScanner) {
  std::string content;
  std::vector<std::string> expected;
  for (const SSymbol& s : kSymbols) {
    content += element(s) + "\n";
    expected.push_back(s.decoded);
  }
  // One in a region of two columns, one on a canvas, one in a figure with paddings and
  // borders.
  content += "<region class=\"two\"><p>Left column</p><barcode type=\"C128B\" value=\"In a column\"/></region>\n";
  expected.push_back("CODE-128:In a column");
  content += "<canvas><rectangle x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
             "<barcode type=\"C39\" value=\"CANVAS\" x=\"60pt\" y=\"10pt\"/></canvas>\n";
  expected.push_back("CODE-39:CANVAS");
  content += "<fig class=\"boxed\"><barcode type=\"C93\" value=\"FIGURE\" style=\"margin-bottom: 0\"/></fig>\n";
  expected.push_back("CODE-93:FIGURE");
  ASSERT_TRUE(format(content)) << run.err << pkg.log();
  clean();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(decoded(), expected);
  // The text under the bars of the symbols that ask for it, and of them alone.
  const std::string t = text();
  for (const char* code : {"TEST93", "12345678", "400638133393"})
    EXPECT_NE(t.find(code), std::string::npos) << code << "\n" << t;
  EXPECT_EQ(t.find("CODE39"), std::string::npos) << t;
}

// Symbologies zbar does not read still show their bars where their views stand.
TEST_F(BarcodeDocument, UnreadSymbologiesLeaveInk) {
  ASSERT_TRUE(format("<barcode type=\"S25\" value=\"1234\"/><barcode type=\"MSI\" value=\"1234\"/>"
                     "<barcode type=\"CODE11\" value=\"123-45\"/>",
                     "barcode { margin-bottom: 30pt; }"))
      << run.err;
  clean();
  const SGrayImage img = renderPage(pdf, 1, 72);
  ASSERT_EQ(img.width, 420);
  // Each view is 28 points of bars high; they stand 30 points apart, from 30 points down.
  for (int row = 0; row < 3; ++row) {
    const int y = 30 + row * (28 + 30) + 14;
    int dark = 0;
    for (int x = 30; x < 390; ++x) dark += img.at(x, y) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10) << "row " << row;
  }
}

TEST_F(BarcodeDocument, TheCodeInAnEmbeddedTrueTypeFamily) {
  pkg.write("resources/fonts/DejaVuSans.ttf", readFile(kDejaVu));
  pkg.write("resources/fonts/catalog.json",
            R"({"catalog":{"DejaVu Sans":{"family":"DejaVu Sans","normal":"DejaVuSans.ttf"}}})");
  ASSERT_TRUE(format("<barcode type=\"C128B\" value=\"Zebra-42\" class=\"text\"/>",
                     "barcode { font-family: \"DejaVu Sans\"; }"))
      << run.err << pkg.log();
  clean();
  // The family embedded with a Unicode map, and only the glyphs used: the file is a
  // small part of the font file.
  const SToolRun fonts = runTool({"pdffonts", pdf});
  const std::size_t row = fonts.out.find("DejaVuSans");
  ASSERT_NE(row, std::string::npos) << fonts.out;
  std::istringstream cells(fonts.out.substr(row, fonts.out.find('\n', row) - row));
  std::vector<std::string> cell{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
  ASSERT_GE(cell.size(), 7u) << fonts.out;
  EXPECT_EQ(cell[cell.size() - 5], "yes") << fonts.out;  // embedded
  EXPECT_EQ(cell[cell.size() - 3], "yes") << fonts.out;  // Unicode map
  EXPECT_LT(std::filesystem::file_size(pdf) * 4, std::filesystem::file_size(kDejaVu));
  // The characters of the code (which leaves the dash out), not boxes.
  EXPECT_NE(text().find("Zebra42"), std::string::npos) << text();
  EXPECT_EQ(decoded(), std::vector<std::string>{"CODE-128:Zebra-42"});
}

// A family of the catalogue whose file is gone gives no font: the bars without text.
// A family nobody knows is served by the standard font, which shows the text.
TEST_F(BarcodeDocument, AFontThatCannotBeFoundLeavesTheBarsWithoutText) {
  pkg.write("resources/fonts/catalog.json",
            R"({"catalog":{"Gone Sans":{"family":"Gone Sans","normal":"GoneSans.ttf"}}})");
  ASSERT_TRUE(format("<barcode type=\"C39\" value=\"NOFONT\" class=\"text gone\"/>"
                     "<barcode type=\"C39\" value=\"STANDIN\" class=\"text unknown\"/>",
                     ".gone { font-family: \"Gone Sans\"; } .unknown { font-family: \"No Such Family\"; }"))
      << run.err;
  clean();
  const std::string t = text();
  EXPECT_EQ(t.find("NOFONT"), std::string::npos) << t;
  EXPECT_NE(t.find("STANDIN"), std::string::npos) << t;
  EXPECT_EQ(decoded(), (std::vector<std::string>{"CODE-39:NOFONT", "CODE-39:STANDIN"}));
}

TEST_F(BarcodeDocument, RefusedElementsEndTheDocument) {
  struct SCase {
    const char* element;
    const char* message;
  };
  const SCase cases[] = {
      {"<barcode value=\"1\"/>", "Barcode: Attribute type can not be empty"},
      {"<barcode type=\"QR\" value=\"1\"/>", "Barcode: Undefined type of barcode"},
      {"<barcode type=\"C39\" value=\"   \"/>", "Barcode: Attribute value can not be empty"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_FALSE(format(c.element, "", false));
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE((run.out + run.err + pkg.log()).find(c.message), std::string::npos) << run.out << run.err << pkg.log();
  }
}

TEST_F(BarcodeDocument, AValueThatCannotBeEncodedIsAPlaceholderBox) {
  ASSERT_TRUE(format("<barcode type=\"C128C\" value=\"123\"/>",
                     "barcode { border: 2pt solid black; margin: 0; }"))
      << run.err;
  clean();
  EXPECT_TRUE(decoded().empty());
  const SGrayImage img = renderPage(pdf, 1, 72);
  // The 3 cm x 1 cm box (85 x 28 points) with its border, empty inside.
  EXPECT_LT(img.at(30, 44), 128);
  EXPECT_LT(img.at(114, 44), 128);
  EXPECT_LT(img.at(70, 30), 128);
  EXPECT_LT(img.at(70, 58), 128);
  int dark = 0;
  for (int x = 36; x < 108; ++x) dark += img.at(x, 44) < 128 ? 1 : 0;
  EXPECT_EQ(dark, 0);
}

// Each symbology takes what its standard or a scanner allows and no more: a longer value
// is a placeholder with a warning that names the element, and a value of a megabyte
// costs no more than that.
TEST_F(BarcodeDocument, AValueLongerThanItsSymbologyHoldsIsAPlaceholder) {
  const struct {
    const char* type;
    std::size_t most;
  } limits[] = {{"C39", 43},     {"C39+", 43},    {"C39E", 43},    {"C39E+", 43},   {"C128A", 80},  {"C128B", 80},
                {"C128C", 80},   {"EAN128A", 48}, {"EAN128B", 48}, {"EAN128C", 48}, {"C93", 48},    {"S25", 55},
                {"S25+", 55},    {"I25", 55},     {"I25+", 55},    {"I25B", 55},    {"I25B+", 55},  {"MSI", 55},
                {"MSI+", 55},    {"CODABAR", 55}, {"CODE11", 55},  {"EAN13", 13},   {"ISBN", 13},   {"ISSN", 13}};
  std::string content;
  for (const auto& l : limits)
    content += "<barcode type=\"" + std::string(l.type) + "\" value=\"" + std::string(l.most + 1, '1') + "\"/>\n";
  ASSERT_TRUE(format(content + "<p>after</p>")) << run.err;
  clean();
  EXPECT_TRUE(decoded().empty());
  const std::string all = run.out + run.err;
  for (const auto& l : limits) {
    const std::string warning = "has " + std::to_string(l.most + 1) + " characters, more than the " +
                                std::to_string(l.most) + " a " + l.type + " symbol holds";
    EXPECT_NE(all.find(warning), std::string::npos) << warning << "\n" << all;
  }
  EXPECT_NE(all.find("The value of <barcode> (line 6)"), std::string::npos) << all;
  // At the limit: no warning. The dashes of an ISBN are not counted.
  ASSERT_TRUE(format("<barcode type=\"C39\" value=\"" + std::string(43, '1') +
                     "\"/><barcode type=\"ISBN\" value=\"978-3-16-148410-0\"/>"))
      << run.err;
  EXPECT_EQ((run.out + run.err).find("The value of <barcode>"), std::string::npos) << run.out << run.err;
  ASSERT_TRUE(format("<barcode type=\"C128B\" value=\"" + std::string(1u << 20, 'A') + "\"/><p>after</p>")) << run.err;
  clean();
  EXPECT_LT(std::filesystem::file_size(pdf), 100000u);
  EXPECT_NE(text().find("after"), std::string::npos);
}

TEST_F(BarcodeDocument, ACheckDigitThatCannotBeReadEndsTheDocument) {
  EXPECT_FALSE(format("<barcode type=\"EAN13\" value=\"12A4\"/>"));
  EXPECT_EQ(run.code, 3) << run.err;
  const std::string all = run.out + run.err + pkg.log();
  EXPECT_NE(all.find("EAN13"), std::string::npos) << all;
  EXPECT_NE(all.find("'12A4'"), std::string::npos) << all;
  EXPECT_FALSE(fileExists(pdf));
}

// A size that is no size is a placeholder with a warning, and the PDF is written; a size
// no page can hold ends the document with a message instead of an endless search.
TEST_F(BarcodeDocument, SizesThatAreNoSizeAndSizesNoPageHolds) {
  ASSERT_TRUE(format("<barcode type=\"C39\" value=\"ZERO\" style=\"size: 0\"/>"
                     "<barcode type=\"C39\" value=\"MINUS\" style=\"size: -1\"/><p>after</p>"))
      << run.err;
  clean();
  const std::string all = run.out + run.err + pkg.log();
  EXPECT_NE(all.find("The barcode size '0' is not a number above 0"), std::string::npos) << all;
  EXPECT_NE(all.find("The barcode size '-1' is not a number above 0"), std::string::npos) << all;
  EXPECT_TRUE(decoded().empty());
  EXPECT_NE(text().find("after"), std::string::npos);

  EXPECT_FALSE(format("<barcode type=\"C39\" value=\"HUGE\" style=\"size: 1e37\"/>"));
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE((run.out + run.err + pkg.log()).find("cannot be placed"), std::string::npos) << run.err;
}

// A barcode stands where text-align puts a line, in the flow and inside a paragraph, and
// the text after it starts below its bars: a scanner reads every one.
TEST_F(BarcodeDocument, BarcodesFollowTextAlign) {
  ASSERT_TRUE(format("<barcode type=\"C39\" value=\"LEFT\"/>"
                     "<barcode class=\"centre\" type=\"C39\" value=\"CENTRE\"/>"
                     "<barcode class=\"right\" type=\"C39\" value=\"RIGHT\"/>"
                     "<p class=\"centre\">Centred <barcode type=\"C128B\" value=\"In the middle\"/> words after</p>"
                     "<p class=\"right\">Right <barcode type=\"C128B\" value=\"At the right\"/> words after</p>"
                     "<p>Left <barcode type=\"C128B\" value=\"At the left\"/> words after</p>",
                     ".centre { text-align: center; } .right { text-align: right; } p { margin-bottom: 24pt; }"))
      << run.err << pkg.log();
  clean();
  EXPECT_EQ(decoded(), (std::vector<std::string>{"CODE-128:At the left", "CODE-128:At the right",
                                                 "CODE-128:In the middle", "CODE-39:CENTRE", "CODE-39:LEFT",
                                                 "CODE-39:RIGHT"}));
  // The bars of each symbol, a run of "x y w h re f" of one y, in drawing order; x in the
  // column's system (360 points wide).
  const std::string plain = out / "plain.pdf";
  runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, plain});
  std::istringstream in(readFile(plain));
  struct SBars {
    float left, right, y;
  };
  std::vector<SBars> symbols;
  bool inRun = false;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 5 || line.compare(line.size() - 4, 4, "re f") != 0) {
      inRun = false;
      continue;
    }
    std::istringstream f(line);
    float x = 0, y = 0, w = 0;
    f >> x >> y >> w;
    if (!inRun || symbols.back().y != y) symbols.push_back({x, x + w, y});
    symbols.back().right = x + w;
    inRun = true;
  }
  ASSERT_EQ(symbols.size(), 6u);
  const struct {
    const char* what;
    char align;  // l, c, r
  } placed[] = {{"left", 'l'}, {"centre", 'c'}, {"right", 'r'},
                {"in a centred paragraph", 'c'}, {"in a right paragraph", 'r'}, {"in a left paragraph", 'l'}};
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const SBars& b = symbols[i];
    switch (placed[i].align) {
      case 'l': EXPECT_LT(b.left, 30.0f) << placed[i].what; break;
      // Within a module: a symbol may end on a space its bars do not show.
      case 'c': EXPECT_NEAR((b.left + b.right) / 2, 180.0f, 1.1) << placed[i].what; break;
      default:
        EXPECT_GT(b.right, 330.0f) << placed[i].what;
        EXPECT_LT(b.right, 360.0f) << placed[i].what;
        break;
    }
  }
}
