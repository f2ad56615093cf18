#pragma once
// Helpers of the barcode tests: encoding through the factory, the bar lines written as
// short texts, and the elements of one character of a symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "css/consts.h"
#include "pdf/barcodes/barcodeobj.h"

inline std::unique_ptr<TBarcodeObj> encoded(Barcode type, const std::string& value) {
  std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(type, "test.pdf");
  if (obj) obj->generate(value);
  return obj;
}

// Element widths, bar first, as digits (a width of 2.5 is written "2", as the tables
// write a wide element); checks that bars and spaces alternate beginning with a bar.
inline std::string elementWidths(const std::vector<SBarLine>& lines, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < from + count && i < lines.size(); ++i) {
    const bool bar = (i - from) % 2 == 0;
    if (lines[i].isBar != bar) return "colour at " + std::to_string(i - from);
    out += lines[i].width == 2.5f ? '2' : static_cast<char>('0' + static_cast<int>(lines[i].width));
  }
  return out;
}

// The lines as modules: "1" for a bar module, "0" for a space module (whole widths).
inline std::string moduleText(const std::vector<SBarLine>& lines, std::size_t from = 0,
                              std::size_t count = static_cast<std::size_t>(-1)) {
  std::string out;
  for (std::size_t i = from; i < lines.size() && i - from < count; ++i)
    out.append(static_cast<std::size_t>(lines[i].width), lines[i].isBar ? '1' : '0');
  return out;
}

// A width pattern whose digits are module counts (bar first) as modules.
inline std::string modulesOfWidths(std::string_view widths) {
  std::string m;
  for (std::size_t i = 0; i < widths.size(); ++i) m.append(static_cast<std::size_t>(widths[i] - '0'), i % 2 ? '0' : '1');
  return m;
}

// Reads characters of `elements` elements each through a table from element widths (as
// elementWidths writes them) to characters; "?" for what the table does not hold.
inline std::string decodeByWidths(const std::vector<SBarLine>& lines, std::size_t elements,
                                  const std::map<std::string, char>& table) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); i += elements) {
    const auto it = table.find(elementWidths(lines, i, elements));
    out += it == table.end() ? '?' : it->second;
  }
  return out;
}

// A character given by its wide elements ("1" wide, "0" narrow), written as
// elementWidths writes it with `wide` for a wide element, followed by its narrow gap.
inline std::string widthsWithGap(std::string_view wideBits, char wide) {
  std::string w;
  for (char b : wideBits) w += b == '1' ? wide : '1';
  return w + "1";
}

// From the widths of each character of a published table (pairs of character and wide
// elements) to the character.
template <class Rows>
std::map<std::string, char> tableOfWidths(const Rows& rows, char wide) {
  std::map<std::string, char> m;
  for (const auto& [c, bits] : rows) m[widthsWithGap(bits, wide)] = c;
  return m;
}

// The message of the conversion failure that encoding the value raises; "" when none.
inline std::string conversionFailure(Barcode type, const std::string& value) {
  try {
    (void)encoded(type, value);
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "";
}

// The sum of the widths in the order the encoders add them.
inline float sumOfWidths(const std::vector<SBarLine>& lines) {
  float sum = 0.0f;
  for (const SBarLine& l : lines) sum += l.width;
  return sum;
}

// Points of a millimetre text, the way the objects round their sizes.
inline float mmPt(float mm) { return mm * 2.8346457f; }

// One row of a symbology's table of cases. `encoded` is what a decoder of the test
// (built from the published table) reads from the bar lines.
struct SBarcodeCase {
  Barcode type;
  std::string value;
  std::string code;
  std::string check;
  std::string encoded;
  float maxWidth;  // kNoNumber: nothing was encoded
  bool error;
};

template <class Decode>
void checkCases(const std::vector<SBarcodeCase>& cases, Decode decode) {
  for (const SBarcodeCase& c : cases) {
    SCOPED_TRACE(barcode2Str(c.type) + " of '" + c.value + "'");
    const std::unique_ptr<TBarcodeObj> obj = encoded(c.type, c.value);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->hasError(), c.error);
    EXPECT_EQ(obj->code(), c.code);
    EXPECT_EQ(obj->checkSum(), c.check);
    if (isNoNumber(c.maxWidth)) {
      EXPECT_TRUE(isNoNumber(obj->maxWidth())) << obj->maxWidth();
      EXPECT_TRUE(obj->getBarLines().empty());
    } else {
      EXPECT_FLOAT_EQ(obj->maxWidth(), c.maxWidth);
      EXPECT_EQ(obj->maxHeight(), 1.0f);
      EXPECT_EQ(sumOfWidths(obj->getBarLines()), obj->maxWidth());
      EXPECT_EQ(decode(obj->getBarLines()), c.encoded);
    }
    EXPECT_TRUE(std::isfinite(obj->width()));
    EXPECT_TRUE(std::isfinite(obj->height()));
  }
}
