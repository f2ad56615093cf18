// Barcodes: size factor, shown code, box and breaking.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/tags.h"
#include "css/barcodestyle.h"
#include "tests/support/styled.h"

namespace {

// Builds barcode styles from CSS text, without a parent, and checks the size factor, the display
// flag, the box and the block break. Malformed sizes fall back to the default factor of 1, and a
// written width or height has no effect on the box.
std::unique_ptr<TBarcodeStyle> barcode(const std::string& css) { return styled<TBarcodeStyle>(css, nullptr); }

TEST(Barcode, WithoutProperties) {
  auto s = barcode("");
  EXPECT_EQ(s->tag(), Tag::Barcode);
  EXPECT_FLOAT_EQ(s->size(), 1.0f);
  EXPECT_FALSE(s->displayCode());
  EXPECT_EQ(s->blockBreak(), 1);
  EXPECT_EQ(s->width().text, "inline");
  EXPECT_EQ(s->height().text, "inline");
}

TEST(Barcode, Size) {
  // The whole word has to read as a number: 2e1 gives 20, while the suffixes in 1.5f and 2mm lead
  // back to 1. The same happens to .5, which lacks a leading digit, and to 1e99, which exceeds the
  // float range.
  for (auto [css, size] : {std::pair{"size: 2.5", 2.5f}, std::pair{"size: big", 1.0f}, std::pair{"size: 3", 3.0f},
                           std::pair{"size: -0.5", -0.5f}, std::pair{"size: +2", 2.0f}, std::pair{"size: 2e1", 20.0f},
                           std::pair{"size: 1.5f", 1.0f}, std::pair{"size: 2mm", 1.0f}, std::pair{"size: .5", 1.0f},
                           std::pair{"size: 1e99", 1.0f}})
    EXPECT_FLOAT_EQ(barcode(css)->size(), size) << css;
}

TEST(Barcode, DisplayBoxAndBreak) {
  EXPECT_TRUE(barcode("display-code: yes")->displayCode());
  EXPECT_TRUE(barcode("display-code: TRUE")->displayCode());
  EXPECT_FALSE(barcode("display-code: no")->displayCode());
  EXPECT_EQ(barcode("width: 50mm; height: 2cm")->width().text, "inline");
  EXPECT_EQ(barcode("width: 50mm; height: 2cm")->height().text, "inline");
  // A block break of 0 depends on follow-next: it stays 0 when that is missing or "no", but
  // becomes 1 with "column".
  for (auto [css, n] : {std::pair{"block-break: avoid-more", 2}, std::pair{"block-break: no", -1},
                        std::pair{"block-break: break", 1}, std::pair{"block-break: 3", 3},
                        std::pair{"block-break: 0; follow-next: no", 0}, std::pair{"block-break: 0", 0},
                        std::pair{"block-break: 0; follow-next: column", 1}})
    EXPECT_EQ(barcode(css)->blockBreak(), n) << css;
  EXPECT_EQ(barcode("block-break: 1.5")->blockBreak(), barcode("")->blockBreak());  // passed over
}

}  // namespace
