/*
 * Drives the per-thread progress bar through begin, progress and end and compares the numbers a
 * status callback receives with expected sequences. The recording callback appends to file-level
 * vectors, which the fixture empties before each of its tests. Most tests make their calls on a
 * fresh thread and check after the join, because a bar belongs to its thread and carries its
 * offset from one phase into the next.
 */
#include "commons/progress.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace {

std::vector<std::int32_t> g_values;
std::vector<std::int32_t> g_kinds;
int g_nonNullTexts = 0;

// Appends without a lock. That holds because the tests join the reporting thread before they read
// or clear the vectors.
extern "C" void recordStatus(std::int32_t value, std::int32_t kind, const char* text) {
  g_values.push_back(value);
  g_kinds.push_back(kind);
  if (text) ++g_nonNullTexts;
}

// Each test starts on a fresh thread so that its bar starts at zero, and leaves no
// callback behind.
template <class F>
void onFreshThread(F f) {
  std::thread t(f);
  t.join();
  g_setStatusCallback(nullptr);
}

class Progress : public ::testing::Test {
protected:
  void SetUp() override {
    g_values.clear();
    g_kinds.clear();
    g_nonNullTexts = 0;
    g_setStatusCallback(nullptr);
  }
  void TearDown() override { g_setStatusCallback(nullptr); }
};

using Values = std::vector<std::int32_t>;

}  // namespace

TEST_F(Progress, PhaseSequences) {
  struct Case {
    std::uint64_t total;
    int steps;
    Values expect;  // progress values, then the one of end()
  };
  // A step's value is its share of 100, rounded up: with a total of 3, the shares 33.3, 66.7 and
  // 100 are reported as 34, 67 and 100. The last value of a row comes from end(), which gives 100
  // however many steps ran.
  const Case cases[] = {
      {3, 3, {34, 67, 100, 100}},
      {4, 4, {25, 50, 75, 100, 100}},
      {10, 1, {10, 100}},
      {1, 1, {100, 100}},
      {2, 3, {50, 100, 150, 100}},  // steps beyond the total are not clamped
      {7, 7, {15, 29, 43, 58, 72, 86, 100, 100}},
      // 2^64 - 1 steps: the total is rounded to float correctly, the step is tiny.
      {std::numeric_limits<std::uint64_t>::max(), 1, {1, 100}},
  };
  for (const Case& c : cases) {
    g_values.clear();
    onFreshThread([&] {
      g_setStatusCallback(&recordStatus);
      g_progressBar.begin(c.total);
      for (int i = 0; i < c.steps; ++i) g_progressBar.progress();
      g_progressBar.end();
    });
    EXPECT_EQ(g_values, c.expect) << "total " << c.total;
  }
  // The loop clears g_values alone, so the kinds of all cases have piled up and one check covers
  // the table.
  for (auto k : g_kinds) EXPECT_EQ(k, 0);
  EXPECT_EQ(g_nonNullTexts, 0);
}

TEST_F(Progress, PhasesStackTheirBase) {
  onFreshThread([] {
    g_setStatusCallback(&recordStatus);
    g_progressBar.begin(4);
    for (int i = 0; i < 4; ++i) g_progressBar.progress();
    g_progressBar.end();
    g_progressBar.begin(2);
    g_progressBar.progress();
    g_progressBar.progress();
    g_progressBar.end();
  });
  // end() raises the base by 100, so the first of two steps in the second phase reports 100 + 50.
  EXPECT_EQ(g_values, (Values{25, 50, 75, 100, 100, 150, 200, 200}));
}

TEST_F(Progress, WithoutCallbackNothingIsReportedAndOffsetStays) {
  SProgressBar seen{};
  onFreshThread([&] {
    g_progressBar.begin(4);
    g_progressBar.progress();
    g_progressBar.progress();
    g_progressBar.end();
    // Copied out here because the bar is gone once its thread has ended.
    seen = g_progressBar;
    // A callback registered later starts from offset 0.
    g_setStatusCallback(&recordStatus);
    g_progressBar.begin(2);
    g_progressBar.progress();
    g_progressBar.end();
  });
  EXPECT_EQ(seen.offset, 0);
  // Two steps were counted, and end() has set the count back to 0 even though nothing was
  // reported.
  EXPECT_EQ(seen.step, 0);
  EXPECT_EQ(seen.total, 0u);  // begin without a callback leaves the total as it was
  EXPECT_EQ(g_values, (Values{50, 100}));
}

TEST_F(Progress, StepsAreCountedWithoutCallback) {
  SProgressBar seen{};
  onFreshThread([&] {
    g_progressBar.begin(5);
    g_progressBar.progress();
    g_progressBar.progress();
    seen = g_progressBar;
  });
  EXPECT_EQ(seen.step, 2);
  EXPECT_TRUE(g_values.empty());
}

TEST_F(Progress, ZeroTotalReportsNoStepButEndStillCounts) {
  onFreshThread([] {
    g_setStatusCallback(&recordStatus);
    g_progressBar.begin(0);
    g_progressBar.progress();
    g_progressBar.progress();
    g_progressBar.end();
  });
  EXPECT_EQ(g_values, (Values{100}));
}

TEST_F(Progress, ValuesSaturateInsteadOfOverflowing) {
  onFreshThread([] {
    g_setStatusCallback(&recordStatus);
    // The single step adds 100 to an offset 50 below the maximum, so the sum would pass it by 50.
    g_progressBar.offset = std::numeric_limits<std::int32_t>::max() - 50;
    g_progressBar.begin(1);
    g_progressBar.progress();
    g_progressBar.end();
  });
  EXPECT_EQ(g_values, (Values{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}));
}

TEST_F(Progress, BarsArePerThread) {
  Values first, second;
  // Set once on the main thread and seen by both workers: the callback is shared, the bars are
  // not.
  g_setStatusCallback(&recordStatus);
  std::thread a([&] {
    g_progressBar.begin(2);
    g_progressBar.progress();
    g_progressBar.end();
  });
  a.join();
  first = g_values;
  g_values.clear();
  std::thread b([&] {
    g_progressBar.begin(2);
    g_progressBar.progress();
  });
  b.join();
  second = g_values;
  EXPECT_EQ(first, (Values{50, 100}));
  EXPECT_EQ(second, (Values{50}));  // a new thread's bar starts at offset 0
}

TEST_F(Progress, CallbackIsTheExportedVariable) {
  g_setStatusCallback(&recordStatus);
  EXPECT_EQ(g_onCallbackProc, &recordStatus);
  EXPECT_EQ(g_statusCallback(), &recordStatus);
  g_setStatusCallback(nullptr);
  EXPECT_EQ(g_onCallbackProc, nullptr);
}

TEST(ProgressBarValue, ResetSetsZero) {
  g_progressBarValue = 42;
  resetProgressBar();
  EXPECT_EQ(g_progressBarValue, 0);
}
