// Barcodes: the size factor, the shown code, the box and breaking.
#include "css/barcodestyle.h"

#include <charconv>
#include <cmath>
#include <string>

#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::SProperty;

namespace {
const std::string kEmpty;
}  // namespace

float IBarcode::size() {
  static const SProperty p("size");
  // The mixin has no values of its own: declarations and cached results live in the style that
  // style() answers.
  TStyle& s = *style();
  if (const float* hit = s.findPoints(p.key)) return *hit;
  float v = 1.0f;
  const std::string word = styleread::firstWord(s, p.name, kEmpty);
  if (isNumericWord(word)) {
    // A leading "+" is numeric here but not for the reader.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    float n = 0.0f;
    const auto r = std::from_chars(first, word.data() + word.size(), n);
    // A number beyond float's range, such as 1e60, is reported as an error and leaves the factor
    // at 1. Neither sign nor zero is checked here.
    if (r.ec == std::errc() && std::isfinite(n)) v = n;
  }
  return s.points(p.key, v);
}

bool IBarcode::displayCode() {
  static const SProperty p("display-code");
  TStyle& s = *style();
  // A pointer rather than a value, so a cached false differs from nothing cached.
  if (const bool* hit = s.findBooleans(p.key)) return *hit;
  return s.booleans(p.key, str2Boolean(styleread::firstWord(s, p.name, "false")));
}

SUnit TBarcodeStyle::width() {
  static const TStyleKey key("width");
  // "inline" is a keyword, not a length: it has no number and is no static dimension, so callers
  // must obtain the real measure elsewhere.
  return styleread::cachedUnit(*this, key, [] { return SUnit("inline"); });
}

SUnit TBarcodeStyle::height() {
  static const TStyleKey key("height");
  return styleread::cachedUnit(*this, key, [] { return SUnit("inline"); });
}

std::int32_t TBarcodeStyle::blockBreak() { return styleread::blockBreakOf(*this, 1, 1, true); }
