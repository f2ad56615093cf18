#pragma once
// EAN-13, also for ISBN and ISSN given in their 13-digit EAN form.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"

// The 7-module string of a digit in a set: 'A' odd-parity left, 'B' even-parity left,
// 'C' right; empty for anything else.
std::string_view ean13Modules(char set, char digit);
// The sets of the six left digits chosen by the first digit ("AABABB" for "1").
std::string_view ean13Parity(char firstDigit);

class TEAN13 : public TBarcodeObj {
public:
  explicit TEAN13(std::string symbology = "EAN13") : TBarcodeObj(std::move(symbology)) {}
  // The value as given, dashes and all.
  std::string code() const override { return original_; }
  // The check digit that was appended; empty when the value carried its own.
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;
  virtual void _genCode(const std::string& modules);

private:
  std::string digits_;
  std::string original_;
  std::string check_;
};
