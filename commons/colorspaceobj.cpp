#include "commons/colorspaceobj.h"

#include "commons/pdftext.h"

TColorSpaceObject::TColorSpaceObject(std::uint64_t num, std::string comment) : TBaseObject(num, std::move(comment)) {}

std::string TColorSpaceObject::hash() const { return argsHash("ColorSpaceObj;", args_); }

std::unique_ptr<TBaseObject> TColorSpaceObject::copy(std::uint64_t n) const {
  auto c = std::make_unique<TColorSpaceObject>(n, comment_);
  copyContentTo(*c);
  return c;
}

ObjectKind TColorSpaceObject::kind() const { return ObjectKind::ColorSpace; }

std::unique_ptr<TMemory> TColorSpaceObject::toPDF() {
  auto out = std::make_unique<TMemory>(1024, 8192);
  TMemory& m = *out;
  addObjHeaderLine(m, num_, comment_);
  if (args_.empty()) {
    m.addChars("[]\n");
  } else {
    bool first = true;
    bool lineStart = true;
    for (const SArgs& a : args_) {
      const std::string_view prefix = first ? "[" : "";
      const bool goesOn = a.value == kNameRunGoesOn;
      if (goesOn || a.value == kNameRunEnds) {
        if (!prefix.empty())
          m.addChars(prefix);
        else if (lineStart)
          m.addByte(' ');
        addPDFName(m, a.name);
        m.addByte(goesOn ? ' ' : '\n');
        lineStart = !goesOn;
      } else {
        addEntryLine(m, prefix, a);
        lineStart = true;
      }
      first = false;
    }
    m.addChars("]\n");
  }
  m.addChars("endobj\n");
  return out;
}
