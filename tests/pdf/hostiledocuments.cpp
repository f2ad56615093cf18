// Documents that once hung the layout (or might): each is formatted with the time limit
// off and a page cap, and ends with a PDF that real tools accept or with an error that
// names the element; reaching the cap means the layout ran away. The files are the
// inputs of the whole-document fuzz target (the first byte chooses validation).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/words/testfonts.h"

namespace {

constexpr std::uint32_t kPageCap = 200;

enum class Outcome {
  Pdf,    // a PDF that shows the words given
  Error,  // the document fails with the message given
  // A negative margin may lift text off the page: the document must only end, short of the cap.
  Ends,
};

struct SHostileCase {
  const char* name;
  std::string document;  // a file of tests/data/pdf/hostile-documents/, or the text itself
  Outcome outcome;
  std::vector<std::string> shows;  // words of the PDF's text, or the start of the error
  int pages = 0;                   // the page count, when it matters
};

std::string fixture(const std::string& name) {
  const std::string text = readFile(std::string(MORVIK_TEST_DATA) + "pdf/hostile-documents/" + name);
  return text.empty() ? text : text.substr(1);  // the fuzz target's validation byte
}

// The error a document's loading ends with; empty when it loads.
std::string loadError(const std::string& xml, std::uint64_t elementLimit = 0) {
  TPDFDocument d("report.xml", false, "");
  if (elementLimit) d.setElementLimit(elementLimit);
  try {
    d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The body's exit code, run in a child process whose address space is capped: memory
// that grows past the cap ends it otherwise (a refused allocation, a signal). Under
// AddressSanitizer, whose shadow alone takes terabytes of address space, the child runs
// uncapped: the sanitizer's own checks watch it instead.
int inBoundedChild(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
#ifdef __SANITIZE_ADDRESS__
    (void)bytes;
    int code = 97;
#else
    const rlimit cap{bytes, bytes};
    int code = setrlimit(RLIMIT_AS, &cap) == 0 ? 97 : 96;
#endif
    try {
      if (code == 97) code = body();
    } catch (...) {
      code = 98;
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string words(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += i ? " word" : "word";
  return out;
}

// A table body of n one-cell rows, "r1" to "rN".
std::string bodyRows(int n) {
  std::string out = "<tbody>";
  for (int i = 1; i <= n; ++i) out += "<trow><entry>r" + std::to_string(i) + "</entry></trow>";
  return out + "</tbody>";
}

std::string inFrame(const std::string& style, const std::string& body) {
  return "<document><style>" + style + "</style><frame><region-body>" + body + "</region-body></frame></document>";
}

class HostilePackage : public testing::Test {
protected:
  SPackage pkg{R"({"log": {"out": "file", "info": true, "warnings": true, "path": "$DEFAULT"},)"
               R"( "pathout": "$DEFAULT", "time-limit": 0})"};
  TempDir out;
  std::unique_ptr<TCurrentDirGuard> dir;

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
};

class HostileDocuments : public HostilePackage, public testing::WithParamInterface<SHostileCase> {};

TEST_P(HostileDocuments, EndWithAPdfOrAnErrorNamingTheElement) {
  const SHostileCase& c = GetParam();
  const std::string xml = c.document.front() == '<' ? c.document : fixture(c.document);
  ASSERT_FALSE(xml.empty()) << c.document;
  TPDFDocument d("report.xml", false, "");
  d.setPageLimit(kPageCap);
  bool ok = false;
  std::string error;
  try {
    ok = d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())) &&
         d.generate() && d.make();
  } catch (const std::exception& e) {
    error = e.what();  // the builder's caller would log it
  }
  const std::string log = pkg.log() + error;
  EXPECT_EQ(log.find("The document makes more than"), std::string::npos) << log;
  EXPECT_EQ(log.find("time limit"), std::string::npos) << log;
  if (c.outcome == Outcome::Error) {
    EXPECT_FALSE(ok);
    for (const std::string& w : c.shows) EXPECT_NE(log.find(w), std::string::npos) << w << "\n" << log;
    return;
  }
  if (c.outcome == Outcome::Ends && !ok) return;
  ASSERT_TRUE(ok) << log;
  const std::string pdf = out / "report.pdf";
  ASSERT_EQ(d.save(pdf, false), 1);
  SToolRun check = runTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.code, 0) << check.out << check.err;
  if (c.outcome == Outcome::Ends) return;
  const std::string text = runTool({"pdftotext", pdf, "-"}).out;
  for (const std::string& w : c.shows) EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
  if (c.pages) {
    EXPECT_EQ(d.pages().size(), static_cast<std::size_t>(c.pages));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, HostileDocuments,
    testing::Values(
        // Text after the last entry of a full row: the row's leftovers stacked into its
        // last column, and the text's measuring moved the row past its end under it.
        SHostileCase{"TextAfterTheEntriesOfAFullRow",
                     inFrame("", "<table><columns><column/></columns><tbody><trow><entry>one</entry>( </trow>"
                                 "<trow><entry>two</entry></trow></tbody></table><p>after</p>"),
                     Outcome::Pdf, {"one", "two", "after"}},
        // A title with a top margin and none at the bottom, after a paragraph: the place
        // below it rounded a hair into it, and the title was offered again for ever.
        SHostileCase{"TitleMarginAfterAParagraph", "hang-title-margin.xml", Outcome::Pdf,
                     {"Why", "Paragraphs", "short"}, 1},
        SHostileCase{"TitlesAndParagraphs", "hang-title-margin-b.xml", Outcome::Pdf, {"Section 0", "Section 9"}},
        SHostileCase{"TitleMarginsOfEightToEighteenPoints",
                     inFrame("title { margin-top: 8pt; } p { margin-bottom: 0pt; }",
                             "<title>A</title><p>" + words(40) + "</p><title>B</title><p>b</p><title>C</title>"
                             "<p>" + words(70) + "</p><title>D</title><p>d</p>"),
                     Outcome::Pdf, {"A", "B", "C", "D"}, 1},
        // An unbreakable block taller than the page inside a container stands oversize,
        // as it does in the body itself, and the page after goes on.
        SHostileCase{"UnbreakableInACollection", "hang-nested-unbreakable.xml", Outcome::Pdf, {"first", "tall"}, 1},
        SHostileCase{"UnbreakableInARegion", "hang-region-unbreakable.xml", Outcome::Pdf, {"first", "tall"}, 1},
        SHostileCase{"UnbreakableInACollectionBeforeMore",
                     inFrame("", "<collection><p>first</p><p style=\"block-break: no; height: 2000pt\">tall</p>"
                                 "<p>third</p></collection><p>after</p>"),
                     Outcome::Pdf, {"first", "tall", "third", "after"}},
        SHostileCase{"UnbreakableTwoCollectionsDeep",
                     inFrame("", "<collection><collection><p>first</p>"
                                 "<p style=\"block-break: no; height: 2000pt\">tall</p></collection></collection>"),
                     Outcome::Pdf, {"first", "tall"}},
        // Kept with what follows, the container is taken back whole from every page: the
        // frame finds nothing kept page after page and names it.
        SHostileCase{"UnbreakableInACollectionKeptWithTheNext",
                     inFrame("", "<collection id=\"c\" style=\"follow-next: always\"><p>first</p>"
                                 "<p style=\"block-break: no; height: 2000pt\">tall</p></collection><p>after</p>"),
                     Outcome::Error, {"The element [collection@id='c'", "cannot be placed"}},
        // A line break of automatic height fills what is left of the page's column, in a
        // container too, whose own layout has no end: it once grew taller than any page and
        // moved on page after page.
        SHostileCase{"LineBreakOfAutoHeightInACollection",
                     inFrame("", "<collection><br style=\"height: auto\"/></collection>"), Outcome::Pdf, {}, 1},
        SHostileCase{"LineBreakOfAutoHeightInNestedTopics",
                     inFrame("", "<topic><title>One</title><p>a</p><topic><title>Two</title>"
                                 "<br style=\"height: auto\"/></topic></topic>"),
                     Outcome::Pdf, {"One", "Two"}, 1},
        SHostileCase{"LineBreakOfAutoHeightInAPaddedCollectionBeforeMore",
                     inFrame("collection { padding: 10pt; margin-bottom: 10pt; border: 2pt solid black; }",
                             "<p>a</p><collection><p>b</p><br style=\"height: auto\"/></collection><p>after</p>"),
                     Outcome::Pdf, {"a", "b", "after"}, 2},
        SHostileCase{"LineBreaksOfAFractionAndAPercentInACollection",
                     inFrame("", "<collection><br style=\"height: 50f\"/><br style=\"height: 40%\"/></collection>"
                                 "<p>after</p>"),
                     Outcome::Pdf, {"after"}, 1},
        SHostileCase{"ListsTopicsAndALineBreakOfAutoHeight", "lists.xml", Outcome::Pdf, {"One", "Two", "Three"}},
        // Blocks of automatic, fractional or relative height take their room the same way:
        // in a topic they were as tall as the endless layout, and made pages for ever, failed
        // the document or were dropped.
        SHostileCase{"ListOfAutoHeightInNestedTopics",
                     inFrame("ol { height: auto; }", "<topic><title>One</title><p>a</p><topic><title>Two</title>"
                                                     "<ol><li>item</li></ol></topic></topic><p>after</p>"),
                     Outcome::Pdf, {"One", "Two", "item", "after"}},
        SHostileCase{"ParagraphOfAutoHeightInACollection",
                     inFrame("p.x { height: auto; }", "<collection><p class=\"x\">item</p></collection><p>after</p>"),
                     Outcome::Pdf, {"item", "after"}, 2},
        SHostileCase{"ParagraphsOfAFractionAndAPercentInATopic",
                     inFrame("p.f { height: 50f; } p.h { height: 40%; }",
                             "<topic><title>One</title><p class=\"f\">half</p><p class=\"h\">part</p></topic>"
                             "<p>after</p>"),
                     Outcome::Pdf, {"half", "part", "after"}, 1},
        SHostileCase{"NegativeInfiniteMargin", "hang-neginf-margin.xml", Outcome::Ends, {}},
        // A title and the paragraph kept with it took each other back in turn on one page.
        SHostileCase{"NegativeInfiniteMarginWithTitles", "hang-neginf-margin-titles.xml", Outcome::Pdf,
                     {"Section 3", "Section 8"}},
        // Taller title margins: a paragraph broken part way swung between two places on one
        // page, and the last try alone never repeated.
        SHostileCase{"NegativeInfiniteMarginSwingingBetweenTwoPlaces", "hang-neginf-margin-swing.xml", Outcome::Pdf,
                     {"Section 3", "Section 6"}},
        // Values the style reader passes over with a warning: the document formats.
        SHostileCase{"InfiniteTopMargin", inFrame("p { margin-top: 1e39pt; }", "<p>a</p><p>b</p>"), Outcome::Pdf,
                     {"a", "b"}},
        SHostileCase{"NegativeFontSize", inFrame("p { font-size: -12pt; }", "<p>" + words(80) + "</p><p>b</p>"),
                     Outcome::Pdf, {"word word word", "b"}},
        SHostileCase{"GapWiderThanTheBody", inFrame("region-body { columns: 2; column-gap: 2000pt; }", "<p>a</p>"),
                     Outcome::Pdf, {"a"}},
        SHostileCase{"NegativeFloatWidth",
                     inFrame("", "<p style=\"float: left; width: -50pt\">a</p><p>" + words(60) + "</p>"),
                     Outcome::Pdf, {"a", "word word word"}},
        SHostileCase{"IntegerOutOfRange", inFrame("p { z-index: 99999999999999999999; }", "<p>a</p>"), Outcome::Pdf,
                     {"a"}},
        // Pages no reader can draw, or with no room inside their margins, are named.
        SHostileCase{"PageSmallerThanItsMargins",
                     "<document><style>frame { width: 100pt; height: 100pt; margin: 60pt; }</style>"
                     "<frame><region-body><p>a</p></region-body></frame></document>",
                     Outcome::Error, {"smaller than its margins"}},
        SHostileCase{"PageSideOfABillionPoints",
                     "<document><style>frame { height: 1000000000pt; }</style>"
                     "<frame><region-body><p>a</p></region-body></frame></document>",
                     Outcome::Error, {"a page side lies between 3 and 14,400 points"}},
        // Tables: the structural errors, and what no page part holds.
        SHostileCase{"TableWithoutContent", inFrame("", "<table/>"), Outcome::Error,
                     {"Table's first child must be always <columns>"}},
        SHostileCase{"TableWithoutColumnsFirst",
                     inFrame("", "<table><tbody><trow><entry>a</entry></trow></tbody><columns count=\"1\"/></table>"),
                     Outcome::Error, {"Table's first child must be always <columns>"}},
        SHostileCase{"TableOfColumnsOnly", inFrame("", "<table><columns count=\"2\"/></table>"), Outcome::Error,
                     {"Table has no content!"}},
        SHostileCase{"TableOfNoColumns",
                     inFrame("", "<table><columns count=\"-3\"/><tbody><trow><entry>a</entry></trow></tbody></table>"),
                     Outcome::Error, {"Table has no defined columns == 0!"}},
        SHostileCase{"TableRowTallerThanAPage",
                     inFrame("", "<table id=\"t\"><columns count=\"1\"/><theader><trow><entry>h</entry></trow>"
                                 "</theader><tbody><trow><entry>a</entry></trow><trow id=\"tall\" "
                                 "style=\"height: 2000pt\"><entry>b</entry></trow></tbody></table>"),
                     Outcome::Error, {"[table@id='t']", "[trow@id='tall'", "does not fit an empty page part"}},
        SHostileCase{"TableHeaderTallerThanAPage",
                     inFrame("", "<table id=\"t\"><columns count=\"1\"/><theader><trow><entry>h</entry></trow>"
                                 "<trow style=\"height: 2000pt\"><entry>h</entry></trow></theader><tbody><trow>"
                                 "<entry>a</entry></trow></tbody></table>"),
                     Outcome::Error, {"[table@id='t']", "cannot be placed"}},
        SHostileCase{"TableHeaderFillingEveryPart",
                     inFrame("frame { width: 300pt; height: 200pt; margin: 10pt; } trow.h { height: 170pt; }",
                             "<table id=\"t\"><columns count=\"1\"/><theader><trow class=\"h\"><entry>h</entry>"
                             "</trow></theader><tbody><trow><entry>a</entry></trow><trow><entry>b</entry></trow>"
                             "</tbody></table>"),
                     Outcome::Error, {"[table@id='t']", "does not fit an empty page part"}},
        SHostileCase{"TableEntryOfTenThousandWords",
                     inFrame("", "<table id=\"t\"><columns count=\"2\"/><tbody><trow><entry>" + words(10000) +
                                 "</entry><entry>x</entry></trow></tbody></table>"),
                     Outcome::Error, {"[table@id='t']", "cannot be placed"}},
        // The span covers every column of the rows below it: their entries find no column
        // and are left out, not drawn over it.
        SHostileCase{"TableSpansPastItsEdgesAndRowsOfAnyLength",
                     inFrame("", "<table><columns count=\"2\"/><tbody><trow><entry style=\"column-span: 5; "
                                 "row-span: 100\">a</entry></trow><trow><entry>b</entry><entry>c</entry>"
                                 "<entry>d</entry></trow><trow><entry>e</entry></trow><trow/></tbody></table>"
                                 "<p>after</p>"),
                     Outcome::Pdf, {"a", "after"}},
        // Kept whole, the table has no part for its repeated footer to close.
        SHostileCase{"KeptTableWithARepeatedFooterTallerThanAPage",
                     inFrame("tfooter { repeated: true; }",
                             "<table style=\"block-break: no\"><columns count=\"1\"/>" + bodyRows(200) +
                                 "<tfooter><trow><entry>total</entry></trow></tfooter></table><p>after</p>"),
                     Outcome::Ends, {}},
        // Text straight in a table, which only holds columns and row groups, is left out:
        // measured as a part of the table it made pages for ever once the table broke.
        SHostileCase{"TextBetweenTheColumnsAndTheRowsOfATableThatBreaks",
                     inFrame("frame { size: A7; }", "<table><columns count=\"1\"/>stray<theader><trow><entry>h"
                                                    "</entry></trow></theader>text" + bodyRows(60) + "</table>"
                                                    "<p>after</p>"),
                     Outcome::Pdf, {"r1", "r60", "after"}}),
    [](const testing::TestParamInfo<SHostileCase>& info) { return std::string(info.param.name); });

// Thirty template files, each naming the next twice: a billion uses of a hundred bytes.
// Each file is read once for the document, and what the uses make counts against the
// element limit as it is made: the document ends at the limit, in a child whose address
// space is capped at a gigabyte.
TEST_F(HostilePackage, TemplatesThatFanOutEndAtTheElementLimit) {
  for (int i = 0; i < 30; ++i) {
    const std::string next = "<template src=\"res://t" + std::to_string(i + 1) + ".xml\"/>";
    pkg.write("resources/xml/t" + std::to_string(i) + ".xml",
              "<template><p>t" + std::to_string(i) + "</p>" + (i < 29 ? next + next : "") + "</template>");
  }
  const std::string xml = inFrame("", "<template src=\"res://t0.xml\"/><p>after</p>");
  EXPECT_EQ(loadError(xml, 20000), "The document makes more than 20000 elements");
  const int code = inBoundedChild(rlim_t{1} << 30, [&] {
    return loadError(xml) == "The document makes more than 1000000 elements" ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
}

// An element that a variables file or a template cannot hold names the file and its line.
TEST_F(HostilePackage, AnElementAFileCannotHoldNamesTheFile) {
  pkg.write("resources/xml/v.xml", "<variables>\n<variable id=\"a\" value=\"x\"/>\n<variables/>\n</variables>");
  pkg.write("resources/xml/t.xml", "<template>\n\n<p>a</p><frame/>\n</template>");
  const struct {
    std::string document;
    std::string error;
  } cases[] = {
      {"<document><variables src=\"res://v.xml\"/><frame><region-body><p><var ref=\"a\"/></p></region-body>"
       "</frame></document>",
       "Undefined element 'variables' when parsing XML in the file 'resources/xml/v.xml' (line 3)"},
      {inFrame("", "<template src=\"res://t.xml\"/>"),
       "Undefined element 'frame' when parsing XML in the file 'resources/xml/t.xml' (line 3)"},
  };
  // The files are named as the package's folder holds them.
  for (const auto& c : cases) EXPECT_EQ(loadError(c.document), c.error);
}

}  // namespace
