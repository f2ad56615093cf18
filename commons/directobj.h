#pragma once
// A PDF object whose whole body is one literal text (an array, a number, a dictionary
// its caller wrote out). Entries, stream and filter are never written.
#include "commons/objects.h"

class TDirectObject : public TBaseObject {
public:
  TDirectObject(std::uint64_t num, std::string value);

  std::string hash() const override;
  std::unique_ptr<TBaseObject> copy(std::uint64_t n) const override;
  std::unique_ptr<TMemory> toPDF() override;
  ObjectKind kind() const override;

  const std::string& value() const { return value_; }

private:
  std::string value_;
};
