/*
 * Checks the functions that turn CSS keywords into enumeration values and back, along with the
 * keyword lists, list markers, angles and booleans built on the same enumerations. The two-way
 * checks are driven by one table: adapters wrap the differently typed functions so that they work
 * on plain int, and two tests walk the table, one per direction. The remaining tests call the
 * functions directly, because they need odd bytes, whole lists or results that are not keywords.
 * Apart from that table, which is built once and then only read, the tests share no state and can
 * run in any order.
 */
#include "css/consts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Turns an enumeration value into its number, so that readers with different result types can be
// compared against the same int column. The cast is explicit because a scoped enumeration does not
// convert to int by itself.
template <class E>
int n(E v) {
  return static_cast<int>(v);
}

// The reverse of n. The cast does no range check, so numbers such as -1 or 50 reach the function
// under test unchanged, which is how the fallback rows work. E has to be named by the caller,
// since it appears only in the result.
template <class E>
E e(int v) {
  return static_cast<E>(v);
}

// One enumeration: its reading and writing, a table of texts and values each way.
struct SEnumCase {
  // Printed when a row fails; without it a failure inside the shared loops would not tell which
  // enumeration it belongs to.
  const char* name;
  // Type-erased on purpose: the wrapped functions return different enumerations, yet their cases
  // must fit into one vector.
  std::function<int(const std::string&)> read;
  std::function<std::string(int)> write;
  // Several texts may lead to one value, as "dots" and the unknown "dashes" both give 0 for
  // LeaderPattern. Rows with unknown words pin the fallback value.
  std::vector<std::pair<std::string, int>> texts;   // text -> value
  // Kept apart from texts because the two directions are not mirror images. ListStyleType reads
  // "decimal" as 5 but writes 5 as "1.", and BlockBreak reads "No" as 1000 but writes 1000 as
  // "break".
  std::vector<std::pair<int, std::string>> values;  // value -> text
};

// E is deduced from the function's result type, so a row only names the function. The lambda
// captures the pointer by value and therefore stays valid after reader returns. The parameter must
// be exactly const std::string&, or deduction fails.
template <class E>
std::function<int(const std::string&)> reader(E (*f)(const std::string&)) {
  return [f](const std::string& t) { return n(f(t)); };
}
// Here E is deduced from the parameter of f, and the incoming int is cast to it before the call.
// An overloaded function leaves the deduction ambiguous, which is why the TextLineGrids row picks
// its overload with a static_cast.
template <class E>
std::function<std::string(int)> writer(std::string (*f)(E)) {
  return [f](int v) { return f(e<E>(v)); };
}

