#pragma once
// Bytes set aside until the end of the document (the drawn parts of pages that wait for
// the page count): kept as they are in an unnamed temporary file, so that memory does not
// grow with the pages. Parts are gathered and written a few dozen pages at a time, and read back
// the same way when taken in the order they were put, so a page costs no system call of
// its own. Where no such file can be made or written, parts are deflated at the fastest
// level and kept in memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

class TPartSpool {
public:
  using TPartId = std::size_t;

  TPartSpool() = default;
  ~TPartSpool();
  TPartSpool(const TPartSpool&) = delete;
  TPartSpool& operator=(const TPartSpool&) = delete;

  TPartId put(std::string_view bytes);
  // Appends the bytes put as the part to out, once; a part that cannot be read back is
  // an error.
  void take(TPartId id, std::string& out);

private:
  struct SPart {
    std::uint64_t offset = 0;  // in the file, or in the gathered bytes past its end
    std::uint64_t size = 0;
    std::string packed;  // deflated, when the file failed
    bool inMemory = false;
    bool taken = false;
  };
  void flush();
  const char* readBack(std::uint64_t offset, std::uint64_t size);

  // From id first_ on; the parts taken go from its front.
  std::deque<SPart> parts_;
  TPartId first_ = 0;
  std::FILE* file_ = nullptr;
  bool unusable_ = false;  // no file could be made, or a write failed
  std::uint64_t written_ = 0;  // bytes in the file
  std::string gathered_;       // the bytes after those, not written yet
  std::string readAhead_;      // bytes of the file from readFrom_ on
  std::uint64_t readFrom_ = 0;
};
