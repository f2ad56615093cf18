#pragma once
// Process-wide count of running worker threads, with two polling waits on it.
#include <atomic>
#include <cstdint>

extern std::atomic<std::int32_t> gs_curThreads;

void incThreads();
void decThreads();  // never below 0
// Sleeps ms, then again while at least limit workers run; limit <= 0 returns at once.
void waitThreads(std::int32_t limit, std::int32_t ms);
// Sleeps ms at a time until no worker runs; returns at once when none runs, when the
// settings allow no threads, or when there are no settings.
void waitThreadsAll(std::int32_t ms);

// Counts one worker for its lifetime: raised when made, lowered on every way out,
// so a job that fails or throws never leaves the count raised.
class TWorkerCount {
public:
  TWorkerCount() { incThreads(); }
  ~TWorkerCount() { release(); }
  TWorkerCount(TWorkerCount&& o) noexcept : held_(o.held_) { o.held_ = false; }
  TWorkerCount(const TWorkerCount&) = delete;
  TWorkerCount& operator=(const TWorkerCount&) = delete;
  TWorkerCount& operator=(TWorkerCount&&) = delete;
  // Lowers the count now (once).
  void release() {
    if (held_) {
      held_ = false;
      decThreads();
    }
  }

private:
  bool held_ = true;
};
