#pragma once
// The editor's local time: log lines and dated output names take it from here, so tests
// can fix the day.
#include <functional>

struct SLocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

using ClockFn = std::function<SLocalTime()>;

// An empty function goes back to the system clock.
void g_setClock(ClockFn clock);
SLocalTime g_localNow();
