#pragma once
// Enumerations of the style engine's own properties, with their keyword conversions.
// str2X never fails: unknown text gives the enumeration's default. X2Str gives a fixed
// text for numbers without a keyword. X2Arr lists the editor's choices, the default
// first in square brackets. The numbers are shared with the layout and the renderer.
#include <cstdint>
#include <string>
#include <vector>

enum class Format : std::int32_t { General = 0, Number = 1, Date = 3, Time = 4 };
enum class PageBreak : std::int32_t { No = 0, After = 1, Before = 2 };
enum class NextColumn : std::int32_t { No = 0, After = 1, Before = 2, BeforeAfter = 3 };
enum class PageNumberMode : std::int32_t { Cur = 0, Next = 1, Prev = 2, Last = 3, Percent = 4 };
enum class TextAlign : std::int32_t { Left = 0, Center = 1, Right = 2, Justify = 3, Stretched = 4 };
enum class FontKerning : std::int32_t { Auto = 0, Normal = 1, None = 2 };
enum class Hyphens : std::int32_t { Manual = 0, Auto = 1, None = 2 };
enum class HyphenatorMethod : std::int32_t { Buildin = 0, Voikko = 1 };
enum class WordWrap : std::int32_t { Normal = 1, BreakWord = 2 };
enum class WhiteSpace : std::int32_t { Normal = 0, Nowrap = 1 };
enum class BleedMark : std::int32_t { None = 0, Crop = 1, Bleed = 2, ColorBars = 3, Registration = 4, Information = 5 };
// No (1000) lies outside the sequence on purpose: it is written as "break".
enum class BlockBreak : std::int32_t { Break = 0, Avoid = 1, AvoidMore = 2, No = 1000 };
enum class LeaderPattern : std::int32_t { Dots = 0, Space = 1, Rule = 2 };
enum class Float : std::int32_t { None = 0, Left = 1, Right = 2, Center = 3 };
enum class Clear : std::int32_t { None = 0, Left = 1, Right = 2, Center = 3, All = 4 };
enum class FollowNext : std::int32_t { No = 0, Always = 1, Column = 2, ColumnRow = 3, Page = 4 };
enum class PageMode : std::int32_t { Single = 0, Even = 1 };
enum class TextLineGrids : std::int32_t { None = 0, All = 1, Baseline = 2 };
enum class Position : std::int32_t { Static = 0, Absolute = 1 };
enum class VerticalAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2, Baseline = 3 };
enum class BaselineShift : std::int32_t { Normal = 0, Super = 1, Sub = 2 };
enum class Display : std::int32_t { Block = 0, None = 1 };
enum class ArrowHead : std::int32_t { None = 0, Arrow = 1, Triangle = 2, TriangleFilled = 3 };
enum class ArrowDraw : std::int32_t { Square = 0, Round = 1, Direct = 2 };
enum class ArrowRoute : std::int32_t { Shortest = 0, Longest = 1 };
enum class PaperCorner : std::int32_t { Right = 0, Left = 1 };
enum class ListStyleType : std::int32_t {
  None = 0,
  Dash = 1,
  Disc = 2,
  Circle = 3,
  Square = 4,
  Decimal = 5,
  DecimalLeadingZero = 6,
  LowerAlpha = 7,
  UpperAlpha = 8
};
enum class NumberGeneratorMode : std::int32_t {
  Inc = 0,
  Dec = 1,
  Page = 2,
  Pages = 3,
  NextPage = 4,
  PrevPage = 5,
  Toc = 6,
  Reference = 7
};
enum class ViewShape : std::int32_t { Rectangle = 0, Ellipse = 1, Diamond = 2, Document = 3, Documents = 4, None = 5 };
// The "N" keywords name the same turns as the negative angles.
enum class ReferenceOrientation : std::int32_t { R0 = 1, R90 = 2, RMinus270 = 3, R180 = 4, R270 = 5, RMinus90 = 6 };
enum class Barcode : std::int32_t {
  None = 0,
  C39 = 1,
  C39Plus = 2,
  C39E = 3,
  C39EPlus = 4,
  C128A = 5,
  C128B = 6,
  C128C = 7,
  EAN128A = 8,
  EAN128B = 9,
  EAN128C = 10,
  C93 = 11,
  S25 = 12,
  S25Plus = 13,
  I25 = 14,
  I25Plus = 15,
  I25B = 16,
  I25BPlus = 17,
  MSI = 18,
  MSIPlus = 19,
  Codabar = 20,
  Code11 = 21,
  ISBN = 22,
  ISSN = 23,
  EAN13 = 24
};

Format str2Format(const std::string& text);
std::string format2Str(Format v);
std::vector<std::string> format2Arr();  // one entry holding all four keywords

PageBreak str2PageBreak(const std::string& text);
std::string pageBreak2Str(PageBreak v);
std::vector<std::string> pageBreak2Arr();

NextColumn str2NextColumn(const std::string& text);
std::string nextColumn2Str(NextColumn v);
std::vector<std::string> nextColumn2Arr();

PageNumberMode str2PageNumberMode(const std::string& text);
std::string pageNumberMode2Str(PageNumberMode v);

