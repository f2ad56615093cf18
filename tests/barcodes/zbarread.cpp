// A real scanner reads the symbols back: the bar lines are drawn into a grey picture
// (4 pixels a module, the quiet zones of the symbology, bearer bars where it has them)
// and decoded by zbarimg (Debian package zbar-tools).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/barcodes/barcodetest.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

// With 4 pixels a module, the 2.5-module wide elements of interleaved 2 of 5 come to exactly 10
// pixels. A scale of 1 would round them and distort the ratio of wide to narrow.
constexpr int kPixelsPerModule = 4;
constexpr int kBarPixels = 120;
constexpr int kMarginPixels = 16;  // white above and below the symbol

// Writes the symbol as a binary PGM: bars black, everything else white.
void writePgm(const TBarcodeObj& obj, const std::string& path) {
  // The widths here are in modules, not points, so size() plays no part. The object must be
  // encoded without error, or maxWidth() may be no number. Interleaved "1234" has 41.5 + 20 = 61.5
  // modules, which makes 246 pixels.
  const float modules = obj.maxWidth() + obj.lightLeftMargin() + obj.lightRightMargin();
  const int width = static_cast<int>(std::lround(modules * kPixelsPerModule));
  // The top margin sets the thickness of both bearer bars: 2 modules make 8 pixels. Symbols
  // without bearer bars have a margin of 0 and gain no height.
  const int bearer = static_cast<int>(std::lround(obj.lightTopMargin() * kPixelsPerModule));
  const int height = kBarPixels + 2 * kMarginPixels + 2 * bearer;
  std::vector<unsigned char> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  // Paints a rectangle black; x1 and y1 are exclusive, so neighbours share an edge without
  // overlapping. Nothing is clipped: callers must stay inside the picture.
  const auto fill = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = 0;
  };
  // The position runs on in modules and is rounded at the edges, not per width. Rounding errors
  // therefore do not add up, and a line starts at the pixel where the one before it ended.
  float at = obj.lightLeftMargin();
  for (const SBarLine& l : obj.getBarLines()) {
    const int x0 = static_cast<int>(std::lround(at * kPixelsPerModule));
    at += l.width;
    const int x1 = static_cast<int>(std::lround(at * kPixelsPerModule));
    if (l.isBar) fill(x0, x1, kMarginPixels + bearer, kMarginPixels + bearer + kBarPixels);
  }
  if (obj.hasBearerBars()) {
    // The bearer bars span the full width, quiet zones included, and touch the bars above and
    // below without a white gap.
    fill(0, width, kMarginPixels, kMarginPixels + bearer);
    fill(0, width, kMarginPixels + bearer + kBarPixels, kMarginPixels + 2 * bearer + kBarPixels);
  }
  // Binary mode keeps the pixel bytes from being changed by newline translation. The stream closes
  // on return, so the file is complete before zbarimg opens it.
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));
}

struct SRead {
  Barcode type;
  std::string value;
  std::string decoded;  // "TYPE:data" as zbarimg writes it
};

class ZbarRead : public ::testing::Test {
protected:
  // Runs once before the tests of this fixture, so a missing scanner is reported by name and not
  // just as a series of empty readings.
  static void SetUpTestSuite() {
    const SToolRun v = runTool({"zbarimg", "--version"});
    if (v.code != 0) FAIL() << "zbarimg is missing (install the Debian package zbar-tools; ./bootstrap.sh deps does)";
  }

  void readBack(const std::vector<SRead>& cases) {
    int n = 0;
    for (const SRead& c : cases) {
      SCOPED_TRACE(barcode2Str(c.type) + " of '" + c.value + "'");
      const auto obj = encoded(c.type, c.value);
      // Leaves readBack() at the first flagged symbol, because writePgm() relies on a valid width.
      ASSERT_FALSE(obj->hasError());
      const std::string path = dir_ / ("symbol" + std::to_string(n++) + ".pgm");
      writePgm(*obj, path);
      // The option lets zbarimg report interleaved symbols as short as the four digits of "1234".
      const SToolRun run = runTool({"zbarimg", "-q", "-Si25.min-length=4", path});
      // Errors only: a D-Bus complaint on standard error is noise.
      EXPECT_EQ(run.out, c.decoded + "\n") << run.err;
    }
  }

  TempDir dir_;
};

