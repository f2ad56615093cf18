// Small documents formatted through the library and read back with real tools: what the
// column-filling loop of the page regions (and of a region inside the body) shows on each
// page, bodies chosen by page parity, and the page guides.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "css/framestyle.h"
#include "css/regionstyle.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/library/libmain.h"
#include "pdf/production/page.h"
#include "pdf/views/regionview.h"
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

// Content taller than a region-before ends the loop on every page, with the time limit off:
// the loop logs the overflow (once, not on every page) and ends, and the body goes on as usual.
TEST_F(PageRegions, ContentTallerThanTheRegionBeforeEndsTheLoopOnEveryPage) {
  // When the first block is already taller than the region, nothing of the region shows.
  struct SCase {
    const char* what;
    std::string head;
    bool firstShown;
  };
  const SCase cases[] = {
      {"paragraphs", "<p>Head 1</p><p>Head 2</p><p>Head 3</p><p>Head 4</p><p>Head 5</p><p>Head 6</p>", true},
      {"a long paragraph", "<p>Head 1" + words(200) + "</p><p>Head 6</p>", false},
      {"a block taller than the region", "<p style=\"height: 80pt\">Head 1</p><p>Head 6</p>", false},
      {"an unbreakable block taller than the region",
       "<p style=\"height: 80pt; block-break: no\">Head 1</p><p>Head 6</p>", false},
      {"a block that keeps with its follower",
       "<p style=\"height: 80pt; block-break: no; follow-next: always\">Head 1</p><p>Head 6</p>", false},
  };
  for (const SCase& c : cases) {
    const std::size_t told = occurrences(pkg.log(), "some of the content remains hidden");
    ASSERT_TRUE(format("<frame><region-before>" + c.head + "</region-before><region-body>" + pagesOf("Body", 2) +
                       "</region-body></frame>"))
        << c.what << ": " << error;
    ASSERT_EQ(pages(), 2) << c.what;
    for (int i = 1; i <= 2; ++i) {
      const std::string text = page(i);
      if (c.firstShown) EXPECT_EQ(text.rfind("Head 1", 0), 0u) << c.what << ", page " << i << ": " << text;
      else EXPECT_EQ(text.find("Head"), std::string::npos) << c.what << ", page " << i << ": " << text;
      EXPECT_EQ(text.find("Head 6"), std::string::npos) << c.what << ", page " << i << ": " << text;
      EXPECT_NE(text.find("Body " + std::to_string(i)), std::string::npos) << c.what << ", page " << i << ": " << text;
    }
    EXPECT_NE(pkg.log().find("The free space ran out in the 'region-before' column, some of the content remains hidden"),
              std::string::npos)
        << c.what << pkg.log();
    // Told once, not on every page.
    EXPECT_EQ(occurrences(pkg.log(), "some of the content remains hidden") - told, 1u) << c.what << pkg.log();
  }
  // With clipping asked for, the region's content is drawn inside its rectangle.
  ASSERT_TRUE(format("<frame><region-before style=\"clipping: yes\"><p>Head 1</p><p>Head 2</p><p>Head 3</p>"
                     "</region-before><region-body><p>Body</p></region-body></frame>"));
  const std::string stream = contents(1);
  const std::size_t clip = stream.find("20.00 20.00 260.00 30.00 re\nW n");
  ASSERT_NE(clip, std::string::npos) << stream;
  EXPECT_LT(clip, stream.find("(Head 1)"));
}

// A region-before shows what fits of its content and hides the rest: the pieces that did
// not fit are not drawn over the body, each is logged, and the body's own text is whole.
TEST_F(PageRegions, WhatDoesNotFitInARegionBeforeIsHidden) {
  // At 16pt two lines are taller than the 10mm of the region.
  const std::string sheet = std::string(kSheet) + "frame { region-before { extent: 10mm; font-size: 16pt; } }";
  const std::string body = "<region-body><p>Body one</p><p>Body two</p></region-body>";
  struct SCase {
    const char* what;
    std::string head;
  };
  const SCase cases[] = {
      {"three paragraphs", "<p>Head 1</p><p>Head 2</p><p>Head 3</p>"},
      {"a tall block between short ones", "<p>Head 1</p><p style=\"height: 40pt\">Head 2</p><p>Head 3</p>"},
      {"an unbreakable tall block", "<p>Head 1</p><p style=\"height: 40pt; block-break: no\">Head 2</p><p>Head 3</p>"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format("<frame><region-before>" + c.head + "</region-before>" + body + "</frame>", sheet))
        << c.what << ": " << error << pkg.log();
    ASSERT_EQ(pages(), 1) << c.what;
    const std::string text = page(1);
    for (const char* shown : {"Head 1", "Body one", "Body two"})
      EXPECT_NE(text.find(shown), std::string::npos) << c.what << ": " << shown << " in " << text;
    for (const char* hidden : {"Head 2", "Head 3"})
      EXPECT_EQ(text.find(hidden), std::string::npos) << c.what << ": " << hidden << " in " << text;
    EXPECT_NE(pkg.log().find("The free space ran out in the 'region-before' column, some of the content remains hidden"),
              std::string::npos)
        << c.what << ": " << pkg.log();
  }
}

