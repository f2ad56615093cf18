// Tables measured from documents into views: column widths, the columns entries land in
// (column and row spans), row heights, spanning heights and the countdown of spans.
#include <cmath>

#include "pdf/models/table.h"
#include "pdf/models/tablecolumns.h"
#include "pdf/models/tablegroup.h"
#include "pdf/models/tablerow.h"
#include "pdf/views/tableentryview.h"
#include "pdf/views/tablegroupview.h"
#include "pdf/views/tablerowview.h"
#include "pdf/views/tableview.h"
#include "tests/views/viewsfixture.h"

using Tables = ViewsTest;

namespace {

const char* kSheet = "entry { font-family: courier; font-size: 10pt; } ";

std::vector<float> widthsOf(TModel* table) {
  std::vector<float> out;
  auto* t = dynamic_cast<TTable*>(table);
  if (!t || !t->columnsGroup()) return out;
  for (TColumn* c : t->columnsGroup()->getColumns()) out.push_back(c->width());
  return out;
}

std::vector<TRowView*> rowViews(TView* table) {
  std::vector<TRowView*> out;
  for (TView* g : table->childViews())
    for (TView* r : g->childViews())
      if (auto* rv = dynamic_cast<TRowView*>(r)) out.push_back(rv);
  return out;
}

// The layout column of each entry of the row, in order.
std::vector<std::int32_t> columnsOf(TRowView* row) {
  std::vector<std::int32_t> out;
  for (TEntryView* e : row->entryViews()) out.push_back(e->inColumn());
  return out;
}

std::string rowsXml(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += "<trow>" + r + "</trow>";
  return out;
}

}  // namespace

