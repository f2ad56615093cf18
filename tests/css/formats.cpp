// Value formats: the number pattern and its separators, zero, date and time patterns,
// and what a child takes over from its parent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/viewstyle.h"
#include "tests/css/viewfixture.h"

namespace {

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
    EXPECT_EQ(s->formatNumber(true), c.pattern);
    EXPECT_EQ(s->decimalPoint(), c.point);
    EXPECT_EQ(s->thousandsSeparator(), c.thousands);
    EXPECT_EQ(s->zero(), c.zero);
    EXPECT_EQ(s->formatDate(), c.date);
    EXPECT_EQ(s->formatTime(), c.time);
  }
}

TEST(Formats, InheritanceFromTheParent) {
  auto parent = view("format-date: d.m.Y; format-zero: empty; format: number; format-decimal-point: comma");
  auto child = view("", parent.get());
  EXPECT_EQ(child->formatDate(), "d.m.Y");
  EXPECT_EQ(child->textFormat(), Format::Number);
  EXPECT_EQ(child->decimalPoint(), ",");
  EXPECT_EQ(child->zero(), "auto");  // format-zero is not taken over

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
    auto child = view("", parent.get());
    EXPECT_EQ(child->formatNumber(false), "");
    EXPECT_EQ(child->formatNumber(true), "");
  }
  {
    auto child = view("", parent.get());
    EXPECT_EQ(child->formatNumber(true), "0.00");
    EXPECT_EQ(child->formatNumber(false), "0.00");
  }
  auto own = view("format-number: \"#,##0\"", parent.get());
  EXPECT_EQ(own->formatNumber(false), "#,##0");
}

TEST(Formats, HostileValues) {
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
  EXPECT_EQ(view("format-decimal-point: \x80\x80")->decimalPoint(), "\x80");
  EXPECT_EQ(view("format-zero: \"\"")->zero(), "auto");
}

}  // namespace
