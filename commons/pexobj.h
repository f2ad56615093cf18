#pragma once
// An object taken over from an existing PDF file: its body is raw PDF text as the
// extractor produced it (dictionary and stream), written as it stands.
#include "commons/objects.h"

class TPEXObject : public TBaseObject {
public:
  TPEXObject(std::uint64_t num, std::string comment);

  // MD5 over the entries' names and values; the body takes no part.
  std::string hash() const override;
  // Same comment and body; entries are not copied.
  std::unique_ptr<TBaseObject> copy(std::uint64_t n) const override;
  std::unique_ptr<TMemory> toPDF() override;
  ObjectKind kind() const override;

  virtual TMemory& pex();

private:
  TMemory pex_{1024, 8192};
};