TEST_F(Tables, ColumnWidths) {
  struct SCase {
    const char* name;
    std::string columns;
    std::vector<float> widths;
  };
  const float mm20 = 20.0f * 2.8346457f;
  const SCase cases[] = {
      {"fixed and stars", "<column style=\"width: 20mm\"/><column style=\"width: 1*\"/><column style=\"width: 2*\"/>",
       {mm20, (200.0f - mm20) / 3.0f, (200.0f - mm20) * 2.0f / 3.0f}},
      {"an equal share unless declared", "<column/><column/>", {100.0f, 100.0f}},
      {"from count, with a style giving no width", "", {0.0f, 0.0f, 0.0f, 0.0f}},
      // A percentage is a share of the table's width.
      {"percent", "<column style=\"width: 50%\"/><column style=\"width: 1*\"/>", {100.0f, 100.0f}},
      // Stars that sum to 0 and negative stars take nothing; no width is NaN or negative.
      {"stars summing to 0", "<column style=\"width: 0*\"/><column style=\"width: 0*\"/>", {0.0f, 0.0f}},
      {"a negative star", "<column style=\"width: -1*\"/><column style=\"width: 1*\"/>", {0.0f, 200.0f}},
      {"fixed wider than the table", "<column style=\"width: 300pt\"/><column style=\"width: 1*\"/>",
       {300.0f, 0.0f}},
  };
  for (const SCase& c : cases) {
    const std::string cols = c.columns.empty() ? "<columns count=\"4\"/>" : "<columns>" + c.columns + "</columns>";
    load("<table>" + cols + "<tbody><trow><entry>a</entry></trow></tbody></table>",
         std::string(kSheet) + (c.columns.empty() ? "column { width: 0pt; }" : ""), 200.0f);
    measureAll();
    const std::vector<float> w = widthsOf(blocks()[0]);
    ASSERT_EQ(w.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_TRUE(std::isfinite(w[i]) && w[i] >= 0.0f) << c.name << " " << i;
      EXPECT_NEAR(w[i], c.widths[i], 0.01f) << c.name << " " << i;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(Tables, EntriesLandInTheirColumns) {
  struct SCase {
    const char* name;
    std::string rows;
    std::vector<std::vector<std::int32_t>> columns;
  };
  const SCase cases[] = {
      {"one per column", rowsXml({"<entry>a</entry><entry>b</entry><entry>c</entry>"}), {{0, 1, 2}}},
      {"a column span skips", rowsXml({"<entry style=\"column-span: 2\">a</entry><entry>b</entry>"}), {{0, 2}}},
      {"a row span of 2 covers the next row",
       rowsXml({"<entry style=\"row-span: 2\">a</entry><entry>b</entry><entry>c</entry>",
                "<entry>d</entry><entry>e</entry>", "<entry>f</entry><entry>g</entry><entry>h</entry>"}),
       {{0, 1, 2}, {1, 2}, {0, 1, 2}}},
      {"a row span of 3 covers two rows",
       rowsXml({"<entry>a</entry><entry style=\"row-span: 3\">b</entry><entry>c</entry>",
                "<entry>d</entry><entry>e</entry>", "<entry>f</entry><entry>g</entry>",
                "<entry>h</entry><entry>i</entry><entry>j</entry>"}),
       {{0, 1, 2}, {0, 2}, {0, 2}, {0, 1, 2}}},
      {"row and column span together",
       rowsXml({"<entry style=\"row-span: 2; column-span: 2\">a</entry><entry>b</entry>", "<entry>c</entry>"}),
       {{0, 2}, {2}}},
      // A long span in column 2, then a span in column 1 placed a row later: both are
      // skipped, whatever the order in which they were placed.
      {"later spans further left",
       rowsXml({"<entry>a</entry><entry style=\"row-span: 3\">b</entry><entry>c</entry>",
                "<entry style=\"row-span: 2\">d</entry><entry>e</entry>", "<entry>f</entry>"}),
       {{0, 1, 2}, {0, 2}, {2}}},
  };
  for (const SCase& c : cases) {
    load("<table><columns count=\"3\"/><tbody>" + c.rows + "</tbody></table>", kSheet, 300.0f);
    measureAll();
    const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
    ASSERT_EQ(rows.size(), c.columns.size()) << c.name;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(columnsOf(rows[i]), c.columns[i]) << c.name << " " << i;
    TearDown();
    SetUp();
  }
}

TEST_F(Tables, MoreEntriesThanColumnsFinishTheRow) {
  load("<table><columns count=\"2\"/><tbody><trow><entry>a</entry><entry>b</entry><entry>c</entry>"
       "<entry>d</entry></trow></tbody></table>",
       kSheet, 200.0f);
  measureAll();
  const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
  ASSERT_EQ(rows.size(), 1u);
  // The entries past the last column are measured but left out of the row.
  EXPECT_EQ(columnsOf(rows[0]), (std::vector<std::int32_t>{0, 1}));
  const std::string l = log();
  const std::string line = "Row entries count exceeds table columns count";
  ASSERT_NE(l.find(line), std::string::npos) << l;
  EXPECT_EQ(l.find(line, l.find(line) + 1), std::string::npos) << l;
}

// An entry that finds no column of its own, however it comes to have none, is left out:
// it is not drawn over the other cells and the row is as tall as without it. The user is
// told where, once for each such row, at the warning level.
TEST_F(Tables, EntriesWithoutAColumnOfTheirOwnAreLeftOut) {
  struct SCase {
    const char* name;
    std::string rows;
    std::vector<std::vector<std::int32_t>> columns;
    std::size_t told;
  };
  // A tall cell: it would make its row taller than one line.
  const std::string tall = "<entry>s1 s2 s3 s4 s5 s6 s7 s8 s9 s10 s11 s12 s13 s14 s15 s16 s17 s18</entry>";
  const SCase cases[] = {
      {"more entries than columns",
       rowsXml({"<entry>a</entry><entry>b</entry>" + tall, "<entry>c</entry><entry>d</entry>"}), {{0, 1}, {0, 1}}, 1},
      {"a column span past the last column",
       rowsXml({"<entry style=\"column-span: 3\">a</entry>" + tall, "<entry>c</entry><entry>d</entry>"}),
       {{0}, {0, 1}}, 1},
      {"a column span past the last column in a later column",
       rowsXml({"<entry>a</entry><entry style=\"column-span: 2\">b</entry>" + tall,
                "<entry>c</entry><entry>d</entry>"}),
       {{0, 1}, {0, 1}}, 1},
      {"a row span over the last column",
       rowsXml({"<entry>a</entry><entry style=\"row-span: 2\">b</entry>", "<entry>c</entry>" + tall,
                "<entry>d</entry><entry>e</entry>"}),
       {{0, 1}, {0}, {0, 1}}, 1},
      {"a row span over every column",
       rowsXml({"<entry style=\"row-span: 2; column-span: 2\">a</entry>", tall, "<entry>d</entry><entry>e</entry>"}),
       {{0}, {}, {0, 1}}, 1},
      // On lines of their own: the log writes a line said twice once.
      {"two rows with entries too many",
       rowsXml({"<entry>a</entry><entry>b</entry>" + tall + tall}) + "\n" +
           rowsXml({"<entry>c</entry><entry>d</entry>" + tall}),
       {{0, 1}, {0, 1}}, 2},
      {"rows that fit say nothing",
       rowsXml({"<entry>a</entry><entry style=\"row-span: 2\">b</entry>", "<entry>c</entry>",
                "<entry style=\"column-span: 2\">d</entry>"}),
       {{0, 1}, {0}, {0}}, 0},
  };
  const std::string line = "Element 'entry': Row entries count exceeds table columns count";
  for (const SCase& c : cases) {
    // The log goes on from case to case: only what this one adds counts.
    const std::size_t before = log().size();
    load("<table><columns count=\"2\"/><tbody>" + c.rows + "</tbody></table>"
         "<table><columns count=\"2\"/><tbody><trow><entry>x</entry><entry>y</entry></trow></tbody></table>",
         kSheet, 200.0f);
    measureAll();
    const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
    ASSERT_EQ(rows.size(), c.columns.size()) << c.name;
    // No row is taller than the one line of the table beside it.
    const std::vector<TRowView*> plain = rowViews(blocks()[1]->view());
    ASSERT_EQ(plain.size(), 1u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(columnsOf(rows[i]), c.columns[i]) << c.name << " " << i;
      EXPECT_LE(rows[i]->height(), plain[0]->height() + 0.01f) << c.name << " " << i;
    }
    const std::string l = log().substr(before);
    std::size_t told = 0;
    for (std::size_t at = l.find(line); at != std::string::npos; at = l.find(line, at + 1)) ++told;
    EXPECT_EQ(told, c.told) << c.name << ": " << l;
    if (c.told > 0) {
      EXPECT_NE(l.find("! Line "), std::string::npos) << c.name << ": " << l;
    }
    TearDown();
    SetUp();
  }
}

// Spans never reach past their group or their table.
TEST_F(Tables, SpansStayInTheirGroupAndTable) {
  load("<table><columns count=\"2\"/><theader><trow><entry style=\"row-span: 5\">h</entry><entry>i</entry></trow>"
       "</theader><tbody><trow><entry>a</entry><entry>b</entry></trow></tbody></table>"
       "<table><columns count=\"2\"/><tbody><trow><entry>c</entry><entry>d</entry></trow></tbody></table>",
       kSheet, 200.0f);
  measureAll();
  const std::vector<TRowView*> first = rowViews(blocks()[0]->view());
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(columnsOf(first[1]), (std::vector<std::int32_t>{0, 1}));
  const std::vector<TRowView*> second = rowViews(blocks()[1]->view());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(columnsOf(second[0]), (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(parser->spanningCells.empty());
}

TEST_F(Tables, RowHeights) {
  // One line of Courier 10pt.
  load("<table><columns count=\"2\"/><tbody>"
       "<trow style=\"min-height: 30pt\"><entry>a</entry><entry>b</entry></trow>"
       "<trow><entry>one</entry><entry>two three four five six seven</entry></trow>"
       "<trow><entry style=\"reference-orientation: 90\">turned</entry><entry>x</entry></trow>"
       "</tbody></table>",
       kSheet, 120.0f);
  measureAll();
  const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FLOAT_EQ(rows[0]->height(), 30.0f);
  for (TEntryView* e : rows[0]->entryViews()) EXPECT_FLOAT_EQ(e->height(), 30.0f);
  // The taller cell decides, and every cell takes the row's height.
  const std::vector<TEntryView*> second = rows[1]->entryViews();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_GT(rows[1]->height(), second[0]->totalContentHeight());
  EXPECT_FLOAT_EQ(rows[1]->height(), second[1]->totalContentHeight());
  EXPECT_FLOAT_EQ(second[0]->height(), rows[1]->height());
  // A turned cell stands as tall as its content is wide.
  const std::vector<TEntryView*> third = rows[2]->entryViews();
  ASSERT_EQ(third.size(), 2u);
  EXPECT_FLOAT_EQ(rows[2]->height(), third[0]->totalContentHeightWithPaddingsVertical());
  // Rows follow each other.
  EXPECT_FLOAT_EQ(rows[1]->top(), rows[0]->top() + rows[0]->dispHeight());
  EXPECT_FLOAT_EQ(rows[2]->top(), rows[1]->top() + rows[1]->dispHeight());
}

TEST_F(Tables, AnAutoRowTakesTheSpaceLeftInItsColumn) {
  load("<p>x</p><table><columns count=\"1\"/><tbody><trow style=\"height: auto\"><entry>a</entry></trow>"
       "</tbody></table>",
       kSheet, 100.0f, 200.0f);
  measureAll();
  TView* table = blocks()[1]->view();
  const std::vector<TRowView*> rows = rowViews(table);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GT(table->top(), 0.0f);
  EXPECT_TRUE(rows[0]->isConstantHeight());
  EXPECT_FLOAT_EQ(rows[0]->height(), 200.0f - table->dispTop());
}

TEST_F(Tables, SpanningCellsTakeTheHeightsOfTheirRowsInTheirGroup) {
  load("<table><columns count=\"2\"/>"
       "<theader><trow style=\"min-height: 40pt\"><entry>h</entry><entry>i</entry></trow></theader>"
       "<tbody><trow><entry style=\"row-span: 3\">s</entry><entry>a</entry></trow>"
       "<trow><entry>b</entry></trow><trow><entry>c</entry></trow></tbody>"
       "<tfooter><trow><entry style=\"row-span: 4\">f</entry><entry>g</entry></trow></tfooter></table>",
       kSheet, 200.0f);
  measureAll();
  const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
  ASSERT_EQ(rows.size(), 5u);
  const float body = rows[1]->height() + rows[2]->height() + rows[3]->height();
  TEntryView* spanning = rows[1]->entryViews()[0];
  EXPECT_FLOAT_EQ(spanning->height(), body);
  EXPECT_LT(spanning->height(), body + rows[0]->height());
  // In the last row of its group a span has nothing to reach into.
  EXPECT_FLOAT_EQ(rows[4]->entryViews()[0]->height(), rows[4]->height());
}

TEST_F(Tables, ATallSpanningCellGrowsItsRowOnlyByWhatTheRowsBelowDoNotTake) {
  load("<table><columns count=\"2\"/><tbody>"
       "<trow><entry style=\"row-span: 2\">aa bb cc dd ee ff</entry><entry>a</entry></trow>"
       "<trow><entry>b</entry></trow></tbody></table><p>after</p>",
       kSheet, 60.0f);
  measureAll();
  const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
  ASSERT_EQ(rows.size(), 2u);
  TEntryView* spanning = rows[0]->entryViews()[0];
  const float content = spanning->totalContentHeight();
  EXPECT_FLOAT_EQ(rows[0]->height() + rows[1]->height(), content);
  EXPECT_FLOAT_EQ(spanning->height(), content);
  EXPECT_FLOAT_EQ(rows[1]->top(), rows[0]->top() + rows[0]->dispHeight());
  EXPECT_FLOAT_EQ(blocks()[0]->view()->height(), content);
  // What follows stands right below the table.
  TView* after = blocks()[1]->view();
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(after->top(), blocks()[0]->view()->top() + blocks()[0]->view()->dispHeight());
}

TEST_F(Tables, TheRemainingSpanCountsDown) {
  load("<table><columns count=\"1\"/><tbody><trow><entry style=\"row-span: 3\">a</entry></trow>"
       "</tbody></table>",
       kSheet, 100.0f);
  measureAll();
  const std::vector<TRowView*> rows = rowViews(blocks()[0]->view());
  ASSERT_EQ(rows.size(), 1u);
  // The row asked once when it placed the cell.
  TEntryView* e = rows[0]->entryViews()[0];
  EXPECT_EQ(e->getSpannedRows(), 2);
  EXPECT_EQ(e->spannedRows(), 1);
  EXPECT_EQ(e->spannedRows(), 0);
  EXPECT_EQ(e->spannedRows(), 0);
  auto* fresh = TView::create<TEntryView>(root, Tag::Entry, "e", e->css());
  EXPECT_EQ(fresh->spannedRows(), 2);
}

// A row measured again (taken back to the next page) places its entries in the columns
// they had, the spans above it not counted down twice.
TEST_F(Tables, ARowMeasuredAgainKeepsItsColumns) {
  load("<table><columns count=\"3\"/><tbody>"
       "<trow><entry style=\"row-span: 2\">a</entry><entry>b</entry><entry>c</entry></trow>"
       "<trow><entry>d</entry><entry>e</entry></trow></tbody></table>",
       kSheet, 300.0f);
  measureAll();
  auto* table = dynamic_cast<TTable*>(blocks()[0]);
  TPDFObject* body = table->child()->next();
  auto* second = dynamic_cast<TRow*>(body->child()->next());
  ASSERT_NE(second, nullptr);
  second->reset(false, true);
  parser->spanningCells.clear();
  parser->currentView = root;
  TView* v = second->doMeasure(*parser);
  auto* rv = dynamic_cast<TRowView*>(v);
  ASSERT_NE(rv, nullptr);
  EXPECT_EQ(columnsOf(rv), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(Tables, AnAbsoluteTableOfInlineWidthIsToldToSetItsWidth) {
  load("<table class=\"k\"><columns count=\"1\"/><tbody><trow><entry>a</entry></trow></tbody></table>"
       "<table><columns count=\"1\"/><tbody><trow><entry>b</entry></trow></tbody></table>",
       std::string(kSheet) + "table { position: absolute; width: inline; }", 100.0f);
  for (TModel* m : blocks()) {
    parser->currentView = root;
    m->doMeasure(*parser);
  }
  const std::string l = log();
  EXPECT_NE(l.find("Set the table 'k' width statically when it is positioned absolutely"), std::string::npos) << l;
  EXPECT_NE(l.find("Set the table's width statically when it is positioned absolutely"), std::string::npos) << l;
}