// The keywords of a property that takes one keyword and nothing else (text-align,
// hyphens, list-style-type...), lower-case, in table order, and the value a word not
// among them reads as; no keywords for every other property.
struct SPropertyKeywords {
  std::vector<std::string> words;
  std::string readsAs;
};
SPropertyKeywords propertyKeywords(const std::string& property);

TextAlign str2TextAlign(const std::string& text);
std::string textAlign2Str(TextAlign v);
std::vector<std::string> textAling2Arr();

FontKerning str2FontKerning(const std::string& text);
std::string fontKerning2Str(FontKerning v);
std::vector<std::string> fontKerning2Arr();

Hyphens str2Hyphens(const std::string& text);
std::string hyphens2Str(Hyphens v);
std::vector<std::string> hyphens2Arr();

HyphenatorMethod str2HyphenatorMethod(const std::string& text);
std::string hyphenatorMethod2Str(HyphenatorMethod v);
std::vector<std::string> hyphenatorMethod2Arr();

WordWrap str2WordWrap(const std::string& text);
std::string wordWrap2Str(WordWrap v);

WhiteSpace str2WhiteSpace(const std::string& text);
std::string whiteSpace2Str(WhiteSpace v);

// The names run the other way round: bleedMark2Str reads the text.
BleedMark bleedMark2Str(const std::string& text);
std::string str2BleedMark(BleedMark v);

BlockBreak str2BlockBreak(const std::string& text);
std::string blockBreak2Str(BlockBreak v);
std::vector<std::string> blockBreak2Arr();

LeaderPattern str2LeaderPattern(const std::string& text);
std::string leaderPattern2Str(LeaderPattern v);
std::vector<std::string> leaderPatterns2Arr();

Float str2Float(const std::string& text);
std::string float2Str(Float v);
std::vector<std::string> float2Arr();

Clear str2Clear(const std::string& text);
std::string clear2Str(Clear v);
std::vector<std::string> clear2Arr();

FollowNext str2FollowNext(const std::string& text);
std::string followNext2Str(FollowNext v);
std::vector<std::string> followNext2Arr();

PageMode str2PageMode(const std::string& text);
std::string pageMode2Str(PageMode v);
std::vector<std::string> pageMode2Arr();

// Value to text. A style getter of the same name exists: call this one as ::textLineGrids.
TextLineGrids str2TextLineGrids(const std::string& text);
std::string textLineGrids(TextLineGrids v);

Position str2Position(const std::string& text);
std::string position2Str(Position v);
std::vector<std::string> position2Arr();

VerticalAlign str2VerticalAlign(const std::string& text);
std::string verticalAlign2Str(VerticalAlign v);
std::vector<std::string> verticalAlign2Arr();

BaselineShift str2BaselineShift(const std::string& text);
std::string baselineShift2Str(BaselineShift v);
std::vector<std::string> baselineShift2Arr();

Display str2Display(const std::string& text);
std::string display2Str(Display v);

ArrowHead str2ArrowHead(const std::string& text);
std::string arrowHead2Str(ArrowHead v);
std::vector<std::string> arrowHead2Arr();

ArrowDraw str2ArrowDraw(const std::string& text);
std::string arrowDraw2Str(ArrowDraw v);
std::vector<std::string> arrowDraw2Arr();

ArrowRoute str2ArrowRoute(const std::string& text);
std::string arrowRoute2Str(ArrowRoute v);
std::vector<std::string> arrowRoute2Arr();

// Only "right" is recognised; every other text is left. The text form is always "left".
PaperCorner str2PaperCorner(const std::string& text);
std::string paperCorner2Str(PaperCorner v);
std::vector<std::string> paperCorner2Arr();

ListStyleType str2ListStyleType(const std::string& text);
std::string listStyleType2Str(ListStyleType v);
// The marker text a list item shows ("–", "●", "○", "■", "1.", "01.", "a.", "A.").
std::string listStyleType2Marker(ListStyleType v);
std::vector<std::string> listStyleType2Arr();  // no default entry

NumberGeneratorMode str2NumberGeneratorMode(const std::string& text);
std::string numberGeneratorMode2Str(NumberGeneratorMode v);
std::vector<std::string> numberGeneratorMode2Arr();

ViewShape str2ViewShape(const std::string& text);
std::string viewShape2Str(ViewShape v);
std::vector<std::string> viewShape2Arr();

// Compared upper-cased, so "90n" reads as "90N".
ReferenceOrientation str2ReferenceOrientation(const std::string& text);
std::string referenceOrientation2Str(ReferenceOrientation v);
float referenceOrientation2Angle(ReferenceOrientation v);  // degrees
bool isHorizDir(ReferenceOrientation v);                   // 0 or 180 degrees
std::vector<std::string> referenceOrientation2Arr();

// Compared upper-cased.
Barcode str2Barcode(const std::string& text);
std::string barcode2Str(Barcode v);
// Every barcode type keyword, ", " between them, for messages.
std::string barcodeTypesText();

// True for "true", "yes" (any case) and "1".
bool str2Boolean(const std::string& text);
std::string boolean2Str(bool value, bool yesNo);
