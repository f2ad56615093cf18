// Page regions: their rectangles on the page by orientation and precedence, the columns
// of their layouts, the rules between columns, the page's region lookup and the frames'
// errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/tags.h"
#include "css/framestyle.h"
#include "css/regionstyle.h"
#include "pdf/document/document.h"
#include "pdf/production/page.h"
#include "pdf/views/regionview.h"
#include "tests/pdf/loading.h"
#include "tests/words/testfonts.h"

namespace {

// Holds a page together with the styles it was built from. Members are destroyed in reverse order,
// so the page and its views go first, then the region styles, then the frame style; keep that
// order, because the page and views are given raw pointers to the styles.
struct SRegions {
  std::unique_ptr<TFrameStyle> frame;
  // Held by pointer so that a style keeps its address when the vector grows.
  std::vector<std::unique_ptr<TRegionStyle>> styles;
  std::unique_ptr<SPage> page;

  explicit SRegions(const std::string& frameDecl) {
    frame = std::make_unique<TFrameStyle>(nullptr, Tag::Frame);
    // With the margins of 20 used by the tests, this size leaves 555 by 802 points for the
    // regions.
    frame->initialize("width: 595pt; height: 842pt; " + frameDecl);
    page = SPage::create(nullptr, frame.get());
  }
  // The style stays owned by this struct; callers must not delete the pointer.
  TRegionStyle* style(Tag tag, const std::string& decl) {
    styles.push_back(std::make_unique<TRegionStyle>(nullptr, tag));
    styles.back()->initialize(decl);
    return styles.back().get();
  }
  template <class V>
  V* add(Tag tag, const std::string& decl) {
    // The view belongs to the page's store, so the pointer is good until releaseViews() or the end
    // of the struct. Tests with edge regions add the body after them, and its expected rectangle
    // is what they leave over.
    return page->views->make<V>(nullptr, "s", style(tag, decl), page.get());
  }
};

// Page coordinates in points, with top counted downwards from the upper edge.
struct SBox {
  float left, top, width, height;
};

// A failed ASSERT leaves only this helper, not the calling test, but it does keep a null view from
// being read.
void expectBox(TView* v, SBox b, const std::string& what) {
  ASSERT_NE(v, nullptr) << what;
  EXPECT_FLOAT_EQ(v->left(), b.left) << what;
  EXPECT_FLOAT_EQ(v->top(), b.top) << what;
  EXPECT_FLOAT_EQ(v->width(), b.width) << what;
  EXPECT_FLOAT_EQ(v->height(), b.height) << what;
}

}  // namespace

// The after region ends at the bottom margin, so its top is 842 - 20 - 30 = 792. The body starts
// below before, at 20 + 50 = 70, and gets 802 - 50 - 30 = 722 of height.
TEST(RegionGeometry, BeforeAfterAndBodyOfAnA4Page) {
  SRegions r("margin: 20pt");
  auto* before = r.add<TRegionBeforeView>(Tag::RegionBefore, "extent: 50pt");
  auto* after = r.add<TRegionAfterView>(Tag::RegionAfter, "extent: 30pt");
  auto* body = r.add<TRegionBodyView>(Tag::RegionBody, "margin: 0pt");
  expectBox(before, {20, 20, 555, 50}, "before");
  expectBox(after, {20, 792, 555, 30}, "after");
  expectBox(body, {20, 70, 555, 722}, "body");
  EXPECT_EQ(g_pageGetRegionView(*r.page, Tag::RegionBody), body);
  // Looking up a region that was never added gives null, not an error.
  EXPECT_EQ(g_pageGetRegionView(*r.page, Tag::RegionStart), nullptr);
  EXPECT_EQ(r.page->regionViews.size(), 3u);
}

