#include "commons/workers.h"

#include "commons/log.h"
#include "commons/settings.h"
#include "tests/support/librarysettings.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "commons/platform.h"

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

// The processors a thread is bound to, without the share.
unsigned boundProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  return std::min(processorCount(), static_cast<unsigned>(CPU_COUNT(&set)));
}

TEST_F(Workers, UsableProcessorsTakeTheShareOnlyWhenItIsAWholeNumberBelowTheProcessors) {
  const unsigned bound = boundProcessors();
  const std::string big = std::to_string(bound + 5);
  const struct {
    const char* share;
    unsigned expected;
  } cases[] = {{nullptr, bound}, {"1", 1}, {big.c_str(), bound}, {"0", bound}, {"-2", bound},
               {"2x", bound},    {"", bound}, {"many", bound}, {" 1", bound}};
  for (const auto& c : cases) {
    EnvGuard share(kProcessorShareVariable, c.share);
    EXPECT_EQ(usableProcessors(), c.expected) << (c.share ? c.share : "(unset)");
  }
}

// A thread bound to one processor (as by taskset) may use that one only.
TEST_F(Workers, UsableProcessorsFollowTheThreadsBinding) {
  EnvGuard share(kProcessorShareVariable, nullptr);
  unsigned seen = 0;
  std::thread t([&seen] {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &set)) {
        CPU_SET(cpu, &one);
        break;
      }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    seen = usableProcessors();
  });
  t.join();
  EXPECT_EQ(seen, 1u);
}

// Helpers are taken while every counted thread keeps a processor, the caller counting as
// one even when nothing counted it, and the ones given back can be taken again.
TEST_F(Workers, HelperThreadsFillTheFreeProcessorsOnly) {
  EnvGuard share(kProcessorShareVariable, "4");
  if (usableProcessors() < 4) GTEST_SKIP() << "fewer than four processors";
  EXPECT_EQ(takeHelperThreads(0), 0u);
  EXPECT_EQ(takeHelperThreads(2), 2u);  // the caller and two helpers
  EXPECT_EQ(gs_curThreads.load(), 2);
  EXPECT_EQ(takeHelperThreads(5), 1u);
  EXPECT_EQ(takeHelperThreads(1), 0u);  // every processor in use: the caller works in line
  giveBackHelperThreads(3);
  EXPECT_EQ(gs_curThreads.load(), 0);

  // Two documents formatted at once, each counted: two helpers are left.
  incThreads();
  incThreads();
  EXPECT_EQ(takeHelperThreads(8), 2u);
  giveBackHelperThreads(2);
  decThreads();
  decThreads();

  EnvGuard alone(kProcessorShareVariable, "1");
  EXPECT_EQ(takeHelperThreads(3), 0u);
  EXPECT_EQ(gs_curThreads.load(), 0);
}
