// The bars of a barcode on the paper: one filled rectangle per bar, widths through
// thousandths of a millimetre, gaps that only advance, and bearer bars over the symbol
// with both of its quiet zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/barcodes/barcodeobj.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "tests/support/drawdoc.h"

namespace {

// A symbol of given bar lines, with or without bearer bars.
class TFixedBars : public TBarcodeObj {
public:
  TFixedBars(const std::vector<SBarLine>& lines, bool bearer) : TBarcodeObj("TEST"), bearer_(bearer) {
    beginBars();
    for (const SBarLine& l : lines) addLine(l.width, l.isBar);
  }
  void generate(const std::string&) override {}
  bool hasBearerBars() const override { return bearer_; }
  float lightTopMargin() const override { return bearer_ ? 2.0f : 0.0f; }
  float lightBottomMargin() const override { return bearer_ ? 2.0f : 0.0f; }

private:
  bool bearer_;
};

SBarLine bar(float w) { return SBarLine{w, 1.0f, true, 0.0f}; }
SBarLine gap(float w) { return SBarLine{w, 1.0f, false, 0.0f}; }

std::string drawn(const TBarcodeObj& obj, float x, float y, const char* colour = "black") {
  TDrawDocument doc;
  SPage page;
  page.height = 200;
  TPaper paper(&doc);
  paper.setPage(&page);
  paper.beginPaintOrigon(nullptr);
  const std::string before = paper.canvas()->text();
  paper.drawBarcode(x, y, obj, SColor(colour));
  const std::string out = paper.canvas()->text().substr(before.size());
  paper.endPaint();
  return out;
}

const std::string kBlack = "0.10 w\n0.000 0.000 0.000 RG 0.000 0.000 0.000 rg\n";

}  // namespace

TEST(BarcodeDrawing, Rectangles) {
  struct SCase {
    const char* what;
    std::vector<SBarLine> lines;
    float size;
    std::string rects;
  };
  const SCase cases[] = {
      {"a bar of 3 modules at size 2 is 2.286 mm", {bar(3)}, 2.0f, "10.00 20.00 6.48 56.69 re f\n"},
      {"the first bar starts at x", {bar(1), gap(1), bar(2)}, 1.0f,
       "10.00 20.00 1.08 28.35 re f\n12.16 20.00 2.16 28.35 re f\n"},
      {"two gaps in a row only advance", {gap(1), gap(2), bar(1)}, 1.0f, "13.24 20.00 1.08 28.35 re f\n"},
      // 0.4953 mm a module is written 0.495 mm: ten of them are 14.03 points, not 14.04.
      {"each width is rounded to 0.001 mm first",
       {gap(1), gap(1), gap(1), gap(1), gap(1), gap(1), gap(1), gap(1), gap(1), gap(1), bar(1)}, 1.3f,
       "24.03 20.00 1.40 36.85 re f\n"},
      {"a bar of no width is still a bar", {bar(0), bar(1)}, 1.0f,
       "10.00 20.00 0.00 28.35 re f\n10.00 20.00 1.08 28.35 re f\n"},
      {"no bar lines: the colours alone", {}, 1.0f, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFixedBars obj(c.lines, false);
    obj.size(c.size);
    const std::string out = drawn(obj, 10.0f, 20.0f);
    ASSERT_EQ(out.substr(0, kBlack.size()), kBlack) << out;
    EXPECT_EQ(out.substr(kBlack.size()), c.rects);
  }
}

TEST(BarcodeDrawing, TheColourFillsAndStrokes) {
  TFixedBars obj({bar(1)}, false);
  const std::string out = drawn(obj, 0.0f, 0.0f, "red");
  EXPECT_EQ(out, "0.10 w\n1.000 0.000 0.000 RG 1.000 0.000 0.000 rg\n0.00 0.00 1.08 28.35 re f\n");
}

// The bearer bars span the symbol and both quiet zones: they start one quiet zone (10
// modules, 3.81 mm at size 1) left of the bars, whatever the size.
TEST(BarcodeDrawing, BearerBarsSpanTheSymbolWithItsQuietZones) {
  struct SCase {
    float size;
    std::string rects;
  };
  const SCase cases[] = {
      {1.0f,
       "50.00 22.00 1.08 28.35 re f\n"
       "39.20 22.00 22.68 -2.00 re f\n"
       "39.20 50.35 22.68 2.00 re f\n"},
      {2.0f,
       "50.00 22.00 2.16 56.69 re f\n"
       "28.40 22.00 45.36 -2.00 re f\n"
       "28.40 78.69 45.36 2.00 re f\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.size);
    TFixedBars obj({bar(1)}, true);
    obj.size(c.size);
    const std::string out = drawn(obj, 50.0f, 20.0f);
    EXPECT_EQ(out.substr(kBlack.size()), c.rects) << out;
    // Right edge: the bars and the right quiet zone, no further.
    const float zone = TBarcodeObj::millimetresToPoints(10 * 0.381f * c.size);
    const float bars = TBarcodeObj::millimetresToPoints(0.381f * c.size);
    EXPECT_NEAR(50.0f - zone + obj.width(), 50.0f + bars + zone, 0.01f);
  }
  // Without bars the bearer bars alone.
  TFixedBars empty({}, true);
  EXPECT_EQ(drawn(empty, 50.0f, 20.0f).substr(kBlack.size()),
            "39.20 22.00 21.60 -2.00 re f\n39.20 50.35 21.60 2.00 re f\n");
}
