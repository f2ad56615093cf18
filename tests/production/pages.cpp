// Page sizes a reader can draw and room left inside the margins, checked before a frame
// makes its pages; gaps that leave columns no width.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "css/framestyle.h"
#include "pdf/document/document.h"
#include "pdf/production/page.h"
#include "pdf/views/regionview.h"
#include "tests/pdf/loading.h"
#include "tests/words/testfonts.h"

namespace {

// Each test gets its own fonts library in the global g_fontsLib, because the paragraph in the
// generated frame has to be set in some font.
class PageSizes : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp(): the fonts go before the base fixture does.
    g_fontsLib.reset();
    DocumentTest::TearDown();
  }
  // The message generation fails with; empty when a PDF's pages were made.
  std::string failure(const std::string& css, const std::string& frameAttrs = " id=\"cover\"") {
    // frameAttrs is pasted straight after the tag name, so it has to bring its own leading space;
    // an empty string gives a frame without an id.
    auto d = doc(documentXml("<style>" + css + "</style><frame" + frameAttrs + "><region-body><p>Hello</p></region-body></frame>"));
    try {
      // A plain false becomes a text of its own, so it can be mistaken neither for success nor for
      // one of the expected messages.
      if (!d->generate()) return "not generated";
    } catch (const std::exception& e) {
      // A size is refused before its frame makes pages, so the document must still have none.
      EXPECT_TRUE(d->pages().empty());
      return e.what();
    }
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_FALSE(d->pages().empty());
    return "";
  }
};

// A side that isn't declared shows up as A4, 595.28 by 841.89. Margins must leave some room: 50 +
// 50 on a width of 100 leaves nothing and already fails, although the height of 200 still has 100
// left. In the next case only the height fails, as 150 + 60 = 210 is more than 200.
TEST_F(PageSizes, APageSideOutsideWhatReadersDrawFailsNamingTheFrame) {
  struct SCase {
    std::string css, expected;
  } cases[] = {
      {"frame { width: 2pt; }", "The page of the <frame id='cover'> is 2.00 by 841.89 points: a page side lies between 3 and 14,400 points"},
      {"frame { height: 1000000000pt; }",
       "The page of the <frame id='cover'> is 595.28 by 1000000000.00 points: a page side lies between 3 and 14,400 points"},
      {"frame { width: 14401pt; height: 100pt; }",
       "The page of the <frame id='cover'> is 14401.00 by 100.00 points: a page side lies between 3 and 14,400 points"},
      {"frame { width: 0pt; }", "The page of the <frame id='cover'> is 0.00 by 841.89 points: a page side lies between 3 and 14,400 points"},
      {"frame { width: 100pt; height: 200pt; margin: 50pt; }",
       "The page of the <frame id='cover'> (100.00 by 200.00 points) is smaller than its margins (100.00 points across, 100.00 down)"},
      {"frame { height: 200pt; margin-top: 150pt; margin-bottom: 60pt; }",
       "The page of the <frame id='cover'> (595.28 by 200.00 points) is smaller than its margins (0.00 points across, 210.00 down)"},
      {"frame { width: 14400pt; height: 14400pt; }", ""},
      {"frame { width: 100pt; height: 100pt; margin: 10pt; }", ""},
  };
  for (const SCase& c : cases) EXPECT_EQ(failure(c.css), c.expected) << c.css;
  // The limits themselves are page sides.
  for (const char* css : {"width: 3pt; height: 3pt; margin: 1pt", "width: 14400pt; height: 3pt; margin: 0pt"}) {
    // The check is called on a bare style here, with no document around it. A side of 3 with
    // margins of 1 keeps 1 point of room.
    TFrameStyle s(nullptr, Tag::Frame);
    s.initialize(css);
    EXPECT_NO_THROW(g_pageCheckSize(&s, "<frame>")) << css;
  }
  EXPECT_EQ(failure("frame { width: 1pt; }", ""),
            "The page of the <frame> is 1.00 by 841.89 points: a page side lies between 3 and 14,400 points");
}

TEST(PageColumns, GapsThatLeaveNoWidthGiveOneColumn) {
  // A row of n columns has n - 1 gaps. Three columns with gaps of 199 keep 400 - 398 = 2 points to
  // share, while gaps of 200 use up all 400. A single column has no gap, so 900 does it no harm.
  struct SCase {
    std::size_t columns;
    float width, gap;
    std::size_t made;
  } cases[] = {
      {2, 400.0f, 20.0f, 2}, {2, 400.0f, 400.0f, 1}, {2, 400.0f, 700.0f, 1},
      {3, 400.0f, 199.0f, 3}, {3, 400.0f, 200.0f, 1}, {1, 400.0f, 900.0f, 1},
  };
  for (const SCase& c : cases) {
    const TLayoutColumns cols = g_regionColumns(std::vector<css::SColumn>(c.columns), c.width, c.gap);
    ASSERT_EQ(cols.size(), c.made) << c.columns << " " << c.gap;
    for (const SColumn& col : cols) EXPECT_GT(col.width, 0.0f) << c.columns << " " << c.gap;
    if (c.made == 1) {
      // The fallback column takes the full width, with no gap subtracted.
      EXPECT_FLOAT_EQ(cols[0].width, c.width);
    }
  }
}

TEST_F(PageSizes, AGapThatLeavesNoColumnWidthIsOneColumnWithAWarning) {
  // Unlike a bad page size, a gap of 700 on a page 595.28 wide doesn't stop generation; it is only
  // reported in the log.
  EXPECT_EQ(failure("region-body { columns: 2; column-gap: 700pt; }"), "");
  const std::string notice = "leaves 2 columns no width";
  const std::string log = pkg.log();
  const std::size_t at = log.find(notice);
  EXPECT_NE(at, std::string::npos) << log;
  EXPECT_NE(log.find("The column gap of 700.00 points"), std::string::npos) << log;
}

}  // namespace
