// Paragraph and character properties of text: alignment, indent, line height,
// colour and decoration.
#include <cmath>
#include <string>
#include <vector>

#include "commons/propertytext.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::cachedInt;
using styleread::cachedUnit;
using styleread::firstWord;
using styleread::inheritedWord;

namespace {
const std::string kEmpty;
}  // namespace

// The order of the tests is the precedence. Inside an ellipse or circle the text is centred even
// if it declares "left"; inside a rectangle, diamond or doc centring is only the default, and a
// declared or inherited word replaces it.
TextAlign IText::textAlign() {
  static const TStyleKey key("text-align");
  TStyle& s = *style();
  return cachedInt<TextAlign>(s, key, [&] {
    static const std::string name = "text-align";
    // Without a parent style the text is left-aligned.
    const auto* parent = dynamic_cast<const TStyle*>(s.parent());
    const Tag parentTag = parent ? parent->tag() : Tag::None;
    if (parent && (parentTag == Tag::Ellipse || parentTag == Tag::Circle)) return TextAlign::Center;
    if (s.hasProperty(name, kEmpty)) return str2TextAlign(inheritedWord(s, name, kEmpty));
    const bool centred = parentTag == Tag::Rectangle || parentTag == Tag::Diamond || parentTag == Tag::Doc;
    return parent && centred ? TextAlign::Center : TextAlign::Left;
  });
}

// Without a word of its own the last line follows textAlign(), except that justified text ends
// with a left-aligned line.
TextAlign IText::textAlignLast() {
  static const TStyleKey key("text-align-last");
  TStyle& s = *style();
  return cachedInt<TextAlign>(s, key, [&] {
    static const std::string name = "text-align-last";
    if (s.hasProperty(name, kEmpty)) return str2TextAlign(inheritedWord(s, name, kEmpty));
    const TextAlign align = textAlign();
    return align == TextAlign::Justify ? TextAlign::Left : align;
  });
}

std::string IText::baselineShift() {
  static const TStyleKey key("baseline-shift");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "baseline-shift";
  // The tag only picks the default: a declared or inherited shift replaces "sub" and "super" as
  // well.
  const std::string def = s.tag() == Tag::Sub ? "sub" : s.tag() == Tag::Sup ? "super" : "normal";
  return s.strings(key, inheritedWord(s, name, def));
}

TextTransform IText::textTransform() {
  static const TStyleKey key("text-transform");
  TStyle& s = *style();
  return cachedInt<TextTransform>(s, key, [&] { return str2TextTransform(inheritedWord(s, key.name(), kEmpty)); });
}

TextLineGrids IText::textLineGrids() {
  static const TStyleKey key("text-line-grids");
  TStyle& s = *style();
  return cachedInt<TextLineGrids>(s, key, [&] { return str2TextLineGrids(firstWord(s, key.name(), kEmpty)); });
}

float IText::textIndent() {
  static const TStyleKey key("text-indent");
  TStyle& s = *style();
  return styleread::cachedPoints(s, key, [&] {
    static const std::string name = "text-indent", zero = "0pt";
    // The alignment is settled first, so a centred paragraph gets 0 without its "text-indent"
    // being converted, and a bad length there drops nothing.
    const TextAlign align = textAlign();
    // Only left-aligned and justified paragraphs are indented.
    if (align != TextAlign::Left && align != TextAlign::Justify) return 0.0f;
    return aN(TStyle::lengthPoints(SUnit(inheritedWord(s, name, zero))));
  });
}

std::int32_t IText::tracking() {
  static const TStyleKey key("tracking");
  TStyle& s = *style();
  return cachedInt<std::int32_t>(s, key, [&] {
    // Stays 0 when the word is missing or is not a whole number.
    std::int32_t v = 0;
    numericWordToInt(firstWord(s, key.name(), kEmpty), v);
    return v;
  });
}

SUnit IText::lineHeight() {
  static const TStyleKey key("line-height");
  TStyle& s = *style();
  return cachedUnit(s, key, [&] {
    static const std::string autom = "auto";
    const std::string word = inheritedWord(s, key.name(), autom);
    // Any casing of "auto" is stored in lower case, so readers of the text meet one spelling.
    return SUnit(equalsNoCaseAscii(word, autom) ? autom : word);
  });
}

