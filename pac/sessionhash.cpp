/*
 * Makes a session hash as the MD5 of the local time text followed by two generated numbers. The
 * generator has a fixed seed, so the numbers are the same on each call and only the time varies.
 * The time comes from a replaceable clock guarded by a mutex.
 */
#include "pac/sessionhash.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <random>

#include "commons/files.h"

namespace pac {

namespace {

std::mutex g_clockLock;
TSessionClock g_clock;

std::chrono::system_clock::time_point now() {
  std::lock_guard<std::mutex> guard(g_clockLock);
  // The clock runs with the lock held, so it must not call setSessionClock() itself.
  return g_clock ? g_clock() : std::chrono::system_clock::now();
}

// Draws until x - (x mod range) stays within the last whole block of the 32-bit outputs.
std::uint32_t draw(std::mt19937& generator, std::uint32_t range, std::uint32_t limit) {
  std::uint32_t x = 0;
  do {
    x = static_cast<std::uint32_t>(generator());
  } while (x - x % range > limit);
  return x % range;
}

std::string twoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

}  // namespace

void setSessionClock(TSessionClock clock) {
  std::lock_guard<std::mutex> guard(g_clockLock);
  g_clock = std::move(clock);
}

std::string sessionTimeText(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(when.time_since_epoch()).count();
  std::int64_t seconds = ticks / 10000000;
  std::int64_t fraction = ticks % 10000000;
  // Times before 1970 divide towards zero: -1 tick gives 0 seconds and -1, which becomes -1 second
  // and 9999999.
  if (fraction < 0) {
    fraction += 10000000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  std::string text = std::to_string(local.tm_year + 1900);
  while (text.size() < 4) text.insert(text.begin(), '0');
  text += "-" + twoDigits(local.tm_mon + 1) + "-" + twoDigits(local.tm_mday) + "T" + twoDigits(local.tm_hour) + ":" +
          twoDigits(local.tm_min) + ":" + twoDigits(local.tm_sec);
  if (fraction) {
    std::string digits = std::to_string(fraction);
    // Padding to seven digits keeps the place value: 50 ticks become "0000050", then "000005".
    digits.insert(digits.begin(), 7 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string sessionNumbersText() {
  std::mt19937 generator(128);
  // The limit is 2^32 less the range: 4294967296 - 990 = 4294966306. The last block starts at
  // 4294966500 and holds only 796 values, so it is redrawn.
  const std::uint32_t first = 10 + draw(generator, 990, 4294966306u);
  const std::uint32_t second = 1001 + draw(generator, 3999, 4294963297u);
  return "-" + std::to_string(first) + "-" + std::to_string(second);
}

std::string generateSessionHash() { return md5(sessionTimeText(now()) + sessionNumbersText()); }

}  // namespace pac
