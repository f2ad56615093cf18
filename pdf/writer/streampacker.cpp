#include "pdf/writer/streampacker.h"

#include <algorithm>

#include "commons/workers.h"

TStreamPacker::TStreamPacker(unsigned workers) : mostWorkers_(workers) { workers_.reserve(workers); }

TStreamPacker::~TStreamPacker() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  jobAdded_.notify_all();
  for (std::thread& t : workers_) t.join();
  giveBackHelperThreads(static_cast<unsigned>(workers_.size()));
}

unsigned TStreamPacker::defaultWorkers() {
  // Drawing a page takes longer than deflating it: more workers than this only wait.
  constexpr unsigned kMostWorkers = 3;
  return std::min(kMostWorkers, usableProcessors() - 1);
}

void TStreamPacker::startWorker() {
  if (workers_.size() >= mostWorkers_ || takeHelperThreads(1) == 0) return;
  try {
    workers_.emplace_back([this] { work(); });
  } catch (...) {
    giveBackHelperThreads(1);  // no thread could be made: the caller packs
  }
}

void TStreamPacker::pack(SJob& job) {
  try {
    auto object = std::make_unique<TIndirectObject>(0, "");
    object->setStream(job.plain.get(), "");
    job.plain.reset();
    object->compressAhead();
    job.object = std::move(object);
  } catch (...) {
    job.failure = std::current_exception();
  }
}

void TStreamPacker::put(std::unique_ptr<TMemory> plain) {
  std::unique_lock<std::mutex> guard(lock_);
  SJob& job = jobs_.emplace_back();
  job.plain = std::move(plain);
  // The first stream is packed here and the workers start as more come: a short
  // document starts no thread at all.
  if (mostWorkers_ == 0 || handedOver_++ == 0) {
    packNext(guard);  // the job just added: every one before it was started
    return;
  }
  startWorker();
  if (workers_.empty()) {
    packNext(guard);  // no processor to spare: packed in line
    return;
  }
  guard.unlock();
  jobAdded_.notify_one();
}

void TStreamPacker::work() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    jobAdded_.wait(guard, [this] { return stopping_ || nextToStart_ < jobs_.size(); });
    if (nextToStart_ >= jobs_.size()) return;  // stopping with nothing left to do
    packNext(guard);
  }
}

void TStreamPacker::packNext(std::unique_lock<std::mutex>& guard) {
  SJob& job = jobs_[nextToStart_++];
  job.started = true;
  guard.unlock();
  pack(job);
  guard.lock();
  job.done = true;
  jobDone_.notify_all();
}

std::unique_ptr<TIndirectObject> TStreamPacker::take(bool wait) {
  std::unique_lock<std::mutex> guard(lock_);
  if (jobs_.empty()) return nullptr;
  if (!jobs_.front().done) {
    if (!wait) return nullptr;
    // Rather than wait idle, the caller packs a stream no worker took yet.
    while (!jobs_.front().done && nextToStart_ < jobs_.size()) packNext(guard);
    jobDone_.wait(guard, [this] { return jobs_.front().done; });
  }
  SJob job = std::move(jobs_.front());
  jobs_.pop_front();
  --nextToStart_;
  guard.unlock();
  if (job.failure) std::rethrow_exception(job.failure);
  return std::move(job.object);
}

std::size_t TStreamPacker::waiting() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return jobs_.size();
}