// To cover another enumeration, add a row: both table tests pick it up. The adapters go by
// signature, not by name, so the BleedMark row hands bleedMark2Str to reader, as that is the one
// taking a string. Fallbacks differ between rows and must be looked up: an unknown text gives 0
// for TextAlign, but 2 for WordWrap and 1 for ReferenceOrientation.
const std::vector<SEnumCase>& enumCases() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid for both tests.
  static const std::vector<SEnumCase> cases = {
      {"Format", reader(str2Format), writer(format2Str),
       {{"number", 1}, {"DATE", 3}, {"Time", 4}, {"general", 0}, {"", 0}, {" number", 0}},
       {{0, ""}, {1, "number"}, {2, ""}, {3, "date"}, {4, "time"}, {9, ""}}},
      {"PageBreak", reader(str2PageBreak), writer(pageBreak2Str),
       {{"no", 0}, {"After", 1}, {"BEFORE", 2}, {"maybe", 0}, {"", 0}},
       {{0, "no"}, {1, "after"}, {2, "before"}, {3, "no"}, {-1, "no"}}},
      {"NextColumn", reader(str2NextColumn), writer(nextColumn2Str),
       {{"no", 0}, {"after", 1}, {"before", 2}, {"Before-After", 3}, {"both", 0}},
       {{0, "no"}, {1, "after"}, {2, "before"}, {3, "before-after"}, {4, "no"}}},
      {"PageNumberMode", reader(str2PageNumberMode), writer(pageNumberMode2Str),
       {{"cur", 0}, {"NEXT", 1}, {"prev", 2}, {"last", 3}, {"%%", 4}, {"%", 0}, {"first", 0}},
       {{0, "cur"}, {1, "next"}, {2, "prev"}, {3, "last"}, {4, "%%"}, {5, "cur"}}},
      {"TextAlign", reader(str2TextAlign), writer(textAlign2Str),
       {{"left", 0}, {"center", 1}, {"right", 2}, {"Justify", 3}, {"stretched", 4}, {"start", 0}, {" right", 0}},
       {{0, "left"}, {1, "center"}, {2, "right"}, {3, "justify"}, {4, "stretched"}, {5, "left"}}},
      {"FontKerning", reader(str2FontKerning), writer(fontKerning2Str),
       {{"auto", 0}, {"Normal", 1}, {"none", 2}, {"yes", 0}},
       {{0, "auto"}, {1, "normal"}, {2, "none"}, {3, "auto"}}},
      {"Hyphens", reader(str2Hyphens), writer(hyphens2Str),
       {{"manual", 0}, {"AUTO", 1}, {"none", 2}, {"all", 0}},
       {{0, "manual"}, {1, "auto"}, {2, "none"}, {7, "manual"}}},
      {"HyphenatorMethod", reader(str2HyphenatorMethod), writer(hyphenatorMethod2Str),
       {{"buildin", 0}, {"Voikko", 1}, {"hunspell", 0}},
       {{0, "buildin"}, {1, "voikko"}, {2, "buildin"}}},
      {"WordWrap", reader(str2WordWrap), writer(wordWrap2Str),
       {{"normal", 1}, {"break-word", 2}, {"", 2}, {"anywhere", 2}, {"NORMAL", 1}},
       {{0, "normal"}, {1, "normal"}, {2, "break-word"}, {3, "break-word"}, {50, "break-word"}}},
      {"WhiteSpace", reader(str2WhiteSpace), writer(whiteSpace2Str),
       {{"normal", 0}, {"NoWrap", 1}, {"pre", 0}},
       {{0, "normal"}, {1, "nowrap"}, {2, "nowrap"}}},
      {"BleedMark", reader(bleedMark2Str), writer(str2BleedMark),
       {{"none", 0},
        {"crop", 1},
        {"bleed", 2},
        {"colorbars", 3},
        {"colourbars", 3},
        {"Registration", 4},
        {"information", 5},
        {"marks", 0}},
       {{0, "none"}, {1, "crop"}, {2, "bleed"}, {3, "colorbars"}, {4, "registration"}, {5, "information"},
        {6, "none"}}},
      {"BlockBreak", reader(str2BlockBreak), writer(blockBreak2Str),
       {{"break", 0}, {"avoid", 1}, {"avoid-more", 2}, {"No", 1000}, {"never", 0}},
       {{0, "break"}, {1, "avoid"}, {2, "avoid-more"}, {1000, "break"}, {3, "break"}}},
      {"LeaderPattern", reader(str2LeaderPattern), writer(leaderPattern2Str),
       {{"dots", 0}, {"space", 1}, {"Rule", 2}, {"dashes", 0}},
       {{0, "dots"}, {1, "space"}, {2, "rule"}, {3, "dots"}}},
      {"Float", reader(str2Float), writer(float2Str),
       {{"none", 0}, {"left", 1}, {"RIGHT", 2}, {"center", 3}, {"top", 0}},
       {{0, "none"}, {1, "left"}, {2, "right"}, {3, "center"}, {4, "none"}}},
      {"Clear", reader(str2Clear), writer(clear2Str),
       {{"none", 0}, {"left", 1}, {"right", 2}, {"center", 3}, {"All", 4}, {"both", 0}},
       {{0, "none"}, {1, "left"}, {2, "right"}, {3, "center"}, {4, "all"}, {5, "none"}}},
      {"FollowNext", reader(str2FollowNext), writer(followNext2Str),
       {{"no", 0},
        {"always", 1},
        {"yes", 1},
        {"TRUE", 1},
        {"column", 2},
        {"column-row", 3},
        {"page", 4},
        {"1", 0}},
       {{0, "no"}, {1, "always"}, {2, "column"}, {3, "column-row"}, {4, "page"}, {5, "no"}}},
      {"PageMode", reader(str2PageMode), writer(pageMode2Str),
       {{"single", 0}, {"Even", 1}, {"odd", 0}},
       {{0, "single"}, {1, "even"}, {2, "even"}, {-1, "even"}}},
      {"TextLineGrids", reader(str2TextLineGrids), writer(static_cast<std::string (*)(TextLineGrids)>(::textLineGrids)),
       {{"none", 0}, {"all", 1}, {"Baseline", 2}, {"grid", 0}},
       {{0, "none"}, {1, "all"}, {2, "baseline"}, {3, "none"}}},
      {"Position", reader(str2Position), writer(position2Str),
       {{"static", 0}, {"Absolute", 1}, {"relative", 0}, {"fixed", 0}},
       {{0, "static"}, {1, "absolute"}, {2, "static"}}},
      {"VerticalAlign", reader(str2VerticalAlign), writer(verticalAlign2Str),
       {{"top", 0}, {"middle", 1}, {"bottom", 2}, {"baseline", 3}, {"center", 0}},
       {{0, "top"}, {1, "middle"}, {2, "bottom"}, {3, "baseline"}, {4, "top"}}},
      {"BaselineShift", reader(str2BaselineShift), writer(baselineShift2Str),
       {{"normal", 0}, {"super", 1}, {"SUB", 2}, {"-4pt", 0}},
       {{0, "normal"}, {1, "super"}, {2, "sub"}, {3, "normal"}}},
      {"Display", reader(str2Display), writer(display2Str),
       {{"block", 0}, {"None", 1}, {"inline", 0}},
       {{0, "block"}, {1, "none"}, {2, "block"}}},
      {"ArrowHead", reader(str2ArrowHead), writer(arrowHead2Str),
       {{"none", 0}, {"arrow", 1}, {"triangle", 2}, {"triangle-filled", 3}, {"Filled", 3}, {"dot", 0}},
       {{0, "none"}, {1, "arrow"}, {2, "triangle"}, {3, "triangle-filled"}, {4, "none"}}},
      {"ArrowDraw", reader(str2ArrowDraw), writer(arrowDraw2Str),
       {{"square", 0}, {"round", 1}, {"Direct", 2}, {"curve", 0}},
       {{0, "square"}, {1, "round"}, {2, "direct"}, {3, "square"}}},
      {"ArrowRoute", reader(str2ArrowRoute), writer(arrowRoute2Str),
       {{"shortest", 0}, {"short", 0}, {"S", 0}, {"longest", 1}, {"Long", 1}, {"l", 1}, {"x", 0}},
       {{0, "shortest"}, {1, "longest"}, {2, "shortest"}}},
      {"PaperCorner", reader(str2PaperCorner), writer(paperCorner2Str),
       {{"right", 0}, {"RIGHT", 0}, {"left", 1}, {"top", 1}, {"", 1}},
       {{0, "left"}, {1, "left"}, {7, "left"}}},
      {"ListStyleType", reader(str2ListStyleType), writer(listStyleType2Str),
       {{"none", 0},
        {"-", 1},
        {"dash", 1},
        {"ndash", 1},
        {"star", 1},
        {"disc", 2},
        {"bulled", 2},
        {"circle", 3},
        {"square", 4},
        {"box", 4},
        {"decimal", 5},
        {"Decimal-Leading-Zero", 6},
        {"lower-alpha", 7},
        {"alpha", 7},
        {"upper-alpha", 8}},
       {{0, "none"}, {1, "ndash"}, {2, "disc"}, {3, "circle"}, {4, "square"}, {5, "1."}, {6, "01."}, {7, "a."},
        {8, "A."}, {9, "none"}}},
      {"NumberGeneratorMode", reader(str2NumberGeneratorMode), writer(numberGeneratorMode2Str),
       {{"inc", 0},
        {"incremental", 0},
        {"dec", 1},
        {"decremental", 1},
        {"page", 2},
        {"pages", 3},
        {"next-page", 4},
        {"prev-page", 5},
        {"toc", 6},
        {"table-of-contents", 6},
        {"reference", 7},
        {"REF", 7},
        {"weekly", 0},
        {"", 0}},
       {{0, "inc"}, {1, "dec"}, {2, "page"}, {3, "pages"}, {4, "next-page"}, {5, "prev-page"}, {6, "toc"},
        {7, "reference"}, {8, ""}}},
      {"ViewShape", reader(str2ViewShape), writer(viewShape2Str),
       {{"rectangle", 0},
        {"ellipse", 1},
        {"diamond", 2},
        {"document", 3},
        {"doc", 3},
        {"documents", 4},
        {"Docs", 4},
        {"none", 5},
        {"circle", 0}},
       {{0, "rectangle"}, {1, "ellipse"}, {2, "diamond"}, {3, "document"}, {4, "documents"}, {5, "none"},
        {6, "rectangle"}}},
      {"ReferenceOrientation", reader(str2ReferenceOrientation), writer(referenceOrientation2Str),
       {{"0", 1},
        {"90", 2},
        {"-270", 3},
        {"270N", 3},
        {"270n", 3},
        {"180", 4},
        {"270", 5},
        {"-90", 6},
        {"90n", 6},
        {"45", 1},
        {"", 1},
        {" 90", 1}},
       {{0, "0"}, {1, "0"}, {2, "90"}, {3, "-270"}, {4, "180"}, {5, "270"}, {6, "-90"}, {7, "0"}}},
      {"Barcode", reader(str2Barcode), writer(barcode2Str),
       {{"C39", 1},     {"c39+", 2},    {"C39E", 3},    {"C39E+", 4},   {"C128A", 5},    {"c128b", 6},
        {"C128C", 7},   {"EAN128A", 8}, {"EAN128B", 9}, {"EAN128C", 10}, {"C93", 11},    {"S25", 12},
        {"S25+", 13},   {"I25", 14},    {"I25+", 15},   {"I25B", 16},    {"I25B+", 17},  {"MSI", 18},
        {"MSI+", 19},   {"Codabar", 20}, {"CODE11", 21}, {"isbn", 22},   {"ISSN", 23},   {"ean13", 24},
        {"QR", 0},      {"", 0},        {"none", 0}},
       {{0, "none"},    {1, "C39"},     {2, "C39+"},    {3, "C39E"},    {4, "C39E+"},    {5, "C128A"},
        {6, "C128B"},   {7, "C128C"},   {8, "EAN128A"}, {9, "EAN128B"}, {10, "EAN128C"}, {11, "C93"},
        {12, "S25"},    {13, "S25+"},   {14, "I25"},    {15, "I25+"},   {16, "I25B"},    {17, "I25B+"},
        {18, "MSI"},    {19, "MSI+"},   {20, "CODABAR"}, {21, "CODE11"}, {22, "ISBN"},   {23, "ISSN"},
        {24, "EAN13"},  {25, "none"}}},
  };
  return cases;
}

