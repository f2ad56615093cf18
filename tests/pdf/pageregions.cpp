// Small documents formatted through the library and read back with real tools: what the
// column-filling loop of the page regions shows on each page, bodies chosen by page parity,
// and the page guides.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/document.h"
#include "pdf/libmain.h"
#include "tests/pdf/loading.h"
#include "tests/support/pdffixture.h"
#include "tests/words/testfonts.h"

namespace {

// Small pages; a paragraph of class "page" ends its page.
const char* kSheet = R"(
frame {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
    region-before {
        extent: 30pt;
    }
    region-after {
        extent: 30pt;
    }
}
p.page {
    page-break: after;
}
p.stamp {
    position: absolute;
    left: 150pt;
    top: 5pt;
    width: 100pt;
    repeat: true;
}
)";

std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string pagesOf(const std::string& word, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "<p class=\"page\">" + word + " " + std::to_string(i) + "</p>";
  return out;
}

// " word word ...", n times.
std::string words(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += " word";
  return out;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class PageRegions : public DocumentTest {
protected:
  TempDir out;
  std::unique_ptr<TPDFDocument> d;
  std::string pdf;
  std::string error;

  void SetUp() override {
    DocumentTest::SetUp();
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  void TearDown() override {
    d.reset();
    g_fontsLib.reset();
    DocumentTest::TearDown();
  }
  // Formats the frames under the sheet, with the time limit off, into out/report.pdf.
  bool format(const std::string& frames, const std::string& sheet = kSheet) {
    const std::string xml =
        documentXml("<output name=\"report\"/><style>" + sheet + "</style>" + frames, " time-limit=\"0\"");
    d = std::make_unique<TPDFDocument>("report.xml", false, "");
    try {
      if (!d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())))
        return false;
      if (!d->generate() || !d->make()) return false;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
    pdf = out / "report.pdf";
    if (d->save(pdf, false) != 1) return false;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
    return true;
  }
  int pages() const { return std::stoi(runTool({"qpdf", "--show-npages", pdf}).out); }
  std::string page(int i) const {
    return squeezed(runTool({"pdftotext", "-raw", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out);
  }
  // The page's content stream, uncompressed.
  std::string contents(int i) const {
    return runTool({"qpdf", "--show-object=" + std::to_string(2 * i + 2), "--filtered-stream-data", pdf}).out;
  }
};

}  // namespace

// A repeated, absolutely placed child of a region-before is measured again with the rest of
// the region on every page: each page shows one copy, with its own page number.
TEST_F(PageRegions, ARepeatedChildOfARegionBeforeStandsOnceOnEveryPage) {
  ASSERT_TRUE(format("<frame><region-before><p>Head</p>"
                     "<p class=\"stamp\">Stamp <ng style=\"mode: page\"/></p></region-before>"
                     "<region-body>" + pagesOf("Body", 4) + "</region-body></frame>"))
      << error << pkg.log();
  ASSERT_EQ(pages(), 4);
  for (int i = 1; i <= 4; ++i) {
    const std::string text = page(i);
    EXPECT_EQ(occurrences(text, "Stamp"), 1u) << "page " << i << ": " << text;
    EXPECT_NE(text.find("Stamp " + std::to_string(i)), std::string::npos) << "page " << i << ": " << text;
    EXPECT_NE(text.find("Body " + std::to_string(i)), std::string::npos) << "page " << i << ": " << text;
  }
}

// In the body the repeated child is measured once where it stands and again on each later
// page, so every copy carries the number of the page it is drawn on.
TEST_F(PageRegions, ARepeatedChildOfTheBodyShowsOnLaterPagesWithTheirNumbers) {
  ASSERT_TRUE(format("<frame><region-body><p>Before</p><p class=\"stamp\">Stamp <ng style=\"mode: page\"/></p>" +
                     pagesOf("Body", 3) + "</region-body></frame>"))
      << error << pkg.log();
  ASSERT_EQ(pages(), 3);
  for (int i = 1; i <= 3; ++i) {
    const std::string text = page(i);
    EXPECT_EQ(occurrences(text, "Stamp"), 1u) << "page " << i << ": " << text;
    EXPECT_NE(text.find("Stamp " + std::to_string(i)), std::string::npos) << "page " << i << ": " << text;
  }
  EXPECT_EQ(occurrences(page(1), "Before"), 1u);
  EXPECT_EQ(page(2).find("Before"), std::string::npos);
}

// Bodies chosen by page parity: each takes the pages of its parity within the frame and
// goes on where its previous page stopped; a page no body takes shows the side regions.
// The side regions are drawn before the body.
TEST_F(PageRegions, BodiesOfOddAndEvenPagesTakeTurns) {
  struct SCase {
    const char* what;
    std::string bodies;
    std::vector<std::string> pages;
  };
  const SCase cases[] = {
      {"odd and even",
       "<region-body page=\"odd\">" + pagesOf("Odd", 3) + "</region-body><region-body page=\"even\">" +
           pagesOf("Even", 2) + "</region-body>",
       {"Foot 1 Odd 1", "Foot 2 Even 1", "Foot 3 Odd 2", "Foot 4 Even 2", "Foot 5 Odd 3"}},
      {"the even body runs out first",
       "<region-body page=\"odd\">" + pagesOf("Odd", 3) + "</region-body><region-body page=\"even\">" +
           pagesOf("Even", 1) + "</region-body>",
       {"Foot 1 Odd 1", "Foot 2 Even 1", "Foot 3 Odd 2", "Foot 4", "Foot 5 Odd 3"}},
      {"odd only", "<region-body page=\"odd\">" + pagesOf("Odd", 2) + "</region-body>",
       {"Foot 1 Odd 1", "Foot 2", "Foot 3 Odd 2"}},
      {"even only", "<region-body page=\"even\">" + pagesOf("Even", 2) + "</region-body>",
       {"Foot 1", "Foot 2 Even 1", "Foot 3", "Foot 4 Even 2"}},
      // A body for every page stands before the even one: the even one is never reached.
      {"all pages first",
       "<region-body>" + pagesOf("All", 2) + "</region-body><region-body page=\"even\"><p>Even</p></region-body>",
       {"Foot 1 All 1", "Foot 2 All 2"}},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format("<frame><region-after><p>Foot <ng style=\"mode: page\"/></p></region-after>" + c.bodies +
                       "</frame>"))
        << c.what << ": " << error;
    ASSERT_EQ(pages(), static_cast<int>(c.pages.size())) << c.what;
    for (std::size_t i = 0; i < c.pages.size(); ++i)
      EXPECT_EQ(page(static_cast<int>(i) + 1), c.pages[i]) << c.what << ", page " << i + 1;
  }
}

// Content taller than a region-before runs past its extent, page after page, with the time
// limit off: the loop logs the overflow and ends, and the body goes on as usual. Only a
// region that asks for clipping hides what runs over.
TEST_F(PageRegions, ContentTallerThanTheRegionBeforeEndsTheLoopOnEveryPage) {
  struct SCase {
    const char* what;
    std::string head;
  };
  const SCase cases[] = {
      {"paragraphs", "<p>Head 1</p><p>Head 2</p><p>Head 3</p><p>Head 4</p><p>Head 5</p><p>Head 6</p>"},
      {"a long paragraph", "<p>Head 1" + words(200) + "</p><p>Head 6</p>"},
      {"a block taller than the region", "<p style=\"height: 80pt\">Head 1</p><p>Head 6</p>"},
      {"an unbreakable block taller than the region",
       "<p style=\"height: 80pt; block-break: no\">Head 1</p><p>Head 6</p>"},
      {"a block that keeps with its follower",
       "<p style=\"height: 80pt; block-break: no; follow-next: always\">Head 1</p><p>Head 6</p>"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format("<frame><region-before>" + c.head + "</region-before><region-body>" + pagesOf("Body", 2) +
                       "</region-body></frame>"))
        << c.what << ": " << error;
    ASSERT_EQ(pages(), 2) << c.what;
    for (int i = 1; i <= 2; ++i) {
      const std::string text = page(i);
      EXPECT_EQ(text.rfind("Head 1", 0), 0u) << c.what << ", page " << i << ": " << text;
      EXPECT_NE(text.find("Body " + std::to_string(i)), std::string::npos) << c.what << ", page " << i << ": " << text;
    }
    EXPECT_NE(pkg.log().find("The free space ran out in the 'region-before' column, some of the content remains hidden"),
              std::string::npos)
        << c.what << pkg.log();
  }
  // With clipping asked for, the region's content is drawn inside its rectangle.
  ASSERT_TRUE(format("<frame><region-before style=\"clipping: yes\"><p>Head 1</p><p>Head 2</p><p>Head 3</p>"
                     "</region-before><region-body><p>Body</p></region-body></frame>"));
  const std::string stream = contents(1);
  const std::size_t clip = stream.find("20.00 20.00 260.00 30.00 re\nW n");
  ASSERT_NE(clip, std::string::npos) << stream;
  EXPECT_LT(clip, stream.find("(Head 1)"));
}
