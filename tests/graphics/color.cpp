// Colour texts, their PDF operands, conversions between spaces, dimming and equality.
#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/colorcmyk.h"
#include "commons/graphics/colorgray.h"
#include "commons/graphics/colornone.h"
#include "commons/graphics/colorrgb.h"
#include "commons/graphics/colorspot.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Shorthand for the tables below: a column holding U demands that the component is still unset,
// which is a different result from 0. Such columns have to be compared through sameValue.
constexpr float U = kNoNumber;

// Exact float comparison where the unset value only matches itself (by its bits).
::testing::AssertionResult sameValue(float expected, float actual) {
  // The expected value picks the test. With U expected, only an unset component passes; otherwise
  // plain == applies with no tolerance, so a row such as 0x33 / 255.0f must match the parsed
  // component exactly.
  if (isNoNumber(expected) ? isNoNumber(actual) : expected == actual) return ::testing::AssertionSuccess();
  // std::to_string prints six decimals, so two floats that differ only further down look identical
  // in this message although the comparison failed.
  return ::testing::AssertionFailure() << "expected " << (isNoNumber(expected) ? std::string("unset") : std::to_string(expected))
                                       << ", got " << (isNoNumber(actual) ? std::string("unset") : std::to_string(actual));
}

// Gives a view of the held colour as class T, or null when it holds another class, so callers
// assert on the result before using it. The pointer is borrowed from c.space: it must not be used
// once the colour is gone or has been given another object.
template <class T>
const T* as(const SColor& c) {
  return dynamic_cast<const T*>(c.space.get());
}

// One RGB text with its expected outcome. Whether it is drawn is a column of its own because it
// can't be read off red, green and blue: "rgb(1,0,0" is not drawn though those three are 0, while
// "#ff00" leaves everything unset.
struct SRgbCase {
  const char* text;
  bool enabled;
  float r, g, b, a;
};

// Short hex digits are doubled: "#369" gives 0x33 = 51, and 51 / 255 = 0.2 for red. Function
// components are already on the 0..1 scale, so "rgb(255, 128, 0)" is limited to 1, 1, 0 and not
// divided by 255. Unreadable parts, "100%" among them, count as 0. Only rgba() takes a fourth
// number as alpha; rgb() leaves alpha at 1. With two functions in one text the later one decides.
const std::vector<SRgbCase> kRgbCases = {
    {"#f00", true, 1, 0, 0, 1},
    {"#ff0000", true, 1, 0, 0, 1},
    {"#ff0000ff", true, 1, 0, 0, 1},
    {"#FF0000", true, 1, 0, 0, 1},
    {"#ff000080", true, 1, 0, 0, 128.0f / 255.0f},
    {"#369", true, 0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1},
    {"#ff00", false, U, U, U, U},
    {"#ff00000", false, U, U, U, U},
    {"red", true, 1, 0, 0, 1},
    {"rebeccapurple", true, 0x66 / 255.0f, 0x33 / 255.0f, 0x99 / 255.0f, 1},
    // The name, not a gray() function.
    {"gray", true, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1},
    {"rgb(1, 0, 0)", true, 1, 0, 0, 1},
    {"rgba(1, 0, 0, 0.5)", true, 1, 0, 0, 0.5f},
    {"rgb(1, 0, 0, 0.5)", true, 1, 0, 0, 1},
    {"rgba(1,0,0)", true, 1, 0, 0, 1},
    {"rgb(1, 0.5, 0)", true, 1, 0.5f, 0, 1},
    {"rgb(255, 128, 0)", true, 1, 1, 0, 1},
    {"rgb(255, 0, 0)", true, 1, 0, 0, 1},
    // Components are limited to 0..1 (a negative one would be a PDF operand out of range).
    {"rgb(-1, 0, 0)", true, 0, 0, 0, 1},
    {"rgb(1,0,0", false, 0, 0, 0, U},
    {"rgb(0.2 0.4 0.6)", true, 0.2f, 0.4f, 0.6f, 1},
    {"rgb(1)", true, 1, 0, 0, 1},
    {"rgb(x, 0.5, 1)", true, 0, 0.5f, 1, 1},
    {"rgb(100%, 0, 0)", true, 0, 0, 0, 1},
    {"rgb(1e-1, +0.5, .25)", true, 0.1f, 0.5f, 0.25f, 1},
    {"rgb(1., -.5, 1E-2)", true, 1, 0, 0.01f, 1},
    // A number beyond the float range is unreadable: 0.
    {"rgb(1e50, 1e-50, 2e)", true, 0, 0, 0, 1},
    {"rgb(nan, inf, 0x1)", true, 0, 0, 0, 1},
    {"rgb(-, +, e5)", true, 0, 0, 0, 1},
    {"rgb(1, 0, 0) rgb(0, 1, 0)", true, 0, 1, 0, 1},
    // Blanks just inside the parentheses do not shift the components.
    {"rgb( 1, 0, 0 )", true, 1, 0, 0, 1},
    {"rgba( 1, 0, 0, 0.5 )", true, 1, 0, 0, 0.5f},
    // Parts beyond the fields are ignored.
    {"rgb(1, 0.5, 0, 0.7, 0.9)", true, 1, 0.5f, 0, 1},
    {"rgba(1, 0.5, 0, 0.5, 0.9)", true, 1, 0.5f, 0, 1},
};

