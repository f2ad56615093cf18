/*
 * Turns a colour text into one of the colour object classes and supplies the reading and writing
 * helpers those classes share. SColor passes its text to makeColorObject, which picks a class from
 * the first or last characters, and that class's constructor parses the details. For the
 * functional notations the constructor comes back here: forEachColorFunction finds the brackets,
 * colorParts cuts the arguments and colorNumber reads each one. The compiled expressions, the
 * initial object and the absent colour are function-local statics, built on first use and shared
 * afterwards.
 */
#include "commons/graphics/color.h"

#include "commons/graphics/colorcmyk.h"
#include "commons/graphics/colorgray.h"
#include "commons/graphics/colornone.h"
#include "commons/graphics/colorrgb.h"
#include "commons/graphics/colorspot.h"
#include "commons/graphics/colortext.h"
#include "commons/nonumber.h"
#include "commons/numtext.h"
#include "commons/textutil.h"

// PCRE2 needs the code unit width before its header is included. With 8, the plain pcre2_ names
// stand for the functions that work on bytes, which matches std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// A compiled expression that lives as long as the process; matching allocates its
// match data per call, so it is safe to share between threads.
class TRegex {
public:
  // A pattern that does not compile leaves code_ null and raises nothing; valid() reports it, and
  // forEach then finds no matches.
  TRegex(const std::string& pattern, std::uint32_t flags) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &err,
                          &offset, nullptr);
  }
  ~TRegex() { pcre2_code_free(code_); }
  // The object owns code_, so a copy would free the same expression a second time.
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;

  bool valid() const { return code_ != nullptr; }

  // fn(ovector, group count) for every match, left to right.
  template <class F>
  void forEach(const std::string& text, F&& fn) const {
    if (!code_) return;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code_, nullptr);
    if (!md) return;
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE start = 0;
    // The bound includes the end of the text, so an empty match there, or in an empty text, is
    // still found.
    while (start <= text.size()) {
      // The whole text is passed with a start offset instead of a shortened string, so "^" and
      // lookbehind still see what comes before the offset.
      int rc = pcre2_match(code_, subject, text.size(), start, 0, md, nullptr);
      // Negative results cover both "no match" and matching errors; either one ends the walk.
      if (rc < 0) break;
      PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
      fn(ov, rc);
      // Going on at the end of the match keeps matches from overlapping.
      if (ov[1] > ov[0]) {
        start = ov[1];
      } else {
        // An empty match: step over one character (a whole UTF-8 sequence).
        start = ov[1] + 1;
        while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
      }
    }
    pcre2_match_data_free(md);
  }

private:
  pcre2_code* code_ = nullptr;
};

// Collects the text between matches, with "from" marking the end of the last separator. The
// remainder is added after the loop, so the result has at least one part, even for an empty text.
// A separator at the very start or end leaves an empty part there: ",1" gives "" and "1".
std::vector<std::string> splitBy(const TRegex& re, const std::string& text) {
  std::vector<std::string> parts;
  PCRE2_SIZE from = 0;
  re.forEach(text, [&](PCRE2_SIZE* ov, int) {
    if (ov[1] == ov[0] && ov[0] == from) return;  // an empty match adds no empty part
    parts.emplace_back(text, from, ov[0] - from);
    from = ov[1];
  });
  parts.emplace_back(text, from, std::string::npos);
  return parts;
}

// A run of spaces and commas is one separator, so "1, 2", "1,2" and "1 2" split alike. Tabs and
// line breaks do not separate.
const std::string kPartSeparator = "[ ,]+";

const TRegex& partSeparator() {
  static const TRegex re(kPartSeparator, 0);
  return re;
}

// Group 1 is the function name and group 2 its arguments, as forEachColorFunction expects. The
// lazy ".*?" ends at the first ")", so brackets cannot nest. Flags of 0 keep the names
// case-sensitive, and the patterns are not anchored, so a function is found anywhere in the text.
const TRegex& functionPattern(ColorFunction which) {
  static const TRegex rgb("(rgba|rgb)\\((.*?)\\)", 0);
  static const TRegex cmyk("(cmyk)\\((.*?)\\)", 0);
  static const TRegex gray("(gray)\\((.*?)\\)", 0);
  switch (which) {
    case ColorFunction::Rgb: return rgb;
    case ColorFunction::Cmyk: return cmyk;
    default: return gray;
  }
}

// The name views a string literal, which lives as long as the program; rgb is 0xRRGGBB.
struct SNamedColor {
  std::string_view name;
  std::int32_t rgb;
};

