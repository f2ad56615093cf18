// The preview's scroll bars without a window: range, thumb, position, drag and wheel.
#include "editor/core/scrollbarstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TBar {
  TScrollBarState s;
  std::vector<int> changes;
  int repaints = 0;
  TBar(int maximum, int pageSize) {
    s.onChange = [this](int p) { changes.push_back(p); };
    s.onRepaint = [this] { ++repaints; };
    s.SetEnabled(true);
    s.SetMaximum(maximum);
    s.SetPageSize(pageSize);
  }
};

TEST(ScrollBarState, ThumbSizeIsPageSizeLessMaximumAtLeastSixty) {
  const struct {
    int maximum, page, thumb;
  } cases[] = {{100, 500, 400}, {440, 500, 60}, {2000, 500, 60}, {0, 500, 500}, {459, 500, 60}, {439, 500, 61}};
  for (const auto& c : cases) {
    TBar b(c.maximum, c.page);
    EXPECT_EQ(b.s.ThumbSize(), c.thumb) << c.maximum << " " << c.page;
  }
}

TEST(ScrollBarState, PositionIsClampedAndReportedOnChangeOnly) {
  TBar b(1000, 500);
  b.s.SetPosition(300);
  b.s.SetPosition(300);
  b.s.SetPosition(5000);
  b.s.SetPosition(-7);
  EXPECT_EQ(b.changes, (std::vector<int>{300, 1000, 0}));
  EXPECT_EQ(b.s.Position(), 0);
}

TEST(ScrollBarState, ThumbOffsetFollowsThePositionAlongTheTrack) {
  TBar b(1000, 500);  // thumb 60, a host 500 long: track 440
  EXPECT_EQ(b.s.TrackLength(500), 440);
  const struct {
    int position, offset;
  } cases[] = {{0, 0}, {1000, 440}, {500, 220}, {1, 0}, {3, 1}, {999, 440}};
  for (const auto& c : cases) {
    b.s.SetPosition(c.position);
    EXPECT_EQ(b.s.ThumbOffset(500), c.offset) << c.position;
  }
  TBar none(0, 500);
  EXPECT_EQ(none.s.ThumbOffset(500), 0);
}

TEST(ScrollBarState, DraggingMovesByTheTrack) {
  TBar b(1000, 500);
  b.s.SetPosition(500);  // thumb 220..280
  EXPECT_FALSE(b.s.StartDrag(219, 500));
  EXPECT_FALSE(b.s.Dragging());
  EXPECT_TRUE(b.s.StartDrag(230, 500));  // held 10 pixels into the thumb
  b.s.DragTo(120, 500);                  // thumb at 110 of 440
  EXPECT_EQ(b.s.Position(), 250);
  b.s.DragTo(0, 500);  // before the track: 0
  EXPECT_EQ(b.s.Position(), 0);
  b.s.DragTo(900, 500);  // past it: the end
  EXPECT_EQ(b.s.Position(), 1000);
  b.s.EndDrag();
  b.s.DragTo(300, 500);
  EXPECT_EQ(b.s.Position(), 1000);
  // A host no longer than the thumb has no track: the drag changes nothing.
  TBar tiny(1000, 500);
  ASSERT_TRUE(tiny.s.StartDrag(10, 60));
  tiny.s.DragTo(40, 60);
  EXPECT_EQ(tiny.s.Position(), 0);
}

TEST(ScrollBarState, WheelStopsShortOfTheLimit) {
  TBar b(1000, 500);
  int offset = -1;
  EXPECT_TRUE(b.s.Wheel(-120, 60, &offset));
  EXPECT_EQ(offset, 120);
  EXPECT_TRUE(b.s.Wheel(120, 60, &offset));
  EXPECT_EQ(offset, 0);
  b.s.SetPosition(100);
  EXPECT_TRUE(b.s.Wheel(150, 60, &offset));  // below 1 becomes 0
  EXPECT_EQ(offset, 0);
  b.s.SetPosition(1);
  EXPECT_TRUE(b.s.Wheel(0, 60, &offset));  // 1 itself stays
  EXPECT_EQ(offset, 1);
  b.s.SetPosition(950);
  // 950 + 100 = 1050 < 1060: taken, the bar at its end, the offset a little past it.
  EXPECT_TRUE(b.s.Wheel(-100, 60, &offset));
  EXPECT_EQ(offset, 1050);
  EXPECT_EQ(b.s.Position(), 1000);
  EXPECT_FALSE(b.s.Wheel(-60, 60, &offset));  // 1060: ignored
  EXPECT_EQ(offset, 1050);
}

TEST(ScrollBarState, ShrunkRangeKeepsTheThumbInside) {
  TBar b(1000, 500);
  b.s.SetPosition(900);
  b.s.SetMaximum(400);
  b.s.SetPageSize(500);
  b.s.KeepThumbInside(500);
  EXPECT_EQ(b.s.Position(), 400);
  EXPECT_LE(b.s.ThumbOffset(500) + b.s.ThumbSize(), 500);
}

}  // namespace
