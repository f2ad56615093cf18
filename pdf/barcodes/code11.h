#pragma once
// Code 11 ("CODE11"): digits and "-", with the check character C and, for values of
// 11 characters or more, K.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"

// The six-element width pattern of a Code 11 character: five elements, bar first, and
// the narrow gap ("1" narrow, "2" wide); "S" is the start and stop; empty otherwise.
std::string_view code11Pattern(char c);

class TCode11 : public TBarcodeObj {
public:
  TCode11() : TBarcodeObj("CODE11") {}
  std::string code() const override { return code_; }
  // C, or C followed by K.
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;

private:
  // The weighted check character over text, weights 1 to maxWeight from the right.
  char checkCharacter(std::string_view text, int maxWeight, std::string_view value) const;

  std::string check_;
  std::string code_;
  std::string encoded_;
  float wideRatio_ = 3.0f;
};
