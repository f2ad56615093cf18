#include "commons/unit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "commons/errors.h"
#include "commons/nonumber.h"

namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct SUnitCase {
  const char* text;
  Unit unit;
};

class UnitOfText : public testing::TestWithParam<SUnitCase> {};

TEST_P(UnitOfText, Recognised) {
  EXPECT_EQ(unit(GetParam().text), GetParam().unit) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitOfText,
    testing::Values(SUnitCase{"12pt", Unit::Pt}, SUnitCase{"12PT", Unit::Pt}, SUnitCase{"12ptx", Unit::Pt},
                    SUnitCase{"10mm", Unit::Mm}, SUnitCase{"1cm", Unit::Cm}, SUnitCase{"1in", Unit::In},
                    SUnitCase{"50%", Unit::Percent}, SUnitCase{"1.5fs", Unit::Fs}, SUnitCase{"2f", Unit::Fs},
                    SUnitCase{"16px", Unit::Px}, SUnitCase{"2*", Unit::Star}, SUnitCase{"1.5rad", Unit::Rad},
                    SUnitCase{"90deg", Unit::Deg}, SUnitCase{"auto", Unit::Auto}, SUnitCase{"AUTO", Unit::Auto},
                    SUnitCase{"inline", Unit::Inline}, SUnitCase{"INLINE", Unit::Inline},
                    SUnitCase{"none", Unit::None}, SUnitCase{"", Unit::None}, SUnitCase{"12", Unit::None},
                    // Letters at the very start do not count, even when they occur again later.
                    SUnitCase{"pt", Unit::None}, SUnitCase{"mm", Unit::None}, SUnitCase{"%", Unit::None},
                    SUnitCase{"ptpt", Unit::None}, SUnitCase{"inin", Unit::None},
                    // "pt" is tested before "auto"; "f" before "px".
                    SUnitCase{"5ptmm", Unit::Pt}, SUnitCase{"1fpx", Unit::Fs}, SUnitCase{" auto", Unit::None},
                    SUnitCase{"autos", Unit::None}));

TEST(Unit, TextForms) {
  const char* expected[] = {"", "pt", "mm", "cm", "in", "%", "fs", "px", "*", "rad", "deg", "auto", "inline"};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(sUnit(static_cast<Unit>(i)), expected[i]) << i;
  EXPECT_EQ(sUnit(static_cast<Unit>(13)), "");
  EXPECT_EQ(sUnit(static_cast<Unit>(-1)), "");
}

struct SNumberCase {
  const char* text;
  float value;
};

class NumberOfText : public testing::TestWithParam<SNumberCase> {};

