#pragma once
// The barcode elements: a block of the flow and a barcode placed on a canvas. Both read
// their symbology ("type") and their value, encode the value when they are measured
// and hand the symbology object to their view, which keeps it.
#include <string>

#include "css/barcodestyle.h"
#include "css/consts.h"
#include "pdf/models/canvasobject.h"
#include "pdf/models/model.h"

class TBarcodeObj;
struct SDocParser;

// What both kinds read from their element; a missing type, an unknown one or a blank
// value ends the document.
struct SBarcodeParams {
  Barcode type = Barcode::None;
  // As the attribute holds it, blanks included.
  std::string value;
  // Longer than the symbology holds: warned about once, drawn as a placeholder.
  bool tooLong = false;

  // line: of the element in its file, for the warning.
  void read(TPDFObject& element, long line);
};

class TBarcode : public TModel {
public:
  using TModel::TModel;

  TBarcodeStyle* css(bool useCache) override;
  void parseXmlParams(_xmlNode* node) override;
  bool isMeasured() const override { return measured_; }
  bool isGoingToMeasured() const override { return cycles_ != 0 && measured_; }
  // Measured whole in one pass; a second call answers the same view.
  TView* doMeasure(SDocParser& parser) override;
  bool isBreakable() const override { return false; }
  // Counts one more try and clears the measured flag: the next pass encodes anew.
  void reset(bool withNext, bool deep) override;
  bool revert(std::vector<std::string>& ids) override;

  Barcode type() const { return params_.type; }
  const std::string& value() const { return params_.value; }

private:
  SBarcodeParams params_;
};

class TBarcodeCanvas : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  TBarcodeStyle* css(bool useCache) override;
  void parseXmlParams(_xmlNode* node) override;
  // Every call encodes anew and makes a new view, placed by "x" and "y" (else the
  // style's left and top, else 0).
  TView* doMeasure(SDocParser& parser) override;

  Barcode type() const { return params_.type; }
  const std::string& value() const { return params_.value; }

private:
  SBarcodeParams params_;
};
