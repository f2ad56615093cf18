#pragma once
// MSI (modified Plessey) over the sixteen hexadecimal digits; "MSI+" adds a
// modulo-11 check digit.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/mixins.h"

// The 12-module string of a digit "0" to "9" or "A" to "F": its four bits, most
// significant first, "100" for 0 and "110" for 1; empty for anything else.
std::string_view msiModules(char digit);
inline constexpr std::string_view kMsiStart = "110";
inline constexpr std::string_view kMsiStop = "1001";

class TMSI : public TBarcodeObj, public IBinarySequence {
public:
  TMSI() : TMSI("MSI") {}
  std::string code() const override { return code_; }
  void generate(const std::string& value) override;
  virtual void _genCode();

protected:
  explicit TMSI(std::string symbology) : TBarcodeObj(std::move(symbology)) {}

  std::string code_;
  std::string encoded_;
};

class TMSIPlus : public TMSI {
public:
  TMSIPlus() : TMSI("MSI+") {}
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;

private:
  std::string check_;
};
