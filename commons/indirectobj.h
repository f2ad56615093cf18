#pragma once
// A PDF object with a dictionary and an optional stream: pages, contents, fonts, images,
// the page tree, the catalog and most other objects of a file.
#include <vector>

#include "commons/objects.h"

class TIndirectObject : public TBaseObject {
public:
  TIndirectObject(std::uint64_t num, std::string comment);

  // MD5 over the entries' names and values (raw bytes and stream take no part).
  std::string hash() const override;
  // Same comment, entries (raw bytes included), stream and filter.
  std::unique_ptr<TBaseObject> copy(std::uint64_t n) const override;
  // A plain stream is compressed here (once: afterwards it is written as encoded).
  std::unique_ptr<TMemory> toPDF() override;
  ObjectKind kind() const override;
  // Compresses a plain stream now, so toPDF writes the same text without compressing;
  // objects on different threads may do this at once. False when nothing was plain.
  bool compressAhead();

private:
  // The plain length of a stream compressed ahead, until toPDF has written it; else 0.
  std::uint64_t plainLength_ = 0;
};

// Compresses the plain streams of the objects ahead on a few threads; the file's bytes
// are the same as when each is compressed as it is written.
void compressStreamsAhead(const std::vector<TIndirectObject*>& objects);