// Only the corner where before and start meet changes hands. The body is the same in both cases:
// 555 - 40 = 515 wide and 802 - 50 = 752 high.
TEST(RegionGeometry, PrecedenceDecidesWhichRegionsRunTheFullLength) {
  struct SCase {
    bool precedence;
    SBox before, start, body;
  };
  const SCase cases[] = {
      // start and end run over the full height; before and after stand between them.
      {true, {60, 20, 515, 50}, {20, 20, 40, 802}, {60, 70, 515, 752}},
      // before and after run over the full width; start stands below before.
      {false, {20, 20, 555, 50}, {20, 70, 40, 752}, {60, 70, 515, 752}},
  };
  for (const SCase& c : cases) {
    SRegions r(std::string("margin: 20pt; precedence: ") + (c.precedence ? "true" : "false"));
    TView *before, *start;
    // The region that runs the full length is added first and the other one is fitted beside it,
    // so the order of these calls follows the precedence.
    if (c.precedence) {
      start = r.add<TRegionStartView>(Tag::RegionStart, "extent: 40pt");
      before = r.add<TRegionBeforeView>(Tag::RegionBefore, "extent: 50pt");
    } else {
      before = r.add<TRegionBeforeView>(Tag::RegionBefore, "extent: 50pt");
      start = r.add<TRegionStartView>(Tag::RegionStart, "extent: 40pt");
    }
    auto* body = r.add<TRegionBodyView>(Tag::RegionBody, "margin: 0pt");
    const std::string what = c.precedence ? "precedence" : "no precedence";
    expectBox(before, c.before, what + " before");
    expectBox(start, c.start, what + " start");
    expectBox(body, c.body, what + " body");
    EXPECT_EQ(r.page->regionViews.front(), c.precedence ? start : before);
  }
}

// At 90 before stands on the left and after on the right, at 595 - 20 - 30 = 545, and extents
// count as widths: the body keeps 555 - 50 - 30 = 475. At 270 the two change sides, which puts
// before at 595 - 20 - 50 = 525 and the body's left at 20 + 30 = 50.
TEST(RegionGeometry, TurnedFramesPlaceTheEdgeRegionsOnOtherSides) {
  struct SCase {
    const char* orientation;
    SBox before, after, body;
  };
  // W 595, H 842, margins 20, before 50, after 30, no precedence.
  const SCase cases[] = {
      {"0", {20, 20, 555, 50}, {20, 792, 555, 30}, {20, 70, 555, 722}},
      {"90", {20, 20, 50, 802}, {545, 20, 30, 802}, {70, 20, 475, 802}},
      {"180", {20, 772, 555, 50}, {20, 20, 555, 30}, {20, 20, 555, 722}},
      {"270", {525, 20, 50, 802}, {20, 20, 30, 802}, {50, 20, 475, 802}},
  };
  for (const SCase& c : cases) {
    SRegions r(std::string("margin: 20pt; reference-orientation: ") + c.orientation);
    auto* before = r.add<TRegionBeforeView>(Tag::RegionBefore, "extent: 50pt");
    auto* after = r.add<TRegionAfterView>(Tag::RegionAfter, "extent: 30pt");
    auto* body = r.add<TRegionBodyView>(Tag::RegionBody, "margin: 0pt");
    const std::string what = std::string("orientation ") + c.orientation;
    expectBox(before, c.before, what + " before");
    expectBox(after, c.after, what + " after");
    expectBox(body, c.body, what + " body");
    // Wrapping one side in std::string compares the text; two bare char pointers would compare
    // addresses.
    EXPECT_EQ(body->isHorizontallyProportional(), c.orientation == std::string("0") || c.orientation == std::string("180"));
  }
}

// Two gaps of 20 leave 360 of the 400 points. The weights 1, 2 and 1 make a share 90, and each
// left edge is the previous one plus that column's width and a gap: 0 + 90 + 20 = 110, then 110 +
// 180 + 20 = 310.
TEST(RegionColumns, WidthsFollowTheWeightsAfterTheGaps) {
  std::vector<css::SColumn> declared(3);
  // The other two columns keep their default weight of 1.
  declared[1].weight = 2;
  const TLayoutColumns cols = g_regionColumns(declared, 400.0f, 20.0f);
  ASSERT_EQ(cols.size(), 3u);
  const float widths[] = {90, 180, 90}, lefts[] = {0, 110, 310};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(cols[i].width, widths[i]);
    EXPECT_FLOAT_EQ(cols[i].left, lefts[i]);
    EXPECT_EQ(cols[i].position, 0.0f);
  }
}

