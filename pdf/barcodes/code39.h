#pragma once
// Code 39: plain ("C39"), with the modulo-43 check character ("C39+"), and full ASCII
// through the expansion of IExtend ("C39E", "C39E+"). All four share one encoder.
#include <string>
#include <string_view>

#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/mixins.h"

// The nine-element width pattern of a Code 39 character ("1" narrow, "2" wide, bar
// first); empty for a character outside the set. "*" is the start and stop character.
std::string_view code39Pattern(char c);

class TC39 : public TBarcodeObj {
public:
  TC39() : TC39("C39") {}
  std::string code() const override { return code_; }
  void generate(const std::string& value) override;
  // Encodes "*" + text + "*": each character, then a narrow gap.
  virtual void _genCode(const std::string& encoded);

protected:
  explicit TC39(std::string symbology) : TBarcodeObj(std::move(symbology)) {}

  std::string code_;
  float wideRatio_ = 2.5f;
};

class TC39Plus : public TC39 {
public:
  TC39Plus() : TC39Plus("C39+") {}
  std::string code() const override;
  std::string checkSum() const override { return check_; }
  void generate(const std::string& value) override;
  // The modulo-43 check character of a text; "0" for the empty text.
  virtual std::string _checkSum(const std::string& text);

protected:
  explicit TC39Plus(std::string symbology) : TC39(std::move(symbology)) {}

  std::string check_;
};

class TC39Extend : public TC39, public IExtend {
public:
  TC39Extend() : TC39("C39E") {}
  void generate(const std::string& value) override;
};

class TC39ExtendPlus : public TC39Plus, public IExtend {
public:
  TC39ExtendPlus() : TC39Plus("C39E+") {}
  void generate(const std::string& value) override;
};
