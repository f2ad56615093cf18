#pragma once
// A colour space shared by content streams, written as a PDF array of its entries.
#include "commons/objects.h"

class TColorSpaceObject : public TBaseObject {
public:
  TColorSpaceObject(std::uint64_t num, std::string comment);

  std::string hash() const override;
  // Same comment and entries.
  std::unique_ptr<TBaseObject> copy(std::uint64_t n) const override;
  std::unique_ptr<TMemory> toPDF() override;
  ObjectKind kind() const override;
};