// The page guide of show-margins is one stroked rectangle: no stroke without a path follows.
TEST_F(PageRegions, TheMarginGuideIsOneStrokedRectangle) {
  ASSERT_TRUE(format("<frame><region-body><p>Body</p></region-body></frame>",
                     std::string(kSheet) + "frame { show-margins: true; }"));
  const std::string stream = contents(1);
  const std::size_t guide = stream.rfind("20.00 20.00 260.00 260.00 re S\n");
  ASSERT_NE(guide, std::string::npos) << stream;
  EXPECT_EQ(stream.substr(guide).find("\nS\n"), std::string::npos) << stream.substr(guide);
  std::istringstream lines(stream);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line, "S") << stream;
}

// Children are drawn by z-index, lowest first, equal ones in document order; a child with
// display none is not drawn at all, not even its background.
TEST_F(PageRegions, ChildrenAreDrawnByZIndexAndHiddenOnesNotAtAll) {
  auto placed = [](const char* text, int top, int z) {
    return "<p style=\"position: absolute; left: 0pt; top: " + std::to_string(top) +
           "pt; width: 200pt; z-index: " + std::to_string(z) + "\">" + text + "</p>";
  };
  ASSERT_TRUE(format("<frame><region-body>" + placed("Two", 0, 2) + placed("Minus", 20, -1) + "<p>Flow</p>" +
                     placed("Zero", 40, 0) + placed("Again", 60, 0) +
                     "<p style=\"display: none; background-color: red\">Gone</p></region-body></frame>"))
      << error;
  EXPECT_EQ(page(1), "Minus Flow Zero Again Two");
  EXPECT_EQ(contents(1).find("1.000 0.000 0.000 rg"), std::string::npos) << contents(1);
}

// Under clipping auto a child with neither a size clip nor a background image opens no clip;
// clipping yes clips it to its box.
TEST_F(PageRegions, OnlyAskedForClipsAreOpened) {
  const std::string box = "<frame><region-body><p style=\"background-color: silver; clipping: ";
  ASSERT_TRUE(format(box + "auto\">Boxed</p></region-body></frame>")) << error;
  EXPECT_EQ(contents(1).find("W n"), std::string::npos) << contents(1);
  ASSERT_TRUE(format(box + "yes\">Boxed</p></region-body></frame>")) << error;
  EXPECT_NE(contents(1).find("W n"), std::string::npos) << contents(1);
}

namespace {

// A view that leaves a graphics state open when it draws.
class TUnbalancedView : public TView {
public:
  using TView::TView;
  void doDraw(std::uint32_t) override {
    if (TPaper* p = paper()) p->beginPaint();
  }
};

}  // namespace