// Upper and mixed case rows such as "DATE" show that case is ignored, while " number" giving 0
// shows that leading blanks are not trimmed. EXPECT rather than ASSERT lets the loop go on, so one
// run reports every wrong row.
TEST(CssConsts, TextToValue) {
  for (const SEnumCase& c : enumCases())
    for (const auto& [text, value] : c.texts) EXPECT_EQ(c.read(text), value) << c.name << " \"" << text << '"';
}

// Includes numbers past the listed keywords. They normally give the default's text, but not
// everywhere: Format 9 gives an empty text, and PageMode writes "even" for -1 as well as for 1 and
// 2.
TEST(CssConsts, ValueToText) {
  for (const SEnumCase& c : enumCases())
    for (const auto& [value, text] : c.values) EXPECT_EQ(c.write(value), text) << c.name << ' ' << value;
}

// Lower case is Unicode lower case where it yields a keyword; other bytes never match.
TEST(CssConsts, UnicodeLowerCaseAndHostileTexts) {
  // The two bytes C4 B0 form one character, which must become a plain "i" for the text to equal
  // "right". Lower-casing byte by byte in ASCII would leave them alone and give the default, Left.
  EXPECT_EQ(str2TextAlign("R\xC4\xB0GHT"), TextAlign::Right);  // capital I with dot above
  // The literal is split because a hex escape takes as many hex digits as follow: in one piece,
  // the "ef" of "eft" would be read as part of \xB0.
  EXPECT_EQ(str2Float("\xC4\xB0" "eft"), Float::None);           // "ieft"
  // The explicit length 5 keeps the zero byte and the letters after it; built from the pointer
  // alone the string would end at "le". FF and FE never occur in valid UTF-8, and C3 is the first
  // byte of a two-byte character whose second byte is absent. "nan" is a text that strtod would
  // accept as a number.
  const std::string hostile[] = {std::string(10000, 'x'), "\xff\xfe", std::string("le\0ft", 5), "nan", "(((", "\xc3"};
  for (const std::string& t : hostile) {
    EXPECT_EQ(str2TextAlign(t), TextAlign::Left);
    // The fallback here is Dash, not None, so an unrecognised list style still gets a marker.
    EXPECT_EQ(str2ListStyleType(t), ListStyleType::Dash);
    EXPECT_EQ(str2ReferenceOrientation(t), ReferenceOrientation::R0);
    EXPECT_EQ(str2Barcode(t), Barcode::None);
    EXPECT_EQ(str2PaperCorner(t), PaperCorner::Left);
    EXPECT_FALSE(str2Boolean(t));
  }
}

