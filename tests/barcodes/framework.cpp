// The machinery every symbology shares: sizes, bar lines from module strings, the
// full-ASCII expansion, the 2-of-5 check digit and the factory.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_set>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "pdf/barcodes/codabar.h"
#include "pdf/barcodes/code11.h"
#include "pdf/barcodes/code128.h"
#include "pdf/barcodes/code39.h"
#include "pdf/barcodes/code93.h"
#include "pdf/barcodes/ean13.h"
#include "pdf/barcodes/msi.h"
#include "pdf/barcodes/twoof5.h"
#include "tests/barcodes/barcodetest.h"
#include "tests/support/logcapture.h"

namespace {

// A symbol of a given number of modules, for the measurements alone.
class TModules : public TBarcodeObj {
public:
  TModules() : TBarcodeObj("TEST") {}
  // The text is read as a module count and becomes one bar of that width, so a test can pick a
  // width directly, even a fraction such as "0.001". Text that does not start with a number makes
  // std::stof throw.
  void generate(const std::string& value) override {
    beginBars();
    addLine(std::stof(value), true);
  }
};

// The unequal lines differ from a in one field at a time, in declaration order, so a field left
// out of operator== shows up as its own failure.
TEST(BarcodeFramework, BarLinesCompareAndHashAllFourFields) {
  const SBarLine a{2.0f, 1.0f, true, 0.0f};
  EXPECT_EQ(a, (SBarLine{2.0f, 1.0f, true, 0.0f}));
  EXPECT_NE(a, (SBarLine{1.0f, 1.0f, true, 0.0f}));
  EXPECT_NE(a, (SBarLine{2.0f, 0.5f, true, 0.0f}));
  EXPECT_NE(a, (SBarLine{2.0f, 1.0f, false, 0.0f}));
  EXPECT_NE(a, (SBarLine{2.0f, 1.0f, true, 1.0f}));
  // The second element equals a, so two of the three stay. That needs the hash to agree with
  // operator==: if equal lines hashed differently, the set could keep both.
  std::unordered_set<SBarLine> set{a, SBarLine{2.0f, 1.0f, true, 0.0f}, SBarLine{2.0f, 1.0f, true, 1.0f}};
  EXPECT_EQ(set.size(), 2u);
}

TEST(BarcodeFramework, NothingEncodedYetHasNoMaxSizesButFiniteSizes) {
  TModules m;
  // Before generate() the maximum sizes are kNoNumber and not 0, because 0 is a width that an
  // encoded symbol can have, as with generate("0").
  EXPECT_TRUE(isNoNumber(m.maxWidth()));
  EXPECT_TRUE(isNoNumber(m.maxHeight()));
  EXPECT_FALSE(m.hasError());
  EXPECT_EQ(m.code(), "");
  EXPECT_EQ(m.checkSum(), "");
  EXPECT_FALSE(m.hasBearerBars());
  // Only the quiet zones: 20 modules of 0.381 mm; no bar height.
  EXPECT_FLOAT_EQ(m.width(), mmPt(7.62f));
  EXPECT_EQ(m.height(), 0.0f);
}

// The later expectations are built on these defaults: nomX is the module width in mm, nomH the bar
// height in mm, and the left and right margins count modules. With 100 modules the width is (100 +
// 10 + 10) x 0.381 = 45.72 mm.
TEST(BarcodeFramework, MeasurementsOfTheBase) {
  TModules m;
  EXPECT_FLOAT_EQ(m.nomX(), 0.381f);
  EXPECT_FLOAT_EQ(m.nomH(), 10.0f);
  EXPECT_FLOAT_EQ(m.lightLeftMargin(), 10.0f);
  EXPECT_FLOAT_EQ(m.lightRightMargin(), 10.0f);
  EXPECT_FLOAT_EQ(m.lightTopMargin(), 0.0f);
  EXPECT_FLOAT_EQ(m.lightBottomMargin(), 0.0f);
  EXPECT_FLOAT_EQ(m.size(), 1.0f);
}

// Width: (modules + 20) x 0.381 mm x size; height: 10 mm x size; both through "%.3fmm".
TEST(BarcodeFramework, WidthAndHeightAtSizes) {
  // The expected sizes are in millimetres and pass through mmPt() at the comparison. A size that
  // is not a number, whether kNoNumber or NaN, has to give 0 for both and must not spread into the
  // result.
  struct Case {
    const char* modules;
    float size;
    float widthMm;
    float heightMm;
  } cases[] = {
      {"100", 1.0f, 45.72f, 10.0f},
      {"100", 2.0f, 91.44f, 20.0f},
      {"0", 1.0f, 7.62f, 10.0f},
      {"100", kNoNumber, 0.0f, 0.0f},
      {"100", std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
      // 20.001 x 0.381 mm = 7.620381 mm is kept as 7.620 mm.
      {"0.001", 1.0f, 7.62f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.modules) + " at " + std::to_string(c.size));
    TModules m;
    m.generate(c.modules);
    // The size is set after encoding on purpose: width() and height() have to follow the size in
    // force when they are called, not the one at generate().
    m.size(c.size);
    EXPECT_FLOAT_EQ(m.width(), mmPt(c.widthMm));
    EXPECT_FLOAT_EQ(m.height(), mmPt(c.heightMm));
  }
  // A size of kNoNumber reads back as 0, so callers of size() do not meet the marker again.
  TModules m;
  m.size(kNoNumber);
  EXPECT_EQ(m.size(), 0.0f);
}

TEST(BarcodeFramework, SizesTooLargeForAFloatAreZeroNotInfinite) {
  TModules m;
  m.generate("100");
  // The factors are finite but the products are not: 45.72 mm and 10 mm times about 3.4e38 both
  // pass the float range. Infinity, set below, has to end in the same 0.
  m.size(std::numeric_limits<float>::max());
  EXPECT_EQ(m.width(), 0.0f);
  EXPECT_EQ(m.height(), 0.0f);
  m.size(std::numeric_limits<float>::infinity());
  EXPECT_EQ(m.width(), 0.0f);
  EXPECT_EQ(m.height(), 0.0f);
}

// The function goes by the plain hyphen byte alone. Spaces, underscores and the three UTF-8 bytes
// of an en dash come through unchanged, and a text made of hyphens becomes empty.
TEST(BarcodeFramework, RemoveDashRemovesOnlyDashes) {
  EXPECT_EQ(TBarcodeObj::removeDash("978-3-16-148410-0"), "9783161484100");
  EXPECT_EQ(TBarcodeObj::removeDash("---"), "");
  EXPECT_EQ(TBarcodeObj::removeDash(" a_b\xE2\x80\x93"), " a_b\xE2\x80\x93");  // an en dash stays
}

TEST(BarcodeFramework, BinarySequenceMakesOneLinePerRun) {
  // The total is passed by reference and added to, not overwritten: 3 + (2 + 1 + 1 + 1 + 2) = 10.
  // A caller can therefore sum several module strings into one width, but must set the start value
  // itself.
  float total = 3.0f;
  const std::vector<SBarLine> lines = IBinarySequence::binarySequence("1101011", total);
  const std::vector<SBarLine> want = {{2, 1, true, 0}, {1, 1, false, 0}, {1, 1, true, 0}, {1, 1, false, 0},
                                      {2, 1, true, 0}};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(total, 10.0f);

  float unchanged = 5.0f;
  EXPECT_TRUE(IBinarySequence::binarySequence("", unchanged).empty());
  EXPECT_EQ(unchanged, 5.0f);

  // A string may begin with a space: the colour comes from the character, not from the position.
  // "0001" gives a space of 3 modules, then a bar of 1.
  float t = 0.0f;
  const std::vector<SBarLine> space = IBinarySequence::binarySequence("0001", t);
  ASSERT_EQ(space.size(), 2u);
  EXPECT_FALSE(space[0].isBar);
  EXPECT_EQ(space[0].width, 3.0f);
}

TEST(BarcodeFramework, ExtendExpandsEveryAsciiCode) {
  struct Case {
    // This is std::string and not const char*, because the row for code 0 would otherwise end at
    // its own NUL and test the empty text.
    std::string text;
    std::string want;
  } cases[] = {
      {"a", "+A"},
      {"1!", "1/A"},
      {"$", "/D"},
      {"@", "%V"},
      {std::string(1, '\0'), "%U"},
      {"\x01\x1A", "$A$Z"},
      {"\x0B", "$K"},  // the vertical tab
      {"\x1B\x1F", "%A%E"},
      {" -./:;?", " -./O/Z%F%J"},
      {"[_`{\x7F", "%K%O%W%P%T"},
      {"AZ09", "AZ09"},
      {"\xC3\xA9", ""},   // a code above 127 gives nothing at all
      {"ab\xC3\xA9", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(IExtend::extend(c.text), c.want) << c.text;
  // Every code 0 to 127 expands into characters that Code 39 has.
  for (int code = 0; code < 128; ++code) {
    const std::string e = IExtend::extend(std::string(1, static_cast<char>(code)));
    ASSERT_FALSE(e.empty()) << code;
    for (char ch : e) EXPECT_FALSE(code39Pattern(ch).empty()) << code;
    // Code 39 uses '*' as its start and stop character, so one inside the data would end the
    // symbol early for a reader. This also means that '*' itself, code 42, must expand to
    // something else.
    EXPECT_EQ(e.find('*'), std::string::npos) << code;
  }
}

// Weight 3 for the rightmost digit, so the check is right for even counts too: the
// digits followed by their check digit always weigh to a multiple of 10.
TEST(BarcodeFramework, CheckSum25WeighsFromTheRight) {
  TS25Plus s;
  struct Case {
    const char* digits;
    const char* check;
  } cases[] = {
      {"1234", "8"},     // 1 + 3x2 + 3 + 3x4 = 22
      {"123", "6"},      // 3x1 + 2 + 3x3 = 14 (odd counts as weighed from the left)
      {"0", "0"},
      {"", "0"},
      {"5", "5"},
      {"9999", "8"},     // 3x18 + 18 = 72
      {"1234567", "0"},  // 3x(1+3+5+7) + (2+4+6) = 60
  };
  // The check digit is what the weighted sum lacks to the next multiple of 10: 22 gives 8, and 60
  // gives 0, not 10. An empty text has the sum 0 and so the check digit "0".
  for (const Case& c : cases) EXPECT_EQ(s.calcCheckSum(c.digits), c.check) << c.digits;
  for (const char* digits : {"12", "1234", "87654321", "000001"}) {
    const std::string all = std::string(digits) + s.calcCheckSum(digits);
    int sum = 0;
    // With the check digit appended, it stands at i = 0 with weight 1, and the data digits move up
    // one place, so the rightmost of them gets 3. For "12" the check is 3, and 3 + 3x2 + 1 = 10.
    for (std::size_t i = 0; i < all.size(); ++i) sum += (all[all.size() - 1 - i] - '0') * (i % 2 == 1 ? 3 : 1);
    EXPECT_EQ(sum % 10, 0) << all;
  }
}

TEST(BarcodeFramework, CheckSum25FailsOnANonDigit) {
  TI25Plus s;
  // A dash is refused here as well, so text with dashes has to go through removeDash() before the
  // check digit is calculated. The last value has bytes above 127, which are negative where char
  // is signed.
  for (const char* bad : {"12a4", "1-", " 1", "\xC3\xA9"}) {
    try {
      (void)s.calcCheckSum(bad);
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining values are still tried.
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Barcode I25+: '" + std::string(bad) + "' holds a character that is not a digit");
    }
  }
}

TEST(BarcodeFramework, ConversionFailuresQuoteLongValuesShortened) {
  // The two-byte letter takes bytes 64 and 65, so a cut after 64 bytes would leave half of it in
  // the message. The expected text stops before the letter and remains valid UTF-8.
  const std::string value = std::string(63, '1') + "\xC3\xA9" + std::string(100, '2');
  EXPECT_EQ(conversionFailure(Barcode::EAN13, value),
            "Barcode EAN13: '" + std::string(63, '1') + "...' holds a character that is not a digit");
}

TEST(BarcodeFramework, FactoryMakesTheClassOfEachType) {
  struct Case {
    Barcode type;
    const char* name;
    // The lambdas compare typeid for the exact class. A dynamic_cast would also accept a derived
    // class, and so miss a factory that returns a more special one.
    bool (*isClass)(const TBarcodeObj*);
    // The values 0 and 1 are what ean() must return: the plain and the EAN form of a code set
    // share one class and differ in this flag.
    int ean;  // -1: no Code 128 class
  } cases[] = {
      {Barcode::C39, "C39", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC39); }, -1},
      {Barcode::C39Plus, "C39+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC39Plus); }, -1},
      {Barcode::C39E, "C39E", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC39Extend); }, -1},
      {Barcode::C39EPlus, "C39E+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC39ExtendPlus); }, -1},
      {Barcode::C128A, "C128A", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128A); }, 0},
      {Barcode::C128B, "C128B", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128B); }, 0},
      {Barcode::C128C, "C128C", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128C); }, 0},
      {Barcode::EAN128A, "EAN128A", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128A); }, 1},
      {Barcode::EAN128B, "EAN128B", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128B); }, 1},
      {Barcode::EAN128C, "EAN128C", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC128C); }, 1},
      {Barcode::C93, "C93", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TC93); }, -1},
      {Barcode::S25, "S25", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TS25); }, -1},
      {Barcode::S25Plus, "S25+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TS25Plus); }, -1},
      {Barcode::I25, "I25", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TI25); }, -1},
      {Barcode::I25Plus, "I25+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TI25Plus); }, -1},
      {Barcode::I25B, "I25B", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TI25B); }, -1},
      {Barcode::I25BPlus, "I25B+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TI25BPlus); }, -1},
      {Barcode::MSI, "MSI", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TMSI); }, -1},
      {Barcode::MSIPlus, "MSI+", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TMSIPlus); }, -1},
      {Barcode::Codabar, "CODABAR", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TCodabar); }, -1},
      {Barcode::Code11, "CODE11", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TCode11); }, -1},
      {Barcode::ISBN, "ISBN", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TEAN13); }, -1},
      {Barcode::ISSN, "ISSN", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TEAN13); }, -1},
      {Barcode::EAN13, "EAN13", [](const TBarcodeObj* o) { return typeid(*o) == typeid(TEAN13); }, -1},
  };
  // A new type needs a row above and a new count here. If it takes the value 25, the test of
  // unknown types below needs another number too.
  ASSERT_EQ(std::size(cases), 24u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(c.type, "out.pdf");
    // This must stop the test on null, since the checks below dereference the object.
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(c.isClass(obj.get()));
    EXPECT_EQ(obj->symbology(), c.name);
    EXPECT_EQ(obj->symbology(), barcode2Str(c.type));
    EXPECT_EQ(obj->outputName(), "out.pdf");
    // The factory does not encode.
    EXPECT_TRUE(isNoNumber(obj->maxWidth()));
    EXPECT_TRUE(obj->getBarLines().empty());
    if (c.ean >= 0) {
      // The cast is unchecked. It holds because TC128B and TC128C are used as TC128A, so a row may
      // have an ean of 0 or 1 only if its class is TC128A or derives from it.
      EXPECT_EQ(static_cast<const TC128A&>(*obj).ean(), c.ean == 1);
    }
    // Only the bearer-bar forms change the measurements.
    const bool bearer = c.type == Barcode::I25B || c.type == Barcode::I25BPlus;
    EXPECT_EQ(obj->hasBearerBars(), bearer);
    EXPECT_FLOAT_EQ(obj->lightTopMargin(), bearer ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(obj->lightBottomMargin(), bearer ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(obj->nomX(), 0.381f);
    EXPECT_FLOAT_EQ(obj->lightLeftMargin(), 10.0f);
  }
}

TEST(BarcodeFramework, FactoryLogsAnUnknownTypeWithTheOutputName) {
  TLogCapture log;
  EXPECT_EQ(TBarcodeObj::create(Barcode::None, "report.pdf"), nullptr);
  EXPECT_EQ(TBarcodeObj::create(static_cast<Barcode>(25), "other.pdf"), nullptr);
  EXPECT_EQ(TBarcodeObj::create(static_cast<Barcode>(-1), ""), nullptr);
  // The text is kept as a snapshot for the last check, which compares the whole log again after a
  // successful create().
  const std::string text = log.text();
  // The search starts at the colon, so whatever the logger writes before it does not matter. The
  // brackets show the output name even when it is empty.
  EXPECT_NE(text.find(": Unsuported barcode - [report.pdf]"), std::string::npos) << text;
  EXPECT_NE(text.find(": Unsuported barcode - [other.pdf]"), std::string::npos) << text;
  EXPECT_NE(text.find(": Unsuported barcode - []"), std::string::npos) << text;
  EXPECT_NE(TBarcodeObj::create(Barcode::C39, "x"), nullptr);
  EXPECT_EQ(log.text(), text);  // a known type writes nothing
}

}  // namespace
