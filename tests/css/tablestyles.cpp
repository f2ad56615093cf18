// Tables and their parts, titles, topics and line breaks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/tags.h"
#include "css/tablestyles.h"
#include "tests/support/styled.h"

namespace {

// Checks what the getters of tables, columns, rows, groups, entries, titles, topics and breaks
// answer for short pieces of style text. The helper passes the text to styled together with a null
// argument and, for groups, the tag. The cases pin each class's own defaults and show that words a
// getter cannot use lead back to a default instead of an error. One test also carries values from
// a column to an entry through the list of names the column hands on.
template <class T, class... A>
std::unique_ptr<T> make(const std::string& css, A... args) {
  return styled<T>(css, nullptr, args...);
}

TEST(TableStyles, HeightsOfTableTopicAndBreak) {
  // The style is a temporary that lives until the end of the full expression, so its text can
  // still be compared here.
  EXPECT_EQ(make<TTableStyle>("")->height().text, "inline");
  EXPECT_EQ(make<TTableStyle>("height: 10cm")->height().text, "10cm");
  // Not the view's rule: a declared "auto" stays, also when absolutely placed.
  EXPECT_EQ(make<TTableStyle>("height: auto; position: absolute")->height().text, "auto");
  EXPECT_EQ(make<TTopicStyle>("")->height().text, "inline");
  EXPECT_EQ(make<TTopicStyle>("height: 2cm")->height().text, "2cm");
  EXPECT_EQ(make<TBrStyle>("")->height().text, "inline");
  EXPECT_EQ(make<TBrStyle>("height: 4pt")->height().text, "4pt");
}

struct SRepeatCase {
  Tag tag;
  const char* css;
  bool repeated;
};

TEST(TableStyles, GroupsRepeated) {
  // The default and the effect of a declaration both depend on the tag. A header repeats until
  // told "false" or "no", a footer repeats only when asked and treats "maybe" as no request, and a
  // body stays unrepeated even with "repeated: true".
  const SRepeatCase cases[] = {
      {Tag::Theader, "", true},         {Tag::Theader, "repeated: false", false}, {Tag::Theader, "repeated: no", false},
      {Tag::Tfooter, "", false},        {Tag::Tfooter, "repeated: yes", true},    {Tag::Tfooter, "repeated: maybe", false},
      {Tag::Tbody, "", false},          {Tag::Tbody, "repeated: true", false},
  };
  for (const SRepeatCase& c : cases)
    EXPECT_EQ(make<TTableGroupStyle>(c.css, c.tag)->repeated(), c.repeated) << tag2Str(c.tag) << " " << c.css;
}

TEST(TableStyles, ColumnWidthAndTheNamesHandedOn) {
  EXPECT_EQ(make<TColumnStyle>("")->width().text, "1*");
  EXPECT_EQ(make<TColumnStyle>("width: 3*")->width().text, "3*");
  EXPECT_EQ(make<TColumnStyle>("width: 2cm; position: absolute")->width().text, "2cm");

  // The quotes are not part of the values: the entry below answers #,##0.00 without them. The
  // decimal point and thousands separator are swapped against the pattern, so a getter that read
  // the wrong name would be noticed.
  auto column = make<TColumnStyle>(
      "text-align: right; format: number; format-number: \"#,##0.00\"; format-decimal-point: \",\"; "
      "format-thousands-separator: \".\"; format-zero: \"-\"; format-date: d.m.Y; padding-left: 2pt");
  // The list holds all thirteen names whether or not the column declares them, vertical-align
  // being one it does not. Order counts in this comparison too.
  const std::vector<std::string> expected = {"text-align",
                                             "vertical-align",
                                             "padding",
                                             "padding-top",
                                             "padding-right",
                                             "padding-bottom",
                                             "padding-left",
                                             "format",
                                             "format-number",
                                             "format-decimal-point",
                                             "format-thousands-separator",
                                             "format-zero",
                                             "format-date"};
  EXPECT_EQ(column->getInheritedPropsToEntry(), expected);

  // What the table layout does with the list: the entry takes the column's words for
  // the names it lacks. Each name must be one the entry's getters read.
  auto entry = make<TEntryStyle>("");
  // Only names the column declares are copied. The loop does not look at what the entry already
  // has, which is enough here because the entry is built empty.
  for (const std::string& name : column->getInheritedPropsToEntry())
    if (column->hasDProperty(name)) entry->setProperty(name, column->listAllPropertyValues(name, 0));
  EXPECT_EQ(entry->textAlign(), TextAlign::Right);
  EXPECT_EQ(entry->textFormat(), Format::Number);
  EXPECT_EQ(entry->formatNumber(false), "#,##0.00");
  EXPECT_EQ(entry->decimalPoint(), ",");
  EXPECT_EQ(entry->thousandsSeparator(), ".");
  EXPECT_EQ(entry->zero(), "-");
  EXPECT_EQ(entry->formatDate(), "d.m.Y");
  // The value is copied name by name, so it arrives only because padding-left is listed next to
  // padding.
  EXPECT_EQ(entry->paddingLeft().text, "2pt");
}

TEST(TableStyles, RowConstants) {
  // Both properties are declared with other values to show that a row ignores them and answers
  // constants.
  auto row = make<TRowStyle>("reference-orientation: 90; column-span: 3");
  EXPECT_EQ(row->referenceOrientation(), ReferenceOrientation::R0);
  EXPECT_EQ(row->columnSpan(), 1);
}

struct SEntryCase {
  const char* css;
  const char* height;
  std::int32_t blockBreak;
  std::int32_t columnSpan;
  std::int32_t rowSpan;
};

TEST(TableStyles, Entries) {
  // A quarter turn in either direction changes the undeclared height from auto to inline, while a
  // half turn leaves it at auto. A declared height wins over both, as 2cm does here.
  const SEntryCase cases[] = {
      {"", "auto", -1, 1, 1},
      {"reference-orientation: 90", "inline", -1, 1, 1},
      {"reference-orientation: -90", "inline", -1, 1, 1},
      {"reference-orientation: 180", "auto", -1, 1, 1},
      {"height: 2cm; reference-orientation: 90", "2cm", -1, 1, 1},
      {"block-break: break", "auto", -1, 1, 1},
      {"block-break: 0; follow-next: always", "auto", 0, 1, 1},
      {"block-break: 4", "auto", 4, 1, 1},
      {"block-break: no", "auto", -1, 1, 1},
      {"block-break: avoid", "auto", 1, 1, 1},
      {"block-break: avoid-more", "auto", 2, 1, 1},
      {"column-span: 3; row-span: 2", "auto", -1, 3, 2},
      {"column-span: all; row-span: many", "auto", -1, 1, 1},
      // Fewer than one cell cannot be spanned.
      {"column-span: 0; row-span: -4", "auto", -1, 1, 1},
  };
  for (const SEntryCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto e = make<TEntryStyle>(c.css);
    EXPECT_EQ(e->height().text, c.height);
    // Whole numbers are taken as written and the words avoid and avoid-more become 1 and 2. Other
    // words, such as break and no, give -1, the same as no declaration. A 0 stays 0 even with
    // "follow-next: always", which is where entries differ from titles.
    EXPECT_EQ(e->blockBreak(), c.blockBreak);
    EXPECT_EQ(e->columnSpan(), c.columnSpan);
    // Words and numbers below 1 both fall back to 1, so a row span of -4 still covers its own
    // cell.
    EXPECT_EQ(e->rowSpan(), c.rowSpan);
  }
  EXPECT_FALSE(make<TEntryStyle>("width: inline")->someParentWidthInline());
  // Values that do not convert are passed over.
  EXPECT_EQ(make<TEntryStyle>("row-span: 2.5")->rowSpan(), 1);
  // The text has to be a whole number as it stands: 1e1 is read neither as 10 nor as a leading 1,
  // just as 2.5 above is not cut to 2.
  EXPECT_EQ(make<TEntryStyle>("column-span: 1e1")->columnSpan(), 1);
  EXPECT_EQ(make<TEntryStyle>("block-break: 1.5")->blockBreak(), make<TEntryStyle>("")->blockBreak());
}

// A row states all three answers, so a declaration aimed at one also proves that it leaves the
// others alone.
struct STitleCase {
  const char* css;
  Weight weight;
  FollowNext followNext;
  std::int32_t blockBreak;
};

TEST(TableStyles, Titles) {
  // An empty title is bold, keeps with what follows and has block break 1. While followNext is
  // Always, a declared 0 is raised to 1; with "follow-next: no" the 0 stands. Other numbers are
  // kept, as 5 is, and "no" gives -1.
  const STitleCase cases[] = {
      {"", Weight::Bold, FollowNext::Always, 1},
      {"font-weight: normal", Weight::Normal, FollowNext::Always, 1},
      {"font: Arial normal 12pt", Weight::Normal, FollowNext::Always, 1},
      {"follow-next: no", Weight::Bold, FollowNext::No, 1},
      {"block-break: 0", Weight::Bold, FollowNext::Always, 1},
      {"block-break: 0; follow-next: no", Weight::Bold, FollowNext::No, 0},
      {"block-break: break", Weight::Bold, FollowNext::Always, 1},
      {"block-break: no", Weight::Bold, FollowNext::Always, -1},
      {"block-break: 5", Weight::Bold, FollowNext::Always, 5},
  };
  for (const STitleCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto t = make<TTitleStyle>(c.css);
    EXPECT_EQ(t->fontWeight(), c.weight);
    EXPECT_EQ(t->followNext(), c.followNext);
    EXPECT_EQ(t->blockBreak(), c.blockBreak);
  }
  // The enclosing paragraph's weight does not make a title normal.
  TViewStyle p(nullptr, Tag::P);
  // A plain view style would inherit this declared weight, so the Bold expected below shows that a
  // title settles on its own default before it looks to the parent.
  p.initialize("font-weight: normal");
  auto t = make<TTitleStyle>("");
  t->parent(&p);
  EXPECT_EQ(t->fontWeight(), Weight::Bold);
}

}  // namespace
