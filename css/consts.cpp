/*
 * Turns the words of style properties into enum values and writes those values back as text. Most
 * converters share one path: the word is brought to one letter case, looked up in a constant table
 * of words and numbers, and the number is cast to the enum; a word not found gives the converter's
 * own default instead of an error. Writing scans the same kind of table by number.
 * propertyKeywords gives out some of these tables by property name and asks the matching converter
 * for the default. No function keeps state, so calls may come in any order, but the table numbers
 * must equal the enumerators they are cast to, and nothing here checks that.
 */
#include "css/consts.h"

#include <cctype>
#include <cstddef>
#include <string_view>

#include "commons/consts.h"
#include "commons/textutil.h"

namespace {

// One word and the number it stands for. The text only views a string literal, which lives as long
// as the program, so the tables can be constexpr and own no memory.
struct SKeyword {
  std::string_view text;
  std::int32_t value;
};

// Works on plain numbers, not on the enum, so that one scan serves tables of different enums. The
// comparison is exact, so the caller must already have put the key in the letter case the table
// uses.
template <std::size_t N>
std::int32_t valueOf(const std::string& key, const SKeyword (&table)[N], std::int32_t unknown) {
  // The scan runs in table order, so if a word were listed twice only its first number would ever
  // be read.
  for (const SKeyword& k : table)
    if (k.text == key) return k.value;
  // An empty or misspelt key ends here too, because no table has an empty word.
  return unknown;
}

// Keywords are compared whole and lower-cased; nothing is trimmed.
template <class E, std::size_t N>
E fromText(const std::string& text, const SKeyword (&table)[N], E unknown) {
  // The default passes through as a number and comes back unchanged, so it needs no entry of its
  // own: Format::General has no word, yet it is what str2Format gives for "abc".
  return static_cast<E>(valueOf(keywordLower(text), table, static_cast<std::int32_t>(unknown)));
}

// The counterpart for tables written in capitals: "c39e+" becomes "C39E+" and is found. Using it
// with a lower-case table would make each word with letters in it unreadable.
template <class E, std::size_t N>
E fromUpperText(const std::string& text, const SKeyword (&table)[N], E unknown) {
  return static_cast<E>(valueOf(asciiUpper(text), table, static_cast<std::int32_t>(unknown)));
}

// The written text of a value is its first keyword in the table.
template <class E, std::size_t N>
std::string toText(E v, const SKeyword (&table)[N], std::string_view other) {
  // Several words may share a number, so the order of a table decides what is written. Number 3 of
  // the arrow heads gives "triangle-filled", while "filled" is only understood on reading.
  const auto n = static_cast<std::int32_t>(v);
  for (const SKeyword& k : table)
    if (k.value == n) return std::string(k.text);
  // Reached for a number with no word in the table, such as an enum value cast from an integer
  // outside the list. Each caller chooses what that should look like.
  return std::string(other);
}

// The numbers are not consecutive: there is no entry for 2, so the position in the table must not
// be taken for the value.
constexpr SKeyword kFormatWords[] = {{"number", 1}, {"date", 3}, {"time", 4}};
constexpr SKeyword kPageBreakWords[] = {{"no", 0}, {"after", 1}, {"before", 2}};
constexpr SKeyword kNextColumnWords[] = {{"no", 0}, {"after", 1}, {"before", 2}, {"before-after", 3}};
constexpr SKeyword kPageNumberModeWords[] = {{"cur", 0}, {"next", 1}, {"prev", 2}, {"last", 3}, {"%%", 4}};
constexpr SKeyword kTextAlignWords[] = {{"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}, {"stretched", 4}};
constexpr SKeyword kFontKerningWords[] = {{"auto", 0}, {"normal", 1}, {"none", 2}};
constexpr SKeyword kHyphensWords[] = {{"manual", 0}, {"auto", 1}, {"none", 2}};
constexpr SKeyword kHyphenatorMethodWords[] = {{"buildin", 0}, {"voikko", 1}};
constexpr SKeyword kWordWrapWords[] = {{"normal", 1}, {"break-word", 2}};
constexpr SKeyword kWhiteSpaceWords[] = {{"normal", 0}, {"nowrap", 1}};
// Both spellings read as 3, and the first one, "colorbars", is the one written back.
constexpr SKeyword kBleedMarkWords[] = {{"none", 0},       {"crop", 1},         {"bleed", 2},       {"colorbars", 3},
                                   {"colourbars", 3}, {"registration", 4}, {"information", 5}};
constexpr SKeyword kBlockBreakWords[] = {{"break", 0}, {"avoid", 1}, {"avoid-more", 2}, {"no", 1000}};
constexpr SKeyword kLeaderPatternWords[] = {{"dots", 0}, {"space", 1}, {"rule", 2}};
constexpr SKeyword kFloatWords[] = {{"none", 0}, {"left", 1}, {"right", 2}, {"center", 3}};
constexpr SKeyword kClearWords[] = {{"none", 0}, {"left", 1}, {"right", 2}, {"center", 3}, {"all", 4}};
// "always", "yes" and "true" all read as 1. Since "always" stands first, a declared "yes" comes
// back from followNext2Str as "always"; moving the entries would change the written text.
constexpr SKeyword kFollowNextWords[] = {{"no", 0},     {"always", 1},     {"yes", 1}, {"true", 1},
                                    {"column", 2}, {"column-row", 3}, {"page", 4}};
constexpr SKeyword kPageModeWords[] = {{"single", 0}, {"even", 1}};
constexpr SKeyword kTextLineGridsWords[] = {{"none", 0}, {"all", 1}, {"baseline", 2}};
constexpr SKeyword kPositionWords[] = {{"static", 0}, {"absolute", 1}};
constexpr SKeyword kVerticalAlignWords[] = {{"top", 0}, {"middle", 1}, {"bottom", 2}, {"baseline", 3}};
constexpr SKeyword kBaselineShiftWords[] = {{"normal", 0}, {"super", 1}, {"sub", 2}};
constexpr SKeyword kDisplayWords[] = {{"block", 0}, {"none", 1}};
constexpr SKeyword kArrowHeadWords[] = {{"none", 0}, {"arrow", 1}, {"triangle", 2}, {"triangle-filled", 3}, {"filled", 3}};
constexpr SKeyword kArrowDrawWords[] = {{"square", 0}, {"round", 1}, {"direct", 2}};
// The short forms are for reading only: "s" reads as 0 and is written back as "shortest", "l"
// reads as 1 and is written back as "longest".
constexpr SKeyword kArrowRouteWords[] = {{"shortest", 0}, {"short", 0}, {"s", 0}, {"longest", 1}, {"long", 1}, {"l", 1}};
// The sign "-" stands before "dash" for the same number, so code that wants a proper word for 1
// has to skip it, as keywordsOf does. Nothing writes text from this table; listStyleType2Str uses
// the next one.
constexpr SKeyword kListStyleTypeWords[] = {{"none", 0},
                                       {"-", 1},
                                       {"dash", 1},
                                       {"disc", 2},
                                       {"bulled", 2},
                                       {"circle", 3},
                                       {"square", 4},
                                       {"box", 4},
                                       {"decimal", 5},
                                       {"decimal-leading-zero", 6},
                                       {"lower-alpha", 7},
                                       {"alpha", 7},
                                       {"upper-alpha", 8}};
// What listStyleType2Str writes: not the keywords it reads for 1 and 5 to 8.
constexpr SKeyword kListStyleTypeTextWords[] = {{"none", 0},   {"ndash", 1}, {"disc", 2}, {"circle", 3}, {"square", 4},
                                           {"1.", 5},     {"01.", 6},   {"a.", 7},   {"A.", 8}};
// What is drawn in front of a list item. Number 0 has no entry, so the "none" type gets an empty
// marker. The first four are spelt as escaped bytes, which keeps them independent of the encoding
// this source is saved in.
constexpr SKeyword kListStyleMarkerWords[] = {{"\xE2\x80\x93", 1}, {"\xE2\x97\x8F", 2}, {"\xE2\x97\x8B", 3},
                                         {"\xE2\x96\xA0", 4}, {"1.", 5},           {"01.", 6},
                                         {"a.", 7},           {"A.", 8}};
// The long and short forms are not in a fixed order: 0 is written "inc" and 6 "toc", but 7 is
// written as the longer "reference".
constexpr SKeyword kNumberGeneratorModeWords[] = {{"inc", 0},      {"incremental", 0},       {"dec", 1},
                                             {"decremental", 1}, {"page", 2},           {"pages", 3},
                                             {"next-page", 4}, {"prev-page", 5},        {"toc", 6},
                                             {"table-of-contents", 6}, {"reference", 7}, {"ref", 7}};
constexpr SKeyword kViewShapeWords[] = {{"rectangle", 0}, {"ellipse", 1},   {"diamond", 2}, {"document", 3},
                                   {"doc", 3},       {"documents", 4}, {"docs", 4},    {"none", 5}};
// The words are in capitals because they are looked up after upper-casing: "90n" finds "90N". A
// trailing N is another way to write the minus sign, so "270N" and "-270" both read as 3, and
// "-270" is the form written.
constexpr SKeyword kReferenceOrientationWords[] = {{"0", 1},   {"90", 2},  {"-270", 3}, {"270N", 3},
                                              {"180", 4}, {"270", 5}, {"-90", 6},  {"90N", 6}};
// This table and the next are used only by propertyKeywords. The numbers must still agree with
// what str2Weight and str2Style return, or the default word would be picked wrongly.
constexpr SKeyword kWeightWords[] = {{"normal", 0}, {"bold", 1}};
constexpr SKeyword kStyleWords[] = {{"normal", 0}, {"italic", 1}, {"oblique", 2}};
// Add new types in capitals, since the text is upper-cased before the lookup and a lower-case
// entry would never match. The order here is also the order of the list built by barcodeTypesText.
constexpr SKeyword kBarcodeWords[] = {{"C39", 1},      {"C39+", 2},    {"C39E", 3},    {"C39E+", 4},   {"C128A", 5},
                                 {"C128B", 6},    {"C128C", 7},   {"EAN128A", 8}, {"EAN128B", 9}, {"EAN128C", 10},
                                 {"C93", 11},     {"S25", 12},    {"S25+", 13},   {"I25", 14},    {"I25+", 15},
                                 {"I25B", 16},    {"I25B+", 17},  {"MSI", 18},    {"MSI+", 19},   {"CODABAR", 20},
                                 {"CODE11", 21},  {"ISBN", 22},   {"ISSN", 23},   {"EAN13", 24}};

}  // namespace

namespace {
// The keywords and what a word not among them reads as: the converter's own answer for
// an unknown word, written as its first keyword of letters ("dash", not "-").
template <std::size_t N, class E>
SPropertyKeywords keywordsOf(const SKeyword (&table)[N], E (*convert)(const std::string&)) {
  // The types do not tie the table to the converter, so a call with a converter for another enum
  // would still compile and give a wrong default. Keep the two in step in each call.
  SPropertyKeywords out;
  // No table holds an empty word, so converting one yields the default without stating it a second
  // time here.
  const auto unknown = static_cast<std::int32_t>(convert(std::string()));
  for (const SKeyword& k : table) {
    // Aliases are listed as well, so for "route" the words include "short" and "s" beside
    // "shortest".
    out.words.emplace_back(k.text);
    // Only the first fitting word is kept. For list-style-type the default is 1: "-" has that
    // number but is no letter, so "dash" is taken. The cast is needed because isalpha is undefined
    // for negative char values. If no word fits, readsAs stays empty.
    if (out.readsAs.empty() && k.value == unknown && std::isalpha(static_cast<unsigned char>(k.text[0])))
      out.readsAs = k.text;
  }
  return out;
}
}  // namespace

// The name must match exactly, in lower case and without spaces. A property that gets a new
// keyword table has to be added here by hand to be known to callers.
SPropertyKeywords propertyKeywords(const std::string& property) {
  if (property == "text-align" || property == "text-align-last") return keywordsOf(kTextAlignWords, str2TextAlign);
  if (property == "hyphens") return keywordsOf(kHyphensWords, str2Hyphens);
  if (property == "float") return keywordsOf(kFloatWords, str2Float);
  if (property == "clear") return keywordsOf(kClearWords, str2Clear);
  if (property == "page-break") return keywordsOf(kPageBreakWords, str2PageBreak);
  if (property == "follow-next") return keywordsOf(kFollowNextWords, str2FollowNext);
  if (property == "list-style-type") return keywordsOf(kListStyleTypeWords, str2ListStyleType);
  if (property == "vertical-align" || property == "valign") return keywordsOf(kVerticalAlignWords, str2VerticalAlign);
  if (property == "display") return keywordsOf(kDisplayWords, str2Display);
  if (property == "position") return keywordsOf(kPositionWords, str2Position);
  if (property == "font-kerning") return keywordsOf(kFontKerningWords, str2FontKerning);
  if (property == "head") return keywordsOf(kArrowHeadWords, str2ArrowHead);
  if (property == "draw") return keywordsOf(kArrowDrawWords, str2ArrowDraw);
  if (property == "route") return keywordsOf(kArrowRouteWords, str2ArrowRoute);
  if (property == "font-weight" || property == "marker-font-weight") return keywordsOf(kWeightWords, str2Weight);
  if (property == "font-style" || property == "marker-font-style") return keywordsOf(kStyleWords, str2Style);
  // An empty word list means that this function knows no keywords for the property, not that the
  // property accepts no value.
  return {};
}

Format str2Format(const std::string& text) { return fromText(text, kFormatWords, Format::General); }
// General has no word, so it is written as empty text, which str2Format reads as General again.
std::string format2Str(Format v) { return toText(v, kFormatWords, ""); }
std::vector<std::string> format2Arr() { return {"[general], number, date, time"}; }

PageBreak str2PageBreak(const std::string& text) { return fromText(text, kPageBreakWords, PageBreak::No); }
std::string pageBreak2Str(PageBreak v) { return toText(v, kPageBreakWords, "no"); }
// In these lists the square brackets mark the default, the value that an unknown word reads as.
// They are part of the text and not of the keyword: "[no]" itself is not in the table and reads as
// No only because it is unknown.
std::vector<std::string> pageBreak2Arr() { return {"[no]", "after", "before"}; }

NextColumn str2NextColumn(const std::string& text) { return fromText(text, kNextColumnWords, NextColumn::No); }
std::string nextColumn2Str(NextColumn v) { return toText(v, kNextColumnWords, "no"); }
std::vector<std::string> nextColumn2Arr() { return {"[no]", "before", "after", "before-after"}; }

PageNumberMode str2PageNumberMode(const std::string& text) {
  return fromText(text, kPageNumberModeWords, PageNumberMode::Cur);
}
std::string pageNumberMode2Str(PageNumberMode v) { return toText(v, kPageNumberModeWords, "cur"); }

TextAlign str2TextAlign(const std::string& text) { return fromText(text, kTextAlignWords, TextAlign::Left); }
std::string textAlign2Str(TextAlign v) { return toText(v, kTextAlignWords, "left"); }
std::vector<std::string> textAling2Arr() { return {"[left]", "center", "right", "justify", "stretched"}; }

FontKerning str2FontKerning(const std::string& text) { return fromText(text, kFontKerningWords, FontKerning::Auto); }
std::string fontKerning2Str(FontKerning v) { return toText(v, kFontKerningWords, "auto"); }
std::vector<std::string> fontKerning2Arr() { return {"[auto]", "normal", "none"}; }

Hyphens str2Hyphens(const std::string& text) { return fromText(text, kHyphensWords, Hyphens::Manual); }
std::string hyphens2Str(Hyphens v) { return toText(v, kHyphensWords, "manual"); }
std::vector<std::string> hyphens2Arr() { return {"[manual]", "auto", "none"}; }

HyphenatorMethod str2HyphenatorMethod(const std::string& text) {
  return fromText(text, kHyphenatorMethodWords, HyphenatorMethod::Buildin);
}
std::string hyphenatorMethod2Str(HyphenatorMethod v) { return toText(v, kHyphenatorMethodWords, "buildin"); }
std::vector<std::string> hyphenatorMethod2Arr() { return {"[buildin]", "voikko"}; }

// The default here is BreakWord, not the first word of the table, so a misspelt value allows
// breaking inside words.
WordWrap str2WordWrap(const std::string& text) { return fromText(text, kWordWrapWords, WordWrap::BreakWord); }
std::string wordWrap2Str(WordWrap v) {
  // Compares by order instead of looking the number up: numbers below Normal are written "normal"
  // too, and larger ones "break-word".
  return static_cast<std::int32_t>(v) <= static_cast<std::int32_t>(WordWrap::Normal) ? "normal" : "break-word";
}

WhiteSpace str2WhiteSpace(const std::string& text) { return fromText(text, kWhiteSpaceWords, WhiteSpace::Normal); }
// Anything other than Normal is written "nowrap", including a number that has no word.
std::string whiteSpace2Str(WhiteSpace v) { return v == WhiteSpace::Normal ? "normal" : "nowrap"; }

// This one reads text into a value and the next writes a value as text, so the two names run the
// other way round from the other pairs. Go by the parameter types when calling them.
BleedMark bleedMark2Str(const std::string& text) { return fromText(text, kBleedMarkWords, BleedMark::None); }
std::string str2BleedMark(BleedMark v) { return toText(v, kBleedMarkWords, "none"); }

BlockBreak str2BlockBreak(const std::string& text) { return fromText(text, kBlockBreakWords, BlockBreak::Break); }
std::string blockBreak2Str(BlockBreak v) { return v == BlockBreak::No ? "break" : toText(v, kBlockBreakWords, "break"); }
std::vector<std::string> blockBreak2Arr() { return {"[break]", "avoid", "avoid-more", "no"}; }

LeaderPattern str2LeaderPattern(const std::string& text) {
  return fromText(text, kLeaderPatternWords, LeaderPattern::Dots);
}
std::string leaderPattern2Str(LeaderPattern v) { return toText(v, kLeaderPatternWords, "dots"); }
std::vector<std::string> leaderPatterns2Arr() { return {"[dots]", "space", "rule"}; }

Float str2Float(const std::string& text) { return fromText(text, kFloatWords, Float::None); }
std::string float2Str(Float v) { return toText(v, kFloatWords, "none"); }
std::vector<std::string> float2Arr() { return {"[none]", "left", "right", "center"}; }

Clear str2Clear(const std::string& text) { return fromText(text, kClearWords, Clear::None); }
std::string clear2Str(Clear v) { return toText(v, kClearWords, "none"); }
std::vector<std::string> clear2Arr() { return {"[none]", "left", "right", "center", "all"}; }

FollowNext str2FollowNext(const std::string& text) { return fromText(text, kFollowNextWords, FollowNext::No); }
std::string followNext2Str(FollowNext v) { return toText(v, kFollowNextWords, "no"); }
std::vector<std::string> followNext2Arr() { return {"[no]", "yes", "page", "column", "column-row"}; }

PageMode str2PageMode(const std::string& text) { return fromText(text, kPageModeWords, PageMode::Single); }
// Tests for Single only; any other number is written "even".
std::string pageMode2Str(PageMode v) { return v == PageMode::Single ? "single" : "even"; }
std::vector<std::string> pageMode2Arr() { return {"[single]", "even"}; }

TextLineGrids str2TextLineGrids(const std::string& text) {
  return fromText(text, kTextLineGridsWords, TextLineGrids::None);
}
// Writes the value as text like the functions ending in 2Str, and differs from its type only in
// the case of the first letter.
std::string textLineGrids(TextLineGrids v) { return toText(v, kTextLineGridsWords, "none"); }

Position str2Position(const std::string& text) { return fromText(text, kPositionWords, Position::Static); }
std::string position2Str(Position v) { return toText(v, kPositionWords, "static"); }
std::vector<std::string> position2Arr() { return {"[static]", "absolute"}; }

VerticalAlign str2VerticalAlign(const std::string& text) {
  return fromText(text, kVerticalAlignWords, VerticalAlign::Top);
}
std::string verticalAlign2Str(VerticalAlign v) { return toText(v, kVerticalAlignWords, "top"); }
std::vector<std::string> verticalAlign2Arr() { return {"[top]", "middle", "bottom"}; }

BaselineShift str2BaselineShift(const std::string& text) {
  return fromText(text, kBaselineShiftWords, BaselineShift::Normal);
}
std::string baselineShift2Str(BaselineShift v) { return toText(v, kBaselineShiftWords, "normal"); }
std::vector<std::string> baselineShift2Arr() { return {"[normal]", "super", "sub"}; }

Display str2Display(const std::string& text) { return fromText(text, kDisplayWords, Display::Block); }
std::string display2Str(Display v) { return toText(v, kDisplayWords, "block"); }

ArrowHead str2ArrowHead(const std::string& text) { return fromText(text, kArrowHeadWords, ArrowHead::None); }
std::string arrowHead2Str(ArrowHead v) { return toText(v, kArrowHeadWords, "none"); }
std::vector<std::string> arrowHead2Arr() { return {"[none]", "arrow", "triangle", "triangle-filled"}; }

ArrowDraw str2ArrowDraw(const std::string& text) { return fromText(text, kArrowDrawWords, ArrowDraw::Square); }
std::string arrowDraw2Str(ArrowDraw v) { return toText(v, kArrowDrawWords, "square"); }
std::vector<std::string> arrowDraw2Arr() { return {"[square]", "round", "direct"}; }

ArrowRoute str2ArrowRoute(const std::string& text) { return fromText(text, kArrowRouteWords, ArrowRoute::Shortest); }
std::string arrowRoute2Str(ArrowRoute v) { return toText(v, kArrowRouteWords, "shortest"); }
std::vector<std::string> arrowRoute2Arr() { return {"[shortest]", "longest"}; }

PaperCorner str2PaperCorner(const std::string& text) {
  // Only "right", in any letter case, gives the right corner; everything else, empty text
  // included, gives the left.
  return keywordLower(text) == "right" ? PaperCorner::Right : PaperCorner::Left;
}
std::string paperCorner2Str(PaperCorner) { return "left"; }
std::vector<std::string> paperCorner2Arr() { return {"[left]", "right"}; }

ListStyleType str2ListStyleType(const std::string& text) {
  return fromText(text, kListStyleTypeWords, ListStyleType::Dash);
}
std::string listStyleType2Str(ListStyleType v) { return toText(v, kListStyleTypeTextWords, "none"); }
// Gives the text to draw, whereas listStyleType2Str gives a name: a disc is "disc" there and a
// symbol here. The two agree for the numbered types, such as "1." or "a.".
std::string listStyleType2Marker(ListStyleType v) { return toText(v, kListStyleMarkerWords, ""); }
std::vector<std::string> listStyleType2Arr() { return {"dash", "disc", "circle", "square", "1.", "01.", "a.", "A."}; }

NumberGeneratorMode str2NumberGeneratorMode(const std::string& text) {
  return fromText(text, kNumberGeneratorModeWords, NumberGeneratorMode::Inc);
}
std::string numberGeneratorMode2Str(NumberGeneratorMode v) { return toText(v, kNumberGeneratorModeWords, ""); }
std::vector<std::string> numberGeneratorMode2Arr() {
  return {"[inc]", "dec", "page", "pages", "next-page", "prev-page", "toc", "reference"};
}

ViewShape str2ViewShape(const std::string& text) { return fromText(text, kViewShapeWords, ViewShape::Rectangle); }
std::string viewShape2Str(ViewShape v) { return toText(v, kViewShapeWords, "rectangle"); }
std::vector<std::string> viewShape2Arr() {
  return {"[rectangle]", "ellipse", "diamond", "document", "documents", "none"};
}

ReferenceOrientation str2ReferenceOrientation(const std::string& text) {
  return fromUpperText(text, kReferenceOrientationWords, ReferenceOrientation::R0);
}
std::string referenceOrientation2Str(ReferenceOrientation v) { return toText(v, kReferenceOrientationWords, "0"); }
// The sign is kept: RMinus270 gives -270 and not 90, although both turns end in the same position.
// R0 and numbers outside the enum fall to the default and give 0.
float referenceOrientation2Angle(ReferenceOrientation v) {
  switch (v) {
    case ReferenceOrientation::R90: return 90.0f;
    case ReferenceOrientation::RMinus270: return -270.0f;
    case ReferenceOrientation::R180: return 180.0f;
    case ReferenceOrientation::R270: return 270.0f;
    case ReferenceOrientation::RMinus90: return -90.0f;
    default: return 0.0f;
  }
}
// True when the direction stays on the horizontal axis, so a half turn counts and all four quarter
// turns do not.
bool isHorizDir(ReferenceOrientation v) { return v == ReferenceOrientation::R0 || v == ReferenceOrientation::R180; }
std::vector<std::string> referenceOrientation2Arr() { return {"[0]", "90", "-90", "90N", "180", "270", "-270", "270N"}; }

// No keyword spells None, so it stands for any type that is not in the table.
Barcode str2Barcode(const std::string& text) { return fromUpperText(text, kBarcodeWords, Barcode::None); }
// The fallback "none" is not a barcode type, so reading it back gives None again.
std::string barcode2Str(Barcode v) { return toText(v, kBarcodeWords, "none"); }
std::string barcodeTypesText() {
  std::string out;
  // The separator goes before each type but the first, for which the text is still empty, so the
  // result starts "C39, C39+, C39E" and has no trailing comma. Making the type a std::string is
  // what lets the two parts be joined with +.
  for (const SKeyword& k : kBarcodeWords) out += (out.empty() ? "" : ", ") + std::string(k.text);
  return out;
}

// Never fails: whatever is not recognised as true is false, so "Yes" and "TRUE" are true, while
// "on", "2" and empty text are false.
bool str2Boolean(const std::string& text) {
  if (text == "1") return true;
  const std::string s = keywordLower(text);
  return s == "true" || s == "yes";
}

// The flag only picks the pair of words. Both pairs read back correctly through str2Boolean, which
// knows "yes" and "true" and takes "no" and "false" as false.
std::string boolean2Str(bool value, bool yesNo) {
  if (yesNo) return value ? "yes" : "no";
  return value ? "true" : "false";
}
