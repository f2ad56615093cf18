// Session hashes: their form, their time text and that one tick of the clock gives one hash.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "commons/files.h"
#include "pac/sessionhash.h"
#include "tests/support/testutil.h"

namespace {

using namespace std::chrono;

// The TZ member is initialised before the constructor body, so tzset() already reads UTC. The
// destructor puts the system clock back, because the clock set by a test would otherwise outlive
// it.
struct SClockGuard {
  EnvGuard tz{"TZ", "UTC"};
  SClockGuard() { tzset(); }
  ~SClockGuard() {
    pac::setSessionClock(nullptr);
    tzset();
  }
};

// A tick is 100 ns, so 5000000 ticks are half a second. The cast is needed because the clock's own
// duration may be coarser than the nanoseconds of the sum.
system_clock::time_point at(std::int64_t seconds, std::int64_t ticks) {
  return system_clock::time_point(duration_cast<system_clock::duration>(seconds * 1s + ticks * 100ns));
}

struct STimeCase {
  std::int64_t seconds, ticks;
  const char* text;
};

class TimeText : public testing::TestWithParam<STimeCase> {};

TEST_P(TimeText, HasTheIsoFormWithTicks) {
  SClockGuard guard;
  EXPECT_EQ(pac::sessionTimeText(at(GetParam().seconds, GetParam().ticks)), GetParam().text);
}

// Trailing zeros of the seven tick digits are dropped: 1234500 ticks give ".12345", one tick needs
// all seven digits, and zero ticks lose the point as well.
INSTANTIATE_TEST_SUITE_P(Session, TimeText,
                         testing::Values(STimeCase{1797897600, 0, "2026-12-22T00:00:00"},
                                         STimeCase{1797897600, 1, "2026-12-22T00:00:00.0000001"},
                                         STimeCase{1797897600, 5000000, "2026-12-22T00:00:00.5"},
                                         STimeCase{1797897659, 1234500, "2026-12-22T00:00:59.12345"},
                                         STimeCase{1797897600, 9999999, "2026-12-22T00:00:00.9999999"}));

TEST(Session, TheDrawnNumbersAreTheSameAtEveryCall) {
  EXPECT_EQ(pac::sessionNumbersText(), "-506-3697");
  EXPECT_EQ(pac::sessionNumbersText(), "-506-3697");
}

TEST(Session, HashIsTheMd5OfTimeAndNumbers) {
  SClockGuard guard;
  pac::setSessionClock([] { return at(1797897600, 5000000); });
  const std::string hash = pac::generateSessionHash();
  // Time and numbers are joined with nothing between them; the dash after "00.5" is the first
  // character of the numbers text.
  EXPECT_EQ(hash, md5("2026-12-22T00:00:00.5-506-3697"));
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // Within one tick the hash repeats; the next tick gives another.
  EXPECT_EQ(pac::generateSessionHash(), hash);
  // One tick more turns ".5" into ".5000001", so the hashed text differs.
  pac::setSessionClock([] { return at(1797897600, 5000001); });
  EXPECT_NE(pac::generateSessionHash(), hash);
}

TEST(Session, TheSystemClockGivesTheSameForm) {
  pac::setSessionClock(nullptr);
  const std::string hash = pac::generateSessionHash();
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

}  // namespace
