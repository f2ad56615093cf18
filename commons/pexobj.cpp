/*
 * Wraps a ready-made object body between an object header line and the closing keyword, leaving
 * the body's bytes untouched.
 */
#include "commons/pexobj.h"

#include "commons/pdftext.h"

TPEXObject::TPEXObject(std::uint64_t num, std::string comment) : TBaseObject(num, std::move(comment)) {}

std::string TPEXObject::hash() const { return argsHash("PEXObj;", args_); }

std::unique_ptr<TBaseObject> TPEXObject::copy(std::uint64_t n) const {
  auto c = std::make_unique<TPEXObject>(n, comment_);
  c->pex_ = pex_;
  return c;
}

ObjectKind TPEXObject::kind() const { return ObjectKind::PEX; }

TMemory& TPEXObject::pex() { return pex_; }

std::unique_ptr<TMemory> TPEXObject::toPDF() {
  auto out = std::make_unique<TMemory>(64);
  if (!out->_reserveMem(pex_.size() + comment_.size() + 40)) throw std::bad_alloc();
  TMemory& m = *out;
  addObjHeaderLine(m, num_, comment_);
  // The closing keyword follows directly, so the body must bring its own final line break.
  m += pex_;
  m.addChars("endobj\n");
  return out;
}