// With no weight to divide the width by, the declared columns are dropped and the gap with them.
TEST(RegionColumns, WeightsSummingToZeroGiveOneFullWidthColumn) {
  std::vector<css::SColumn> declared(2);
  declared[0].weight = declared[1].weight = 0;
  const TLayoutColumns cols = g_regionColumns(declared, 400.0f, 20.0f);
  ASSERT_EQ(cols.size(), 1u);
  EXPECT_FLOAT_EQ(cols[0].width, 400.0f);
  EXPECT_FLOAT_EQ(cols[0].left, 0.0f);
}

TEST(RegionColumns, MainLayoutOfTheBodyHasItsColumns) {
  SRegions r("margin: 20pt");
  auto* body = r.add<TRegionBodyView>(Tag::RegionBody, "margin: 0pt; columns: 1 2 1; column-gap: 20pt");
  // The layout and its columns are made by this call from the body's style, so it has to come
  // before ptrLayout() is read.
  body->initMainLayout(Tag::RegionBody);
  SLayout* l = body->ptrLayout();
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->columns.size(), 3u);
  EXPECT_FLOAT_EQ(l->width, 555.0f);
  EXPECT_FLOAT_EQ(l->height, 802.0f);
  // 555 less two gaps of 20 is 515; a quarter of that is 128.75, and the middle column has two
  // quarters.
  EXPECT_FLOAT_EQ(l->columns[1].width, 257.5f);
  EXPECT_FLOAT_EQ(l->columns[2].left, 128.75f + 20.0f + 257.5f + 20.0f);
  EXPECT_FLOAT_EQ(l->columnGap, 20.0f);
}

TEST(ColumnRules, AnEmptyTwoColumnBodyHasOneFullRule) {
  SRegions r("margin: 20pt");
  auto* body = r.add<TRegionBodyView>(Tag::RegionBody,
                                      "margin: 0pt; columns: 2; column-gap: 20pt; column-rule: 1pt solid black");
  body->initMainLayout(Tag::RegionBody);
  // One line per gap, in page coordinates: the body's own left and top of 20 are already added in.
  const std::vector<SColumnRuleLine> lines = body->columnRuleLines();
  ASSERT_EQ(lines.size(), 1u);
  // Columns of (555 - 20) / 2 = 267.5: the rule in the middle of the gap.
  EXPECT_FLOAT_EQ(lines[0].x, 20.0f + 267.5f + 10.0f);
  EXPECT_FLOAT_EQ(lines[0].y1, 20.0f);
  EXPECT_FLOAT_EQ(lines[0].y2, 822.0f);
}

namespace {

// A view with a fixed rectangle, so that a test can put content in a body without setting any
// text. Its left is 0, the edge of the first column.
class TPlacedView : public TView {
public:
  TPlacedView(TView* parent, TViewStyle* style, float top, float width, float height)
      : TView(parent, Tag::P, "v", style, 0, 0) {
    setDimensions(0, top, width, height);
  }
};

}  // namespace

TEST(ColumnRules, NoRuleBesideATitleSpanningBothColumns) {
  SRegions r("margin: 20pt");
  auto* body = r.add<TRegionBodyView>(Tag::RegionBody,
                                      "margin: 0pt; columns: 2; column-gap: 20pt; column-rule: 1pt solid black");
  body->initMainLayout(Tag::RegionBody);
  TViewStyle spanning(nullptr, Tag::Title);
  spanning.initialize("column-span: 2");
  TViewStyle plain(nullptr, Tag::P);
  plain.initialize("");
  // The title is as wide as the body, the other two as one column. They stack without a space
  // between them, at 0 to 40, 40 to 140 and 140 to 200, measured from the top of the body.
  body->_addChildView(r.page->views->make<TPlacedView>(body, &spanning, 0.0f, 555.0f, 40.0f));
  body->_addChildView(r.page->views->make<TPlacedView>(body, &plain, 40.0f, 267.5f, 100.0f));
  body->_addChildView(r.page->views->make<TPlacedView>(body, &plain, 140.0f, 267.5f, 60.0f));
  const std::vector<SColumnRuleLine> lines = body->columnRuleLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].x, 297.5f);
  // From the top of the first view below the title to the bottom of the content.
  EXPECT_FLOAT_EQ(lines[0].y1, 20.0f + 40.0f);
  // The rule doesn't stop at the last view, which ends at 20 + 200 = 220 on the page, but runs on
  // to 20 + 802.
  EXPECT_FLOAT_EQ(lines[0].y2, 822.0f);
}

