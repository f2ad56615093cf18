// The symbology of each barcode type of the vocabulary.
#include "commons/log.h"
#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/codabar.h"
#include "pdf/barcodes/code11.h"
#include "pdf/barcodes/code128.h"
#include "pdf/barcodes/code39.h"
#include "pdf/barcodes/code93.h"
#include "pdf/barcodes/ean13.h"
#include "pdf/barcodes/msi.h"
#include "pdf/barcodes/twoof5.h"

namespace {

// Maps a type to a new barcode object that holds no bars yet; these come with a later generate().
// The object is destroyed through the base pointer, so TBarcodeObj needs a virtual destructor.
std::unique_ptr<TBarcodeObj> make(Barcode type) {
  switch (type) {
    case Barcode::C39: return std::make_unique<TC39>();
    case Barcode::C39Plus: return std::make_unique<TC39Plus>();
    case Barcode::C39E: return std::make_unique<TC39Extend>();
    case Barcode::C39EPlus: return std::make_unique<TC39ExtendPlus>();
    case Barcode::C128A: return std::make_unique<TC128A>(false);
    case Barcode::C128B: return std::make_unique<TC128B>(false);
    case Barcode::C128C: return std::make_unique<TC128C>(false);
    // The GS1 forms share the C128 classes; true makes _genCode() put FNC1 after the start symbol.
    case Barcode::EAN128A: return std::make_unique<TC128A>(true);
    case Barcode::EAN128B: return std::make_unique<TC128B>(true);
    case Barcode::EAN128C: return std::make_unique<TC128C>(true);
    case Barcode::C93: return std::make_unique<TC93>();
    case Barcode::S25: return std::make_unique<TS25>();
    case Barcode::S25Plus: return std::make_unique<TS25Plus>();
    case Barcode::I25: return std::make_unique<TI25>();
    case Barcode::I25Plus: return std::make_unique<TI25Plus>();
    case Barcode::I25B: return std::make_unique<TI25B>();
    case Barcode::I25BPlus: return std::make_unique<TI25BPlus>();
    case Barcode::MSI: return std::make_unique<TMSI>();
    case Barcode::MSIPlus: return std::make_unique<TMSIPlus>();
    case Barcode::Codabar: return std::make_unique<TCodabar>();
    case Barcode::Code11: return std::make_unique<TCode11>();
    // One encoder serves these three types, which differ here only in the symbology name.
    case Barcode::ISBN: return std::make_unique<TEAN13>("ISBN");
    case Barcode::ISSN: return std::make_unique<TEAN13>("ISSN");
    case Barcode::EAN13: return std::make_unique<TEAN13>("EAN13");
    // With no default label, a compiler can warn about a new Barcode value that has no case; at
    // run time such a value ends in nullptr, as None does.
    case Barcode::None: break;
  }
  return nullptr;
}

}  // namespace

// The caller owns the result and must test it for null, which means that the type has no encoder.
// The output name is set before the object is handed over.
std::unique_ptr<TBarcodeObj> TBarcodeObj::create(Barcode type, const std::string& outputName) {
  std::unique_ptr<TBarcodeObj> obj = make(type);
  if (!obj) {
    g_info("Unsuported barcode - [%s]", outputName);
    return nullptr;
  }
  obj->outputName(outputName);
  return obj;
}
