#pragma once
// Compresses the content streams of drawn pages on worker threads while the next page is
// drawn. Streams come back in the order they were handed over, each compressed exactly as
// it would be where it is written, so the file is the same whatever the number of workers.
// A worker starts only while the process's worker count leaves it a processor of its own
// (several documents formatted at once share the machine); without one, the streams are
// compressed by the caller.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "commons/core/memory.h"
#include "commons/indirectobj.h"

class TStreamPacker {
public:
  // No workers: each stream is compressed by put, on the caller's thread. Workers start
  // one a stream from the second on, up to the number given, each while a processor is
  // free for it (takeHelperThreads); they count as workers until the packer goes.
  explicit TStreamPacker(unsigned workers);
  ~TStreamPacker();
  TStreamPacker(const TStreamPacker&) = delete;
  TStreamPacker& operator=(const TStreamPacker&) = delete;

  // The stream object for the plain bytes; the bytes are let go once compressed.
  void put(std::unique_ptr<TMemory> plain);
  // The oldest stream handed over, compressed; null when none waits or (without wait)
  // when the oldest is not compressed yet. Waiting, the caller packs streams no worker
  // took yet. A failure to compress is thrown here.
  std::unique_ptr<TIndirectObject> take(bool wait);
  // Streams handed over and not taken yet.
  std::size_t waiting() const;
  // The streams worth keeping handed over at most: a few for each thread that packs, so
  // that no worker waits and memory stays bounded.
  std::size_t mostWaiting() const { return kStreamsPerThread * (mostWorkers_ + 1); }

  // The workers for the processors this process may use, one left for the caller: none
  // on a single processor.
  static unsigned defaultWorkers();

private:
  static constexpr std::size_t kStreamsPerThread = 2;
  struct SJob {
    std::unique_ptr<TMemory> plain;
    std::unique_ptr<TIndirectObject> object;
    std::exception_ptr failure;
    bool started = false;
    bool done = false;
  };
  static void pack(SJob& job);
  // Packs the first job nobody started, on this thread, with the lock given up meanwhile.
  void packNext(std::unique_lock<std::mutex>& guard);
  void work();
  // Starts one more worker when a processor is free for it (under the lock).
  void startWorker();

  mutable std::mutex lock_;
  std::condition_variable jobAdded_;
  std::condition_variable jobDone_;
  // Jobs in handing-over order; a deque keeps references to them valid while it grows.
  std::deque<SJob> jobs_;
  std::size_t nextToStart_ = 0;  // index into jobs_ of the first job no worker took
  bool stopping_ = false;
  const unsigned mostWorkers_;
  std::uint64_t handedOver_ = 0;
  std::vector<std::thread> workers_;  // grown by put only, under the lock
};
