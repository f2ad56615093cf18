/*
 * Pins what the base class TFont answers when a derived class overrides nothing but copy(): empty
 * texts, zeros, false and null pointers. The font is given a key and some bytes before it is
 * asked, and neither may show in the answers. A font class that leaves an operation out gets these
 * values.
 */
#include "fnt/font.h"

#include <gtest/gtest.h>

namespace {

// A font that overrides nothing but copy: every operation answers the default.
class TPlainFont : public TFont {
public:
  // The class can be instantiated with this one override, so no other operation of TFont is pure
  // virtual.
  std::unique_ptr<TFont> copy() const override { return std::make_unique<TPlainFont>(*this); }
};

TEST(FontInterface, BaseResults) {
  TPlainFont f;
  f.initialize("family-normal-normal");
  // The length is passed because the bytes start with a zero, at which a plain literal would end.
  f.parse(TBuffer(std::string_view("\x00\x01\x00\x00", 4)));
  EXPECT_EQ(f.postscriptName(), "");
  EXPECT_EQ(f.fontStyleKey(), "");
  EXPECT_EQ(f.familyName(), "");
  EXPECT_FALSE(f.isFontBold());
  EXPECT_FALSE(f.isFontItalic());
  EXPECT_FALSE(f.isStandard());
  EXPECT_EQ(f.defaultWidth(), 0);
  EXPECT_EQ(f.missingWidth(), 0);
  EXPECT_EQ(f.getSpaceIWidth(), 0);
  EXPECT_EQ(f.maxSubsetUniChar(), 0);
  EXPECT_EQ(f.flags(), 0);
  EXPECT_EQ(f.stemV(), 0);
  EXPECT_FALSE(f.hasKernData());
  EXPECT_EQ(f.getKernSpace(65, 86), 0);
  EXPECT_EQ(f.getCharWidth(65), 0);
  for (float v : {f.italicAngle(), f.underlinePosition(), f.underlineThickness(), f.typoAscender(),
                  f.hheaAscender(), f.typoDescender(), f.hheaDescender(), f.capHeight(), f.typoLineGap(),
                  f.hheaLineGap(), f.xHeight(), f.hheaAdvancedWidthMax(), f.strikeoutSize(), f.strikeoutPos(),
                  f.bbox(Box::Left), f.bbox(Box::Top), f.getSpaceWidth(12)})
    EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(f.useTypoMetrics());
  EXPECT_TRUE(f.getCid2GidMap(true).empty());
  EXPECT_EQ(f.repackage(), nullptr);
  EXPECT_EQ(f.makeSubset({65}), nullptr);
  EXPECT_EQ(f.makeSubsetCID({65}), nullptr);
  EXPECT_FALSE(f.isFontEmbedable());
  EXPECT_FALSE(f.sipset());
  EXPECT_FALSE(f.smpset());
  EXPECT_FALSE(f.isCIDFont());
  std::unique_ptr<TFont> c = f.copy();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isStandard());
}

}  // namespace
