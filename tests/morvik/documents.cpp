// Documents formatted through morvik and the real library, read back with real tools:
// which regions stand on odd and even pages, pages added for an even count, page
// numbers through several frames and a table of contents placed first, references,
// link rectangles, the spaces of an indented source, no-break spaces, the memory
// clean-ups, and documents that cannot be formatted.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

// Small pages, so that every page holds a few lines; a paragraph of class "page" ends its page.
const char* kStyle = R"(
frame {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
    region-before {
        extent: 20pt;
    }
    region-after {
        extent: 20pt;
    }
}
toc {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
    region-after {
        extent: 20pt;
    }
}
page {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
}
p.page {
    page-break: after;
}
frame.even {
    pagemode: even;
}
frame.blank {
    pagemode: even;
    even-page-blank: true;
}
page.even {
    pagemode: even;
}
p.tall {
    block-break: no;
    height: 400pt;
    follow-next: always;
}
p.whole {
    block-break: no;
    follow-next: always;
}
p.keep {
    follow-next: always;
}
)";

// n paragraphs, each on a page of its own: "<word> 1" ... "<word> n".
std::string pagesOf(const std::string& word, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "<p class=\"page\">" + word + " " + std::to_string(i) + "</p>\n";
  return out;
}

std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// A paragraph of n words, several pages long on these pages when n is some hundreds.
std::string longText(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " word" : "word") + std::to_string(i);
  return out;
}

// The link annotations of a file, in file order: their rectangles and destinations.
struct SLinkAnnot {
  float left = 0, top = 0, right = 0, bottom = 0, destY = 0;
  unsigned destObject = 0;
};

std::vector<SLinkAnnot> linkAnnots(const std::string& file) {
  std::vector<SLinkAnnot> out;
  const std::string mark = "/Subtype /Link /Rect [";
  for (std::size_t at = file.find(mark); at != std::string::npos; at = file.find(mark, at + 1)) {
    SLinkAnnot a;
    if (std::sscanf(file.c_str() + at + mark.size(), "%f %f %f %f]", &a.left, &a.top, &a.right, &a.bottom) != 4)
      continue;
    const std::size_t dest = file.find("/Dest [", at);
    if (dest != std::string::npos) std::sscanf(file.c_str() + dest, "/Dest [%u 0 R /XYZ 0 %f null]", &a.destObject, &a.destY);
    out.push_back(a);
  }
  return out;
}