// The region views' own warnings name what went wrong in the document's log; a skipped
// child is left out of the drawing.
TEST_F(PageRegions, RegionViewWarnings) {
  ASSERT_TRUE(format("<frame><region-body><p>Body</p></region-body></frame>"));
  TFrameStyle frameStyle(nullptr, Tag::Frame);
  frameStyle.initialize("width: 300pt; height: 300pt; margin: 20pt");
  TRegionStyle bodyStyle(nullptr, Tag::RegionBody), plainStyle(nullptr, Tag::Region);
  bodyStyle.initialize("");
  plainStyle.initialize("");
  std::unique_ptr<SPage> page = SPage::create(d.get(), &frameStyle);
  page->pageNumber = 7;
  auto* body = page->views->make<TRegionBodyView>(d.get(), "b", &bodyStyle, page.get());
  body->initMainLayout(Tag::RegionBody);

  TRegionView* plain = TView::create<TRegionView>(body, Tag::Region, "r", &plainStyle, nullptr);
  plain->initMainLayout(Tag::Region);
  EXPECT_EQ(plain->ptrLayout(), nullptr);
  EXPECT_NE(pkg.log().find("! Initing main layout failed, because view is not main region"), std::string::npos)
      << pkg.log();

  body->add(TView::create<TUnbalancedView>(body, Tag::P, "u", nullptr, 0.0f, 0.0f));
  TPaper paper(d.get());
  // A skipped child is not drawn, not even its background.
  TViewStyle red(nullptr, Tag::P);
  red.initialize("background-color: red");
  TView* skipped = TView::create<TView>(body, Tag::P, "s", &red, 0.0f, 0.0f);
  skipped->setDimensions(0, 0, 50, 50);
  skipped->setSkipped(true);
  body->add(skipped);
  TViewStyle blue(nullptr, Tag::P);
  blue.initialize("background-color: blue");
  TView* shown = TView::create<TView>(body, Tag::P, "v", &blue, 0.0f, 0.0f);
  shown->setDimensions(0, 60, 50, 50);
  body->add(shown);
  g_pageDrawRegions(*page, paper, nullptr);
  page->content = paper.data();
  ASSERT_NE(page->content, nullptr);
  const std::string drawn = page->content->to_string();
  EXPECT_EQ(drawn.find("1.000 0.000 0.000 rg"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("0.000 0.000 1.000 rg"), std::string::npos) << drawn;
  EXPECT_NE(pkg.log().find("! Graphics stack is not synchronized on page 7. Contact the software vendor to resolve "
                           "this issue"),
            std::string::npos)
      << pkg.log();
}

namespace {

// Where the block that draws the text stands in its region: the last translation before it.
std::pair<float, float> placeOf(const std::string& stream, const std::string& text) {
  const std::size_t at = stream.find("(" + text + ") Tj");
  if (at == std::string::npos) return {-1.0f, -1.0f};
  const std::size_t cm = stream.rfind("1 0 0 1 ", at);
  float x = -1.0f, y = -1.0f;
  std::istringstream in(stream.substr(cm + 8, 40));
  in >> x >> y;
  return {x, y};
}

}  // namespace

// next-column in the body: before starts the block in the next column (in one column it
// changes nothing); after in the last column goes back to the first, which goes on below
// its own content, or below the lowest column plus the margin with next-column-vsync.
TEST_F(PageRegions, NextColumnMovesBetweenTheColumnsOfTheBody) {
  struct SCase {
    const char* what;
    std::string body;
    std::string sheet;
    std::pair<float, float> b, c;
  };
  const std::string two = "frame { region-body { columns: 2; column-gap: 20pt; } }";
  const std::string vsync = "frame { region-body { columns: 2; column-gap: 20pt; next-column-vsync: yes 5pt; } }";
  const std::string body = "<p>A</p><p style=\"next-column: before-after; height: 50pt\">B</p><p>C</p>";
  const SCase cases[] = {
      {"before, two columns", "<p>A</p><p style=\"next-column: before\">B</p><p>C</p>", two, {140, 0}, {140, 12.1f}},
      {"before, one column", "<p>A</p><p style=\"next-column: before\">B</p><p>C</p>", "", {0, 12.1f}, {0, 24.2f}},
      {"after in the last column", body, two, {140, 0}, {0, 12.1f}},
      {"after in the last column, synchronised", body, vsync, {140, 0}, {0, 55}},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format("<frame><region-body>" + c.body + "</region-body></frame>", std::string(kSheet) + c.sheet))
        << c.what << ": " << error;
    const std::string stream = contents(1);
    const auto b = placeOf(stream, "B"), cc = placeOf(stream, "C");
    EXPECT_NEAR(b.first, c.b.first, 0.01) << c.what << "\n" << stream;
    EXPECT_NEAR(b.second, c.b.second, 0.01) << c.what;
    EXPECT_NEAR(cc.first, c.c.first, 0.01) << c.what << "\n" << stream;
    EXPECT_NEAR(cc.second, c.c.second, 0.01) << c.what;
  }
}

// A region with page="auto" is matched against the number of the page in progress, so a
// rule for one page number styles that page only.
TEST_F(PageRegions, AnAutoRegionIsStyledForEachPage) {
  ASSERT_TRUE(format("<frame><region-before page=\"auto\"><p>Head</p></region-before><region-body>" +
                         pagesOf("Body", 3) + "</region-body></frame>",
                     std::string(kSheet) + "region-before[page=\"2\"] { background-color: red; }"));
  ASSERT_EQ(pages(), 3);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(contents(i).find("1.000 0.000 0.000 rg") != std::string::npos, i == 2) << "page " << i;
}

