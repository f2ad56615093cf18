/*
 * Keeps the process-wide worker count and derives from it how long callers wait and how many
 * helper threads may start. Changes to the count are made under one mutex, since lowering it and
 * reserving helpers both test before they write; the polling waits read the atomic without the
 * lock. Helpers are also tallied apart, so takeHelperThreads must be matched by
 * giveBackHelperThreads, not by decThreads.
 */
#include "commons/workers.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "commons/platform.h"
#include "commons/settings.h"

std::atomic<std::int32_t> gs_curThreads{0};

namespace {
std::mutex& counterLock() {
  static std::mutex m;
  return m;
}
void sleepMs(std::int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0)); }
}  // namespace

void incThreads() {
  std::lock_guard<std::mutex> g(counterLock());
  gs_curThreads.fetch_add(1);
}

void decThreads() {
  std::lock_guard<std::mutex> g(counterLock());
  // Test and subtraction are two steps: without the lock two callers could both see 1 and leave
  // the count at -1.
  if (gs_curThreads.load() > 0) gs_curThreads.fetch_sub(1);
}

void waitThreads(std::int32_t limit, std::int32_t ms) {
  if (limit <= 0) return;
  do {
    sleepMs(ms);
  } while (gs_curThreads.load() >= limit);
}

void waitThreadsAll(std::int32_t ms) {
  // Without settings there is no thread limit to honour: nothing to wait for.
  std::shared_ptr<TSettings> settings = g_settings;
  if (!settings || settings->maxThreads() == 0 || gs_curThreads.load() <= 0) return;
  do {
    sleepMs(ms);
  } while (gs_curThreads.load() > 0);
}

unsigned usableProcessors() {
  unsigned n = processorCount();
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = std::min(n, static_cast<unsigned>(std::max(CPU_COUNT(&set), 1)));
  if (const char* share = std::getenv(kProcessorShareVariable)) {
    unsigned given = 0;
    const char* end = share + std::strlen(share);
    // The whole text must be a positive number: "4" caps the result at 4, while "4x" and "0" are
    // ignored.
    const auto [at, ec] = std::from_chars(share, end, given);
    if (ec == std::errc() && at == end && given > 0) n = std::min(n, given);
  }
  return std::max(n, 1u);
}

namespace {
// Helpers taken and not given back, under counterLock: the rest of the count are the
// workers that own their work.
std::int32_t gs_helpers = 0;
}  // namespace

unsigned takeHelperThreads(unsigned wanted) {
  if (wanted == 0) return 0;
  const std::int32_t processors = static_cast<std::int32_t>(std::min(usableProcessors(), 1024u));
  std::lock_guard<std::mutex> g(counterLock());
  const std::int32_t counted = gs_curThreads.load();
  // A caller that nothing counted (no document around it) still runs on a processor.
  const std::int32_t busy = counted > gs_helpers ? counted : counted + 1;
  // With 8 processors and 3 counted threads, one of them a helper, busy is 3 and 5 are free; were
  // all 3 helpers, the caller is added and 4 are free.
  const std::int32_t free = processors - busy;
  if (free <= 0) return 0;
  const unsigned taken = std::min(wanted, static_cast<unsigned>(free));
  gs_curThreads.fetch_add(static_cast<std::int32_t>(taken));
  gs_helpers += static_cast<std::int32_t>(taken);
  return taken;
}

void giveBackHelperThreads(unsigned count) {
  if (count == 0) return;
  std::lock_guard<std::mutex> g(counterLock());
  const std::int32_t n = static_cast<std::int32_t>(std::min(count, 1024u * 1024u));
  gs_helpers = std::max(gs_helpers - n, 0);
  gs_curThreads.fetch_sub(std::min(n, std::max(gs_curThreads.load(), 0)));
}
