// Value formats: the number pattern and its separators, zero, date and time patterns,
// and what a child takes over from its parent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/formatting.h"
#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/mixins.h"
#include "css/viewstyle.h"
#include "tests/css/viewfixture.h"

namespace {

// These tests turn CSS text into styles and check the pieces a value formatter needs: the kind of
// format, the number pattern, both separators, the text for zero, and the date and time patterns.
// Each piece comes from its own property, from a word of the format-number shorthand, from the
// parent or from a default, and a style remembers what it has answered. The last two tests turn to
// the help texts of these properties. They check their wording, then run the declarations shown
// there through the getters and formatters to see that the promised output appears.
struct SFormatCase {
  const char* css;
  Format format;
  const char* pattern;
  const char* point;
  const char* thousands;
  const char* zero;
  const char* date;
  const char* time;
};

TEST(Formats, Settings) {
  // The words of format-number are, in order, pattern, decimal point, thousands separator and zero
  // text, so "0.00 comma space empty" gives "0.00", ",", " " and "empty". A longhand wins over the
  // shorthand's word. Separators are either a known word or the first character of the value:
  // "xyz" gives "x", and "apostrophe", which is not a known word, gives "a". Patterns of date and
  // time keep one word only, so "h.mm a" becomes "h.mm".
  const SFormatCase cases[] = {
      {"", Format::General, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-number: 0.00 comma space empty", Format::General, "0.00", ",", " ", "empty", "Y-m-d", "hh:mm:ss"},
      {"format-number: 0.00 comma; format-decimal-point: point", Format::General, "0.00", ".", "", "auto", "Y-m-d",
       "hh:mm:ss"},
      {"format-decimal-point: comma", Format::General, "", ",", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-decimal-point: _", Format::General, "", "_", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-decimal-point: xyz", Format::General, "", "x", "", "auto", "Y-m-d", "hh:mm:ss"},
      // Only the thousands separator knows the word none.
      {"format-decimal-point: none", Format::General, "", "n", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-thousands-separator: none", Format::General, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-thousands-separator: space", Format::General, "", ".", " ", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-thousands-separator: comma", Format::General, "", ".", ",", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-thousands-separator: point", Format::General, "", ".", ".", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-thousands-separator: apostrophe", Format::General, "", ".", "a", "auto", "Y-m-d", "hh:mm:ss"},
      // A character is a whole UTF-8 sequence, never a piece of one.
      {"format-thousands-separator: \xe2\x80\x99", Format::General, "", ".", "\xe2\x80\x99", "auto", "Y-m-d",
       "hh:mm:ss"},
      {"format-decimal-point: \xc2\xb7xx", Format::General, "", "\xc2\xb7", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-number: # none none", Format::General, "#", "n", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-zero: \"   \"", Format::General, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format-zero: -", Format::General, "", ".", "", "-", "Y-m-d", "hh:mm:ss"},
      {"format-zero: nothing; format-number: 0 . comma empty", Format::General, "0", ".", ",", "nothing", "Y-m-d",
       "hh:mm:ss"},
      {"format: date", Format::Date, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format: time", Format::Time, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format: number", Format::Number, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format: currency", Format::General, "", ".", "", "auto", "Y-m-d", "hh:mm:ss"},
      {"format: DATE; format-date: d.m.Y; format-time: h.mm a", Format::Date, "", ".", "", "auto", "d.m.Y",
       "h.mm"},
  };
  for (const SFormatCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = view(c.css);
    EXPECT_EQ(s->textFormat(), c.format);
    // The argument true lets the parent's pattern count as well. These styles have no parent, so
    // it makes no difference here.
    EXPECT_EQ(s->formatNumber(true), c.pattern);
    EXPECT_EQ(s->decimalPoint(), c.point);
    EXPECT_EQ(s->thousandsSeparator(), c.thousands);
    EXPECT_EQ(s->zero(), c.zero);
    EXPECT_EQ(s->formatDate(), c.date);
    EXPECT_EQ(s->formatTime(), c.time);
  }
}

TEST(Formats, InheritanceFromTheParent) {
  // Four properties on the parent, of which three reach a child and format-zero does not, so the
  // child below falls back to "auto" for it.
  auto parent = view("format-date: d.m.Y; format-zero: empty; format: number; format-decimal-point: comma");
  auto child = view("", parent.get());
  EXPECT_EQ(child->formatDate(), "d.m.Y");
  EXPECT_EQ(child->textFormat(), Format::Number);
  EXPECT_EQ(child->decimalPoint(), ",");
  EXPECT_EQ(child->zero(), "auto");  // format-zero is not taken over

  // The style of an element's text stands for the element: the element's own zero counts.
  auto text = view("", parent.get(), Tag::Text);
  EXPECT_EQ(text->zero(), "empty");
  // Reading zero for a text goes up one step only. The element above this text is the child, which
  // has no zero of its own, so the "empty" of the outer parent stays out of reach.
  auto deeper = view("", child.get(), Tag::Text);
  EXPECT_EQ(deeper->zero(), "auto");

  // The zero text can be inherited after all when it arrives as the fourth word of format-number,
  // since that property is passed on. "none" as the third word means no thousands separator, hence
  // the empty string.
  auto numberParent = view("format-number: 0.00 point none empty");
  auto numberChild = view("", numberParent.get());
  EXPECT_EQ(numberChild->zero(), "empty");  // the word of format-number is
  EXPECT_EQ(numberChild->thousandsSeparator(), "");
  EXPECT_EQ(numberChild->decimalPoint(), ".");

  // The document style carries the same getters.
  TDocumentStyle docStyle(nullptr);
  docStyle.initialize("format-time: HH.mm");
  EXPECT_EQ(docStyle.formatTime(), "HH.mm");
}

// Both readings share one cache entry, so whoever asks first decides for the style.
TEST(Formats, FirstReadingOfThePatternDecides) {
  auto parent = view("format-number: 0.00");
  {
    // Asking with false leaves the parent out and stores the empty answer. The later call with
    // true finds that entry and never gets to the parent's "0.00".
    auto child = view("", parent.get());
    EXPECT_EQ(child->formatNumber(false), "");
    EXPECT_EQ(child->formatNumber(true), "");
  }
  {
    // A new child is needed, since the first one already holds its answer. In this order the
    // parent's "0.00" is stored, and even the reading without the parent returns it.
    auto child = view("", parent.get());
    EXPECT_EQ(child->formatNumber(true), "0.00");
    EXPECT_EQ(child->formatNumber(false), "0.00");
  }
  // The style's own pattern is found without the parent's help and wins over the parent's "0.00".
  // The value is quoted and comes back whole, comma included.
  auto own = view("format-number: \"#,##0\"", parent.get());
  EXPECT_EQ(own->formatNumber(false), "#,##0");
}

TEST(Formats, HostileValues) {
  // Empty values, lone commas, too many words and broken UTF-8. Only the absence of exceptions is
  // checked inside the loop; two exact answers follow it.
  for (const char* css : {"format-number: ;", "format-number: \"\"", "format-decimal-point: \"\"",
                          "format-thousands-separator: \xff", "format-zero: , ,", "format: ", "format-date: \"\"",
                          "format-number: a b c d e f g h", "format-decimal-point: \x80\x80"}) {
    SCOPED_TRACE(css);
    auto s = view(css);
    EXPECT_NO_THROW({
      (void)s->textFormat();
      (void)s->formatNumber(true);
      (void)s->decimalPoint();
      (void)s->thousandsSeparator();
      (void)s->zero();
      (void)s->formatDate();
      (void)s->formatTime();
    });
  }
  // 0x80 can only continue a UTF-8 sequence, never start one. With no lead byte to give a length,
  // a single byte is taken as the character, not both.
  EXPECT_EQ(view("format-decimal-point: \x80\x80")->decimalPoint(), "\x80");
  // An empty zero text counts as not set, so a formatter is never handed an empty word here.
  EXPECT_EQ(view("format-zero: \"\"")->zero(), "auto");
}

// The help of the format properties: one line each, taken from the parent, and the
// shorthand and pattern letters written out as the editor shows them.
TEST(Formats, Descriptions) {
  // One expected line of help: its index in the list of examples and its exact text.
  struct SRow {
    std::size_t at;
    const char* text;
  };
  // The field examples is the full number of lines, while rows names only the ones compared word
  // for word.
  struct SDescCase {
    const char* key;
    std::vector<std::string> values;
    std::size_t examples;
    std::vector<SRow> rows;
  };
  // An empty list of values is an expectation too: only "format" offers fixed words, and they come
  // as one string with the default in brackets.
  const SDescCase cases[] = {
      {"format", {"[general], number, date, time"}, 6, {{0, "format: general;"}, {2, "format: date;"}}},
      {"format-number",
       {},
       4,
       {{0, "format-number: (number) (decimal point) (thousands separator) (zero) (negative)"},
        {1, "format-number: 0.00 comma space empty red;"}}},
      {"format-decimal-point", {}, 3, {}},
      {"format-thousands-separator", {}, 4, {}},
      {"format-zero", {}, 2, {}},
      {"format-date",
       {},
       6,
       {{1, "Y = Year with four digits &apos;2023&apos; or y = two digits &apos;23&apos;"},
        {2, "m = Month with two digits &apos;09;&apos; or n = one digit &apos;9;&apos;"},
        {3, "d = Day with two digits &apos;03&apos; or j = one digit &apos;3;&apos;"},
        {4, "%20 = space"}}},
      {"format-time",
       {},
       9,
       {{1, "HH = 24-Hour with two digits &apos;09&apos; or H = one digit &apos;9&apos;"},
        {2, "hh = 12-Hour with two digits &apos;09&apos; or h = one digit &apos;9&apos;"},
        {3, "mm = Minute with two digits &apos;05&apos; or m = one digit &apos;5&apos;"},
        {4, "ss = Second with two digits &apos;07&apos; or s = one digit &apos;7&apos;"},
        {5, "A = AM or PM"},
        {6, "a = am or pm"},
        {7, "%20 = space"}}},
  };
  const TTagList tags{Tag::P, Tag::Document};
  const TStyleDescs descs = IFormats::getFormatsStyleOfDesc(tags);
  // Equal sizes, together with finding each of the distinct keys below, mean that the map holds
  // these properties and no others.
  EXPECT_EQ(descs.size(), std::size(cases));
  for (const SDescCase& c : cases) {
    SCOPED_TRACE(c.key);
    auto it = descs.find(c.key);
    // Has to stop the test, because the iterator is dereferenced next.
    ASSERT_NE(it, descs.end());
    const SDescOfStyle& d = it->second;
    EXPECT_EQ(d.description.size(), 1u);
    EXPECT_EQ(d.tags, tags);
    // format-zero is read on the element's own style only.
    EXPECT_EQ(d.inherited, std::string(c.key) == "format-zero" ? 0 : 1);
    EXPECT_EQ(d.values, c.values);
    // The count is asserted before the rows are read, since operator[] does not check the index.
    ASSERT_EQ(d.examples.size(), c.examples);
    for (const SRow& r : c.rows) EXPECT_EQ(d.examples[r.at], r.text) << r.at;
  }
}

// An example that notes what it writes writes exactly that, through the style getters
// and the formatters.
TEST(Formats, DescriptionExamplesWriteWhatTheyShow) {
  // Names an example by property and index, with the raw value that is to be formatted by it.
  struct SShownCase {
    const char* key;
    std::size_t at;
    const char* base;  // declarations the example needs besides its own
    const char* value;
  };
  // The values are picked so that differences show. In 2023-09-03 month and day have one digit,
  // which tells padded letters from unpadded ones, and hour 21 tells the 24-hour clock from the
  // 12-hour one. The separator properties need a number pattern beside them, which base supplies
  // with its own closing semicolon.
  const SShownCase cases[] = {
      {"format-number", 2, "", "1234.5"},
      {"format-number", 3, "", "12.5"},
      {"format-decimal-point", 0, "format-number: 0.00;", "1234.56"},
      {"format-decimal-point", 1, "format-number: 0.00;", "1234.56"},
      {"format-thousands-separator", 0, "format-number: 0.#;", "1234567"},
      {"format-thousands-separator", 1, "format-number: 0.#;", "1234567"},
      {"format-thousands-separator", 2, "format-number: 0.#;", "1234567"},
      {"format-thousands-separator", 3, "format-number: 0.#;", "1234567"},
      {"format-date", 0, "", "2023-09-03"},
      {"format-date", 5, "", "2023-09-03"},
      {"format-time", 0, "", "21:05:07"},
      {"format-time", 8, "", "21:05:07"},
  };
  const TStyleDescs descs = IFormats::getFormatsStyleOfDesc({Tag::P});
  for (const SShownCase& c : cases) {
    // at() throws for a missing key or index, so a shortened help list fails the test instead of
    // reading past the end.
    const std::string& example = descs.at(c.key).examples.at(c.at);
    SCOPED_TRACE(example);
    // An example consists of declarations, then this marker, then the promised output up to the
    // closing comment sign. The position found here is where the declarations end.
    const std::size_t comment = example.find(" <inline class=\"comment\">/* ");
    // Without a marker the position would be npos, and adding the marker's length to it would wrap
    // round to a small, wrong offset.
    ASSERT_NE(comment, std::string::npos);
    const std::size_t shownAt = comment + std::string(" <inline class=\"comment\">/* ").size();
    // The search for the end starts at shownAt, and the difference of both positions is the length
    // of the promised text.
    const std::string shown = example.substr(shownAt, example.find(" */", shownAt) - shownAt);
    // Only the part before the marker is parsed, so the style sees the same declarations a reader
    // would copy.
    auto s = view(std::string(c.base) + example.substr(0, comment));
    const std::string key = c.key;
    std::string written;
    // Dates and times go through their own formatters as text. Every other key is a number
    // property and takes the last branch, where the value is converted to a double.
    if (key == "format-date") {
      written = dateFormatter(c.value, s->formatDate());
    } else if (key == "format-time") {
      written = timeFormatter(c.value, s->formatTime());
    } else {
      written = numberFormatter({s->decimalPoint(), s->thousandsSeparator(), s->formatNumber(true), s->zero(),
                                 std::stod(c.value)});
    }
    EXPECT_EQ(written, shown);
  }
}

}  // namespace
