/*
 * Builds, clones and digests an extended graphics state whose number, comment and entries live in
 * the TIndirectObject base.
 */
#include "commons/extgstateobj.h"

#include "commons/pdftext.h"

TExtGStateObject::TExtGStateObject(std::uint64_t num, std::string comment) : TIndirectObject(num, std::move(comment)) {
  args({"Type", "ExtGState"});
}

// Neither tgs_ nor the comment is passed in, so they cannot change the digest.
std::string TExtGStateObject::hash() const { return argsHash("ExtGStateObj;", args_); }

std::unique_ptr<TBaseObject> TExtGStateObject::copy(std::uint64_t n) const {
  auto c = std::make_unique<TExtGStateObject>(n, comment_);
  copyContentTo(*c);
  return c;
}

ObjectKind TExtGStateObject::kind() const { return ObjectKind::ExtGState; }

std::uint64_t TExtGStateObject::tgs() const { return tgs_; }

void TExtGStateObject::tgs(std::uint64_t n) {
  if (n != 0) tgs_ = n;
}
