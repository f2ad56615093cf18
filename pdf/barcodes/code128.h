#pragma once
// Code 128 in one fixed code set each: A, B or C (digit pairs), without switching sets.
// With the ean flag an FNC1 follows the start symbol: the GS1 form ("EAN128A" ...).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"

// The width pattern of a symbol value 0 to 107 (module counts, bar first): 103 to 105
// are the starts A, B and C, 102 FNC1, 106 the stop without its last bar and 107 that
// 2-module bar; empty beyond.
std::string_view code128Pattern(int symbolValue);

// A code set: the position of each byte in it (its symbol value), -1 when not in it.
struct SCode128Set {
  std::array<std::int16_t, 256> position{};
};
const SCode128Set& code128SetA();  // " " to "_", then the control codes 0 to 31
const SCode128Set& code128SetB();  // " " to "~", then code 127
const SCode128Set& code128SetC();  // the bytes 0 to 99

class TC128A : public TBarcodeObj {
public:
  explicit TC128A(bool ean) : TC128A(ean, ean ? "EAN128A" : "C128A") {}
  std::string code() const override { return code_; }
  // One character whose code is the check value; empty when nothing was encoded.
  std::string checkSum() const override { return check_ < 0 ? std::string() : std::string(1, static_cast<char>(check_)); }
  void generate(const std::string& value) override;
  // Encodes the symbol values with the start symbol and the set they belong to.
  virtual void _genCode(std::uint8_t start, const SCode128Set& set);

  bool ean() const { return ean_; }

protected:
  TC128A(bool ean, std::string symbology) : TBarcodeObj(std::move(symbology)), ean_(ean) {}

  bool ean_;
  std::string code_;
  std::string values_;  // symbol values, one byte each
  int check_ = -1;
};

class TC128B : public TC128A {
public:
  explicit TC128B(bool ean) : TC128A(ean, ean ? "EAN128B" : "C128B") {}
  void generate(const std::string& value) override;
};

class TC128C : public TC128A {
public:
  explicit TC128C(bool ean) : TC128A(ean, ean ? "EAN128C" : "C128C") {}
  void generate(const std::string& value) override;
};
