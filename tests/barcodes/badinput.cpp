// Hostile values for every barcode type: each ends encoded, flagged or with the
// conversion failure of a check-digit rule; never a crash, a hang or a size that is
// not finite.
#include <gtest/gtest.h>

#include <cmath>

#include "commons/errors.h"
#include "commons/propertytext.h"
#include "tests/barcodes/barcodetest.h"

namespace {

// How encoding a value ends: 'O' encoded, 'F' error flag, 'T' conversion failure.
char outcome(Barcode type, const std::string& value) {
  std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(type, "bad.pdf");
  if (!obj) return '?';
  try {
    obj->generate(value);
  } catch (const EConvertError&) {
    return 'T';
  }
  EXPECT_TRUE(std::isfinite(obj->width()));
  EXPECT_TRUE(std::isfinite(obj->height()));
  EXPECT_EQ(sumOfWidths(obj->getBarLines()), aN(obj->maxWidth()));
  for (float size : {2.0f, 1e30f, kNoNumber, -1.0f}) {
    obj->size(size);
    EXPECT_TRUE(std::isfinite(obj->width()));
    EXPECT_TRUE(std::isfinite(obj->height()));
  }
  return obj->hasError() ? 'F' : 'O';
}

std::string allBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

std::string repeated(const std::string& piece, std::size_t size) {
  std::string s;
  while (s.size() < size) s += piece;
  s.resize(size);
  return s;
}

// Outcomes in the order of the types 1 to 24: C39 C39+ C39E C39E+ C128A C128B C128C
// EAN128A EAN128B EAN128C C93 S25 S25+ I25 I25+ I25B I25B+ MSI MSI+ CODABAR CODE11
// ISBN ISSN EAN13.
TEST(BarcodeBadInput, EveryTypeEndsAsItShould) {
  const struct {
    const char* name;
    std::string value;
    const char* outcomes;
  } cases[] = {
      {"empty", "", "OOOOOOOOOOOOOOOOOOOOOOOO"},
      {"dashes", "---", "OOOOOOFOOFOFTFTFTFTOOOOO"},
      {"blanks", "   ", "OOOOOOFOOFOFTFTFTFTFTTTT"},
      {"every byte", allBytes(), "FFFFFFTFFTFFTFTFTFTFTTTT"},
      {"UTF-8 letters", "\xC3\xA4\xC3\xB6\xC3\xBC", "FFFFFFTFFTFFTFTFTFTFTTTT"},
      {"100000 digits", repeated("1234567890", 100000), "OOOOOOOOOOOOOOOOOOOOOFFF"},
      {"100000 letters", std::string(100000, 'x'), "OOOOOOTOOTOFTFTFTFTFTTTT"},
  };
  for (const auto& c : cases) {
    std::string got;
    for (int t = 1; t <= 24; ++t) got += outcome(static_cast<Barcode>(t), c.value);
    EXPECT_EQ(got, c.outcomes) << c.name;
  }
}

TEST(BarcodeBadInput, EverySingleByteForEveryType) {
  for (int t = 1; t <= 24; ++t)
    for (int c = 0; c < 256; ++c) {
      SCOPED_TRACE(std::to_string(t) + " byte " + std::to_string(c));
      const char o = outcome(static_cast<Barcode>(t), std::string(1, static_cast<char>(c)));
      EXPECT_NE(o, '?');
    }
}

// Bar lines grow with the value: a long value is encoded whole, once.
TEST(BarcodeBadInput, LongValuesAreEncodedWhole) {
  const std::string digits = repeated("1234567890", 100000);
  const struct {
    Barcode type;
    float modules;
  } cases[] = {
      {Barcode::C39, 14.5f * 100002},
      {Barcode::C128B, 11.0f * 100003 + 2},
      {Barcode::C128C, 11.0f * 50003 + 2},
      {Barcode::C93, 9.0f * 100004 + 1},
      {Barcode::S25, 8 + 14.0f * 100000 + 7},
      {Barcode::I25, 4 + 8.0f * 100000 + 5.5f},
      {Barcode::MSI, 3 + 12.0f * 100000 + 4},
  };
  for (const auto& c : cases) {
    const auto obj = encoded(c.type, digits);
    EXPECT_FALSE(obj->hasError()) << barcode2Str(c.type);
    EXPECT_NEAR(obj->maxWidth(), c.modules, c.modules * 1e-6f) << barcode2Str(c.type);
  }
}

}  // namespace
