#pragma once
// Bytes set aside until the end of the document (the drawn parts of pages that wait for
// the page count): kept as they are in an unnamed temporary file, so that memory does not
// grow with the pages and reading them back costs a copy; deflated at the fastest level
// and kept in memory where no such file can be made or written. With a thread of its own
// (from the fifth part on), the spool writes while its caller goes on drawing.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TPartSpool {
public:
  using TPartId = std::size_t;

  explicit TPartSpool(bool ownThread);
  ~TPartSpool();
  TPartSpool(const TPartSpool&) = delete;
  TPartSpool& operator=(const TPartSpool&) = delete;

  TPartId put(std::string bytes);
  // Appends the bytes put as the part to out, once; a part that cannot be read back is
  // an error.
  void take(TPartId id, std::string& out);

private:
  struct SPart {
    std::string plain;   // until packed
    std::string packed;  // deflated, when not in the file
    std::uint64_t offset = 0;  // in the file, where the plain bytes are
    std::uint64_t packedSize = 0;
    std::uint64_t plainSize = 0;
    bool inFile = false;
    bool done = false;
    bool taken = false;
    std::exception_ptr failure;
  };
  void pack(SPart& part, const std::string& plain);  // on the packing thread only
  void work();

  bool packHere_;  // no thread of its own (or none could start)
  std::mutex lock_;
  std::condition_variable added_;
  std::condition_variable done_;
  // From id first_ on; a deque keeps references valid while it grows, and the parts
  // taken go from its front.
  std::deque<SPart> parts_;
  TPartId first_ = 0;
  std::size_t nextToPack_ = 0;  // index into parts_
  std::size_t waitingBytes_ = 0;  // plain bytes put and not packed yet
  // Parts the thread packed: the caller lets them go, so that no thread frees into the
  // other's heap, where both would wait for its lock.
  std::vector<std::string> spent_;
  bool stopping_ = false;
  std::thread worker_;  // started once a few parts were packed here
  // The packing thread's own:
  std::FILE* file_ = nullptr;
  bool unusable_ = false;  // no file could be made, or a write failed
  std::uint64_t end_ = 0;
};
