#include "commons/workers.h"

#include "commons/log.h"
#include "commons/settings.h"
#include "tests/support/librarysettings.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {
class Workers : public ::testing::Test {
protected:
  void SetUp() override { gs_curThreads.store(0); }
  void TearDown() override { gs_curThreads.store(0); }
};
}  // namespace

TEST_F(Workers, CountRisesAndFallsButNeverBelowZero) {
  decThreads();
  EXPECT_EQ(gs_curThreads.load(), 0);
  incThreads();
  incThreads();
  EXPECT_EQ(gs_curThreads.load(), 2);
  decThreads();
  decThreads();
  decThreads();
  EXPECT_EQ(gs_curThreads.load(), 0);
}

TEST_F(Workers, ManyThreadsKeepTheCountExact) {
  std::vector<std::thread> ts;
  for (int i = 0; i < 8; ++i)
    ts.emplace_back([] {
      for (int k = 0; k < 1000; ++k) incThreads();
      for (int k = 0; k < 1000; ++k) decThreads();
    });
  for (auto& t : ts) t.join();
  EXPECT_EQ(gs_curThreads.load(), 0);
}

TEST_F(Workers, GuardLowersTheCountOnEveryPath) {
  {
    TWorkerCount c;
    EXPECT_EQ(gs_curThreads.load(), 1);
  }
  EXPECT_EQ(gs_curThreads.load(), 0);

  auto failingJob = [] {
    TWorkerCount c;
    throw std::runtime_error("job failed");
  };
  EXPECT_THROW(failingJob(), std::runtime_error);
  EXPECT_EQ(gs_curThreads.load(), 0);

  // Raised before the thread starts, lowered when its job ends, failed or not.
  TWorkerCount counted;
  std::thread t([c = std::move(counted)]() mutable {
    try {
      throw std::runtime_error("worker failed");
    } catch (...) {
    }
  });
  t.join();
  EXPECT_EQ(gs_curThreads.load(), 0);

  TWorkerCount early;
  early.release();
  early.release();
  EXPECT_EQ(gs_curThreads.load(), 0);
}

TEST_F(Workers, WaitThreadsReturnsWhenBelowTheLimit) {
  waitThreads(0, 10);
  waitThreads(-1, 10);
  incThreads();
  waitThreads(2, 1);  // one sleep, then the count is below the limit
  EXPECT_EQ(gs_curThreads.load(), 1);
}

TEST_F(Workers, WaitThreadsWaitsForAWorkerToEnd) {
  incThreads();
  std::thread w([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    decThreads();
  });
  waitThreads(1, 1);
  EXPECT_EQ(gs_curThreads.load(), 0);
  w.join();
}

TEST_F(Workers, WaitThreadsAllReturnsWithNoWorker) {
  waitThreadsAll(10);
  EXPECT_EQ(gs_curThreads.load(), 0);
}

// Settings of a library in a temporary home, restored afterwards.
class WorkersWithSettings : public Workers {
protected:
  TTestSettings settings;
};

TEST_F(WorkersWithSettings, WaitThreadsAllWaitsUntilNoWorkerRuns) {
  ASSERT_GT(g_settings->maxThreads(), 0u);
  TWorkerCount a;
  incThreads();
  std::thread w([c = std::move(a)]() mutable {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    decThreads();
  });
  waitThreadsAll(1);
  EXPECT_EQ(gs_curThreads.load(), 0);
  w.join();
}

TEST_F(Workers, WaitThreadsAllWithoutSettingsReturnsAtOnce) {
  auto saved = g_settings;
  g_settings.reset();
  incThreads();
  waitThreadsAll(1000000);  // would hang if it waited
  EXPECT_EQ(gs_curThreads.load(), 1);
  g_settings = saved;
}