// Sorted by name for the binary search.
constexpr std::array<SNamedColor, 140> kNamedColors{{
    {"aliceblue", 0xf0f8ff},      {"antiquewhite", 0xfaebd7},  {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},     {"azure", 0xf0ffff},         {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},         {"black", 0x000000},         {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},           {"blueviolet", 0x8a2be2},    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},      {"cadetblue", 0x5f9ea0},     {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},      {"coral", 0xff7f50},         {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},       {"crimson", 0xdc143c},       {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},       {"darkcyan", 0x008b8b},      {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},       {"darkgreen", 0x006400},     {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},    {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},     {"darkred", 0x8b0000},       {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},   {"darkslateblue", 0x483d8b}, {"darkslategray", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},  {"darkviolet", 0x9400d3},    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},    {"dimgray", 0x696969},       {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},      {"floralwhite", 0xfffaf0},   {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},        {"gainsboro", 0xdcdcdc},     {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},           {"goldenrod", 0xdaa520},     {"gray", 0x808080},
    {"green", 0x008000},          {"greenyellow", 0xadff2f},   {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},        {"indianred", 0xcd5c5c},     {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},          {"khaki", 0xf0e68c},         {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},  {"lawngreen", 0x7cfc00},     {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},      {"lightcoral", 0xf08080},    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3}, {"lightgreen", 0x90ee90},
    {"lightpink", 0xffb6c1},      {"lightsalmon", 0xffa07a},   {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},   {"lightslategray", 0x778899}, {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},    {"lime", 0x00ff00},          {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},          {"magenta", 0xff00ff},       {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd},  {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},   {"mediumseagreen", 0x3cb371}, {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc}, {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},   {"mintcream", 0xf5fffa},     {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},       {"navajowhite", 0xffdead},   {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},        {"olive", 0x808000},         {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},         {"orangered", 0xff4500},     {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},  {"palegreen", 0x98fb98},     {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},  {"papayawhip", 0xffefd5},    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},           {"pink", 0xffc0cb},          {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},     {"purple", 0x800080},        {"rebeccapurple", 0x663399},
    {"red", 0xff0000},            {"rosybrown", 0xbc8f8f},     {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},    {"salmon", 0xfa8072},        {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},       {"seashell", 0xfff5ee},      {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},         {"skyblue", 0x87ceeb},       {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},      {"snow", 0xfffafa},          {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},      {"tan", 0xd2b48c},           {"teal", 0x008080},
    {"thistle", 0xd8bfd8},        {"tomato", 0xff6347},        {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},         {"wheat", 0xf5deb3},         {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},     {"yellow", 0xffff00},
}};

// The strict comparison refuses duplicates as well as wrong order. Being checked at compile time,
// a misplaced new entry stops the build instead of making getColorByName miss names.
constexpr bool namesSorted() {
  for (std::size_t i = 1; i < kNamedColors.size(); ++i)
    if (!(kNamedColors[i - 1].name < kNamedColors[i].name)) return false;
  return true;
}
static_assert(namesSorted(), "colour names must stay sorted");

// The order of the tests decides the class. The text must not be empty, because text[0] and
// text.back() are read unchecked; SColor's constructor sees to that. Names are looked up after the
// prefixes and must match exactly, so "red" becomes a TRGBA while "Red" and "none" become a TNone.
TSpacePtr makeColorObject(const std::string& text) {
  if (text[0] == '@') return std::make_shared<TCMYK>(text);
  if (text[0] == '#') return std::make_shared<TRGBA>(text);
  if (text.back() == '%') return std::make_shared<TGray>(text);
  if (startsWith(text, "rgb")) return std::make_shared<TRGBA>(text);
  if (startsWith(text, "cmyk")) return std::make_shared<TCMYK>(text);
  // The colour name "gray" is #808080, not a gray() function without arguments (black).
  if (startsWith(text, "gray") && text != "gray") return std::make_shared<TGray>(text);
  if (startsWith(text, "spot")) return std::make_shared<TSpot>(text);
  if (getColorByName(text) != -1) return std::make_shared<TRGBA>(text);
  return std::make_shared<TNone>(text);
}

// This is a TRGBA with unset components, not a TNone, so a default SColor does not equal
// SColor::absent() although neither is drawn.
const TSpacePtr& defaultObject() {
  static const TSpacePtr object = std::make_shared<TRGBA>("none");
  return object;
}

}  // namespace

// ---- reading helpers ------------------------------------------------------------

void forEachColorFunction(ColorFunction which, const std::string& text,
                          const std::function<void(const std::string&, const std::string&)>& fn) {
  // The function name and the arguments are handed over as fresh strings, so the callback may keep
  // them. A match lacking either group is passed over.
  functionPattern(which).forEach(text, [&](PCRE2_SIZE* ov, int groups) {
    if (groups < 3 || ov[2] == PCRE2_UNSET || ov[4] == PCRE2_UNSET) return;
    fn(text.substr(ov[2], ov[3] - ov[2]), text.substr(ov[4], ov[5] - ov[4]));
  });
}

