#pragma once
// Codabar ("CODABAR"): digits, six signs and the start and stop characters A to D.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"

// The eight-element width pattern of a Codabar character: seven elements, bar first,
// and the narrow gap ("1" narrow, "2" wide); empty for anything else.
std::string_view codabarPattern(char c);

class TCodabar : public TBarcodeObj {
public:
  TCodabar() : TBarcodeObj("CODABAR") {}
  std::string code() const override { return code_; }
  void generate(const std::string& value) override;

private:
  std::string code_;
  float wideRatio_ = 2.5f;
};