TEST_P(NumberOfText, Reads) { EXPECT_EQ(SUnit::number(GetParam().text), GetParam().value) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(Numbers, NumberOfText,
                         testing::Values(SNumberCase{"12pt", 12.0f}, SNumberCase{"1,5cm", 1.5f},
                                         SNumberCase{"1.2.3mm", 1.23f}, SNumberCase{"+5pt", 5.0f},
                                         SNumberCase{"", 0.0f}, SNumberCase{"pt", 0.0f},
                                         SNumberCase{"-2.5mm", -2.5f}, SNumberCase{"1e3", 13.0f},
                                         SNumberCase{" 7 pt ", 7.0f}, SNumberCase{".5in", 0.5f},
                                         SNumberCase{"5.", 5.0f}, SNumberCase{"0.1", 0.1f}));

TEST(Unit, NoNumberKeepsItsBitPattern) {
  for (const char* t : {"auto", "AUTO", "none", "None"}) {
    EXPECT_EQ(bits(SUnit::number(t)), kNoNumberBits) << t;
    const SUnit u(t);
    EXPECT_EQ(bits(u.any()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.pt()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.mm()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.cm()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.inc()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.pc()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.rad()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.deg()), kNoNumberBits) << t;
    EXPECT_EQ(bits(u.dpiPixel2Pt(2.0f)), kNoNumberBits) << t;
    EXPECT_EQ(u.px(), std::numeric_limits<std::int32_t>::min()) << t;
    EXPECT_EQ(u.isPercent(200.0f).text, "auto") << t;
  }
}

TEST(Unit, KeptTextThatIsNoNumberFails) {
  for (const char* t : {"1-2pt", "-", "--1", "-pt", ".", "1.2-"}) {
    EXPECT_THROW(SUnit::number(t), EConvertError) << t;
    EXPECT_THROW(SUnit(t).pt(), EConvertError) << t;
  }
}

// A number in the float range whose conversion leaves it is no number, never an
// infinity; a number beyond the float range is no number to read at all.
TEST(Unit, LengthsBeyondTheFloatRangeAreNoNumber) {
  const std::string big = "3" + std::string(38, '0');  // 3e38, just below the largest float
  struct SCase {
    std::string text;
    float (SUnit::*conversion)() const;
  } cases[] = {
      {big + "mm", &SUnit::pt}, {big + "in", &SUnit::pt}, {"-" + big + "cm", &SUnit::pt},
      {big + "in", &SUnit::mm}, {big + "in", &SUnit::cm},
  };
  for (const SCase& c : cases) {
    const float v = (SUnit(c.text).*c.conversion)();
    EXPECT_EQ(bits(v), kNoNumberBits) << c.text << " " << v;
  }
  EXPECT_EQ(bits(SUnit(big + "mm").pt()), kNoNumberBits);
  EXPECT_EQ(bits(SUnit(big + "pt").dpiPixel2Pt(4.0f)), bits(SUnit(big + "pt").pt()));  // points stay as they are
  EXPECT_EQ(bits(SUnit(big + "px").dpiPixel2Pt(4.0f)), kNoNumberBits);
  EXPECT_EQ(SUnit(big + "pt").pt(), 3e38f);
  EXPECT_THROW(SUnit("1" + std::string(39, '0') + "pt").pt(), EConvertError);
}

TEST(Unit, PointsMatchSinglePrecision) {
  EXPECT_EQ(SUnit("12pt").pt(), 12.0f);
  EXPECT_EQ(SUnit("10mm").pt(), 28.346458f);
  EXPECT_EQ(SUnit("1cm").pt(), 28.346457f);
  EXPECT_EQ(SUnit("1in").pt(), 72.0f);
  EXPECT_EQ(SUnit("16px").pt(), 12.0f);
  EXPECT_EQ(SUnit("50%").pt(), 0.5f);
  EXPECT_EQ(SUnit("1.5fs").pt(), 1.5f);
  EXPECT_EQ(SUnit("2*").pt(), 2.0f);
  EXPECT_EQ(SUnit("12").pt(), 12.0f);
  EXPECT_EQ(SUnit("3deg").pt(), 3.0f);
  EXPECT_EQ(SUnit("").pt(), 0.0f);
}

// Points are remembered per text: many texts read in turn, twice over, each answer its
// own value both times (texts sharing a slot never answer for each other), a text that
// is no number throws every time, and a long text is read as well.
TEST(Unit, RememberedPointsAnswerForTheirOwnText) {
  std::vector<std::pair<std::string, float>> cases;
  for (int i = 0; i < 300; ++i) cases.emplace_back(std::to_string(i) + "pt", static_cast<float>(i));
  for (int i = 0; i < 100; ++i) cases.emplace_back(std::to_string(i) + "in", static_cast<float>(i) * 72.0f);
  cases.emplace_back("none", kNoNumber);
  cases.emplace_back("", 0.0f);
  cases.emplace_back("0.00000000000000000001pt", 1e-20f);
  for (int round = 0; round < 2; ++round) {
    for (const auto& [text, points] : cases) EXPECT_EQ(bits(SUnit(text).pt()), bits(points)) << text;
    EXPECT_THROW(SUnit("1-2pt").pt(), EConvertError);
  }
}

TEST(Unit, OtherLengths) {
  EXPECT_EQ(SUnit("1cm").mm(), 10.0f);
  EXPECT_EQ(SUnit("1cm").inc(), 0.39370078f);
  EXPECT_EQ(SUnit("1in").mm(), 25.4f);
  EXPECT_EQ(SUnit("1in").cm(), 2.54f);
  EXPECT_EQ(SUnit("72pt").inc(), 1.0f);
  EXPECT_EQ(SUnit("10mm").cm(), 1.0f);
  EXPECT_EQ(SUnit("25.4mm").inc(), 25.4f / 2.54f / 10.0f);
  EXPECT_EQ(SUnit("28.346457pt").cm(), 28.346457f / 28.346457f);
  EXPECT_EQ(SUnit("2.8346457pt").mm(), 1.0f);
  EXPECT_EQ(SUnit("4px").mm(), 4.0f * 0.26458332f);
  EXPECT_EQ(SUnit("4px").cm(), 4.0f);
  EXPECT_EQ(SUnit("50%").mm(), 50.0f);
  EXPECT_EQ(SUnit("50%").inc(), 50.0f);
}

TEST(Unit, Pixels) {
  EXPECT_EQ(SUnit("12pt").px(), 15);  // 15.996 truncated
  EXPECT_EQ(SUnit("12px").px(), 12);
  EXPECT_EQ(SUnit("1in").px(), 95);    // 72 x 1.333 = 95.976
  EXPECT_EQ(SUnit("-12pt").px(), -15);  // toward zero
  EXPECT_EQ(SUnit("10mm").px(), static_cast<int>(10.0f * 2.8346457f * 1.333f));
  EXPECT_EQ(SUnit("50%").px(), 50);
  EXPECT_EQ(SUnit("99999999999pt").px(), std::numeric_limits<std::int32_t>::min());
}

TEST(Unit, PercentAndRelative) {
  const SUnit half("50%");
  EXPECT_EQ(half.pc(), 0.5f);
  EXPECT_EQ(half.isPercent(200.0f).text, "100.000000pt");
  EXPECT_TRUE(half.isRelative());
  const SUnit fs("1.5fs");
  EXPECT_EQ(unit(fs.text), Unit::Fs);
  EXPECT_TRUE(fs.isRelative());
  EXPECT_EQ(fs.isPercent(10.0f).text, "0.150000pt");
  EXPECT_EQ(bits(fs.pc()), kNoNumberBits);
  EXPECT_EQ(bits(SUnit("12pt").pc()), kNoNumberBits);
  EXPECT_FALSE(SUnit("12pt").isRelative());
  EXPECT_EQ(SUnit("12pt").isPercent(200.0f).text, "12pt");
  EXPECT_EQ(SUnit("3*").isPercent(200.0f).text, "3*");
}

TEST(Unit, StaticDimension) {
  EXPECT_TRUE(SUnit("12").isStaticDimension());
  EXPECT_TRUE(SUnit("12pt").isStaticDimension());
  EXPECT_TRUE(SUnit("90deg").isStaticDimension());
  EXPECT_TRUE(SUnit("none").isStaticDimension());
  EXPECT_FALSE(SUnit("auto").isStaticDimension());
  EXPECT_FALSE(SUnit("inline").isStaticDimension());
  EXPECT_EQ(unit("2*"), Unit::Star);
}

TEST(Unit, Angles) {
  EXPECT_EQ(SUnit("90deg").rad(), 1.5707964f);
  EXPECT_EQ(SUnit("1.5707964rad").deg(), 90.0f);
  EXPECT_EQ(SUnit("2").rad(), 2.0f);  // a bare number counts as radians
  EXPECT_EQ(SUnit("2").deg(), 2.0f);
  EXPECT_EQ(SUnit("45deg").deg(), 45.0f);
  EXPECT_EQ(SUnit("180deg").rad(), 3.1415927f);
}

TEST(Unit, DevicePixels) {
  EXPECT_EQ(SUnit("10px").dpiPixel2Pt(0.5f), 5.0f);
  EXPECT_EQ(SUnit("10").dpiPixel2Pt(0.5f), 5.0f);
  EXPECT_EQ(SUnit("10mm").dpiPixel2Pt(0.5f), 28.346458f);
  EXPECT_EQ(SUnit("50%").dpiPixel2Pt(3.0f), 0.5f);
}

TEST(Unit, BuiltFromNumbers) {
  EXPECT_EQ(SUnit(3.14159f).text, "3.14pt");
  EXPECT_EQ(SUnit::fromPt(2.0f).text, "2.00pt");
  EXPECT_EQ(SUnit(-0.125f).text, "-0.12pt");  // printf rounds the exact binary value
  EXPECT_EQ(SUnit::PX(3).text, "3px");
  EXPECT_EQ(SUnit::PX(-7).text, "-7px");
  EXPECT_EQ(SUnit("12pt"), SUnit(std::string("12pt")));
  EXPECT_NE(SUnit("12pt"), SUnit("12PT"));
  const SUnit kept(" 12 PT ");
  EXPECT_EQ(kept.text, " 12 PT ");  // no trimming, no case change
}

TEST(Unit, RealNumber) {
  EXPECT_EQ(SUnit::realNumber("1 234,5"), 1234.5);
  EXPECT_EQ(SUnit::realNumber("-3.25"), -3.25);
  EXPECT_EQ(SUnit::realNumber("+42"), 42.0);
  EXPECT_EQ(SUnit::realNumber("1.2.3"), 1.23);
  EXPECT_EQ(SUnit::realNumber("1'234"), 1234.0);  // an apostrophe groups digits
  EXPECT_TRUE(std::isnan(SUnit::realNumber("12pt")));
  EXPECT_TRUE(std::isnan(SUnit::realNumber("")));
  EXPECT_TRUE(std::isnan(SUnit::realNumber("   ")));
  EXPECT_TRUE(std::isnan(SUnit::realNumber("1e5")));
  EXPECT_THROW(SUnit::realNumber("1-2"), EConvertError);
  EXPECT_THROW(SUnit::realNumber("+-1"), EConvertError);
  EXPECT_THROW(SUnit::realNumber("+"), EConvertError);
  EXPECT_THROW(SUnit::realNumber("2023-09-03"), EConvertError);
}

}  // namespace
