// Colour texts of style sheets: every form, its conversions and its copies. No text may
// crash, and no PDF operand may be anything but a number from 0 to 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commons/errors.h"
#include "commons/graphics/color.h"

namespace {

void checkText(const std::string& t) {
  if (t.find("nan") != std::string::npos || t.find("inf") != std::string::npos) std::abort();
}

void checkOperands(const std::string& out) {
  std::size_t from = 0;
  while (from < out.size()) {
    std::size_t to = out.find(' ', from);
    if (to == std::string::npos) to = out.size();
    const std::string word = out.substr(from, to - from);
    from = to + 1;
    if (word.empty() || word[0] == '/' || word == "cs") continue;
    if (word.find_first_not_of("0123456789.") != std::string::npos) std::abort();  // no sign, no "nan"
    const double v = std::strtod(word.c_str(), nullptr);
    if (!(v >= 0.0 && v <= 1.0)) std::abort();
  }
}

void checkColor(const SColor& c) {
  const std::string pdf = c.toPDF(), out = c.toOUT(), str = c.toStr();
  checkText(pdf);
  checkText(out);
  checkText(str);
  checkOperands(out);
  (void)c.enabled();
  (void)c.alpha();
  (void)c.toHash();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    SColor color(text);
    checkColor(color);
    SColor copy = color;
    (void)(copy == color);
    for (ColorSpace cs : {ColorSpace::Rgb, ColorSpace::Cmyk, ColorSpace::Gray, ColorSpace::Spot, ColorSpace::Auto}) {
      SColor converted = color;
      converted.transform(cs);
      checkColor(converted);
    }
    checkColor(SColor(color.space->dimmer(0.5f)));
    checkColor(SColor(color.space->dimmer(-3.0f)));
    checkColor(SColor(color.space->copyWithAlpha(0.25f)));
    checkColor(SColor(color.space->copy()));
  } catch (const EConvertError&) {
    // a malformed "@" colour reaches whoever asked for it
  }
  return 0;
}
