#include "pdf/partspool.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "commons/errors.h"
#include "commons/flate.h"
#include "commons/platform.h"

namespace {

// A caller that draws faster than its parts are packed waits past this many plain bytes.
constexpr std::size_t kMostWaitingBytes = 16u << 20;
// Parts packed on the caller's thread before the spool's own starts (two short pages).
constexpr std::size_t kPackedHere = 4;

void appendInflated(std::string& out, const char* packed, std::size_t packedSize, std::size_t size) {
  const std::size_t at = out.size();
  out.resize(at + size);
  uLongf got = static_cast<uLongf>(size);
  if (size != 0 && (uncompress(reinterpret_cast<Bytef*>(out.data() + at), &got,
                               reinterpret_cast<const Bytef*>(packed), static_cast<uLong>(packedSize)) != Z_OK ||
                    got != size))
    throw TException("A drawn page could not be read back");
}

bool readAll(int fd, char* to, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TPartSpool::TPartSpool(bool ownThread) : packHere_(!ownThread) {}

TPartSpool::~TPartSpool() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  added_.notify_all();
  done_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (file_) std::fclose(file_);
}

void TPartSpool::pack(SPart& part, const std::string& plain) {
  try {
    if (!file_ && !unusable_) {
      file_ = std::tmpfile();
      unusable_ = file_ == nullptr;
    }
    if (!unusable_) {
      if (writeAllAt(fileno(file_), plain, end_)) {
        part.offset = end_;
        part.inFile = true;
        end_ += plain.size();
        return;
      }
      // A full disk: what is written stays readable, the rest is kept here.
      unusable_ = true;
    }
    // The thread's own deflater and block serve every part.
    std::string_view packed;
    try {
      packed = flateCompress(plain, Z_BEST_SPEED);
    } catch (const TException&) {
      throw TException("A drawn page could not be kept");
    }
    part.packedSize = packed.size();
    part.packed.assign(packed);
  } catch (...) {
    part.failure = std::current_exception();
  }
}

TPartSpool::TPartId TPartSpool::put(std::string bytes) {
  std::vector<std::string> spent;  // let go after the lock
  std::unique_lock<std::mutex> guard(lock_);
  const TPartId id = first_ + parts_.size();
  // The first parts are packed here and the thread starts as more come: a short
  // document starts no thread at all.
  if (!packHere_ && !worker_.joinable() && id >= kPackedHere) {
    try {
      worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
      packHere_ = true;
    }
  }
  SPart& part = parts_.emplace_back();
  part.plainSize = bytes.size();
  if (packHere_ || !worker_.joinable()) {
    ++nextToPack_;
    guard.unlock();
    pack(part, bytes);  // only this thread touches the parts without a worker
    guard.lock();
    part.done = true;
    return id;
  }
  done_.wait(guard, [this] { return waitingBytes_ <= kMostWaitingBytes; });
  spent.swap(spent_);
  waitingBytes_ += bytes.size();
  part.plain = std::move(bytes);
  guard.unlock();
  added_.notify_one();
  return id;
}

void TPartSpool::work() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    added_.wait(guard, [this] { return stopping_ || nextToPack_ < parts_.size(); });
    if (stopping_) return;  // parts still waiting are not wanted any more
    SPart& part = parts_[nextToPack_++];
    std::string plain = std::move(part.plain);
    guard.unlock();
    pack(part, plain);
    guard.lock();
    waitingBytes_ -= plain.size();
    spent_.push_back(std::move(plain));
    part.done = true;
    done_.notify_all();
  }
}

void TPartSpool::take(TPartId id, std::string& out) {
  std::vector<std::string> spent;  // let go after the lock
  std::unique_lock<std::mutex> guard(lock_);
  spent.swap(spent_);
  if (id < first_ || id - first_ >= parts_.size() || parts_[id - first_].taken)
    throw TException("A drawn page could not be read back");
  SPart& part = parts_[id - first_];
  done_.wait(guard, [&part] { return part.done; });
  part.taken = true;
  const std::exception_ptr failure = std::exchange(part.failure, nullptr);
  const bool inFile = part.inFile;
  std::string packed = std::move(part.packed);
  const std::uint64_t offset = part.offset, packedSize = part.packedSize, plainSize = part.plainSize;
  // Taken parts at the front are packed already: the index of the next to pack moves.
  while (!parts_.empty() && parts_.front().taken) {
    parts_.pop_front();
    ++first_;
    --nextToPack_;
  }
  guard.unlock();
  if (failure) std::rethrow_exception(failure);
  if (inFile) {
    const std::size_t at = out.size();
    out.resize(at + plainSize);
    if (!readAll(fileno(file_), out.data() + at, plainSize, offset)) {
      out.resize(at);
      throw TException("A drawn page could not be read back");
    }
    return;
  }
  appendInflated(out, packed.data(), packedSize, plainSize);
}