// Removes the one empty part that a separator can leave at either end: " 1, 2 " splits into "",
// "1", "2", "" and returns "1", "2". The size tests keep at least one part, so empty arguments
// return a single empty string, which colorNumber reads as 0.
std::vector<std::string> colorParts(const std::string& args) {
  std::vector<std::string> parts = splitBy(partSeparator(), args);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  if (parts.size() > 1 && parts.front().empty()) parts.erase(parts.begin());
  return parts;
}

// Checks the form by hand first: optional sign, digits with an optional point, optional exponent,
// and nothing after them. So "-.5" and "1e-2" are read, while "50%", "1px" and "." give 0. Failure
// cannot be told from a real 0.
float colorNumber(const std::string& part) {
  const char* p = part.data();
  const char* end = p + part.size();
  const char* s = p;
  if (s < end && (*s == '+' || *s == '-')) ++s;
  const char* digits = s;
  std::size_t intDigits = 0, fracDigits = 0;
  while (s < end && *s >= '0' && *s <= '9') ++s, ++intDigits;
  if (s < end && *s == '.') {
    ++s;
    while (s < end && *s >= '0' && *s <= '9') ++s, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0.0f;
  if (s < end && (*s == 'e' || *s == 'E')) {
    const char* e = s + 1;
    if (e < end && (*e == '+' || *e == '-')) ++e;
    if (e >= end || *e < '0' || *e > '9') return 0.0f;
    while (e < end && *e >= '0' && *e <= '9') ++e;
    s = e;
  }
  if (s != end) return 0.0f;
  float v = 0.0f;
  // from_chars ignores the locale, so the decimal point stays "." everywhere. It does not accept a
  // leading "+", which is why reading starts after the sign and the last line puts a minus back.
  auto r = std::from_chars(digits, end, v, std::chars_format::general);
  // Beyond the float range (too large or too small) the number is unreadable: 0.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return 0.0f;
  return (p < end && *p == '-') ? -v : v;
}

float colorClamp(float v) {
  if (v > 1.0f) return 1.0f;
  if (v < 0.0f) return 0.0f;
  return v;  // an unset component stays unset
}

// The -1 must be tested before the digit enters any arithmetic, or it would silently change the
// value.
int colorHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Not limited to 0..1, unlike colorOperand. The convert() methods build their texts with it, so
// converted components carry three decimals at most.
std::string colorFloat(float v) { return finiteFixedText(v, 3); }

// Adding 0 turns a negative zero into zero: no operand reads "-0.000".
std::string colorOperand(float v) { return finiteFixedText(colorClamp(v) + 0.0f, 3); }

// A factor above 1 would brighten, so it counts as 1: 1.5 leaves the components as they are.
float colorDimFactor(float f) {
  if (f > 1.0f) return 1.0f;
  if (f < 0.0f) return 0.0f;
  return f;
}

// Two unset values count as equal here, and an unset one never equals a set one.
bool colorSameUnset(float mine, float theirs) {
  if (isNoNumber(mine)) return isNoNumber(theirs);
  return theirs == mine;
}

// ---- TSpace ---------------------------------------------------------------------

std::vector<std::string> TSpace::_regSplit(const std::string& pattern, const std::string& text, std::uint32_t flags) {
  // The usual separator reuses the shared expression; other patterns are compiled anew on each
  // call, which costs more in a loop. A pattern that does not compile returns the text whole, as
  // one part.
  if (pattern == kPartSeparator && flags == 0) return splitBy(partSeparator(), text);
  TRegex re(pattern, flags);
  if (!re.valid()) return {text};
  return splitBy(re, text);
}

// ---- SColor ---------------------------------------------------------------------

SColor::SColor() : space(defaultObject()) {}

// The length test also protects makeColorObject, which reads the first and last character
// unchecked.
SColor::SColor(const std::string& text) : space(text.size() < 2 ? defaultObject() : makeColorObject(text)) {}

// A null object is replaced, because the methods of SColor use space without testing it.
SColor::SColor(TSpacePtr object) : space(object ? std::move(object) : defaultObject()) {}

// Built from toStr(), which drops precision, so colours that differ slightly can share a hash and
// still compare unequal.
std::size_t SColor::toHash() const { return std::hash<std::string>{}(toStr()); }

// Only this value's pointer is replaced; copies made earlier keep the old object. Where the class
// has no conversion to the target, convert() returns a copy and cs() stays as it was.
void SColor::transform(ColorSpace target) {
  if (space->cs() != target) space = space->convert(target);
}

const SColor& SColor::absent() {
  static const SColor none(std::make_shared<TNone>("none"));
  return none;
}

// lower_bound gives the first name not less than the text, so the name found must still be
// compared: "blu" lands on "blue" and returns -1.
std::int32_t getColorByName(const std::string& name) {
  auto it = std::lower_bound(kNamedColors.begin(), kNamedColors.end(), std::string_view(name),
                             [](const SNamedColor& c, std::string_view n) { return c.name < n; });
  if (it == kNamedColors.end() || it->name != name) return -1;
  return it->rgb;
}
