#pragma once
// An extended graphics state shared by content streams; written like an indirect object.
#include "commons/indirectobj.h"

class TExtGStateObject : public TIndirectObject {
public:
  // Starts with the run of names Type, ExtGState.
  TExtGStateObject(std::uint64_t num, std::string comment);

  std::string hash() const override;
  // Same comment and entries; the transparency-group number is not copied.
  std::unique_ptr<TBaseObject> copy(std::uint64_t n) const override;
  ObjectKind kind() const override;

  // Transparency-group number: when not 0 the resources name the state TGS + it.
  virtual std::uint64_t tgs() const;
  virtual void tgs(std::uint64_t n);  // 0 is ignored

private:
  std::uint64_t tgs_ = 0;
};
