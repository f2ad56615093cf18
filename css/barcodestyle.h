#pragma once
// The style of a barcode, in the text flow or on a canvas.
#include <cstdint>

#include "commons/tags.h"
#include "css/viewstyle.h"

class TBarcodeStyle : public TViewStyle, public IBarcode {
public:
  explicit TBarcodeStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Barcode) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;

  // The symbology decides the size of a barcode: the sheet's width and height are not read.
  SUnit width() override;
  SUnit height() override;
  // 1 unless declared; an unknown word 1, the number 0 as a view reads it.
  std::int32_t blockBreak() override;
};
