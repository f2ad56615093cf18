// Hostile values through every getter of the region, inline, table-part, list, leader,
// canvas, arrow and barcode styles: each gives its default or the conversion error of
// an unreadable number, never a crash or another error; the lengths the layout
// multiplies stay numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/leafgetters.h"

namespace {

// Runs one table of malformed declaration strings through style getters and checks that the damage
// stays contained. The first test passes each string to a helper that reads the getters and lets
// no exception out. The second builds region styles itself and reads their lengths one by one,
// accepting a conversion error but not a NaN. A string added to the table is therefore exercised
// by both tests.
const char* const kHostile[] = {
    "",
    ";;;:::",
    "columns: ; column-gap: ; column-rule: ; extent: ; flow: ",
    "columns: 2; column-gap: normal; column-rule: @; next-column-vsync: yes @@",
    "columns: 2; column-gap: 1-2pt; margin-top: auto; height: auto",
    "columns: 2147483647; column-gap: 99999999999999999999999999999999999999999pt",
    "columns: 2 \"\" 3; column-rule: \"\" \"\" \"\"",
    "height: %; margin: % % % %; next-column-vsync-margin: %",
    "extent: \xff\xfe; flow: \xff; reference-orientation: \xc3\xa9",
    "font: , , ,; font-size: \"\"; font-weight: \"\"; font-style: \"\"",
    "font-size: 1e999%; font: 1e999pt",
    "text-decoration: @@ @ none none; color: \"\"",
    "block-break: ; block-break: -0; follow-next: \"\"",
    "block-break: 2147483648",
    "column-span: 1-2; row-span: +-3; repeated: \"\"",
    "list-style-image: ; list-style-image-id: \"\"; list-style-image-width: 1-2mm",
    "list-style-image: a b c d e f g h; marker-font: , , ; marker-font-size: %",
    "marker-color: @; marker-space: ; start: ; group: \" \"",
    "start: A; use-tabs: -1; block-break: 1.5",
    "start: 00000000000000000000000000000000001",
    "mode: ; visible: ; pattern: , , ; pattern-width: ; rule: , , , , ,",
    "rule: 1pt @ @ @ @; rule-thickness: ; rule-style: ; rule-color: @",
    "use-tabs: 1e2; use-tabs: 4294967296",
    "offset: ; offset: , ; offset-x: ; detour: , ; head: , , ,; head-size: ",
    "width: auto; height: auto; position: absolute; paper-corner: ; multiple: ",
    "size: -; size: 1e-99999; size: nan; size: inf; display-code: ",
    "head: arrow arrow arrow arrow arrow arrow arrow arrow arrow arrow arrow arrow arrow",
};

TEST(LeafStyles, HostileValuesThroughEveryGetter) {
  for (const char* css : kHostile) {
    SCOPED_TRACE(css);
    // The result is dropped because a conversion error is permitted for these strings; what counts
    // is that nothing is thrown out of the helper.
    EXPECT_NO_THROW((void)leafgetters::readAll(css));
  }
  // Values that do not convert are passed over: none fails.
  EXPECT_EQ(leafgetters::readAll("start: A; use-tabs: -1; block-break: 1.5"), 0u);
}

TEST(LeafStyles, RegionLengthsStayNumbers) {
  for (const char* css : kHostile) {
    SCOPED_TRACE(css);
    for (Tag tag : {Tag::RegionBody, Tag::RegionBefore}) {
      // A new style for each tag and string keeps values computed for one combination out of the
      // next.
      TRegionStyle s(nullptr, tag);
      s.initialize(css);
      // Each getter gets its own try block, so a conversion error in one does not stop the others
      // from being checked. Other exception types escape and fail the test. Infinity passes, since
      // isnan is false for it.
      auto number = [](auto&& get) {
        try {
          EXPECT_FALSE(std::isnan(get()));
        } catch (const EConvertError&) {
        }
      };
      number([&] { return s.heightNVal(); });
      number([&] { return s.columnGap(); });
      number([&] { return s.columnHeight(); });
      // The margin is read after the sync getter on the same object, so it is checked with
      // whatever that call has left behind. If the first call throws, the margin is not read.
      number([&] {
        (void)s.nextColumnVSync();
        return s.nextColumnVSyncMargin();
      });
    }
  }
}

}  // namespace
