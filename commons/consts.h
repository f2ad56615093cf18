#pragma once
// Enumerations shared by several libraries, with their keyword conversions.
// str2X never fails (unknown text gives the default); X2Arr lists the editor's choices,
// the default first in square brackets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ColorSpace : std::int32_t { Auto = 0, Rgb = 1, Cmyk = 2, Gray = 3, Spot = 4 };
enum class Decoration : std::int32_t { NotGiven = 0, None = 1, Underline = 2, Overline = 3, LineThrough = 4, Wavy = 5 };
enum class TextTransform : std::int32_t { None = 0, Uppercase = 1, Lowercase = 2, Capitalize = 3 };
enum class BackgroundRepeat : std::int32_t { NoRepeat = 0, Repeat = 1, RepeatX = 2, RepeatY = 3 };
enum class BackgroundPosition : std::int32_t { Auto = 0, Start = 1, Center = 2, End = 3 };
enum class ConvertImages : std::int32_t { No = 0, Transform = 1, ByProfile = 2 };
enum class FontSubset : std::int32_t { Cid = 0, Ttf = 1, Full = 2, Standard = 3 };
enum class Weight : std::int32_t { Normal = 0, Bold = 1 };
enum class Style : std::int32_t { Normal = 0, Italic = 1, Oblique = 2 };
enum class FontVariant : std::int32_t { Normal = 0, SmallCaps = 1 };
enum class Clipping : std::int32_t { Auto = 0, Yes = 1, No = 2 };
enum class PageRepeat : std::int32_t { Ignore = 0, Auto = 1, Odd = 2, Even = 3 };
enum class QuoteCopy : std::int32_t { Title = 0, Number = 1 };
enum class BreakMode : std::int32_t { Revert = 0, Reset = 1, CanNot = 2 };
// The place of an item among its siblings.
enum class Placement : std::int32_t { Only = 0, First = 1, Middle = 2, Last = 3 };
// The answer of offering a word to a band of a line: placed; the band takes no words (go
// to the next band); the line is finished; the word overflows this band (try the next).
enum class WordFitter : std::int32_t { Placed = 0, SkipBand = 1, LineFinished = 2, Overflow = 3 };
// The letter of the PDF path-painting operator; a new brush paints nothing.
enum class BrushMode : char { Nothing = 'n', Fill = 'f', Stroke = 'S', FillStroke = 'B' };

ColorSpace str2ColorSpace(const std::string& text);
std::string colorSpace2Str(ColorSpace v);  // upper case: "RGB" for 0 and 1
std::vector<std::string> colorSpace2Arr();
std::string colorSpace2Device(ColorSpace v);  // "DeviceRGB", "DeviceCMYK" (spot too), "DeviceGray"

Decoration str2Decoration(const std::string& text, Decoration def);
std::string decoration2Str(Decoration v);
std::vector<std::string> decoration2Arr();

TextTransform str2TextTransform(const std::string& text);
std::string textTransform2Str(TextTransform v);
std::vector<std::string> textTransform2Arr();

BackgroundRepeat str2BackgroundRepeat(const std::string& text);
std::string backgroundRepeat2Str(BackgroundRepeat v);
std::vector<std::string> backgroundRepeat2Arr();

BackgroundPosition str2BackgroundPosition(const std::string& text);
std::string backgroundPosition2Str(BackgroundPosition v);
std::vector<std::string> backgroundPosition2Arr();

ConvertImages str2ConvertImages(const std::string& text);
std::string convertImagesStr(ConvertImages v);
std::vector<std::string> convertImages2Arr();

// "none"/"standard" mean the standard fonts only for the standard families (or no family).
// Whether a family names a standard font: times, arial, helvetica, courier, symbol or
// zapfdingbats, in any case.
bool isStandardFontFamily(const std::string& family);
FontSubset str2FontSubset(const std::string& text, const std::string& family);
std::string fontSubset2Str(FontSubset v);
std::vector<std::string> fontSubset2Arr();

Weight str2Weight(const std::string& text);
std::string weight2Str(Weight v);
std::vector<std::string> weight2Arr();

Style str2Style(const std::string& text);
std::string style2Str(Style v);
std::vector<std::string> style2Arr();

FontVariant str2FontVariant(const std::string& text);
std::string fontVariant2Str(FontVariant v);
std::vector<std::string> fontVariant2Arr();

Clipping str2Clipping(const std::string& text);
std::string clipping2Str(Clipping v);
std::vector<std::string> clipping2Arr();

PageRepeat str2PageRepeat(const std::string& text);
std::string pageRepeat2Str(PageRepeat v);
std::vector<std::string> pageRepeat2Arr();

QuoteCopy str2QuoteCopy(const std::string& text);
std::string quoteCopy2Str(QuoteCopy v);

std::string breakMode2Str(BreakMode v);  // "" for numbers without a keyword

// The lower case in which keywords are compared: ASCII, plus the characters whose lower
// case is an ASCII letter; every other byte stays as it is.
std::string keywordLower(std::string_view text);

// Asked for every box many times per line: inline.
inline bool isFirstPlace(Placement p) { return p == Placement::Only || p == Placement::First; }
inline bool isLastPlace(Placement p) { return p == Placement::Only || p == Placement::Last; }