// The lists are meant for display: the default usually stands first in square brackets, so an
// entry cannot simply be fed back to the reader. Their order is part of the check and need not
// follow the numbers: nextColumn2Arr has "before" (2) ahead of "after" (1). The extra parentheses
// keep the preprocessor from splitting the braced list at its commas.
TEST(CssConsts, Lists) {
  // One single string holding commas, unlike the other lists with one entry per keyword; hence no
  // extra parentheses are needed.
  EXPECT_EQ(format2Arr(), Strings{"[general], number, date, time"});
  EXPECT_EQ(pageBreak2Arr(), (Strings{"[no]", "after", "before"}));
  EXPECT_EQ(nextColumn2Arr(), (Strings{"[no]", "before", "after", "before-after"}));
  EXPECT_EQ(textAling2Arr(), (Strings{"[left]", "center", "right", "justify", "stretched"}));
  EXPECT_EQ(fontKerning2Arr(), (Strings{"[auto]", "normal", "none"}));
  EXPECT_EQ(hyphens2Arr(), (Strings{"[manual]", "auto", "none"}));
  EXPECT_EQ(hyphenatorMethod2Arr(), (Strings{"[buildin]", "voikko"}));
  EXPECT_EQ(blockBreak2Arr(), (Strings{"[break]", "avoid", "avoid-more", "no"}));
  EXPECT_EQ(leaderPatterns2Arr(), (Strings{"[dots]", "space", "rule"}));
  EXPECT_EQ(float2Arr(), (Strings{"[none]", "left", "right", "center"}));
  EXPECT_EQ(clear2Arr(), (Strings{"[none]", "left", "right", "center", "all"}));
  EXPECT_EQ(followNext2Arr(), (Strings{"[no]", "yes", "page", "column", "column-row"}));
  EXPECT_EQ(pageMode2Arr(), (Strings{"[single]", "even"}));
  EXPECT_EQ(position2Arr(), (Strings{"[static]", "absolute"}));
  EXPECT_EQ(verticalAlign2Arr(), (Strings{"[top]", "middle", "bottom"}));
  EXPECT_EQ(baselineShift2Arr(), (Strings{"[normal]", "super", "sub"}));
  EXPECT_EQ(arrowHead2Arr(), (Strings{"[none]", "arrow", "triangle", "triangle-filled"}));
  EXPECT_EQ(arrowDraw2Arr(), (Strings{"[square]", "round", "direct"}));
  EXPECT_EQ(arrowRoute2Arr(), (Strings{"[shortest]", "longest"}));
  EXPECT_EQ(paperCorner2Arr(), (Strings{"[left]", "right"}));
  // No entry is bracketed, and the numbered styles appear as "1." or "a.", the forms the writer
  // gives, while the first entry is "dash" where the writer gives "ndash".
  EXPECT_EQ(listStyleType2Arr(), (Strings{"dash", "disc", "circle", "square", "1.", "01.", "a.", "A."}));
  EXPECT_EQ(numberGeneratorMode2Arr(),
            (Strings{"[inc]", "dec", "page", "pages", "next-page", "prev-page", "toc", "reference"}));
  EXPECT_EQ(viewShape2Arr(), (Strings{"[rectangle]", "ellipse", "diamond", "document", "documents", "none"}));
  // Eight texts for six values: "90N" is another spelling of "-90", and "270N" of "-270".
  EXPECT_EQ(referenceOrientation2Arr(), (Strings{"[0]", "90", "-90", "90N", "180", "270", "-270", "270N"}));
}

