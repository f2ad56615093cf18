// The plain cell: its box as given, any NaN read as 0, and link passes that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commons/nonumber.h"
#include "pdf/views/rectcell.h"

TEST(RectCell, BoxWithNaNsAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float l, t, w, h;
    float el, et, ew, eh;
  } cases[] = {
      {10.5f, 20.0f, 300.0f, 40.25f, 10.5f, 20.0f, 300.0f, 40.25f},
      {kNoNumber, 5.0f, kNoNumber, 7.0f, 0.0f, 5.0f, 0.0f, 7.0f},
      {1.0f, nan, 2.0f, nan, 1.0f, 0.0f, 2.0f, 0.0f},
      {-3.0f, -4.0f, 0.0f, 0.0f, -3.0f, -4.0f, 0.0f, 0.0f},
  };
  // Values are stored and not computed, so exact comparison holds. Negative positions pass through
  // unchanged; only NaN turns into 0.
  for (const Case& c : cases) {
    TRectCell cell(c.l, c.t, c.w, c.h);
    EXPECT_EQ(cell.left(), c.el);
    EXPECT_EQ(cell.top(), c.et);
    EXPECT_EQ(cell.width(), c.ew);
    EXPECT_EQ(cell.height(), c.eh);
  }
}

TEST(RectCell, LinkPassesLeaveTheirTablesAlone) {
  TRectCell cell(0.0f, 0.0f, 10.0f, 10.0f);
  TCell& asCell = cell;
  // Each table starts with one entry, so a pass that erased or overwrote something would be
  // noticed as well as one that added.
  TPageTargets refs{{"a", 3}};
  TNumberGenerators numbers{{"n", 1}};
  asCell.findLinkRefs(7, refs);
  // The null first argument also shows that these passes do not need the object it would point to.
  asCell.setLinksAndPageNums(nullptr, 7);
  asCell.setLinksAndPageNumsForWords(nullptr, 7, 9, refs, numbers);
  EXPECT_EQ(refs, (TPageTargets{{"a", 3}}));
  EXPECT_EQ(numbers, (TNumberGenerators{{"n", 1}}));
}
