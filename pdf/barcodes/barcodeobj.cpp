/*
 * Shared base for the barcode symbologies: it turns character patterns into bar lines and adds up
 * their width in modules, from which the size in points is calculated. An encoder calls beginBars
 * and then adds lines, or uses addCharacters or addModuleStrings, which call it themselves. A
 * character without a pattern sets the error flag, while a failed digit conversion throws.
 */
#include "pdf/barcodes/barcodeobj.h"

#include <cmath>

#include "commons/errors.h"
#include "commons/numtext.h"
#include "commons/propertytext.h"
#include "commons/unit.h"
#include "pdf/barcodes/mixins.h"

namespace {

// A value quoted in a message: long ones are cut (at a character boundary).
std::string quoted(std::string_view value) {
  constexpr std::size_t kMax = 64;
  if (value.size() <= kMax) return "'" + std::string(value) + "'";
  // Steps back while the byte after the cut continues a UTF-8 character: if a two-byte character
  // starts at byte 63, the cut moves from 64 to 63.
  std::size_t n = kMax;
  while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
  return "'" + std::string(value.substr(0, n)) + "...'";
}

}  // namespace

// Sizes go through a millimetre text, so every barcode size is rounded to 0.001 mm.
float TBarcodeObj::millimetresToPoints(float mm) {
  if (!std::isfinite(mm)) return 0.0f;
  // Checked again afterwards, as a finite length can still overflow in the conversion.
  const float pt = SUnit(finiteFixedText(mm, 3) + "mm").pt();
  return std::isfinite(pt) ? pt : 0.0f;
}

// Infinity is kept here and ends as a width of 0 in millimetresToPoints.
void TBarcodeObj::size(float v) { size_ = std::isnan(v) ? 0.0f : v; }

float TBarcodeObj::width() const {
  // With the default margins and module width, 95 modules of bars give (95 + 10 + 10) * 0.381 =
  // 43.815 mm.
  const float modules = aN(maxWidth()) + lightLeftMargin() + lightRightMargin();
  return millimetresToPoints(modules * (nomX() * size()));
}

float TBarcodeObj::height() const { return millimetresToPoints(aN(maxHeight()) * (nomH() * size())); }

std::string TBarcodeObj::removeDash(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '-') out += c;
  return out;
}

int TBarcodeObj::digitValue(char c, std::string_view value) const {
  if (c >= '0' && c <= '9') return c - '0';
  notADigit(value, "digit");
}

int TBarcodeObj::hexDigitValue(char c, std::string_view value) const {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  notADigit(value, "hexadecimal digit");
}

void TBarcodeObj::notADigit(std::string_view value, const char* what) const {
  throw EConvertError("Barcode " + symbology_ + ": " + quoted(value) + " holds a character that is not a " + what);
}

void TBarcodeObj::beginBars() {
  // The width starts out as not a number, and adding to that would never yield one, so this has to
  // run before the first addLine.
  maxWidth_ = 0.0f;
  maxHeight_ = 1.0f;
}

void TBarcodeObj::addLine(float width, bool isBar, float extra) {
  lines_.push_back(SBarLine{width, 1.0f, isBar, extra});
  maxWidth_ += width;
}

void TBarcodeObj::addNarrowWide(std::string_view pattern, float wide, float extra) {
  // Even positions are bars: "121" with wide 2.5 gives bar 1, space 2.5, bar 1. Each call starts
  // with a bar again, so a pattern followed by another needs an even length to end in a space.
  for (std::size_t i = 0; i < pattern.size(); ++i) addLine(pattern[i] == '2' ? wide : 1.0f, i % 2 == 0, extra);
}

void TBarcodeObj::addModuleCounts(std::string_view pattern) {
  // The digits are the widths: "211" is a bar of 2, a space of 1 and a bar of 1.
  for (std::size_t i = 0; i < pattern.size(); ++i) addLine(static_cast<float>(pattern[i] - '0'), i % 2 == 0);
}

void TBarcodeObj::addCharacters(std::string_view text, std::string_view (*patternOf)(char), float wide) {
  beginBars();
  for (char c : text) {
    const std::string_view pattern = patternOf(c);
    if (pattern.empty()) {
      // The bars of the characters before this one stay in place.
      setError();
      return;
    }
    addNarrowWide(pattern, wide);
  }
}

void TBarcodeObj::addModuleStrings(std::string_view start, std::string_view text,
                                   std::string_view (*modulesOf)(char), std::string_view stop) {
  // Collected completely before any line is made, so an unknown character leaves the lines and the
  // width untouched.
  std::string modules(start);
  for (char c : text) {
    const std::string_view m = modulesOf(c);
    if (m.empty()) {
      setError();
      return;
    }
    modules += m;
  }
  modules += stop;
  beginBars();
  lines_ = IBinarySequence::binarySequence(modules, maxWidth_);
}