// Runs each row through SColor, which has to choose the TRGBA class even for texts that end up not
// drawn. The trace names the row that failed.
TEST(ColorText, RgbForms) {
  for (const auto& c : kRgbCases) {
    SCOPED_TRACE(c.text);
    SColor color(c.text);
    const TRGBA* rgb = as<TRGBA>(color);
    // A fatal assertion, since the lines below dereference the pointer. It leaves the whole test,
    // so the rows after a failing one are not run.
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(color.enabled(), c.enabled);
    EXPECT_EQ(color.cs(), ColorSpace::Rgb);
    // The source text is kept exactly as written, with its case and blanks, whatever was parsed
    // from it.
    EXPECT_EQ(rgb->text(), c.text);
    EXPECT_TRUE(sameValue(c.r, rgb->red()));
    EXPECT_TRUE(sameValue(c.g, rgb->green()));
    EXPECT_TRUE(sameValue(c.b, rgb->blue()));
    EXPECT_TRUE(sameValue(c.a, rgb->alpha()));
  }
}

// One CMYK text with its expected outcome; the columns follow the order in which cmyk() takes its
// numbers, with alpha last.
struct SCmykCase {
  const char* text;
  bool enabled;
  float c, m, y, k, a;
};

// Three numbers are not enough: "cmyk(0, 1, 1)" keeps the inks it read but leaves the key unset
// and is not drawn. The @ form takes one or two hex digits per ink, so "@3C3C" doubles to 33 CC 33
// CC, that is 0.2, 0.8, 0.2, 0.8 with alpha 1. Out-of-range numbers are limited as for RGB: the 2
// and the 3 in "cmyk(2, 0, 0, 3)" both become 1.
const std::vector<SCmykCase> kCmykCases = {
    {"cmyk(0, 1, 1, 0)", true, 0, 1, 1, 0, 1},
    {"cmyk(0, 1, 1)", false, 0, 1, 1, U, 1},
    {"cmyk(0.1, 0.2, 0.3, 0.4, 0.5)", true, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
    {"cmyk(0.1, 0.2, 0.3, 0.4, 0.5, 0.9)", true, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
    {"cmyk(2, 0, 0, 3)", true, 1, 0, 0, 1, 1},
    {"cmyk(0, 0, 0, 1", false, U, U, U, U, U},
    {"@0f0f", true, 0, 1, 0, 1, 1},
    {"@00ff00ff", true, 0, 1, 0, 1, 1},
    {"@3C3C", true, 0x33 / 255.0f, 0xcc / 255.0f, 0x33 / 255.0f, 0xcc / 255.0f, 1},
    {"@0f0", false, U, U, U, U, U},
};

TEST(ColorText, CmykForms) {
  for (const auto& c : kCmykCases) {
    SCOPED_TRACE(c.text);
    SColor color(c.text);
    const TCMYK* cmyk = as<TCMYK>(color);
    ASSERT_NE(cmyk, nullptr);
    EXPECT_EQ(color.enabled(), c.enabled);
    EXPECT_EQ(color.cs(), ColorSpace::Cmyk);
    // This row's U columns are only fillers and are not compared, because the start values are a
    // mixture: cyan 0, key unset, alpha 1. The row is recognised by its text, so changing it in
    // the table means changing it here too; otherwise the fillers would be compared and fail.
    if (std::string(c.text) == "cmyk(0, 0, 0, 1") {
      // No closing parenthesis: the start values stay.
      EXPECT_TRUE(sameValue(0, cmyk->cyan()));
      EXPECT_TRUE(sameValue(U, cmyk->key()));
      EXPECT_TRUE(sameValue(1, cmyk->alpha()));
      continue;
    }
    EXPECT_TRUE(sameValue(c.c, cmyk->cyan()));
    EXPECT_TRUE(sameValue(c.m, cmyk->magneta()));
    EXPECT_TRUE(sameValue(c.y, cmyk->yellow()));
    EXPECT_TRUE(sameValue(c.k, cmyk->key()));
    EXPECT_TRUE(sameValue(c.a, cmyk->alpha()));
  }
}

// An @ text of a valid length with a non-hex digit throws out of the SColor constructor. The #
// form behaves differently: "#12345g" only logs a warning and gives a colour that is not drawn.
// Code that builds colours from arbitrary text has to be ready for the exception.
TEST(ColorText, MalformedAtFormRaisesConversionError) {
  EXPECT_THROW(SColor("@0g0f"), EConvertError);
  EXPECT_THROW(SColor("@00ff00zz"), EConvertError);
}

// One grey text with its expected outcome; gray is on the 0..1 scale even when the text is a
// percentage.
struct SGrayCase {
  const char* text;
  bool enabled;
  float gray, a;
};

// Unlike RGB and CMYK, a grey without a second number keeps its alpha unset instead of 1, and is
// drawn all the same. A missing parenthesis is also treated differently here: "gray(0.5" is drawn,
// as black, while the matching rgb() and cmyk() texts are not drawn. A percentage is divided by
// 100, so "50%" gives 0.5.
const std::vector<SGrayCase> kGrayCases = {
    {"50%", true, 0.5f, U},
    {"gray(0.5)", true, 0.5f, U},
    {"gray(0.5, 0.25)", true, 0.5f, 0.25f},
    {"gray(0.5", true, 0, U},
    {"gray(2, 3)", true, 1, 1},
    {"gray(0.5, 0.25, 0.9)", true, 0.5f, 0.25f},
    {"gray( 0.5 )", true, 0.5f, U},
    // A percentage whose number cannot be read is not drawn; constructing never throws here.
    {"1-2%", false, U, U},
};

TEST(ColorText, GrayForms) {
  for (const auto& c : kGrayCases) {
    SCOPED_TRACE(c.text);
    SColor color(c.text);
    const TGray* gray = as<TGray>(color);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(color.enabled(), c.enabled);
    EXPECT_EQ(color.cs(), ColorSpace::Gray);
    EXPECT_TRUE(sameValue(c.gray, gray->gray()));
    EXPECT_TRUE(sameValue(c.a, gray->alpha()));
  }
}

// Texts that match no form and no name become a TNone. Case matters for function names as well:
// "RGB(1, 0, 0)" is as absent as "nocolour".
TEST(ColorText, AbsentColours) {
  // Names are looked up exactly as written.
  for (const char* text : {"none", "transparent", "auto", "Red", "RED", "nocolour", "RGB(1, 0, 0)"}) {
    SCOPED_TRACE(text);
    SColor color(text);
    const TNone* none = as<TNone>(color);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(color.enabled());
    EXPECT_EQ(color.cs(), kColorSpaceNone);
    // The text as written survives here, but not in a conversion, which names the result "none".
    EXPECT_EQ(none->text(), text);
    EXPECT_EQ(color.toPDF(), "");
    EXPECT_EQ(color.toOUT(), "");
    EXPECT_EQ(color.toStr(), "");
    // An absent colour still reports full alpha, so enabled() is what tells that there is nothing
    // to draw.
    EXPECT_EQ(color.alpha(), 1.0f);
  }
}

// Empty and one-character texts are too short for any form, so the colour stays as default
// construction left it. Comparing the pointers shows that no object is made for them. Because that
// object is shared, changing it in place would change all default colours at once.
TEST(ColorText, ShortTextsKeepTheInitialColour) {
  const SColor initial;
  for (const char* text : {"", "r", "#", "@", "%"}) {
    SCOPED_TRACE(text);
    SColor color(text);
    EXPECT_EQ(color.space, initial.space);  // the one shared object
    EXPECT_FALSE(color.enabled());
  }
  const TRGBA* rgb = as<TRGBA>(initial);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->text(), "none");
  // The default colour reports the RGB space although none of its components is set and it is not
  // drawn.
  EXPECT_EQ(initial.cs(), ColorSpace::Rgb);
  EXPECT_TRUE(sameValue(U, rgb->red()));
  EXPECT_TRUE(sameValue(U, rgb->alpha()));
}

// The same text can give different results depending on where it enters: SColor("Red") is absent,
// while TRGBA("Red") is red. TCMYK knows no names at all, so "red" is not drawn there.
TEST(ColorText, RgbClassReadsWhatTheValueDoesNot) {
  // The class itself lower-cases names; "none" in any case leaves everything unset.
  TRGBA named("Red");
  EXPECT_TRUE(named.enabled());
  EXPECT_EQ(named.red(), 1.0f);
  EXPECT_FALSE(TRGBA("NONE").enabled());
  EXPECT_FALSE(TRGBA("").enabled());
  EXPECT_FALSE(TCMYK("None").enabled());
  EXPECT_FALSE(TCMYK("red").enabled());
  // A grey from any other text is black without alpha, still drawn.
  TGray other("black");
  EXPECT_TRUE(other.enabled());
  EXPECT_EQ(other.gray(), 0.0f);
}

// A spot colour reports that it is not enabled and yet writes a colour space name and operands, so
// the two answers have to be read separately.
TEST(ColorText, SpotColours) {
  SColor spot("spot(1)");
  const TSpot* s = as<TSpot>(spot);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(spot.enabled());
  EXPECT_EQ(spot.cs(), ColorSpace::Spot);
  EXPECT_EQ(spot.toStr(), "SPOT");
  EXPECT_EQ(spot.alpha(), 1.0f);
  EXPECT_EQ(s->index(), 0);
  // rfind with start position 0 can match only at the very beginning, which makes this a
  // starts-with test.
  EXPECT_EQ(spot.toOUT().rfind("/CS0 cs ", 0), 0u);
  EXPECT_EQ(spot.toPDF(), spot.toOUT() + " scn");
  // Because even the same object compares unequal, == can't tell whether a spot colour has
  // changed.
  EXPECT_FALSE(spot == spot);  // a spot colour equals nothing
  // Every derived colour is again the same spot colour, so a value always holds an object.
  for (TSpacePtr derived : {s->copy(), s->dimmer(0.5f), s->copyWithAlpha(0.5f), s->convert(ColorSpace::Rgb),
                            s->convert(ColorSpace::Cmyk)}) {
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(dynamic_cast<const TSpot*>(derived.get()), nullptr);
    EXPECT_EQ(derived->text(), "spot(1)");
    EXPECT_EQ(derived->cs(), ColorSpace::Spot);
  }
  // The same promise seen through the value type: after alpha() and transform() it still holds a
  // TSpot, and neither the requested alpha nor the requested space shows in its text form.
  SColor copy = spot;
  copy.alpha(0.3f);
  copy.transform(ColorSpace::Gray);
  ASSERT_NE(as<TSpot>(copy), nullptr);
  EXPECT_EQ(copy.toStr(), "SPOT");
}

// The three written forms of one colour: out holds the operands alone, pdf adds the operator (rg,
// k or g), and str is the readable form, which carries alpha as well.
struct SOperandCase {
  const char* text;
  const char* out;
  const char* pdf;
  const char* str;
};

TEST(ColorText, PdfOperandsAndText) {
  const std::vector<SOperandCase> cases = {
      {"red", "1.000 0.000 0.000", "1.000 0.000 0.000 rg", "#ff0000ff"},
      {"#ff000080", "1.000 0.000 0.000", "1.000 0.000 0.000 rg", "#ff000080"},
      {"#123456", "0.071 0.204 0.337", "0.071 0.204 0.337 rg", "#123456ff"},
      {"rgb(-1, 0, 0)", "0.000 0.000 0.000", "0.000 0.000 0.000 rg", "#000000ff"},
      {"cmyk(0, 1, 1, 0)", "0.000 1.000 1.000 0.000", "0.000 1.000 1.000 0.000 k",
       "cmyk(0.000, 1.000, 1.000, 0.000, 1.000)"},
      {"cmyk(0.1234, 0.5, 0.25, 0.0005, 0.5)", "0.123 0.500 0.250 0.001", "0.123 0.500 0.250 0.001 k",
       "cmyk(0.123, 0.500, 0.250, 0.001, 0.500)"},
      {"gray(0.5, 1)", "0.500", "0.500 g", "gray(50.000, 1.000)"},
      {"25%", "0.250", "0.250 g", "gray(25.000, 0.000)"},  // an unset alpha is written 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SColor color(c.text);
    EXPECT_EQ(color.toOUT(), c.out);
    EXPECT_EQ(color.toPDF(), c.pdf);
    EXPECT_EQ(color.toStr(), c.str);
  }
}

// Hostile texts: whatever the numbers, every operand written for PDF is a plain number
// from 0 to 1 and no text form holds "nan" or "inf".
void expectSaneOperands(const std::string& operands) {
  // Splits at single spaces. Stepping to one past the separator, or past the end after the last
  // word, moves forward on each round, so the loop ends. An empty string passes, which suits
  // absent colours that write nothing.
  std::size_t from = 0;
  while (from < operands.size()) {
    std::size_t to = operands.find(' ', from);
    if (to == std::string::npos) to = operands.size();
    const std::string word = operands.substr(from, to - from);
    from = to + 1;
    if (word.empty() || word[0] == '/' || word == "cs") continue;  // a spot colour's name
    // The allowed characters leave out the minus sign and the exponent letter, so "-0.000" and
    // "1e-05" fail as well as "nan". A failure returns before std::stod, which would throw on a
    // word that is not a number. It leaves only this helper; the calling test goes on.
    ASSERT_EQ(word.find_first_not_of("0123456789."), std::string::npos) << operands;
    const double v = std::stod(word);
    EXPECT_GE(v, 0.0) << operands;
    EXPECT_LE(v, 1.0) << operands;
  }
}

// Each text is checked in six forms: as parsed, converted to the three spaces, dimmed, and with
// another alpha. A number that is harmless in one space could still go wrong in the arithmetic
// that leads to another.
TEST(ColorText, HostileNumbersNeverReachPdfText) {
  const char* texts[] = {
      "rgb(-1e99, 0, 0)", "rgb(1e99, -1e99, 1e-99)", "rgba(0, 0, 0, 1e39)", "rgba(0, 0, 0, -1e39)",
      "rgb(3.5e38, -3.5e38, 0)", "rgb(nan, inf, -inf)", "rgb(-0.0001, 0, 0)", "rgb(1e308, 1e309, 0)",
      "-0%", "gray(-0, -0)", "cmyk(-0, -0, -0, -0)",
      "cmyk(-1e99, 1e99, 0, -5)", "cmyk(0, 0, 0, 1e40, -1e40)", "cmyk(-3.4e38, 0, 0, 0.5)",
      "cmyk(0, 1, 1)", "gray(-1e99)", "gray(1e99, -1e99)", "gray(-0.5, 2)", "1e99%", "-1e99%",
      "-50%", "999999999999999999999999999999999999999999%", "spot(1)", "#ff00", "#zzzzzz", "none",
      "rgb(1,0,0", "rgb()", "cmyk()", "gray()",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    SColor color(text);
    std::vector<SColor> forms = {color};
    for (ColorSpace cs : {ColorSpace::Rgb, ColorSpace::Cmyk, ColorSpace::Gray}) {
      // A fresh copy for each target, so that the conversions start from the parsed colour and not
      // from the previous result.
      SColor converted = color;
      converted.transform(cs);
      forms.push_back(converted);
    }
    forms.push_back(SColor(color.space->dimmer(0.5f)));
    forms.push_back(SColor(color.space->copyWithAlpha(0.5f)));
    for (const SColor& f : forms) {
      const std::string pdf = f.toPDF(), out = f.toOUT(), str = f.toStr();
      for (const std::string* t : {&pdf, &out, &str}) {
        EXPECT_EQ(t->find("nan"), std::string::npos) << *t;
        EXPECT_EQ(t->find("inf"), std::string::npos) << *t;
      }
      // Only the operands without their operator go to the helper, since "rg", "k" and "g" would
      // fail its character test. The check that follows ties pdf to it by requiring pdf to begin
      // with the same operands.
      expectSaneOperands(out);
      if (!out.empty()) {
        EXPECT_EQ(pdf.substr(0, out.size()), out);
      }
    }
  }
  EXPECT_EQ(SColor("rgb(-1e99, 0, 0)").toPDF(), "0.000 0.000 0.000 rg");
  // This colour is not drawn, yet toPDF() still writes operands for it, with the unset key as 0.
  // Callers have to ask enabled() first.
  EXPECT_EQ(SColor("cmyk(0, 1, 1)").toPDF(), "0.000 1.000 1.000 0.000 k");  // the unset key
  // Unreadable and out-of-range numbers part ways here: 1e99 doesn't fit a float and becomes 0,
  // while 2 is read and limited to 1.
  EXPECT_EQ(SColor("rgba(0.5, 1e99, 2, 0.25)").toPDF(), "0.500 0.000 1.000 rg");
  // A colour made by hand with any numbers still writes sane operands.
  const float huge = 3.0e38f, nan = std::numeric_limits<float>::quiet_NaN();
  // These constructors take numbers without going through the text parser, so this shows that the
  // written operands are limited too, whatever the object holds.
  expectSaneOperands(TRGBA(-huge, huge, nan, 1).toOUT());
  expectSaneOperands(TCMYK(huge, -huge, nan, std::numeric_limits<float>::infinity(), 1).toOUT());
  EXPECT_EQ(TGray(nan, 1).toPDF(), "0.000 g");
  const auto grey = TCMYK(-huge, 0, 0, 0, 1).convert(ColorSpace::Gray);
  EXPECT_EQ(grey->toStr().find("nan"), std::string::npos);
}

// The hash does not depend on the spelling: "red" and "#f00" compare equal and therefore must hash
// alike, or a hashed container would treat them as two colours.
TEST(ColorText, HashFollowsTheText) {
  EXPECT_EQ(SColor("red").toHash(), SColor("#f00").toHash());
  EXPECT_NE(SColor("red").toHash(), SColor("blue").toHash());
}

TEST(ColorText, MalformedHexLogsAWarning) {
  TempDir dir;
  std::shared_ptr<TLog> saved = g_log;
  // The global log is replaced only while the colour is built. It is put back before the first
  // assertion, because a fatal one leaves the test early and would otherwise leave later tests
  // writing to a file in a temporary folder.
  g_log = std::make_shared<TLog>(dir.path(), dir / "colors.log", LogOut::File, true, true, false, false, false);
  SColor bad("#12345g");
  // Holds on to the file log, as the next line drops it from the global and its path is still
  // needed. The file is read while this object is alive, so the warning must reach it without
  // waiting for the log to be destroyed.
  std::shared_ptr<TLog> log = g_log;
  g_log = saved;
  EXPECT_FALSE(bad.enabled());
  ASSERT_NE(as<TRGBA>(bad), nullptr);
  EXPECT_TRUE(sameValue(U, as<TRGBA>(bad)->red()));
  const std::string text = readFile(log->logPathFilename());
  EXPECT_NE(text.find("Invalid color value '#12345g'"), std::string::npos) << text;
  // A wrong length is silently not a colour.
  EXPECT_FALSE(SColor("#12345").enabled());
}

// ---- names ------------------------------------------------------------------------

TEST(ColorNames, EveryNameAndOnlyThose) {
  // The names that must resolve. A name added to the lookup but not to this list goes unnoticed,
  // as the refusals further down probe only a handful of other words.
  const char* names[] = {
      "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black", "blanchedalmond",
      "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate", "coral",
      "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan", "darkgoldenrod", "darkgray",
      "darkgreen", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred",
      "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkturquoise", "darkviolet", "deeppink",
      "deepskyblue", "dimgray", "dodgerblue", "firebrick", "floralwhite", "forestgreen", "fuchsia", "gainsboro",
      "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow", "honeydew", "hotpink", "indianred",
      "indigo", "ivory", "khaki", "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue",
      "lightcoral", "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightpink", "lightsalmon",
      "lightseagreen", "lightskyblue", "lightslategray", "lightsteelblue", "lightyellow", "lime", "limegreen",
      "linen", "magenta", "maroon", "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple",
      "mediumseagreen", "mediumslateblue", "mediumspringgreen", "mediumturquoise", "mediumvioletred",
      "midnightblue", "mintcream", "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive",
      "olivedrab", "orange", "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise",
      "palevioletred", "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple",
      "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon", "sandybrown", "seagreen",
      "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "snow", "springgreen", "steelblue",
      "tan", "teal", "thistle", "tomato", "turquoise", "violet", "wheat", "white", "whitesmoke", "yellow"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    // Black is 0, so a found name has to be tested with >= 0; a test for > 0 would lose it.
    EXPECT_GE(getColorByName(n), 0);
    EXPECT_TRUE(SColor(n).enabled());
  }
  struct SName {
    const char* name;
    // Packed as 0xRRGGBB: rebeccapurple is 0x663399, so its red is 0x66, as in the RGB table
    // above.
    std::int32_t rgb;
  };
  for (const SName& c : {SName{"red", 0xff0000}, SName{"gray", 0x808080}, SName{"rebeccapurple", 0x663399},
                         SName{"black", 0}, SName{"white", 0xffffff}, SName{"aqua", 0x00ffff},
                         SName{"lightgoldenrodyellow", 0xfafad2}, SName{"darkslategray", 0x2f4f4f},
                         SName{"yellow", 0xffff00}, SName{"aliceblue", 0xf0f8ff}, SName{"navajowhite", 0xffdead}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(getColorByName(c.name), c.rgb);
  }
  // The lookup neither trims nor folds case, and it doesn't know the "grey" spellings. The answer
  // for an unknown name is -1, which no packed colour can be.
  for (const char* other : {"Red", "RED", "grey", "darkgrey", "yellowgreen", "", "red ", "transparent", "none"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(getColorByName(other), -1);
  }
}

// Pins the edge cases colour parsing has to cope with. A run of separators counts as one only if
// the pattern says so, and a leading separator yields an empty first part. Left alone, that part
// would shift the components of "rgb( 1, 0, 0 )". An empty input gives one empty string, not an
// empty list.
TEST(ColorSplit, RegularExpressionSplit) {
  using V = std::vector<std::string>;
  // The parentheses around V{...} keep the macro from taking the commas inside the braces as
  // argument separators.
  EXPECT_EQ(TSpace::_regSplit("[ ,]+", "1, 0.5  0"), (V{"1", "0.5", "0"}));
  EXPECT_EQ(TSpace::_regSplit("[ ,]+", " 1,0"), (V{"", "1", "0"}));
  EXPECT_EQ(TSpace::_regSplit("[ ,]+", ""), (V{""}));
  EXPECT_EQ(TSpace::_regSplit(";", "a;b;;c"), (V{"a", "b", "", "c"}));
  EXPECT_EQ(TSpace::_regSplit("X", "axb", 0x00000008u /* PCRE2_CASELESS */), (V{"a", "b"}));
}

// ---- conversions ------------------------------------------------------------------

struct SConvertCase {
  const char* text;
  ColorSpace target;
  // Compared as text, so a difference beyond the printed decimals doesn't show here; the rounding
  // test below covers that.
  const char* str;  // toStr of the result
  bool enabled;
};

TEST(ColorConvert, BetweenSpaces) {
  // "rgba(0.5, 0.25, 0, 0.5)" agrees with key = 1 - 0.5 = 0.5 and magenta = (1 - 0.25 - 0.5) / 0.5
  // = 0.5. Black would divide by zero that way; its expected result is 1 in all four inks. Grey is
  // the mean: (0.2 + 0.4 + 0.6) / 3 = 0.4. Hex output cuts off, so 0.5 * 255 = 127.5 gives 7f.
  // Alpha doesn't survive each route: CMYK to RGB and grey to CMYK both end with 1.
  const std::vector<SConvertCase> cases = {
      {"black", ColorSpace::Cmyk, "cmyk(1.000, 1.000, 1.000, 1.000, 1.000)", true},
      {"red", ColorSpace::Cmyk, "cmyk(0.000, 1.000, 1.000, 0.000, 1.000)", true},
      {"rgba(0.5, 0.25, 0, 0.5)", ColorSpace::Cmyk, "cmyk(0.000, 0.500, 1.000, 0.500, 0.500)", true},
      {"rgba(0.2, 0.4, 0.6, 1)", ColorSpace::Gray, "gray(40.000, 1.000)", true},
      {"rgb(0.1234, 0, 0)", ColorSpace::Gray, "gray(4.100, 1.000)", true},
      {"cmyk(0, 1, 1, 0)", ColorSpace::Rgb, "#ff0000ff", true},
      {"cmyk(0, 0, 0, 0.5, 0.3)", ColorSpace::Rgb, "#7f7f7fff", true},
      {"cmyk(0, 0, 0, 0.5)", ColorSpace::Gray, "gray(50.000, 0.000)", true},
      {"cmyk(0, 0, 0, 0.333)", ColorSpace::Gray, "gray(66.000, 0.000)", true},
      {"gray(0.5, 0.25)", ColorSpace::Rgb, "#7f7f7f3f", true},
      {"gray(0)", ColorSpace::Cmyk, "cmyk(1.000, 1.000, 1.000, 1.000, 1.000)", true},
      {"gray(0.25, 0.5)", ColorSpace::Cmyk, "cmyk(0.000, 0.000, 0.000, 0.750, 1.000)", true},
      // Nothing to convert: a copy.
      {"red", ColorSpace::Rgb, "#ff0000ff", true},
      {"red", ColorSpace::Auto, "#ff0000ff", true},
      {"red", ColorSpace::Spot, "#ff0000ff", true},
      {"gray(0.5, 1)", ColorSpace::Gray, "gray(50.000, 1.000)", true},
      {"cmyk(0, 1, 1, 0)", ColorSpace::Spot, "cmyk(0.000, 1.000, 1.000, 0.000, 1.000)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " -> " + std::to_string(static_cast<int>(c.target)));
    SColor color(c.text);
    const std::string before = color.toStr();
    TSpacePtr out = color.space->convert(c.target);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->toStr(), c.str);
    EXPECT_EQ(out->enabled(), c.enabled);
    EXPECT_EQ(color.toStr(), before);  // the receiver never changes
  }
}

// Checks the stored floats and not only their printed form: 0.1234 / 3 = 0.04113 must be held as
// 0.041f, and 1 - 0.3333 = 0.6667 as 0.667f.
TEST(ColorConvert, ResultsAreRoundedToThreeDecimals) {
  // The temporary SColor is gone after this statement, so the returned pointer has to keep the
  // result alive by itself.
  TSpacePtr gray = SColor("rgb(0.1234, 0, 0)").space->convert(ColorSpace::Gray);
  EXPECT_EQ(dynamic_cast<const TGray&>(*gray).gray(), 0.041f);
  TSpacePtr rgb = SColor("cmyk(0, 1, 1, 0)").space->convert(ColorSpace::Rgb);
  const auto& r = dynamic_cast<const TRGBA&>(*rgb);
  EXPECT_EQ(r.red(), 1.0f);
  EXPECT_EQ(r.green(), 0.0f);
  EXPECT_EQ(r.blue(), 0.0f);
  EXPECT_EQ(r.alpha(), 1.0f);
  TSpacePtr g2 = SColor("rgba(0.2, 0.4, 0.6, 1)").space->convert(ColorSpace::Gray);
  EXPECT_EQ(dynamic_cast<const TGray&>(*g2).gray(), 0.4f);
  TSpacePtr k = SColor("rgb(0.3333, 0.3333, 0.3333)").space->convert(ColorSpace::Cmyk);
  EXPECT_EQ(dynamic_cast<const TCMYK&>(*k).key(), 0.667f);
}

// In the RGB table a colour with unset alpha is not drawn. Carrying the unset alpha of a grey over
// would make a visible colour vanish, so the conversion has to fill in 1.
TEST(ColorConvert, GreyWithoutAlphaStaysOpaqueInRgb) {
  // "50%" and "gray(0.5)" carry no alpha and are drawn; their RGB form must be drawn too.
  for (const char* text : {"50%", "gray(0.5)"}) {
    SCOPED_TRACE(text);
    TSpacePtr rgb = SColor(text).space->convert(ColorSpace::Rgb);
    EXPECT_TRUE(rgb->enabled());
    EXPECT_EQ(rgb->alpha(), 1.0f);
    EXPECT_EQ(rgb->toPDF(), "0.500 0.500 0.500 rg");
  }
}

// Since unset components can read as 0, a careless conversion would turn such a colour into a
// visible black. The result moves to the target space but stays not drawn.
TEST(ColorConvert, AColourThatIsNotDrawnStaysSo) {
  struct SCase {
    const char* text;
    ColorSpace target;
  };
  for (const SCase& c : {SCase{"rgb(1,0,0", ColorSpace::Gray}, SCase{"rgb(1,0,0", ColorSpace::Cmyk},
                         SCase{"#ff00", ColorSpace::Gray}, SCase{"cmyk(0, 1, 1)", ColorSpace::Rgb},
                         SCase{"cmyk(0, 1, 1)", ColorSpace::Gray}}) {
    SCOPED_TRACE(c.text);
    TSpacePtr out = SColor(c.text).space->convert(c.target);
    EXPECT_FALSE(out->enabled());
    EXPECT_EQ(out->cs(), c.target);
  }
  SColor initial;
  // The value starts out on the shared default object, so transform() must give it a new object
  // and leave the shared one as it is; the last two checks look at a fresh default for that.
  initial.transform(ColorSpace::Gray);
  EXPECT_FALSE(initial.enabled());
  EXPECT_EQ(initial.cs(), ColorSpace::Gray);
  EXPECT_FALSE(SColor().enabled());  // the shared default is left alone
  EXPECT_EQ(SColor().cs(), ColorSpace::Rgb);
}

// An absent colour ignores the requested space, so after convert() the result's cs() need not be
// the target.
TEST(ColorConvert, AbsentColour) {
  SColor none("transparent");
  TSpacePtr out = none.space->convert(ColorSpace::Rgb);
  ASSERT_NE(dynamic_cast<const TNone*>(out.get()), nullptr);
  EXPECT_EQ(out->cs(), kColorSpaceNone);
  EXPECT_EQ(out->text(), "none");
  EXPECT_FALSE(out->enabled());
}

TEST(ColorConvert, TransformOnlyWhenTheSpaceDiffers) {
  SColor red("red");
  const TSpacePtr before = red.space;
  red.transform(ColorSpace::Rgb);
  // Pointer equality: asking for the space the colour already has must not create a new object.
  EXPECT_EQ(red.space, before);
  red.transform(ColorSpace::Cmyk);
  EXPECT_EQ(red.cs(), ColorSpace::Cmyk);
  EXPECT_EQ(red.toPDF(), "0.000 1.000 1.000 0.000 k");
  red.transform(ColorSpace::Rgb);
  EXPECT_EQ(red.toPDF(), "1.000 0.000 0.000 rg");
}

// ---- dimmer, alpha, copies --------------------------------------------------------

TEST(ColorDimmer, FactorIsLimitedAndAlphaKept) {
  struct SCase {
    float factor;
    float expected;
  };
  for (const SCase& c : {SCase{2.0f, 0.5f}, SCase{1.0f, 0.5f}, SCase{0.5f, 0.25f}, SCase{0.0f, 0.0f},
                         SCase{-1.0f, 0.0f}}) {
    SCOPED_TRACE(c.factor);
    SColor base("rgba(0.5, 0.5, 0.5, 0.8)");
    TSpacePtr rgbDim = base.space->dimmer(c.factor);
    const auto& rgb = dynamic_cast<const TRGBA&>(*rgbDim);
    EXPECT_EQ(rgb.red(), c.expected);
    EXPECT_EQ(rgb.green(), c.expected);
    EXPECT_EQ(rgb.blue(), c.expected);
    EXPECT_EQ(rgb.alpha(), 0.8f);
    // Dimming clears the source text, as it no longer describes the colour; a copy with another
    // alpha keeps it.
    EXPECT_EQ(rgb.text(), "");
    EXPECT_EQ(rgb.cs(), ColorSpace::Rgb);

    TSpacePtr cmykDim = SColor("cmyk(0.5, 0.5, 0.5, 0.3, 0.8)").space->dimmer(c.factor);
    const auto& cmyk = dynamic_cast<const TCMYK&>(*cmykDim);
    EXPECT_EQ(cmyk.cyan(), c.expected);
    EXPECT_EQ(cmyk.magneta(), c.expected);
    EXPECT_EQ(cmyk.yellow(), c.expected);
    // Only the three inks are scaled. With factor 0.5 they go from 0.5 to 0.25 while the key stays
    // 0.3.
    EXPECT_EQ(cmyk.key(), 0.3f);
    EXPECT_EQ(cmyk.alpha(), 0.8f);
    EXPECT_EQ(cmyk.text(), "");

    TSpacePtr grayDim = SColor("gray(0.5, 0.8)").space->dimmer(c.factor);
    const auto& gray = dynamic_cast<const TGray&>(*grayDim);
    EXPECT_EQ(gray.gray(), c.expected);
    EXPECT_EQ(gray.alpha(), 0.8f);
    EXPECT_EQ(gray.text(), "");
    EXPECT_EQ(base.toStr(), SColor("rgba(0.5, 0.5, 0.5, 0.8)").toStr());  // receiver unchanged
  }
  TSpacePtr none = SColor("none").space->dimmer(0.5f);
  EXPECT_NE(dynamic_cast<const TNone*>(none.get()), nullptr);
  EXPECT_EQ(none->text(), "none");
}

// After copyWithAlpha() the text still reads as the source did, "red" for instance, though alpha
// is now 0.25. Parsing text() again would therefore lose the alpha.
TEST(ColorAlpha, CopiesKeepSpaceAndText) {
  for (const char* text : {"red", "cmyk(0, 1, 1, 0)", "gray(0.5)"}) {
    SCOPED_TRACE(text);
    SColor color(text);
    TSpacePtr a = color.space->copyWithAlpha(0.25f);
    EXPECT_EQ(a->alpha(), 0.25f);
    EXPECT_EQ(a->text(), text);
    EXPECT_EQ(a->cs(), color.cs());
    EXPECT_NE(color.alpha(), 0.25f);
    TSpacePtr c = color.space->copy();
    EXPECT_EQ(c->text(), text);
    EXPECT_EQ(c->toStr(), color.toStr());
    // copy() must return an object of its own, not another pointer to the same one.
    EXPECT_NE(c.get(), color.space.get());
  }
  SColor value("red");
  const SColor original = value;
  // Has to leave the copy taken above alone, so the new alpha can't be written into an object the
  // two might share.
  value.alpha(0.5f);
  EXPECT_EQ(value.alpha(), 0.5f);
  // 0.5 * 255 = 127.5 is cut to 127, hence 7f, where the text "#ff000080" holds 128.
  EXPECT_EQ(value.toStr(), "#ff00007f");
  EXPECT_EQ(original.alpha(), 1.0f);  // the copy taken before is not touched
  TNone none(ColorSpace::Gray, "auto");
  TSpacePtr n = none.copyWithAlpha(0.5f);
  EXPECT_EQ(n->cs(), ColorSpace::Gray);
  EXPECT_EQ(n->text(), "auto");
}

// A colour made from numbers has an empty text, while one made from another colour plus an alpha
// takes over that colour's text.
TEST(ColorAlpha, ConstructorsFromValues) {
  TRGBA rgb(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(rgb.text(), "");
  EXPECT_TRUE(rgb.enabled());
  TRGBA rgbAlpha(TRGBA("red"), 0.5f);
  EXPECT_EQ(rgbAlpha.text(), "red");
  EXPECT_EQ(rgbAlpha.alpha(), 0.5f);
  TCMYK cmyk(TCMYK("cmyk(0, 0, 0, 1)"), 0.5f);
  EXPECT_EQ(cmyk.alpha(), 0.5f);
  EXPECT_EQ(cmyk.text(), "cmyk(0, 0, 0, 1)");
  TGray gray(TGray("50%"), 0.5f);
  EXPECT_EQ(gray.alpha(), 0.5f);
  EXPECT_EQ(gray.gray(), 0.5f);
}

// ---- equality ---------------------------------------------------------------------

struct SEqualCase {
  const char* a;
  const char* b;
  bool equal;
};

TEST(ColorEquality, Table) {
  // Alpha counts for RGB and grey but not for CMYK. An unset alpha differs from 1, so "gray(0.5)"
  // and "gray(0.5, 1)" are unequal even though the first becomes opaque in RGB. Colours of
  // different classes are unequal however alike they look.
  const std::vector<SEqualCase> cases = {
      {"red", "#f00", true},
      {"red", "rgb(1, 0, 0)", true},
      {"red", "#ff0000ff", true},
      {"red", "#ff000080", false},
      {"red", "cmyk(0, 1, 1, 0)", false},  // same look, other class
      {"cmyk(0, 1, 1, 0, 1)", "cmyk(0, 1, 1, 0, 0.5)", true},  // alpha not compared
      {"cmyk(0, 1, 1, 0)", "cmyk(0, 1, 1, 0.5)", false},
      {"cmyk(0, 1, 1)", "cmyk(0, 1, 1)", true},  // both keys unset
      {"cmyk(0, 1, 1)", "cmyk(0, 1, 1, 0)", false},
      {"gray(0.5)", "50%", true},
      {"gray(0.5)", "gray(0.5, 1)", false},
      {"gray(0.5, 1)", "gray(0.5)", false},
      {"gray(0.5, 1)", "gray(0.5, 1)", true},
      {"rgb(1,0,0", "rgb(0, 0, 0", true},  // components 0, both alphas unset
      {"rgb(1,0,0", "black", false},
      {"none", "transparent", true},
      {"none", "red", false},
      {"red", "none", false},
      {"spot(1)", "spot(1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " == " + c.b);
    EXPECT_EQ(SColor(c.a) == SColor(c.b), c.equal);
    // != has to be the exact opposite of ==, also for spot colours, where comparing two of them
    // with != gives true.
    EXPECT_EQ(SColor(c.a) != SColor(c.b), !c.equal);
  }
}

TEST(ColorEquality, UnsetComponents) {
  // Unset components read as 0 for RGB; an unset grey equals nothing.
  EXPECT_TRUE(SColor() == SColor("rgb(0, 0, 0"));
  TGray unset(U, 1.0f);
  // The same object stands on both sides, so equals() can't take a shortcut by comparing
  // addresses. CMYK differs here: two unset keys do match.
  EXPECT_FALSE(unset.equals(unset));
  EXPECT_FALSE(unset.equals(TGray(0.0f, 1.0f)));
}

TEST(ColorValue, CopiesAreEqualAndIndependent) {
  SColor a("cmyk(0.2, 0.4, 0.6, 0.1, 0.9)");
  SColor b = a;
  EXPECT_TRUE(a == b);
  // Changing the copy must leave the colour it came from in its own space. Assignment to an
  // existing value is checked separately below, as it is a different operation from construction.
  b.transform(ColorSpace::Rgb);
  EXPECT_EQ(a.cs(), ColorSpace::Cmyk);
  EXPECT_EQ(b.cs(), ColorSpace::Rgb);
  SColor c;
  c = a;
  EXPECT_TRUE(c == a);
  EXPECT_EQ(c.toStr(), "cmyk(0.200, 0.400, 0.600, 0.100, 0.900)");
}

}  // namespace
