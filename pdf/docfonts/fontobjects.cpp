/*
 * Turns values of a font into the text that PDF objects hold: integers, names, references, the
 * bounding box and the ToUnicode CMap. Floats are first made whole and then pass through
 * heldInRange, and appendInt writes the digits of signed numbers.
 */
#include "pdf/docfonts/fontobjects.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "commons/core/memory.h"
#include "commons/nonumber.h"
#include "commons/objects.h"
#include "commons/pdftext.h"
#include "fnt/font.h"

namespace {

// 2^31, exactly representable as a float.
constexpr float kInt32End = 2147483648.0f;

std::int32_t heldInRange(float whole) {
  // This test comes first, so an infinity becomes 0 like a NaN instead of being held at an end of
  // the range.
  if (!std::isfinite(whole)) return 0;
  // 2^31 itself does not fit, hence >=; below, -2^31 does fit, hence the strict comparison.
  if (whole >= kInt32End) return std::numeric_limits<std::int32_t>::max();
  if (whole < -kInt32End) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

std::string intText(std::int64_t v) {
  std::string s;
  appendInt(s, v);
  return s;
}

}  // namespace

void appendInt(std::string& out, std::int64_t v) {
  // The longest value, -9223372036854775808, has 20 characters, so the conversion cannot run out
  // of room and its error code needs no test.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

std::int32_t pdfTruncated(float v) { return heldInRange(std::trunc(v)); }

// -2.5 gives -3 here, where pdfTruncated gives -2.
std::int32_t pdfRounded(float v) { return heldInRange(std::round(v)); }

void setNameEntry(TBaseObject& object, const std::string& key, std::string_view name) {
  TMemory text(64);
  addPDFName(text, name);
  object.args(key).value = text.to_string();
}

std::string objRef(std::uint64_t num) { return uintText(num) + " 0 R"; }

void addMetricEntries(TBaseObject& object, const TFont& font) {
  const struct {
    const char* key;
    float value;
  } metrics[] = {
      {"Ascent", font.typoAscender()},   {"Descent", font.typoDescender()}, {"CapHeight", font.capHeight()},
      {"XHeight", font.xHeight()},       {"ItalicAngle", font.italicAngle()},
  };
  for (const auto& m : metrics)
    if (!isNoNumber(m.value)) object.args(m.key).value = intText(pdfTruncated(m.value));
}

std::string fontBBoxText(const TFont& font) {
  std::string s = "[";
  for (Box b : {Box::Left, Box::Bottom, Box::Right, Box::Top}) {
    if (b != Box::Left) s += ' ';
    appendInt(s, pdfRounded(font.bbox(b)));
  }
  s += ']';
  return s;
}

// For example 33 becomes 5: 32 is removed, 1 is kept and 4 is added.
std::int32_t symbolicFlags(std::int32_t flags) { return (flags & ~32) | 4; }

// The text announces one code space range, so codeSpace must hold exactly one.
std::string toUnicodeCMap(std::string_view codeSpace, std::string_view mapping) {
  std::string s;
  s.reserve(320 + mapping.size());
  s += "/CIDInit /ProcSet findresource begin\n"
       "12 dict begin\n"
       "begincmap\n"
       "/CIDSystemInfo\n"
       "<</Registry (Adobe)\n"
       "/Ordering (UCS)\n"
       "/Supplement 0\n"
       ">> def\n"
       "/CMapName /Adobe-Identity-UCS def\n"
       "/CMapType 2 def\n"
       "1 begincodespacerange\n";
  s += codeSpace;
  s += "\nendcodespacerange\n";
  // The mapping must end with a newline, since endcmap follows it directly.
  s += mapping;
  s += "endcmap\n"
       "CMapName currentdict /CMap defineresource pop\n"
       "end\n"
       "end";
  return s;
}
