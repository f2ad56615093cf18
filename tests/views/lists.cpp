// List, item and break views measured from documents: item widths, the list's minimum
// height, the marker words of an item's lines, and a break on a line without band.
#include "pdf/models/br.h"
#include "pdf/models/list.h"
#include "pdf/views/brview.h"
#include "pdf/views/listview.h"
#include "pdf/words/wordmarker.h"
#include "tests/views/viewsfixture.h"

using Lists = ViewsTest;

namespace {

// The fixture's load() gives Courier 10pt to p, title, fig and collection only, so lists need this
// rule of their own. The minimum height test counts on it for a line of 10pt.
const char* kSheet = "ul, ol, li { font-family: courier; font-size: 10pt; } ";

// The item views of a list view.
std::vector<TView*> itemViews(TView* list) {
  // Only direct children tagged Li are taken, so the items of a nested list would not be counted.
  // The pointers are borrowed from the view tree.
  std::vector<TView*> out;
  for (TView* c : list->childViews())
    if (c->tag() == Tag::Li) out.push_back(c);
  return out;
}

}  // namespace

TEST_F(Lists, AnItemTakesTheListsWidthLessItsPaddings) {
  load("<ul><li>one</li><li>two</li></ul>", std::string(kSheet) + "ul { padding-left: 15pt; padding-right: 5pt; }");
  measureAll();
  TView* list = blocks()[0]->view();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(itemViews(list).size(), 2u);
  // load() makes the column 120pt wide by default: 120 - 15 - 5 leaves 100 for each item.
  for (TView* item : itemViews(list)) EXPECT_FLOAT_EQ(item->width(), 100.0f);
  EXPECT_FLOAT_EQ(static_cast<TListView*>(list)->markerSpace(), 0.0f);
  // An item already placed keeps its width.
  list->setDimensions(list->left(), list->top(), 60.0f, list->height());
  EXPECT_FLOAT_EQ(itemViews(list)[0]->width(), 100.0f);
}

TEST_F(Lists, AnInlineListGivesItsItemsTheWidestItemContent) {
  // The widest item stands in the middle: the first must be widened after the fact, and the last
  // must not go by its own shorter text.
  load("<ul><li>one</li><li>three three</li><li>two</li></ul>", std::string(kSheet) + "ul { width: inline; }");
  measureAll();
  TView* list = blocks()[0]->view();
  ASSERT_NE(list, nullptr);
  const std::vector<TView*> items = itemViews(list);
  ASSERT_EQ(items.size(), 3u);
  float widest = 0.0f;
  for (TView* item : items) widest = std::max(widest, item->totalContentWidthWithPaddings());
  // Without this check the test would also pass if each width were 0.
  EXPECT_GT(widest, 0.0f);
  for (TView* item : items) EXPECT_FLOAT_EQ(item->width(), widest);
}

TEST_F(Lists, TheMinimumHeightLeavesTheTopPaddingOutOnAContinuedList) {
  load("<ul><li>one</li></ul>", std::string(kSheet) + "ul { margin-top: 4pt; padding-top: 6pt; }");
  measureAll();
  TView* list = blocks()[0]->view();
  ASSERT_NE(list, nullptr);
  // Margin 4, padding 6 and one line of 10 make 20. As a middle piece the list needs 14: the
  // padding goes, the margin still counts.
  EXPECT_FLOAT_EQ(list->minumumRequiredHeight(), 4.0f + 6.0f + 10.0f);
  list->placement(Placement::Middle);
  EXPECT_FLOAT_EQ(list->minumumRequiredHeight(), 4.0f + 10.0f);
}