// A page break before a block ends the page without placing it; after a block, once it
// is placed. An empty side region is measured at once and leaves nothing on the page.
TEST_F(PageRegions, PageBreaksEndThePageAroundTheirBlock) {
  ASSERT_TRUE(format("<frame><region-before/><region-body><p>One</p><p style=\"page-break: before\">Two</p>"
                     "<p>Three</p><p style=\"page-break: after\">Four</p><p>Five</p></region-body></frame>"));
  ASSERT_EQ(pages(), 3);
  EXPECT_EQ(page(1), "One");
  EXPECT_EQ(page(2), "Two Three Four");
  EXPECT_EQ(page(3), "Five");
}

// A region of fixed height inside the body shows once what fits of its content in its
// columns and hides the rest; the body goes on after it. Taller than the page's free space
// it moves to the next page or is cut at the page's end; it never comes back with the same
// paragraphs on the next pages.
TEST_F(PageRegions, AFixedHeightRegionStandsOnceWithWhatFits) {
  auto boxOf = [](int paragraphs) {
    std::string out = "<region class=\"box\">";
    for (int i = 0; i < paragraphs; ++i) {
      const std::string mark(1, static_cast<char>('A' + i));
      out += "<p>[" + mark + "]" + words(24) + " [/" + mark + "]</p>";
    }
    return out + "</region>";
  };
  struct SCase {
    const char* what;
    std::string height;
    std::string before;  // the body's blocks above the region
    int paragraphs;
    int pages;
    bool hidden;      // some of the region's content is left out
    int afterOnPage;  // the page of the body's block after the region
    bool onPage;      // the region ends above the page's edge (past it nothing is read back)
  };
  const std::string low = "<p>Before</p>", high = "<p style=\"height: 200pt\">Before</p>";
  const SCase cases[] = {
      {"six paragraphs in a low region", "80pt", low, 6, 1, true, 1, true},
      {"fourteen paragraphs in a low region", "80pt", low, 14, 1, true, 1, true},
      {"a region that fits", "80pt", low, 2, 1, false, 1, true},
      {"a low region below the free space", "80pt", high, 6, 2, true, 2, true},
      {"a region that fits, below the free space", "80pt", high, 2, 2, false, 2, true},
      {"a region taller than the free space", "240pt", "<p style=\"height: 100pt\">Before</p>", 14, 2, true, 2, true},
      {"a region taller than the body", "400pt", low, 14, 2, true, 2, false},
  };
  for (const SCase& c : cases) {
    const std::size_t told = occurrences(pkg.log(), "some of the content remains hidden");
    const std::string sheet = std::string(kSheet) + "region.box { height: " + c.height +
                              "; columns: 2; column-gap: 10pt; background-color: #eeeeff; }";
    ASSERT_TRUE(format("<frame><region-body>" + c.before + boxOf(c.paragraphs) + "<p>After</p></region-body></frame>",
                       sheet))
        << c.what << ": " << error << pkg.log();
    // Word by word: the text of two columns read in lines would run their words together.
    const std::string all = runTool({"pdftotext", "-bbox", pdf, "-"}).out;
    auto shown = [&](const std::string& word) { return occurrences(all, ">" + word + "</word>"); };
    const int n = pages();
    EXPECT_EQ(n, c.pages) << c.what;
    std::string text;  // what the messages show
    for (int p = 1; p <= n; ++p) text += "| " + page(p) + " ";
    // Each paragraph stands at most once, and those shown come first.
    bool gone = false;
    for (int i = 0; i < c.paragraphs; ++i) {
      const std::string mark(1, static_cast<char>('A' + i));
      const std::size_t head = shown("[" + mark + "]"), tail = shown("[/" + mark + "]");
      EXPECT_LE(head, 1u) << c.what << ": " << mark << " in " << text;
      EXPECT_LE(tail, 1u) << c.what << ": " << mark << " in " << text;
      if (gone && c.onPage) {
        EXPECT_EQ(head, 0u) << c.what << ": " << mark << " after one hidden in " << text;
      }
      if (tail == 0) gone = true;
    }
    EXPECT_EQ(shown("[/A]"), 1u) << c.what << ": " << text;
    if (c.onPage) {
      EXPECT_EQ(gone, c.hidden) << c.what << ": " << text;
    }
    EXPECT_EQ(shown("After"), 1u) << c.what << ": " << text;
    EXPECT_NE(page(c.afterOnPage).find("After"), std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(occurrences(pkg.log(), "some of the content remains hidden") - told, c.hidden ? 1u : 0u)
        << c.what << ": " << pkg.log();
  }
}
