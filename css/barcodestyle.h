#pragma once
// The style of a barcode, in the text flow or on a canvas.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TBarcodeStyle : public TViewStyle, public IBarcode {
public:
  explicit TBarcodeStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Barcode) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;
};
