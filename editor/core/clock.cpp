/*
 * Gives the local time from a replaceable function, or from the system when none is set; a mutex
 * guards the function.
 */
#include "editor/core/clock.h"

#include <ctime>
#include <mutex>

namespace {
std::mutex gs_lock;
ClockFn gs_clock;

SLocalTime systemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

void g_setClock(ClockFn clock) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_clock = std::move(clock);
}

SLocalTime g_localNow() {
  ClockFn clock;
  {
    // Only the copy is made under the lock, so a clock may itself call g_setClock without a
    // deadlock.
    std::lock_guard<std::mutex> lock(gs_lock);
    clock = gs_clock;
  }
  return clock ? clock() : systemNow();
}