// The scanner hands back the check character as data. For "CODE39" the values 12 + 24 + 13 + 14 +
// 3 + 9 = 75 leave 32 modulo 43, which is W. The extended forms come back as their expanded pairs,
// not as the original text.
TEST_F(ZbarRead, Code39) {
  readBack({
      {Barcode::C39, "CODE39", "CODE-39:CODE39"},
      {Barcode::C39, "ab-12", "CODE-39:AB12"},
      {Barcode::C39, "A B.$/+%", "CODE-39:A B.$/+%"},
      {Barcode::C39, "0123456789", "CODE-39:0123456789"},
      {Barcode::C39, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "CODE-39:ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {Barcode::C39Plus, "CODE39", "CODE-39:CODE39W"},
      {Barcode::C39Plus, "%%", "CODE-39:%%+"},
      {Barcode::C39E, "a!", "CODE-39:+A/A"},
      {Barcode::C39E, "\x0B", "CODE-39:$K"},
      {Barcode::C39EPlus, "a", "CODE-39:+A8"},
  });
}

// Here the scanner resolves the shift pairs itself, so "abc" returns in lower case. "AN" is a
// special case: its first check value is 10x2 + 23 = 43, which is one of the shift characters.
TEST_F(ZbarRead, Code93) {
  readBack({
      {Barcode::C93, "TEST93", "CODE-93:TEST93"},
      {Barcode::C93, "abc", "CODE-93:abc"},
      {Barcode::C93, "1!", "CODE-93:1!"},
      {Barcode::C93, "AN", "CODE-93:AN"},
      {Barcode::C93, "Hello, World", "CODE-93:Hello, World"},
  });
}

// Code set A has no lower-case letters, so "abc" is read back in capitals. The check symbol and
// the mark of the EAN forms do not appear in the reading.
TEST_F(ZbarRead, Code128) {
  readBack({
      {Barcode::C128A, "ABC-123", "CODE-128:ABC-123"},
      {Barcode::C128A, "abc", "CODE-128:ABC"},
      {Barcode::C128B, "Hello, World!", "CODE-128:Hello, World!"},
      {Barcode::C128B, "ABC", "CODE-128:ABC"},
      {Barcode::C128C, "12345678", "CODE-128:12345678"},
      {Barcode::C128C, "99", "CODE-128:99"},
      {Barcode::EAN128C, "0112345678901231", "CODE-128:0112345678901231"},
      {Barcode::EAN128B, "10ABC", "CODE-128:10ABC"},
      {Barcode::EAN128A, "10ABC", "CODE-128:10ABC"},
  });
}

// ISBN and ISSN are ordinary EAN-13 symbols to the scanner. "123" is padded with zeros to twelve
// digits before its check digit: 3x3 + 2 + 3x1 = 14 gives 6.
TEST_F(ZbarRead, Ean13) {
  readBack({
      {Barcode::EAN13, "400638133393", "EAN-13:4006381333931"},
      {Barcode::EAN13, "4006381333931", "EAN-13:4006381333931"},
      {Barcode::EAN13, "123", "EAN-13:0000000001236"},
      {Barcode::ISBN, "978-0-306-40615", "EAN-13:9780306406157"},
      {Barcode::ISSN, "977123456700", "EAN-13:9771234567003"},
  });
}

// Digits are drawn in pairs, so an odd count gets a leading zero, counted with the check digit:
// "1234" and 8 make five and become 012348, while "1234567" and 0 make eight and stay as they are.
TEST_F(ZbarRead, TwoOf5) {
  readBack({
      {Barcode::I25, "1234", "I2/5:1234"},
      {Barcode::I25, "12345", "I2/5:012345"},
      {Barcode::I25, "0123456789", "I2/5:0123456789"},
      {Barcode::I25Plus, "1234", "I2/5:012348"},
      {Barcode::I25Plus, "12345", "I2/5:123457"},
      {Barcode::I25B, "123456", "I2/5:123456"},
      {Barcode::I25BPlus, "1234567", "I2/5:12345670"},
  });
}

// The start and stop letters belong to the reading. Without any in the value, the encoder puts A
// at both ends; given ones are kept and raised to capitals.
TEST_F(ZbarRead, Codabar) {
  readBack({
      {Barcode::Codabar, "a123b", "Codabar:A123B"},
      {Barcode::Codabar, "123", "Codabar:A123A"},
      {Barcode::Codabar, "C$:/.+4D", "Codabar:C$:/.+4D"},
  });
}

}  // namespace
