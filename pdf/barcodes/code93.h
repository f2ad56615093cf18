#pragma once
// Code 93 in its full-ASCII form, with the two check symbols C and K.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"

// The shift symbols, as the bytes that stand for them in an encoded text.
inline constexpr char kC93ShiftDollar = static_cast<char>(128);   // ($)
inline constexpr char kC93ShiftSlash = static_cast<char>(129);    // (/)
inline constexpr char kC93ShiftPlus = static_cast<char>(130);     // (+)
inline constexpr char kC93ShiftPercent = static_cast<char>(131);  // (%)

// The six-element width pattern of a Code 93 symbol byte (module counts, bar first);
// empty for a byte that is no symbol. "*" is the start and stop symbol.
std::string_view code93Pattern(char symbol);

class TC93 : public TBarcodeObj {
public:
  TC93() : TBarcodeObj("C93") {}
  std::string code() const override { return code_; }
  // The two check symbols as bytes (shift symbols as their bytes).
  std::string checkSum() const override { return checks_; }
  void generate(const std::string& value) override;
  // C and K over the symbol bytes of the data.
  virtual std::string _calcCheckSum(const std::string& data);
  // Per ASCII code: a symbol byte, or shift byte x 256 + character.
  virtual const std::array<std::uint16_t, 128>& _getEncodes() const;

private:
  std::string checks_;
  std::string code_;
};