SUnit IText::leadingSpace() {
  static const TStyleKey key("leading-space");
  TStyle& s = *style();
  return cachedUnit(s, key, [&] {
    static const std::string none = "none";
    // A leading space only goes with an automatic line height.
    if (unit(lineHeight().text) != Unit::Auto) return SUnit(none);
    const std::string word = firstWord(s, key.name(), none);
    // An "auto" leading space counts as none; any other word is kept as a length.
    return SUnit(unit(word) == Unit::Auto ? none : word);
  });
}

SColor IText::color() {
  static const TStyleKey key("color");
  TStyle& s = *style();
  if (const SColor* hit = s.findColors(key)) return *hit;
  static const std::string name = "color", black = "black";
  return s.colors(key, TStyle::converting([&] { return SColor(inheritedWord(s, name, black)); }));
}

// Sorts the declared words by what they mean, not by where they stand: "2pt red underline" reads
// like "underline red 2pt". What no word supplies comes from base, then from the defaults below.
// The result is not cached here.
STextDecoration IText::getTextDecoration(const STextDecoration& base) {
  TStyle& s = *style();
  static const std::string name = "text-decoration";
  STextDecoration d(base);
  // Without an own declaration base goes back untouched, so the defaults for style, colour and
  // width are not filled in either.
  if (!s.hasDProperty(name)) return d;
  // Each step takes at most one word; a taken word is blanked for the later steps.
  std::vector<std::string> words = s.listAllPropertyValues(name, 0);
  // Gives the first word the test accepts, in written order, or an empty string when none fits.
  auto take = [&](auto&& accepts) -> std::string {
    for (std::string& w : words)
      if (!w.empty() && accepts(w)) {
        std::string taken;
        // Swapping with a new string is certain to leave w empty; a moved-from string has no
        // guaranteed content, and the later steps rely on the blank.
        taken.swap(w);
        return taken;
      }
    return std::string();
  };
  // NotGiven as the fallback keeps an unknown word apart from a declared "none".
  auto kindOf = [](const std::string& w) { return str2Decoration(w, Decoration::NotGiven); };

  // A kind already set in base is kept, and a kind word then stays in the list for the later
  // steps.
  if (d.decoration == Decoration::NotGiven) {
    const std::string w = take([&](const std::string& x) { return kindOf(x) != Decoration::NotGiven; });
    if (!w.empty()) d.decoration = kindOf(w);
  }
  if (d.decoration == Decoration::None) return d;
  // Words without a kind, such as "red" alone, still ask for a line: an underline.
  if (d.decoration == Decoration::NotGiven) d.decoration = Decoration::Underline;
  // A second line is looked for only when base has one. The word must differ from the first kind,
  // so with an underline set, "underline overline" yields overline here.
  if (base.secondDecoration != Decoration::NotGiven) {
    const std::string w = take([&](const std::string& x) {
      const Decoration k = kindOf(x);
      return k != Decoration::NotGiven && k != d.decoration;
    });
    if (!w.empty()) d.secondDecoration = kindOf(w);
  }
  // str2LineStyle answers None for unknown words too, so None cannot count as a match; a style
  // still None afterwards becomes solid.
  const std::string styleWord = take([](const std::string& x) { return str2LineStyle(x) != LineStyle::None; });
  if (!styleWord.empty()) d.line.style = str2LineStyle(styleWord);
  if (d.line.style == LineStyle::None) d.line.style = LineStyle::Solid;
  // Colours are taken before the thickness, so a colour written with digits is already blanked
  // when digits are looked for.
  const std::string colourWord = take([](const std::string& x) { return SColor(x).enabled(); });
  if (!colourWord.empty()) d.line.color = SColor(colourWord);
  // The text colour is asked for only when neither the words nor base gave a usable one.
  if (!d.line.color.enabled()) d.line.color = color();
  // Only a word with digits: one without (such as "underline" or "blink", whose "in" reads
  // as inches) would be taken before the thickness after it, and give no number.
  const std::string thickness =
      take([](const std::string& x) { return holdsDigit(x) && unit(x) != Unit::None; });
  if (!thickness.empty()) d.line.width = SUnit(thickness);
  // Also covers a width that came from base: no digits, or no finite conversion to points as NaN
  // shows, ends as "auto".
  if (!holdsDigit(d.line.width.text) || std::isnan(d.line.width.pt())) d.line.width = SUnit("auto");
  return d;
}
