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

// The environment variable through which a run that starts several formatters at once
// gives each its share of the processors.
inline constexpr const char* kProcessorShareVariable = "MORVIK_PROCESSORS";
// The processors this process may run on (those it is bound to), at most the share given
// in kProcessorShareVariable; at least 1.
unsigned usableProcessors();
// Threads that help with work the caller could do itself (compressing streams): counted
// as workers, taken only while every counted thread keeps a processor of its own, the
// caller counting as one when nothing counted it. Answers how many of `wanted` it took
// (0: the caller does the work in line); each one taken is given back once it has ended.
unsigned takeHelperThreads(unsigned wanted);
void giveBackHelperThreads(unsigned count);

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
