// Floating-point traps on the threads that run library code.
#include "editor/core/fpstate.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <thread>

TEST(FpState, WorkerMasksTheThreeTraps) {
  int before = -1, after = -1;
  std::thread t([&] {
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW);
    before = g_trappingFloatingPointExceptions();
    g_maskFloatingPointExceptions();
    after = g_trappingFloatingPointExceptions();
    fedisableexcept(FE_ALL_EXCEPT);
  });
  t.join();
  EXPECT_EQ(before, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW);
  EXPECT_EQ(after, FE_UNDERFLOW);  // only the three are the editor's business
  // A new thread starts with everything masked.
  int fresh = -1;
  std::thread([&] { fresh = g_trappingFloatingPointExceptions(); }).join();
  EXPECT_EQ(fresh, 0);
}
