// The 14 standard fonts: their fixed values, their width tables and their copies.
#include <gtest/gtest.h>

#include <functional>

#include "fnt/fontcourierboldobliquestand.h"
#include "fnt/fontcourierboldstand.h"
#include "fnt/fontcourierobliquestand.h"
#include "fnt/fontcourierstand.h"
#include "fnt/fonthelveticaboldobliquestand.h"
#include "fnt/fonthelveticaboldstand.h"
#include "fnt/fonthelveticaobliquestand.h"
#include "fnt/fonthelveticastand.h"
#include "fnt/fontsymbolstand.h"
#include "fnt/fonttimesboldstand.h"
#include "fnt/fonttimesbolditalicstand.h"
#include "fnt/fonttimesitalicstand.h"
#include "fnt/fonttimesstand.h"
#include "fnt/fontzapfdingbatsstand.h"

namespace {

// Wraps make_unique so that every font class yields a plain function of one signature, which lets
// a table row hold the type to build as a value.
template <class T>
std::unique_ptr<TFont> make() {
  return std::make_unique<T>();
}

// One font's expected answers. The factory is called afresh by each test, so state changed through
// initialize or parse cannot leak from one test into the next.
struct SRow {
  std::function<std::unique_ptr<TFont>()> make;
  const char* key;
  const char* family;
  bool bold, italic;
  // Not tied to the italic flag: the upright Times rows expect -16 too, while upright Helvetica
  // expects 0.
  float italicAngle;
  int stemV;
  // The descender is negative because it lies below the baseline. The order here is the order of
  // the last four numbers in each row.
  float ascender, descender, capHeight, xHeight;
};

// The order matters: EveryTextTableCoversEveryCode takes the first eight rows by index as Times
// and Helvetica, so new rows belong after them.
const SRow kRows[] = {
    {make<TFontTimesStandard>, "times-normal-normal-standard", "Times-Roman", false, false, -16, 87, 694, -215, 662, 441},
    {make<TFontTimesBoldStandard>, "times-bold-normal-standard", "Times-Bold", true, false, -16, 165, 677, -215, 662, 456},
    {make<TFontTimesItalicStandard>, "times-normal-italic-standard", "Times-Italic", false, true, -16, 87, 694, -215, 662, 441},
    {make<TFontTimesBoldItalicStandard>, "times-bold-italic-standard", "Times-BoldItalic", true, true, -16, 165, 677, -215, 662, 452},
    {make<TFontHelveticaStandard>, "helvetica-normal-normal-standard", "Helvetica", false, false, 0, 87, 728, -210, 715, 518},
    {make<TFontHelveticaBoldStandard>, "helvetica-bold-normal-standard", "Helvetica-Bold", true, false, 0, 140, 962, -228, 718, 532},
    {make<TFontHelveticaObliqueStandard>, "helvetica-normal-italic-standard", "Helvetica-Oblique", false, true, -12, 87, 728, -207, 715, 518},
    {make<TFontHelveticaBoldObliqueStandard>, "helvetica-bold-italic-standard", "Helvetica-BoldOblique", true, true, -12, 165, 728, -210, 715, 518},
    {make<TFontCourierStandard>, "courier-normal-normal-standard", "Courier", false, false, 0, 51, 805, -250, 562, 426},
    {make<TFontCourierBoldStandard>, "courier-bold-normal-standard", "Courier-Bold", true, false, 0, 106, 801, -250, 562, 439},
    {make<TFontCourierObliqueStandard>, "courier-normal-italic-standard", "Courier-Oblique", false, true, -12, 51, 805, -250, 562, 426},
    {make<TFontCourierBoldObliqueStandard>, "courier-bold-italic-standard", "Courier-BoldOblique", true, true, -12, 106, 801, -250, 562, 439},
    {make<TFontSymbolStandard>, "symbol-normal-normal-standard", "Symbol", false, false, 0, 87, 1010, -293, 1010, 1010},
    {make<TFontZapfDingbatsStandard>, "zapfdingbats-normal-normal-standard", "ZapfDingbats", false, false, 0, 90, 820, -143, 820, 500},
};

// Takes the base class, so the same check serves a new font, one that was told to parse and a
// copy. The checks are EXPECTs, so one run reports every field of a row that differs.
void expectRow(const TFont& f, const SRow& r) {
  // The loops call this for many fonts; the key in the trace tells which one failed.
  SCOPED_TRACE(r.key);
  EXPECT_EQ(f.fontStyleKey(), r.key);
  EXPECT_EQ(f.familyName(), r.family);
  EXPECT_EQ(f.isFontBold(), r.bold);
  EXPECT_EQ(f.isFontItalic(), r.italic);
  // Exact comparison of floats works here because the expected values are small whole numbers,
  // which a float holds without rounding.
  EXPECT_EQ(f.italicAngle(), r.italicAngle);
  EXPECT_EQ(f.stemV(), r.stemV);
  EXPECT_EQ(f.typoAscender(), r.ascender);
  EXPECT_EQ(f.typoDescender(), r.descender);
  EXPECT_EQ(f.capHeight(), r.capHeight);
  EXPECT_EQ(f.xHeight(), r.xHeight);
  // Everything else answers the defaults.
  EXPECT_TRUE(f.isStandard());
  EXPECT_EQ(f.postscriptName(), "");
  EXPECT_EQ(f.defaultWidth(), 0);
  EXPECT_EQ(f.missingWidth(), 0);
  EXPECT_EQ(f.getSpaceIWidth(), 0);
  EXPECT_EQ(f.maxSubsetUniChar(), 0);
  EXPECT_EQ(f.flags(), 0);
  // A braced list in a range-for needs elements of a single type, so the float getters are
  // gathered here and the other getters are compared one by one above.
  for (float v : {f.underlinePosition(), f.underlineThickness(), f.hheaAscender(), f.hheaDescender(),
                  f.typoLineGap(), f.hheaLineGap(), f.hheaAdvancedWidthMax(), f.strikeoutSize(), f.strikeoutPos(),
                  f.bbox(Box::Left), f.bbox(Box::Bottom), f.bbox(Box::Right), f.bbox(Box::Top)})
    EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(f.hasKernData());
  EXPECT_FALSE(f.useTypoMetrics());
  // A and V are a pair that kerned fonts usually tighten, so 0 here shows that no kerning is
  // applied.
  EXPECT_EQ(f.getKernSpace('A', 'V'), 0);
  EXPECT_TRUE(f.getCid2GidMap(true).empty());
  EXPECT_TRUE(f.getCid2GidMap(false).empty());
}

TEST(FontStandard, PerFontValues) {
  for (const SRow& r : kRows) {
    auto f = r.make();
    expectRow(*f, r);
    // A standard font has no font file to embed, so the calls that would build one answer null,
    // and callers have to expect that.
    EXPECT_EQ(f->repackage(), nullptr);
    EXPECT_EQ(f->makeSubset({65}), nullptr);
    EXPECT_EQ(f->makeSubsetCID({65}), nullptr);
    f->initialize("ignored");
    // The length is given because the data starts with a zero byte; without it the view would end
    // there and be empty. The four bytes are the version that opens a TrueType file, yet parsing
    // them must leave the row's values as they were.
    f->parse(TBuffer(std::string_view("\x00\x01\x00\x00", 4)));
    expectRow(*f, r);
  }
}

// Destroys the original before looking at the copy. A copy that pointed into the original's data
// would then read freed memory, which shows up as wrong values or under a memory checker.
TEST(FontStandard, CopiesShareNothing) {
  for (const SRow& r : kRows) {
    auto f = r.make();
    std::unique_ptr<TFont> c = f->copy();
    std::vector<int> widths;
    // The widths are noted while the original still exists, since there is nothing left to compare
    // with after the reset.
    for (int code = 0; code < 256; ++code) widths.push_back(f->getCharWidth(code));
    f.reset();
    expectRow(*c, r);
    for (int code = 0; code < 256; ++code) ASSERT_EQ(c->getCharWidth(code), widths[static_cast<std::size_t>(code)]);
  }
}

TEST(FontStandard, Widths) {
  // Samples sit at the edges and gaps of the tables. Helvetica expects 0 just outside 0 to 255, at
  // -1 and 256, whereas the Courier fonts expect 600 even for codes such as -5 and 9731. Symbol
  // and ZapfDingbats also have zeros inside the range, for example at 127.
  struct SCase {
    std::function<std::unique_ptr<TFont>()> make;
    int code, width;
  } cases[] = {
      {make<TFontHelveticaStandard>, 65, 667},    {make<TFontHelveticaStandard>, 105, 222},
      {make<TFontHelveticaStandard>, 64, 1015},   {make<TFontHelveticaStandard>, 39, 191},
      {make<TFontHelveticaStandard>, 96, 333},    {make<TFontHelveticaStandard>, 128, 556},
      {make<TFontHelveticaStandard>, 0, 278},     {make<TFontHelveticaStandard>, 32, 278},
      {make<TFontHelveticaStandard>, 127, 350},   {make<TFontHelveticaStandard>, 157, 350},
      {make<TFontHelveticaStandard>, 160, 278},   {make<TFontHelveticaStandard>, 173, 333},
      {make<TFontHelveticaStandard>, 256, 0},     {make<TFontHelveticaStandard>, -1, 0},
      {make<TFontHelveticaBoldStandard>, 65, 722}, {make<TFontHelveticaBoldStandard>, 128, 556},
      {make<TFontTimesStandard>, 39, 180},        {make<TFontTimesStandard>, 133, 1000},
      {make<TFontTimesStandard>, 128, 500},       {make<TFontTimesStandard>, 129, 350},
      {make<TFontTimesStandard>, 160, 250},       {make<TFontTimesStandard>, 10, 250},
      {make<TFontTimesStandard>, 141, 350},       {make<TFontTimesStandard>, 143, 350},
      {make<TFontTimesStandard>, 144, 350},       {make<TFontTimesStandard>, 127, 350},
      {make<TFontTimesBoldStandard>, 65, 722},    {make<TFontTimesItalicStandard>, 65, 611},
      {make<TFontTimesBoldItalicStandard>, 65, 667}, {make<TFontTimesBoldItalicStandard>, 128, 500},
      {make<TFontSymbolStandard>, 97, 631},       {make<TFontSymbolStandard>, 127, 0},
      {make<TFontSymbolStandard>, 0, 250},        {make<TFontSymbolStandard>, 32, 250},
      {make<TFontSymbolStandard>, 128, 0},        {make<TFontSymbolStandard>, 160, 750},
      {make<TFontSymbolStandard>, 240, 790},      {make<TFontSymbolStandard>, 255, 0},
      {make<TFontZapfDingbatsStandard>, 33, 974}, {make<TFontZapfDingbatsStandard>, 10, 0},
      {make<TFontZapfDingbatsStandard>, 32, 278}, {make<TFontZapfDingbatsStandard>, 127, 0},
      {make<TFontZapfDingbatsStandard>, 128, 390}, {make<TFontZapfDingbatsStandard>, 142, 0},
      {make<TFontZapfDingbatsStandard>, 240, 0},  {make<TFontZapfDingbatsStandard>, 255, 0},
      {make<TFontCourierBoldStandard>, 9731, 600}, {make<TFontCourierBoldStandard>, 65, 600},
      {make<TFontCourierStandard>, 0, 600},       {make<TFontCourierObliqueStandard>, -5, 600},
      {make<TFontCourierBoldObliqueStandard>, 256, 600},
  };
  for (const SCase& c : cases) {
    auto f = c.make();
    // The family and code are added to the message because the table has no label for its rows.
    EXPECT_EQ(f->getCharWidth(c.code), c.width) << f->familyName() << " " << c.code;
  }
}

// Slanting does not change the advance widths, so each oblique font must agree with its upright
// partner, while regular and bold must not agree with each other.
TEST(FontStandard, SharedHelveticaTables) {
  TFontHelveticaStandard regular;
  TFontHelveticaObliqueStandard oblique;
  TFontHelveticaBoldStandard bold;
  TFontHelveticaBoldObliqueStandard boldOblique;
  // Guards against all four fonts answering from one table, which would satisfy both equalities
  // below.
  int differ = 0;
  // Runs from -2 to 259, past both ends of the 256 codes, so the answers for codes out of range
  // are compared as well.
  for (int code = -2; code < 260; ++code) {
    ASSERT_EQ(regular.getCharWidth(code), oblique.getCharWidth(code)) << code;
    ASSERT_EQ(bold.getCharWidth(code), boldOblique.getCharWidth(code)) << code;
    if (regular.getCharWidth(code) != bold.getCharWidth(code)) ++differ;
  }
  // More than 50 of the 262 codes must differ, which leaves room for characters that have the same
  // width in both weights.
  EXPECT_GT(differ, 50);
}

TEST(FontStandard, EveryTextTableCoversEveryCode) {
  // Times and Helvetica have a width for each of the 256 codes.
  for (std::size_t i = 0; i < 8; ++i) {
    // Relies on the row order of kRows. Symbol and ZapfDingbats stay out since zeros are expected
    // in their tables.
    auto f = kRows[i].make();
    for (int code = 0; code < 256; ++code) ASSERT_GT(f->getCharWidth(code), 0) << kRows[i].family << " " << code;
  }
}

}  // namespace
