#pragma once
// The 2-of-5 codes: standard ("S25", "S25+"), interleaved ("I25", "I25+") and
// interleaved with bearer bars ("I25B", "I25B+"); the "+" forms add a check digit.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/mixins.h"

// The 14-module string of a standard 2-of-5 digit (bars 1 or 3 modules, each followed
// by a 1-module space); empty for anything else.
std::string_view s25Modules(char digit);
inline constexpr std::string_view kS25Start = "11011010";
inline constexpr std::string_view kS25Stop = "1101011";
// The five-element width pattern of an interleaved 2-of-5 digit ("1" narrow, "2"
// wide), and "A" and "Z", whose pairs make the start and the stop; empty otherwise.
std::string_view i25Pattern(char c);

class TS25 : public TBarcodeObj, public IBinarySequence {
public:
  TS25() : TS25("S25") {}
  std::string code() const override { return code_; }
  void generate(const std::string& value) override;
  virtual void _genCode();

protected:
  explicit TS25(std::string symbology) : TBarcodeObj(std::move(symbology)) {}
  // Digits of an odd count get a "0" in front; then the symbol is encoded.
  void encodeDigits(std::string digits);

  std::string code_;
  std::string digits_;
};

class TS25Plus : public TS25, public ICheckSumS25 {
public:
  TS25Plus() : TS25("S25+"), ICheckSumS25(static_cast<const TBarcodeObj&>(*this)) {}
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;

private:
  std::string check_;
};

class TI25 : public TBarcodeObj {
public:
  TI25() : TI25("I25") {}
  std::string code() const override { return code_; }
  void generate(const std::string& value) override;
  virtual void _genCode();

protected:
  explicit TI25(std::string symbology) : TBarcodeObj(std::move(symbology)) {}
  // Digits of an odd count get a "0" in front; start and stop go around; then the
  // symbol is encoded.
  void encodeDigits(std::string digits);

  std::string code_;
  std::string encoded_;
  float wideRatio_ = 2.5f;
};

class TI25Plus : public TI25, public ICheckSumS25 {
public:
  TI25Plus() : TI25Plus("I25+") {}
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;

protected:
  explicit TI25Plus(std::string symbology)
      : TI25(std::move(symbology)), ICheckSumS25(static_cast<const TBarcodeObj&>(*this)) {}

private:
  std::string check_;
};

// Bearer bars 2 units thick above and below the bars, in the light margins.
class TI25B : public TI25 {
public:
  TI25B() : TI25("I25B") {}
  bool hasBearerBars() const override { return true; }
  float lightTopMargin() const override { return 2.0f; }
  float lightBottomMargin() const override { return 2.0f; }
};

class TI25BPlus : public TI25Plus {
public:
  TI25BPlus() : TI25Plus("I25B+") {}
  bool hasBearerBars() const override { return true; }
  float lightTopMargin() const override { return 2.0f; }
  float lightBottomMargin() const override { return 2.0f; }
};