class Documents : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  // Formats the document (its own style sheet, the given top-level content) into out/report.pdf.
  bool format(const std::string& content, std::vector<std::string> extra = {}, const std::string& style = kStyle) {
    pkg.write("report.css", style);
    const std::string doc =
        pkg.write("report.xml", documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n" + content));
    pdf = out / "report.pdf";
    std::vector<std::string> args{kMorvik, doc, "-o", pdf, "-t", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    run = runTool(args);
    return run.code == 0;
  }
  int pages() const { return std::stoi(runTool({"qpdf", "--show-npages", pdf}).out); }
  // The words of page i, in drawing order, with single blanks.
  std::string page(int i) const {
    return squeezed(runTool({"pdftotext", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out);
  }
  // The link annotations of a document that formats into two pages.
  std::vector<SLinkAnnot> linksOfTwoPages(const std::string& content) {
    EXPECT_TRUE(format(content)) << run.err;
    clean();
    EXPECT_EQ(pages(), 2);
    return linkAnnots(readFile(pdf));
  }
  bool clean() const {
    std::string report;
    const bool ok = qpdfCheckClean(pdf, &report);
    EXPECT_TRUE(ok) << report;
    return ok;
  }
};

}  // namespace

// Odd and even count within each frame: the second frame starts again on an odd page.
TEST_F(Documents, OddAndEvenRegionsFollowThePageNumberWithinTheirFrame) {
  const std::string regions =
      "<region-before page=\"odd\"><p>Odd head</p></region-before>\n"
      "<region-before page=\"even\"><p>Even head</p></region-before>\n"
      "<region-after><p>Foot <ng style=\"mode: page\"/></p></region-after>\n";
  ASSERT_TRUE(format("<frame>" + regions + "<region-body>" + pagesOf("First", 5) + "</region-body></frame>\n" +
                     "<frame>" + regions + "<region-body>" + pagesOf("Second", 2) + "</region-body></frame>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 7);
  const char* expected[] = {"Odd head First 1 Foot 1",  "Even head First 2 Foot 2", "Odd head First 3 Foot 3",
                            "Even head First 4 Foot 4", "Odd head First 5 Foot 5",  "Odd head Second 1 Foot 6",
                            "Even head Second 2 Foot 7"};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(page(i), expected[i - 1]) << "page " << i;
}

// A page is one page: what does not fit on it is left out, and a warning names the page
// element and its line, once for each page that leaves something out.
TEST_F(Documents, APageSaysWhatItLeavesOut) {
  const std::string tooMuch = "<page><region-body><p>Kept</p><p>" + longText(400) + "</p></region-body></page>\n";
  // The content starts on line 5, after the declaration, the root, output and style.
  ASSERT_TRUE(format(tooMuch + "<page><region-body><p>Fits</p></region-body></page>\n" + tooMuch +
                     "<frame><region-body><p>After</p></region-body></frame>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 4);
  EXPECT_EQ(page(1), "Kept");
  EXPECT_EQ(page(2), "Fits");
  std::vector<int> lines;
  for (std::size_t at = run.err.find("The content of <page>"); at != std::string::npos;
       at = run.err.find("The content of <page>", at + 1)) {
    int line = 0;
    std::sscanf(run.err.c_str() + at, "The content of <page> (line %d)", &line);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<int>{5, 7})) << run.err;
  EXPECT_NE(run.err.find("The content of <page> (line 5) that does not fit on its one page is left out"),
            std::string::npos);
}

// A frame that must end on an even page gets one more page: with the side regions, or blank.
TEST_F(Documents, EvenPageModeAddsAPageWithoutBodyContent) {
  const std::string sides = "<region-before><p>Head</p></region-before><region-after><p>Page <ng "
                            "style=\"mode: page\"/></p></region-after>";
  ASSERT_TRUE(format("<frame class=\"even\">" + sides + "<region-body>" + pagesOf("Odd", 3) +
                     "</region-body></frame>\n"
                     "<frame class=\"blank\">" + sides + "<region-body>" + pagesOf("Blank", 1) +
                     "</region-body></frame>\n"
                     "<frame class=\"even\">" + sides + "<region-body>" + pagesOf("Even", 2) +
                     "</region-body></frame>\n"
                     "<page class=\"even\"><region-body><p>Single</p></region-body></page>\n"
                     "<frame>" + sides + "<region-body><p>Last</p></region-body></frame>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 11);
  const char* expected[] = {"Head Odd 1 Page 1",   "Head Odd 2 Page 2",  "Head Odd 3 Page 3", "Head Page 4",
                            "Head Blank 1 Page 5", "",                   "Head Even 1 Page 7", "Head Even 2 Page 8",
                            "Single",              "",                   "Head Last Page 11"};
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(page(i), expected[i - 1]) << "page " << i;
}

// A table of contents is measured last but stands where it is written: first here, with
// the page numbers of what follows it.
TEST_F(Documents, PageNumbersRunThroughTheFramesWithTheContentsFirst) {
  const std::string footer =
      "<region-after><p>Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p></region-after>";
  ASSERT_TRUE(format("<toc>" + footer +
                     "<region-body><p>Contents</p>"
                     "<p link=\"one\">Part one <ng style=\"mode: toc\"/></p>"
                     "<p link=\"two\">Part two <ng style=\"mode: toc\"/></p></region-body></toc>\n"
                     "<frame>" + footer + "<region-body><p class=\"page\" linkref=\"one\">One</p>" +
                     pagesOf("More", 2) + "</region-body></frame>\n" +
                     "<page><region-body><p>Plate</p></region-body></page>\n"
                     "<frame>" + footer + "<region-body><p class=\"page\" linkref=\"two\">Two</p>" +
                     pagesOf("Rest", 1) + "</region-body></frame>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 7);
  const char* expected[] = {"Contents Part one 2 Part two 6 Page 1 of 7",
                            "One Page 2 of 7",
                            "More 1 Page 3 of 7",
                            "More 2 Page 4 of 7",
                            "Plate",
                            "Two Page 6 of 7",
                            "Rest 1 Page 7 of 7"};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(page(i), expected[i - 1]) << "page " << i;
}

// A reference names the first page its target stands on, before or after it; a
// reference number repeats the number its generator gave.
TEST_F(Documents, ReferencesPrintTheFirstPageOfTheirTarget) {
  ASSERT_TRUE(format("<frame><region-body>"
                     "<p class=\"page\">See page <ng style=\"mode: reference\" link=\"later\"/> and figure <rn "
                     "ref=\"fig\"/>; <rn ref=\"none\"/></p>"
                     "<p class=\"page\">Nothing here</p>"
                     "<p class=\"page\" linkref=\"later\">Target <ng id=\"fig\" style=\"group: figures; start: 4\"/></p>"
                     "<p class=\"page\" linkref=\"later\">Target again</p>"
                     "<p>Back to page <ng style=\"mode: reference\" link=\"later\"/></p>"
                     "</region-body></frame>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 5);
  EXPECT_EQ(page(1), "See page 3 and figure 4; ?");
  EXPECT_EQ(page(3), "Target 4");
  EXPECT_EQ(page(5), "Back to page 3");
}

// A word's box on a page, as pdftotext -bbox gives it (top-down coordinates).
struct SWordBox {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

SWordBox wordBox(const std::string& pdf, int page, const std::string& word) {
  const std::string box =
      runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).out;
  SWordBox b;
  const std::size_t at = box.find(">" + word + "<");
  if (at == std::string::npos) return b;
  const std::size_t w = box.rfind("<word", at);
  std::sscanf(box.c_str() + w, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &b.xMin, &b.yMin, &b.xMax,
              &b.yMax);
  return b;
}

// Every word of page i with its box.
std::vector<std::pair<std::string, SWordBox>> wordBoxes(const std::string& pdf, int page) {
  const std::string box =
      runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).out;
  std::vector<std::pair<std::string, SWordBox>> out;
  for (std::size_t at = box.find("<word "); at != std::string::npos; at = box.find("<word ", at + 1)) {
    SWordBox b;
    std::sscanf(box.c_str() + at, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &b.xMin, &b.yMin, &b.xMax,
                &b.yMax);
    const std::size_t from = box.find('>', at) + 1;
    out.emplace_back(box.substr(from, box.find("</word>", from) - from), b);
  }
  return out;
}

// The object number of page i.
unsigned pageObject(const std::string& pdf, int i) {
  const std::string pages = runTool({"qpdf", "--show-pages", pdf}).out;
  const std::string key = "page " + std::to_string(i) + ": ";
  const std::size_t at = pages.find(key);
  return at == std::string::npos ? 0u : static_cast<unsigned>(std::stoul(pages.substr(at + key.size())));
}

// A block that links somewhere gets a link annotation over its box, 14 points high from
// its top, pointing at the top of its target on the target's page.
TEST_F(Documents, ALinkedBlockGetsARectangleOverItsBoxAndADestination) {
  const std::vector<SLinkAnnot> annots = linksOfTwoPages("<frame><region-body><p class=\"page\" link=\"dest\">Go there</p>"
                                                         "<p linkref=\"dest\">Arrived</p></region-body></frame>");
  ASSERT_EQ(annots.size(), 1u);
  const SLinkAnnot& a = annots[0];
  EXPECT_EQ(a.destObject, pageObject(pdf, 2));
  // The block spans the body's width, from the left margin to the right one.
  EXPECT_FLOAT_EQ(a.left, 20.0f);
  EXPECT_FLOAT_EQ(a.right, 280.0f);
  EXPECT_FLOAT_EQ(a.top - a.bottom, 14.0f);
  // Both blocks stand at the body's top, so the target lies as high as the link.
  EXPECT_FLOAT_EQ(a.destY, a.top);
  // And the words are under the rectangle's top edge, inside its sides.
  const SWordBox go = wordBox(pdf, 1, "Go");
  EXPECT_LE(a.left, go.xMin);
  EXPECT_GE(a.right, go.xMax);
  EXPECT_GE(a.top, 300.0f - go.yMin - 0.5f);
  EXPECT_LT(a.top - (300.0f - go.yMin), 10.0f);
}

// Linked words inside a line get a rectangle over those words only; a target inside a
// line is found on its page.
TEST_F(Documents, LinkedWordsGetARectangleOverTheWordsOnly) {
  const std::vector<SLinkAnnot> annots = linksOfTwoPages("<frame><region-body><p class=\"page\">Read <inline link=\"on\">this part</inline> first</p>"
                                                         "<p>Text and <inline linkref=\"on\">here</inline> the target</p></region-body></frame>");
  ASSERT_EQ(annots.size(), 1u);
  const SLinkAnnot& a = annots[0];
  EXPECT_EQ(a.destObject, pageObject(pdf, 2));
  const SWordBox read = wordBox(pdf, 1, "Read"), from = wordBox(pdf, 1, "this"), to = wordBox(pdf, 1, "part"),
                 first = wordBox(pdf, 1, "first");
  EXPECT_NEAR(a.left, from.xMin, 0.5f);
  EXPECT_NEAR(a.right, to.xMax, 0.5f);
  EXPECT_GT(a.left, read.xMax);
  EXPECT_LT(a.right, first.xMin);
  EXPECT_FLOAT_EQ(a.top - a.bottom, 14.0f);
  EXPECT_GE(a.top, 300.0f - from.yMin - 0.5f);
}

// The clean-ups by their log lines: while measuring on every hundredth page of a frame (its
// own count), once before drawing, and on every hundredth page drawn (the document's count).
// A block whose top margin takes it past the end of the body goes to the next page, one
// line long or many: none of its lines is drawn over the footer or in the margin below.
TEST_F(Documents, ABlockPushedPastTheBodyByItsTopMarginGoesOnTheNextPage) {
  const std::string style = R"(
frame { size: A4; margin: 15mm; font-family: helvetica; font-size: 11pt; region-after { extent: 15mm; } }
p.far { margin-top: 30mm; }
)";
  std::string many;
  for (int i = 0; i < 200; ++i) many += " m" + std::to_string(i);
  for (const std::string& pushed : {std::string("pushed"), "pushed" + many})
    for (int lines = 40; lines <= 47; ++lines) {
      std::string blocks;
      for (int i = 0; i < lines; ++i) blocks += "<p>line" + std::to_string(i) + "</p>";
      ASSERT_TRUE(format("<frame><region-after><p>footer</p></region-after><region-body>" + blocks +
                             "<p class=\"far\">" + pushed + "</p></region-body></frame>",
                         {}, style))
          << run.err;
      clean();
      bool seen = false;
      for (int i = 1; i <= pages(); ++i) {
        float footerTop = 0;
        for (const auto& [text, box] : wordBoxes(pdf, i))
          if (text == "footer") footerTop = box.yMin;
        ASSERT_GT(footerTop, 700.0f) << "page " << i;
        for (const auto& [text, box] : wordBoxes(pdf, i)) {
          if (text == "footer") continue;
          EXPECT_LT(box.yMax, footerTop) << text << " on page " << i << " after " << lines << " lines";
          seen = seen || text == "pushed";
        }
      }
      EXPECT_TRUE(seen) << lines;
    }
}

TEST_F(Documents, MemoryIsCleanedUpOnTheSchedulesPages) {
  pkg.write(".conf.json", R"({"log": {"out": "file", "info": true, "warnings": true}, "pathout": "$DEFAULT",)"
                          R"( "time-limit": 0, "mem-opt-on-every-page": 100})");
  ASSERT_TRUE(format("<frame><region-body>" + pagesOf("A", 150) + "</region-body></frame>\n<frame><region-body>" +
                         pagesOf("B", 120) + "</region-body></frame>",
                     {"-v"}))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 270);
  auto count = [&](const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = run.err.find(line); at != std::string::npos; at = run.err.find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Memory optimisation on page "), 2u) << run.err;
  EXPECT_EQ(count("report.xml: Memory optimisation on page 100\n"), 2u);
  EXPECT_EQ(count("report.xml: Memory optimisation before rendering 270 pages\n"), 1u);
  EXPECT_EQ(count("Memory optimisation on rendering page "), 2u);
  EXPECT_EQ(count("report.xml: Memory optimisation on rendering page 100\n"), 1u);
  EXPECT_EQ(count("report.xml: Memory optimisation on rendering page 200\n"), 1u);
  // The measuring ones come before the one before drawing, which comes before the drawing ones.
  EXPECT_LT(run.err.rfind("Memory optimisation on page"), run.err.find("Memory optimisation before rendering"));
  EXPECT_LT(run.err.find("Memory optimisation before rendering"), run.err.find("Memory optimisation on rendering"));
}

struct SFailingCase {
  const char* name;
  std::string content;
  std::vector<std::string> options;
  const char* message;
};

class Failing : public Documents, public testing::WithParamInterface<SFailingCase> {};

// Each fails the document with a message that names what is wrong, and writes no PDF.
TEST_P(Failing, WithAClearMessageAndNoPdf) {
  const SFailingCase& c = GetParam();
  EXPECT_FALSE(format(c.content, c.options));
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("formatting failed; no PDF was written"), std::string::npos) << run.err;
  EXPECT_FALSE(fileExists(pdf));
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Failing,
    testing::Values(
        SFailingCase{"NoRegionBody",
                     "<frame id=\"cover\"><region-before><p>Head</p></region-before></frame>",
                     {"--no-validate"},
                     "Element 'frame': The <frame id='cover'> has no region-body for its pages"},
        SFailingCase{"BarcodeValue",
                     "<frame><region-body><p>Code</p>\n<barcode type=\"EAN13\" value=\"59012X412345\"/>"
                     "</region-body></frame>",
                     {},
                     "Element 'barcode': Barcode EAN13: '59012X412345' holds a character that is not a digit"},
        SFailingCase{"TextInTheBody",
                     "<frame><region-body>stray words</region-body></frame>",
                     {"--no-validate"},
                     "Only blocks can stand in <region-body>, not text or inline content ('stray words')"},
        SFailingCase{"TooTallToPlace",
                     "<frame><region-body><p id=\"tall\" class=\"tall\">Tall</p><p>Next</p></region-body></frame>",
                     {},
                     "The element [p@id='tall'@class='tall'] cannot be placed: page after page it finds no room "
                     "in the <frame>"}),
    [](const testing::TestParamInfo<SFailingCase>& info) { return std::string(info.param.name); });

// An entity reference cannot be checked against the schema: the message says so, in the
// reader's words and with its line, not in the validator's.
TEST_F(Documents, AnEntityReferenceIsToldPlainlyWhenValidating) {
  const std::string doc = pkg.write("entity.xml",
                                    "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY co \"Northwind\">]>\n"
                                    "<document>\n<frame><region-body>\n<p>Company: &co;.</p>\n"
                                    "</region-body></frame>\n</document>\n");
  run = runTool({kMorvik, doc, "-o", out / "entity.pdf"});
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("Line 5: An entity reference is not read into the document, and a document that holds one "
                         "cannot be checked against the schema"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("Internal error"), std::string::npos) << run.err;
}

// A block taller than a page that goes along with the next one, kept whole or not, moves
// on once and then splits, every word on a page and the next block after it.
TEST_F(Documents, LongBlockGoingAlongWithTheNextSplitsOnceMovedOn) {
  for (const char* kind : {"whole", "keep"}) {
    ASSERT_TRUE(format("<frame><region-body><p>Before</p><p id=\"long\" class=\"" + std::string(kind) + "\">" +
                       longText(600) + "</p><p>Next</p></region-body></frame>"))
        << kind << ": " << run.err;
    clean();
    const int n = pages();
    ASSERT_GE(n, 3) << kind;
    EXPECT_EQ(page(1), "Before") << kind;
    EXPECT_EQ(page(2).rfind("word0 word1 ", 0), 0u) << kind;
    const std::string last = page(n);
    EXPECT_EQ(last.substr(last.size() - 12), "word599 Next") << kind;
    std::map<std::string, int> seen;
    std::istringstream text(runTool({"pdftotext", pdf, "-"}).out);
    for (std::string w; text >> w;) ++seen[w];
    int wrong = 0;
    for (int i = 0; i < 600; ++i)
      if (seen["word" + std::to_string(i)] != 1) ++wrong;
    EXPECT_EQ(wrong, 0) << kind;
  }
}

// Without an output element the library names the file "out.pdf", in the package's output
// folder; morvik finds it there, and -o takes it elsewhere.
TEST_F(Documents, WithoutAnOutputElementTheFileIsOutPdfInTheOutputFolder) {
  const std::string doc = pkg.write("untitled.xml", documentXml("<frame><region-body><p>Text</p></region-body></frame>"));
  SToolRun r = runTool({kMorvik, doc});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/out.pdf\n"), std::string::npos) << r.err;
  pdf = pkg.home / "output/out.pdf";
  clean();
  EXPECT_EQ(page(1), "Text");
  // Again with -o: the new out.pdf is moved over there; an old one does not count as new.
  r = runTool({kMorvik, doc, "-o", out / "named.pdf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + out / "named.pdf\n"), std::string::npos) << r.err;
  EXPECT_FALSE(fileExists(pkg.home / "output/out.pdf"));
  pdf = out / "named.pdf";
  clean();
}

// Text and inline content standing straight in a region (validation off) is set as a line
// of text of its own, where a region body refuses it.
TEST_F(Documents, TextStandingInARegionIsSetAsALine) {
  ASSERT_TRUE(format("<frame><region-body><p>Fine</p><region>loose text</region><region><b>bold</b></region>"
                     "<p>After</p></region-body></frame>",
                     {"--no-validate"}))
      << run.err;
  clean();
  EXPECT_EQ(page(1), "Fine loose text bold After");
}

// A heading kept with a paragraph longer than a page moves with its first lines; the
// paragraph then runs on over the next pages.
TEST_F(Documents, AHeadingKeptWithALongParagraphStillFormats) {
  ASSERT_TRUE(format("<frame><region-body><p>Before</p><p class=\"keep\">Heading</p><p>" + longText(600) +
                     "</p></region-body></frame>"))
      << run.err;
  clean();
  EXPECT_GE(pages(), 3);
  EXPECT_EQ(page(1).rfind("Before Heading word0 word1", 0), 0u) << page(1);
}

// Bodies for odd and for even pages take turns, each going on where its last page stopped;
// once one is done, its pages show the side regions only, until the other is done too.
TEST_F(Documents, BodiesForOddAndEvenPagesTakeTurns) {
  ASSERT_TRUE(format("<frame><region-before page=\"odd\"><p>Odd head</p></region-before>"
                     "<region-body page=\"even\">" + pagesOf("Even", 1) + "</region-body>"
                     "<region-body page=\"odd\">" + pagesOf("Odd", 3) + "</region-body></frame>",
                     {"--no-validate"}))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 5);
  const char* expected[] = {"Odd head Odd 1", "Even 1", "Odd head Odd 2", "", "Odd head Odd 3"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(page(i), expected[i - 1]) << "page " << i;
}

// Column weights that add up to 0 leave one column over the body's whole width: a line that
// fits that width is not broken.
TEST_F(Documents, ColumnWeightsOfZeroGiveOneFullWidthColumn) {
  const std::string line = "One line of words that is wider than half the body";
  for (const char* columns : {"0 0", "2"}) {
    ASSERT_TRUE(format("<frame><region-body><p>" + line + "</p></region-body></frame>", {},
                       std::string(kStyle) + "frame { region-body { columns: " + columns + "; column-gap: 10pt; } }"))
        << run.err;
    const std::string text = runTool({"pdftotext", "-raw", pdf, "-"}).out;
    if (std::string(columns) == "0 0") EXPECT_NE(text.find(line + "\n"), std::string::npos) << text;
    else EXPECT_EQ(text.find(line), std::string::npos) << "two columns break the line: " << text;
  }
}

// ---- Generated content ----

namespace {

// The boxes of the words of page 1 whose text starts with prefix, in drawing order.
std::vector<SWordBox> boxesStartingWith(const std::string& pdf, const std::string& prefix) {
  const std::string box = runTool({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).out;
  std::vector<SWordBox> out;
  for (std::size_t at = box.find(">" + prefix); at != std::string::npos; at = box.find(">" + prefix, at + 1)) {
    const std::size_t w = box.rfind("<word", at);
    if (w == std::string::npos || box.find('>', w) != at) continue;
    SWordBox b;
    std::sscanf(box.c_str() + w, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &b.xMin, &b.yMin, &b.xMax,
                &b.yMax);
    out.push_back(b);
  }
  return out;
}

}  // namespace

// A contents page: dotted leaders up to the page numbers of the entries, their dots
// starting at the same x on every line (the tab grid), whatever the text before them.
TEST_F(Documents, AContentsPageWithDottedLeaders) {
  ASSERT_TRUE(format("<toc><region-body>"
                     "<p link=\"one\">Introduction<leader/><ng style=\"mode: toc\"/></p>"
                     "<p link=\"two\">Appendix<leader/><ng style=\"mode: toc\"/></p></region-body></toc>\n"
                     "<frame><region-body><p class=\"page\" linkref=\"one\">One</p><p class=\"page\">More</p>"
                     "<p linkref=\"two\">Two</p></region-body></frame>",
                     {}, std::string(kStyle) + "p { stops: 100pt } leader { use-tabs: yes; space-end: 8pt }"))
      << run.err;
  clean();
  EXPECT_EQ(page(1).substr(0, 12), "Introduction");
  const std::vector<SWordBox> dots = boxesStartingWith(pdf, "...");
  ASSERT_EQ(dots.size(), 2u) << runTool({"pdftotext", "-bbox", pdf, "-"}).out;
  EXPECT_NEAR(dots[0].xMin, dots[1].xMin, 0.5f);
  // 100 points from the page's edge.
  EXPECT_NEAR(dots[0].xMin, 100.0f, 1.0f);
  // The page numbers come after the dots, at the line's end.
  const SWordBox two = wordBox(pdf, 1, "2"), four = wordBox(pdf, 1, "4");
  EXPECT_GT(two.xMin, dots[0].xMax);
  EXPECT_GT(four.xMin, dots[1].xMax);
  EXPECT_GT(two.xMax, 270.0f);
}

// A page number wider than the placeholder measured with the line ends where the line
// ends all the same: the leader before it gives way, for one, two and three digits.
TEST_F(Documents, AContentsPageNumberOfAnyWidthEndsAtTheLinesEnd) {
  ASSERT_TRUE(format("<toc><region-body>"
                     "<p link=\"one\">One<leader/><ng style=\"mode: toc\"/></p>"
                     "<p link=\"ten\">Ten<leader/><ng style=\"mode: toc\"/></p>"
                     "<p link=\"hundred\">Hundred<leader/><ng style=\"mode: toc\"/></p></region-body></toc>\n"
                     "<frame><region-body><p class=\"page\" linkref=\"one\">One</p>" +
                     pagesOf("x", 8) + "<p class=\"page\" linkref=\"ten\">Ten</p>" + pagesOf("y", 89) +
                     "<p linkref=\"hundred\">Hundred</p></region-body></frame>",
                     {}, std::string(kStyle) + "leader { space-start: 4pt; space-end: 4pt }"))
      << run.err;
  clean();
  const SWordBox one = wordBox(pdf, 1, "2"), ten = wordBox(pdf, 1, "11"), hundred = wordBox(pdf, 1, "101");
  // The body's right edge: 300 points less the margin of 20.
  for (const SWordBox& b : {one, ten, hundred}) EXPECT_NEAR(b.xMax, 280.0f, 0.05f);
  const std::vector<SWordBox> dots = boxesStartingWith(pdf, "...");
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_LT(dots[1].xMax, ten.xMin);
  EXPECT_LT(dots[2].xMax, hundred.xMin);
}

// A letter filled from a variables file: a name and the date of the document.
TEST_F(Documents, ALetterFilledFromAVariablesFile) {
  pkg.write("resources/xml/letter.xml", "<variables><variable id=\"name\" value=\"Ms Jones\"/>"
                                        "<variable id=\"date\" value=\"$DATE\"/></variables>");
  ASSERT_TRUE(format("<variables src=\"res://letter.xml\"/><frame><region-body>"
                     "<p>Date: <var ref=\"date\"/></p><p>Dear <var ref=\"name\"/>,</p>"
                     "<p><with-variable id=\"name\" value=\"Sir\"/>Or <var ref=\"name\"/> and <var ref=\"name\"/>.</p>"
                     "<p>Price <uni c=\"20AC\"/>5</p></region-body></frame>"))
      << run.err;
  clean();
  const std::string text = page(1);
  ASSERT_EQ(text.substr(0, 6), "Date: ") << text;
  const std::string date = text.substr(6, 10);
  for (std::size_t i = 0; i < date.size(); ++i)
    EXPECT_TRUE(i == 4 || i == 7 ? date[i] == '-' : date[i] >= '0' && date[i] <= '9') << date;
  // Values are pushed while the document is read: the first var of the id takes it.
  EXPECT_EQ(text.substr(16), " Dear Sir, Or Ms Jones and Ms Jones. Price \xE2\x82\xAC" "5");
}

// A rule leader: its ink lies under its room, between the texts on either side, with
// its spaces clear of both; over the line's free room or over a given width.
TEST_F(Documents, ARuleLeaderInksItsRoom) {
  struct SCase {
    const char* what;
    const char* width;
    float room;  // at least, between the texts
  } cases[] = {{"the free room", "", 100.0f}, {"a given width", "width: 50pt; ", 58.0f}};
  for (const SCase& c : cases) {
    ASSERT_TRUE(format("<frame><region-body><p>Name<leader/>End</p></region-body></frame>", {},
                       std::string(kStyle) + "leader { pattern: rule; rule: 2pt solid black; space-start: 4pt; "
                                             "space-end: 4pt; " + c.width + "}"))
        << run.err;
    clean();
    const SWordBox name = wordBox(pdf, 1, "Name"), end = wordBox(pdf, 1, "End");
    ASSERT_GT(end.xMin, name.xMax + c.room) << c.what;
    const SGrayImage img = renderPage(pdf, 1, 72);
    ASSERT_EQ(img.width, 300);
    // The darkest row under the words' bottom, near the baseline.
    auto dark = [&](int x, int y) { return img.at(x, y) < 128; };
    int row = -1;
    for (int y = static_cast<int>(name.yMin); y < static_cast<int>(name.yMax) + 3 && row < 0; ++y)
      if (dark(static_cast<int>((name.xMax + end.xMin) / 2), y)) row = y;
    ASSERT_GE(row, 0) << c.what;
    // Ink from a few points after "Name" to a few points before "End", none outside.
    EXPECT_TRUE(dark(static_cast<int>(name.xMax) + 7, row)) << c.what;
    EXPECT_TRUE(dark(static_cast<int>(end.xMin) - 10, row)) << c.what;
    EXPECT_FALSE(dark(static_cast<int>(name.xMax) + 1, row)) << c.what;
    EXPECT_FALSE(dark(static_cast<int>(end.xMin) - 1, row)) << c.what;
  }
}

// Two leaders of one line share its free room: the text after the second stays inside
// the page, and the dots of each fill about half of the room.
TEST_F(Documents, TwoLeadersShareTheFreeRoomOfTheirLine) {
  ASSERT_TRUE(format("<frame><region-body><p>one<leader/>two<leader/>three</p></region-body></frame>", {},
                     std::string(kStyle) + "leader { space-start: 4pt; space-end: 6pt }"))
      << run.err;
  clean();
  const SWordBox one = wordBox(pdf, 1, "one"), two = wordBox(pdf, 1, "two"), three = wordBox(pdf, 1, "three");
  const std::vector<SWordBox> dots = boxesStartingWith(pdf, "...");
  ASSERT_EQ(dots.size(), 2u) << runTool({"pdftotext", "-bbox", pdf, "-"}).out;
  EXPECT_LT(one.xMax, dots[0].xMin);
  EXPECT_LT(dots[0].xMax, two.xMin);
  EXPECT_LT(two.xMax, dots[1].xMin);
  EXPECT_LT(dots[1].xMax, three.xMin);
  // The body ends 20 points before the page's edge: the last word ends there.
  EXPECT_NEAR(three.xMax, 280.0f, 0.5f);
  // The second leader's dots are one full stop longer: a few points of difference.
  EXPECT_NEAR(dots[0].xMax - dots[0].xMin, dots[1].xMax - dots[1].xMin, 6.0f);
}

// A paragraph whose words stand in inline elements crosses pages: the line taken back at
// each page's end comes again whole on the next, inside one long element or in many.
TEST_F(Documents, WordsOfInlineElementsCrossPagesWhole) {
  struct SCase {
    const char* what;
    std::string (*word)(int i);  // the markup of word i
    const char* open;
    const char* close;
  } cases[] = {
      {"one bold run", [](int i) { return "w" + std::to_string(i) + " "; }, "<b>", "</b>"},
      {"bold words", [](int i) { return "<b>w" + std::to_string(i) + "</b> "; }, "", ""},
      {"italics in bold", [](int i) { return "<i>w" + std::to_string(i) + "</i> "; }, "<b>x ", "</b>"},
  };
  const int n = 600;
  for (const SCase& c : cases) {
    std::string words;
    for (int i = 1; i <= n; ++i) words += c.word(i);
    ASSERT_TRUE(format("<frame><region-body><p>" + std::string(c.open) + words + c.close +
                       "</p></region-body></frame>"))
        << c.what << ": " << run.err;
    clean();
    ASSERT_GE(pages(), 3) << c.what;
    std::map<std::string, int> seen;
    std::istringstream text(runTool({"pdftotext", pdf, "-"}).out);
    for (std::string w; text >> w;) ++seen[w];
    int wrong = 0;
    for (int i = 1; i <= n; ++i)
      if (seen["w" + std::to_string(i)] != 1) ++wrong;
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

// Read back from the PDF: the line break after an inline element in an indented source
// is a space between the words, and a no-break space keeps an amount and its unit on one
// line wherever the line would end (the paragraphs move the amount along the line).
TEST_F(Documents, SpacesOfAnIndentedSourceAndNoBreakSpaces) {
  std::string body = "<p>The word <b>bold</b>\n   starts the next source line, <i>this</i>\n\tone too.</p>\n";
  const int n = 30;
  for (int k = 15; k < 15 + n; ++k) {
    std::string xs;
    for (int i = 0; i < k; ++i) xs += "x ";
    body += "<p>" + xs + "5&#160;000&#160;EUR, Mr.&#160;Smith paid.</p>\n";
  }
  ASSERT_TRUE(format("<frame><region-body>\n" + body + "</region-body></frame>")) << run.err;
  clean();
  const std::string text = runTool({"pdftotext", pdf, "-"}).out;
  const std::string all = squeezed(text);
  EXPECT_NE(all.find("The word bold starts the next source line, this one too."), std::string::npos) << all;
  int amounts = 0, names = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    amounts += line.find("5 000 EUR,") != std::string::npos;
    names += line.find("Mr. Smith") != std::string::npos;
  }
  EXPECT_EQ(amounts, n) << text;
  EXPECT_EQ(names, n) << text;
}

// "page-break: after" ends the page after its block, whatever the block's kind.
TEST_F(Documents, APageBreakAfterABlockEndsItsPage) {
  pkg.write("dot.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                       "<rect width=\"20\" height=\"20\" fill=\"red\"/></svg>");
  struct SCase {
    const char* what;
    const char* block;
    const char* first;  // the words of the first page
  } cases[] = {
      {"a paragraph", "<p class=\"after\">block</p>", "before block"},
      {"a canvas", "<canvas class=\"after\"><rectangle x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></canvas>", "before"},
      {"a barcode", "<barcode class=\"after\" type=\"C39\" value=\"AB\"/>", "before"},
      {"an image", "<image class=\"after\" src=\"dot.svg\"/>", "before"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(std::string("<frame><region-body><p>before</p>") + c.block +
                           "<p>next</p></region-body></frame>",
                       {}, std::string(kStyle) + ".after { page-break: after }"))
        << c.what << ": " << run.err;
    clean();
    ASSERT_EQ(pages(), 2) << c.what;
    EXPECT_EQ(page(1), c.first) << c.what;
    EXPECT_EQ(page(2), "next") << c.what;
  }
  // The picture stands on the first page.
  const SToolRun images = runTool({"pdfimages", "-f", "1", "-l", "1", "-list", pdf});
  EXPECT_NE(images.out.find("image"), std::string::npos) << images.out;
}

// A stretched paragraph fills each of its lines, its only or last line too, with every
// word inside the body: its words were drawn each followed by its own width again, and
// ran off the page.
TEST_F(Documents, StretchedLinesFillTheBodyAndStayInIt) {
  const std::string text = "The committee met on Tuesday to review the budget for the coming year.";
  const std::string style = std::string(kStyle) + "p { text-align: stretched; }\n";
  ASSERT_TRUE(format("<frame><region-body><p>" + text + "</p><p>Short line</p></region-body></frame>", {}, style))
      << run.err;
  clean();
  EXPECT_EQ(page(1), text + " Short line");
  float right = 0.0f;
  for (const auto& [word, box] : wordBoxes(pdf, 1)) {
    EXPECT_LE(box.xMax, 280.5f) << word;
    right = std::max(right, box.xMax);
  }
  // The body ends 20 points before the page's edge; the last word of each line reaches it.
  EXPECT_GT(right, 278.0f);
  EXPECT_GT(wordBox(pdf, 1, "line").xMax, 278.0f);
}
