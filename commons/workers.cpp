#include "commons/workers.h"

#include <chrono>
#include <mutex>
#include <thread>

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