TEST(RegionViews, APlainRegionViewGetsNoMainLayout) {
  TRegionStyle s(nullptr, Tag::Region);
  s.initialize("");
  auto store = TViewStore::create();
  TRegionView* v = store->make<TRegionView>(nullptr, Tag::Region, "r", &s, nullptr);
  // For this kind of region the call does nothing visible and doesn't fail, so code that reads
  // ptrLayout() has to be ready for null.
  v->initMainLayout(Tag::Region);
  EXPECT_EQ(v->ptrLayout(), nullptr);
}

TEST(Pages, ReleasingThePageFreesItsViews) {
  SRegions r("margin: 20pt");
  r.add<TRegionBodyView>(Tag::RegionBody, "");
  // A weak pointer watches the store without keeping it alive. It expires only if the page held
  // the last strong reference, so a shared pointer kept elsewhere would make this test fail.
  std::weak_ptr<TViewStore> store = r.page->views;
  r.page->releaseViews();
  EXPECT_TRUE(store.expired());
  // The list holds plain pointers into the store and must be emptied along with it; the page's
  // measurements remain usable.
  EXPECT_TRUE(r.page->regionViews.empty());
  EXPECT_FLOAT_EQ(r.page->mediaWidth, 595.0f);
}

// This fixture installs no fonts, so a test that draws text has to set g_fontsLib itself.
class FrameFaults : public DocumentTest {
protected:
  // The message generation fails with; empty when it does not.
  std::string failure(const std::string& content) {
    auto d = doc(documentXml(content));
    try {
      // The result isn't looked at: an empty return means that nothing was thrown, not that pages
      // were made.
      d->generate();
    } catch (const std::exception& e) {
      EXPECT_TRUE(d->pages().empty());
      return e.what();
    }
    return "";
  }
};

// Another region doesn't make up for a missing body. The line number counts within the text that
// documentXml() builds around the frame, so a change to that wrapper changes these messages.
TEST_F(FrameFaults, AFrameWithoutARegionBodyFailsNamingTheFrame) {
  EXPECT_EQ(failure("<frame id=\"cover\"><region-before/></frame>"),
            "Line 3: Element 'frame': The <frame id='cover'> has no region-body for its pages");
  EXPECT_EQ(failure("<frame/>"), "Line 3: Element 'frame': The <frame> has no region-body for its pages");
}

// The message quotes the stray text, since it gives no line number to find it by.
TEST_F(FrameFaults, TextStandingInARegionBodyIsAClearError) {
  EXPECT_EQ(failure("<frame><region-body>stray words</region-body></frame>"),
            "Only blocks can stand in <region-body>, not text or inline content ('stray words')");
}

TEST_F(FrameFaults, AParagraphReachesTheContentStreamOfItsPage) {
  g_fontsLib = std::make_unique<TTestFontsLib>();
  auto d = doc(documentXml("<frame><region-body><p>Hello pages</p></region-body></frame>"));
  ASSERT_TRUE(d->generate()) << pkg.log();
  ASSERT_EQ(d->pages().size(), 1u);
  // Borrowed from the page, so the document has to outlive it.
  const TMemory* content = d->pages()[0]->content.get();
  ASSERT_NE(content, nullptr);
  const std::string text = content->to_string();
  // BT and ET open and close a text object in a PDF content stream, and Tf selects its font;
  // together they show that text was drawn, whatever codes its letters were written in.
  EXPECT_NE(text.find("BT"), std::string::npos) << text;
  EXPECT_NE(text.find("Tf"), std::string::npos) << text;
  EXPECT_NE(text.find("ET"), std::string::npos) << text;
  EXPECT_TRUE(d->pages()[0]->regionViews.empty());  // freed once drawn
}