TEST(CssConsts, ListMarkers) {
  // The position is the enumeration's number. The first entry belongs to "none" and the last to 9,
  // which is past the last style; both give no marker. The escapes are three-byte UTF-8 sequences.
  const char* markers[] = {"", "\xE2\x80\x93", "\xE2\x97\x8F", "\xE2\x97\x8B", "\xE2\x96\xA0",
                           "1.", "01.", "a.", "A.", ""};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(listStyleType2Marker(e<ListStyleType>(i)), markers[i]) << i;
  // Checked outside the loop, since -1 cannot index the array.
  EXPECT_EQ(listStyleType2Marker(e<ListStyleType>(-1)), "");
}

TEST(CssConsts, OrientationAngles) {
  // Indexed by number, with 0 and 7 lying outside the values 1 to 6 that the reader produces. The
  // sign is kept: 2 gives 90 and 3 gives -270, although both describe the same turn. These whole
  // numbers are exact in a float, so plain equality is enough.
  const float angles[] = {0, 0, 90, -270, 180, 270, -90, 0};
  // Only 1 (0 degrees) and 4 (180 degrees) are horizontal. The outside numbers 0 and 7 also have
  // angle 0 but are not horizontal, so the answer cannot be derived from the angle.
  const bool horizontal[] = {false, true, false, false, true, false, false, false};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(referenceOrientation2Angle(e<ReferenceOrientation>(i)), angles[i]) << i;
    EXPECT_EQ(isHorizDir(e<ReferenceOrientation>(i)), horizontal[i]) << i;
  }
}

TEST(CssConsts, Booleans) {
  for (const char* t : {"true", "TRUE", "yes", "YES", "Yes", "1"}) EXPECT_TRUE(str2Boolean(t)) << t;
  // The whole text must match: " 1" and "true " fail because blanks count, and "01" fails because
  // the text is not read as a number.
  for (const char* t : {"on", "false", "no", "", "01", " 1", "true ", "2", "y"}) EXPECT_FALSE(str2Boolean(t)) << t;
  // The second argument chooses the pair of words, true/false or yes/no; the first chooses within
  // the pair.
  EXPECT_EQ(boolean2Str(true, false), "true");
  EXPECT_EQ(boolean2Str(false, false), "false");
  EXPECT_EQ(boolean2Str(true, true), "yes");
  EXPECT_EQ(boolean2Str(false, true), "no");
}

}  // namespace
