/*
 * Writes a numbered PDF object whose body is the stored text, copied out unchanged.
 */
#include "commons/directobj.h"

#include "commons/files.h"
#include "commons/pdftext.h"

TDirectObject::TDirectObject(std::uint64_t num, std::string value) : TBaseObject(num, ""), value_(std::move(value)) {}

// The number is left out, so objects with equal text hash alike whatever their numbers.
std::string TDirectObject::hash() const { return md5("DirectObj;" + value_); }

std::unique_ptr<TBaseObject> TDirectObject::copy(std::uint64_t n) const {
  return std::make_unique<TDirectObject>(n, value_);
}

ObjectKind TDirectObject::kind() const { return ObjectKind::Direct; }

std::unique_ptr<TMemory> TDirectObject::toPDF() {
  auto out = std::make_unique<TMemory>(64);
  // The 40 extra bytes cover the header, line breaks and endobj.
  if (!out->_reserveMem(value_.size() + 40)) throw std::bad_alloc();
  addObjHeader(*out, num_);
  out->addByte('\n');
  out->addChars(value_);
  out->addChars("\nendobj\n");
  return out;
}
