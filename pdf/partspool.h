#pragma once
// Bytes set aside until the end of the document (the drawn parts of pages that wait for
// the page count), kept in an unnamed temporary file so that memory does not grow with
// the pages; in memory where no such file can be made or written.
#include <cstdint>
#include <cstdio>
#include <string>

class TPartSpool {
public:
  struct SPart {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool inFile = false;
    std::string bytes;  // when not in the file
  };

  TPartSpool() = default;
  ~TPartSpool();
  TPartSpool(const TPartSpool&) = delete;
  TPartSpool& operator=(const TPartSpool&) = delete;

  SPart put(std::string bytes);
  // The bytes put; a part that cannot be read back is an error.
  std::string take(SPart& part);

private:
  std::FILE* file_ = nullptr;
  bool unusable_ = false;  // no file could be made, or a write failed
  std::uint64_t end_ = 0;
};
