#pragma once
// A PDF object with a dictionary and an optional stream: pages, contents, fonts, images,
// the page tree, the catalog and most other objects of a file.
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
};
