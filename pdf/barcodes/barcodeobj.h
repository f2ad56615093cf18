#pragma once
// A barcode symbology object: made per value by the factory, it encodes the value once
// into bar lines and then answers its texts and measurements. Widths are counted in
// modules; nomX turns modules into millimetres; width and height answer points.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commons/nonumber.h"
#include "css/consts.h"
#include "pdf/barcodes/barline.h"

class TBarcodeObj {
public:
  virtual ~TBarcodeObj() = default;
  TBarcodeObj(const TBarcodeObj&) = delete;
  TBarcodeObj& operator=(const TBarcodeObj&) = delete;

  virtual bool hasError() const { return error_; }
  virtual std::string code() const { return {}; }
  virtual std::string checkSum() const { return {}; }
  virtual bool hasBearerBars() const { return false; }
  virtual float size() const { return size_; }
  // A value that is no number is kept as 0.
  virtual void size(float v);
  virtual float nomX() const { return 0.381f; }  // millimetres per module
  virtual float nomH() const { return 10.0f; }   // bar height in millimetres
  virtual float lightLeftMargin() const { return 10.0f; }
  virtual float lightRightMargin() const { return 10.0f; }
  virtual float lightTopMargin() const { return 0.0f; }
  virtual float lightBottomMargin() const { return 0.0f; }
  // Bars and both quiet zones in points, rounded to 0.001 mm; always finite.
  virtual float width() const;
  // Bar height in points, rounded to 0.001 mm; always finite.
  virtual float height() const;
  // Not a number until something was encoded.
  virtual float maxWidth() const { return maxWidth_; }
  virtual float maxHeight() const { return maxHeight_; }
  virtual const std::vector<SBarLine>& getBarLines() const { return lines_; }
  virtual void outputName(const std::string& name) { outputName_ = name; }
  virtual void generate(const std::string& value) = 0;

  // The symbology of a barcode type, given the output name; null (and an information
  // line in the log) for a type without one. The caller encodes with generate.
  static std::unique_ptr<TBarcodeObj> create(Barcode type, const std::string& outputName);
  static std::string removeDash(std::string_view text);
  // Millimetres through a "%.3fmm" length, as every barcode size goes; a length too
  // large for a float is no size: 0, as for the writers.
  static float millimetresToPoints(float mm);

  const std::string& outputName() const { return outputName_; }
  // The type keyword ("EAN13", "C128A", ...), which conversion failures name.
  const std::string& symbology() const { return symbology_; }

  // The value of a decimal digit; otherwise an EConvertError naming the symbology
  // and the value that holds the character.
  int digitValue(char c, std::string_view value) const;
  // The same for a hexadecimal digit 0-9, A-F, a-f.
  int hexDigitValue(char c, std::string_view value) const;

protected:
  explicit TBarcodeObj(std::string symbology) : symbology_(std::move(symbology)) {}

  void setError() { error_ = true; }
  // Max width 0 and max height 1: bar lines follow.
  void beginBars();
  void addLine(float width, bool isBar, float extra = 0.0f);
  // A width pattern, bar first: "2" is `wide` modules, any other digit one module.
  void addNarrowWide(std::string_view pattern, float wide, float extra = 0.0f);
  // A width pattern whose digits are module counts, bar first.
  void addModuleCounts(std::string_view pattern);
  // The width pattern of each character in turn; a character without one sets the
  // error flag and the symbol ends there.
  void addCharacters(std::string_view text, std::string_view (*patternOf)(char), float wide);
  // Start, the module string of each character and stop, as bar lines; a character
  // without a module string sets the error flag and nothing is encoded.
  void addModuleStrings(std::string_view start, std::string_view text, std::string_view (*modulesOf)(char),
                        std::string_view stop);

  std::vector<SBarLine> lines_;
  float maxWidth_ = kNoNumber;
  float maxHeight_ = kNoNumber;

private:
  [[noreturn]] void notADigit(std::string_view value, const char* what) const;

  std::string symbology_;
  std::string outputName_;
  bool error_ = false;
  float size_ = 1.0f;
};
