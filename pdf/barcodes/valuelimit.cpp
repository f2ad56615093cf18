#include "pdf/barcodes/valuelimit.h"

#include <algorithm>

namespace barcodes {

std::size_t maxValueLength(Barcode type) {
  switch (type) {
    // Code 39 and its full-ASCII form: 43 characters, the usual reader limit.
    case Barcode::C39: case Barcode::C39Plus: case Barcode::C39E: case Barcode::C39EPlus: return 43;
    // GS1-128 holds at most 48 data characters; plain Code 128 is read up to 80.
    case Barcode::EAN128A: case Barcode::EAN128B: case Barcode::EAN128C: return 48;
    case Barcode::C128A: case Barcode::C128B: case Barcode::C128C: return 80;
    case Barcode::C93: return 48;
    // The numeric symbologies without a length of their own: the readers' longest.
    case Barcode::S25: case Barcode::S25Plus: case Barcode::I25: case Barcode::I25Plus: case Barcode::I25B:
    case Barcode::I25BPlus: case Barcode::MSI: case Barcode::MSIPlus: case Barcode::Codabar:
    case Barcode::Code11: return 55;
    case Barcode::ISBN: case Barcode::ISSN: case Barcode::EAN13: return 13;
    case Barcode::None: break;
  }
  return 0;
}

std::size_t valueLength(Barcode type, const std::string& value) {
  const bool ean = type == Barcode::ISBN || type == Barcode::ISSN || type == Barcode::EAN13;
  // UTF-8 continuation bytes belong to the character before them.
  return static_cast<std::size_t>(std::count_if(value.begin(), value.end(), [ean](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80 && !(ean && c == '-');
  }));
}

}  // namespace barcodes
