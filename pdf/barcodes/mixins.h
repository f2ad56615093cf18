#pragma once
// Pieces that several symbologies share: the Code 39 full-ASCII expansion, module
// strings turned into bar lines, and the modulo-10 check digit of the 2-of-5 codes.
#include <string>
#include <string_view>
#include <vector>

#include "pdf/barcodes/barline.h"

class TBarcodeObj;

class IExtend {
public:
  // Each character of codes 0 to 127 as the Code 39 characters that stand for it;
  // the empty text as soon as a character has a code of 128 or above.
  static std::string extend(std::string_view text);

protected:
  ~IExtend() = default;
};

class IBinarySequence {
public:
  // A text of "1" (bar module) and "0" (space module): every run of equal characters
  // becomes one bar line as wide as the run, whose width is added to total.
  static std::vector<SBarLine> binarySequence(std::string_view modules, float& total);

protected:
  ~IBinarySequence() = default;
};

class ICheckSumS25 {
public:
  // The modulo-10 check digit: weight 3 for the rightmost digit, then 1 and 3
  // alternately leftwards; "0" for the empty text. A character that is not a digit
  // fails naming the owner's symbology.
  std::string calcCheckSum(std::string_view digits) const;

protected:
  explicit ICheckSumS25(const TBarcodeObj& owner) : owner_(owner) {}
  ~ICheckSumS25() = default;

private:
  const TBarcodeObj& owner_;
};
