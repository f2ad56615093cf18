#pragma once
// Session hashes: the name of one exchange with a remote service, 32 upper-case
// hexadecimal digits made from the local time and two drawn numbers.
#include <chrono>
#include <functional>
#include <string>

namespace pac {

using TSessionClock = std::function<std::chrono::system_clock::time_point()>;

// Where the session hash reads the time; null puts the system clock back. For tests.
void setSessionClock(TSessionClock clock);

// "YYYY-MM-DDTHH:MM:SS" in local time, then "." and the fraction of the second in
// 100-ns ticks with trailing zeros dropped (nothing when the fraction is zero).
std::string sessionTimeText(std::chrono::system_clock::time_point when);

// The two numbers drawn by a Mersenne Twister seeded with 128, with the rejection rule
// that keeps them uniform: "-506-3697" for that seed.
std::string sessionNumbersText();

std::string generateSessionHash();

}  // namespace pac