TEST_F(Lists, TheMarkerOnTheFirstLineAndItsEmptyBoxOnTheOthers) {
  // The column of 60pt forces the text onto several lines; on a single line the loop below would
  // have nothing to check.
  load("<ol><li>aaaa bbbb cccc dddd eeee ffff</li></ol>", kSheet, 60.0f);
  measureAll();
  TView* list = blocks()[0]->view();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(itemViews(list).size(), 1u);
  const std::vector<TTypographyView*> l = lines(itemViews(list)[0]);
  ASSERT_GE(l.size(), 2u);
  TWord* first = l[0]->bands()[0]->getWords().front().get();
  ASSERT_TRUE(first->isMarker());
  EXPECT_EQ(first->text(), "1.");
  for (std::size_t i = 1; i < l.size(); ++i) {
    TWord* box = l[i]->bands()[0]->getWords().front().get();
    ASSERT_TRUE(box->isMarker()) << i;
    EXPECT_EQ(box->text(), "");
    // The empty box is as wide as "1.", which keeps the text of later lines level with that of the
    // first.
    EXPECT_FLOAT_EQ(box->width(), first->width());
  }
}

TEST_F(Lists, OrderedMarkerTexts) {
  struct SCase {
    ListStyleType type;
    std::int32_t n;
    const char* text;
  };
  // Letters come from adding n to 96 (lower) or 64 (upper), with no wrap to two letters: 96 + 27
  // is 123, the brace. Where the sum is no character, the number itself is written: 64 + 55232 is
  // 0xD800, a surrogate. The largest n would overflow 32 bits when 96 is added, so it must end up
  // as a number too.
  const SCase cases[] = {
      {ListStyleType::Decimal, 1, "1."},
      {ListStyleType::Decimal, -3, "-3."},
      {ListStyleType::DecimalLeadingZero, 7, "07."},
      {ListStyleType::DecimalLeadingZero, 10, "10."},
      {ListStyleType::LowerAlpha, 1, "a."},
      {ListStyleType::LowerAlpha, 27, "{."},
      {ListStyleType::UpperAlpha, 26, "Z."},
      // Codes that are no character: the surrogates, past U+10FFFF, below 1.
      {ListStyleType::UpperAlpha, 0xD800 - 64, "55232."},
      {ListStyleType::LowerAlpha, 0x110000 - 96, "1114016."},
      {ListStyleType::LowerAlpha, -96, "-96."},
      {ListStyleType::LowerAlpha, 2147483647, "2147483647."},
      {ListStyleType::Dash, 4, "4."},
  };
  for (const SCase& c : cases) EXPECT_EQ(g_orderedMarkerText(c.type, c.n), c.text) << c.n;
}

TEST_F(Lists, ABreakOnALineWithoutBandWaitsForTheNextLine) {
  // The float covers the first lines from side to side: they have no band.
  load("<p class=\"cover\">x</p><p><b/><br/>after</p>",
       "p.cover { float: left; width: 120pt; height: 30pt; } b { font-family: courier; }");
  // measureAll() bounds its passes, so a break that waited forever would fail here and not hang.
  measureAll();
  TView* p = blocks()[1]->view();
  ASSERT_NE(p, nullptr);
  std::string all;
  for (const std::string& t : texts(p)) all += t + "/";
  EXPECT_NE(all.find("after"), std::string::npos) << all;
}

TEST_F(Lists, ABreakBetweenBlocksIsOneLineHighAndPaintsNothing) {
  load("<p>a</p><br/><p>b</p>", "br { line-height: 15pt; margin-top: 2pt; padding-bottom: 1pt; }");
  measureAll();
  TView* v = blocks()[1]->view();
  ASSERT_NE(v, nullptr);
  auto* br = dynamic_cast<TBrView*>(v);
  ASSERT_NE(br, nullptr);
  // The height is the line alone; margin and padding show up only in the printed height below, 2 +
  // 15 + 1 = 18.
  EXPECT_FLOAT_EQ(br->height(), 15.0f);
  EXPECT_FALSE(br->isConstantHeight());
  br->print();
  EXPECT_FLOAT_EQ(br->printedHeight(), 2.0f + 15.0f + 1.0f);
  br->print();  // each side counts once: printed again, only the line is left
  EXPECT_FLOAT_EQ(br->printedHeight(), 15.0f);
}
