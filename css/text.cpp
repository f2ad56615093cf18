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
#include "css/wholenumber.h"

namespace {

const std::string kEmpty;

bool inherited(const TStyle& s, const std::string& name) { return s.hasProperty(name, kEmpty); }

std::string inheritedWord(const TStyle& s, const std::string& name, const std::string& def) {
  return s.getValue(name, 0, def, -1, true, 0);
}

}  // namespace

TextAlign IText::textAlign() {
  static const TStyleKey key("text-align");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<TextAlign>(*hit);
  static const std::string name = "text-align";
  // Without a parent style the text is left-aligned.
  const auto* parent = dynamic_cast<const TStyle*>(s.parent());
  const Tag parentTag = parent ? parent->tag() : Tag::None;
  TextAlign v = TextAlign::Left;
  if (parent && (parentTag == Tag::Rectangle || parentTag == Tag::Diamond || parentTag == Tag::Doc))
    v = TextAlign::Center;
  if (inherited(s, name)) v = str2TextAlign(inheritedWord(s, name, kEmpty));
  if (parent && (parentTag == Tag::Ellipse || parentTag == Tag::Circle)) v = TextAlign::Center;
  return static_cast<TextAlign>(s.ints(key, static_cast<std::int32_t>(v)));
}

TextAlign IText::textAlignLast() {
  static const TStyleKey key("text-align-last");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<TextAlign>(*hit);
  static const std::string name = "text-align-last";
  TextAlign v;
  if (inherited(s, name)) {
    v = str2TextAlign(inheritedWord(s, name, kEmpty));
  } else {
    v = textAlign();
    if (v == TextAlign::Justify) v = TextAlign::Left;
  }
  return static_cast<TextAlign>(s.ints(key, static_cast<std::int32_t>(v)));
}

std::string IText::baselineShift() {
  static const TStyleKey key("baseline-shift");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "baseline-shift";
  const std::string def = s.tag() == Tag::Sub ? "sub" : s.tag() == Tag::Sup ? "super" : "normal";
  return s.strings(key, inherited(s, name) ? inheritedWord(s, name, def) : def);
}

TextTransform IText::textTransform() {
  static const TStyleKey key("text-transform");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<TextTransform>(*hit);
  static const std::string name = "text-transform";
  const TextTransform v = inherited(s, name) ? str2TextTransform(inheritedWord(s, name, kEmpty)) : TextTransform::None;
  return static_cast<TextTransform>(s.ints(key, static_cast<std::int32_t>(v)));
}

TextLineGrids IText::textLineGrids() {
  static const TStyleKey key("text-line-grids");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<TextLineGrids>(*hit);
  static const std::string name = "text-line-grids";
  const TextLineGrids v = s.hasDProperty(name) ? str2TextLineGrids(s.getDValue(name, kEmpty, 0, 0)) : TextLineGrids::None;
  return static_cast<TextLineGrids>(s.ints(key, static_cast<std::int32_t>(v)));
}

float IText::textIndent() {
  static const TStyleKey key("text-indent");
  TStyle& s = *style();
  if (const float* hit = s.findPoints(key)) return *hit;
  static const std::string name = "text-indent", zero = "0pt";
  const TextAlign align = textAlign();
  float v = 0.0f;
  // Only left-aligned and justified paragraphs are indented.
  if (align == TextAlign::Left || align == TextAlign::Justify)
    v = aN(SUnit(inherited(s, name) ? inheritedWord(s, name, zero) : zero).pt());
  return s.points(key, v);
}

std::int32_t IText::tracking() {
  static const TStyleKey key("tracking");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return *hit;
  static const std::string name = "tracking";
  std::int32_t v = 0;
  if (s.hasDProperty(name)) numericWordToInt(s.getDValue(name, kEmpty, 0, 0), v);
  return s.ints(key, v);
}

SUnit IText::lineHeight() {
  static const TStyleKey key("line-height");
  TStyle& s = *style();
  if (const SUnit* hit = s.findUnits(key)) return *hit;
  static const std::string name = "line-height", autom = "auto";
  std::string word = inherited(s, name) ? inheritedWord(s, name, autom) : autom;
  if (equalsNoCaseAscii(word, autom)) word = autom;
  return s.units(key, SUnit(word));
}

SUnit IText::leadingSpace() {
  static const TStyleKey key("leading-space");
  TStyle& s = *style();
  if (const SUnit* hit = s.findUnits(key)) return *hit;
  static const std::string name = "leading-space", none = "none";
  SUnit v(none);
  // A leading space only goes with an automatic line height.
  if (unit(lineHeight().text) == Unit::Auto && s.hasDProperty(name)) {
    const std::string word = s.getDValue(name, none, 0, 0);
    if (unit(word) != Unit::Auto) v = SUnit(word);
  }
  return s.units(key, v);
}

SColor IText::color() {
  static const TStyleKey key("color");
  TStyle& s = *style();
  if (const SColor* hit = s.findColors(key)) return *hit;
  static const std::string name = "color", black = "black";
  return s.colors(key, SColor(inherited(s, name) ? inheritedWord(s, name, black) : black));
}

STextDecoration IText::getTextDecoration(const STextDecoration& base) {
  TStyle& s = *style();
  static const std::string name = "text-decoration";
  STextDecoration d(base);
  if (!s.hasDProperty(name)) return d;
  // Each step takes at most one word; a taken word is blanked for the later steps.
  std::vector<std::string> words = s.listAllPropertyValues(name, 0);
  auto take = [&](auto&& accepts) -> std::string {
    for (std::string& w : words)
      if (!w.empty() && accepts(w)) {
        std::string taken;
        taken.swap(w);
        return taken;
      }
    return std::string();
  };
  auto kindOf = [](const std::string& w) { return str2Decoration(w, Decoration::NotGiven); };

  if (d.decoration == Decoration::NotGiven) {
    const std::string w = take([&](const std::string& x) { return kindOf(x) != Decoration::NotGiven; });
    if (!w.empty()) d.decoration = kindOf(w);
  }
  if (d.decoration == Decoration::None) return d;
  if (d.decoration == Decoration::NotGiven) d.decoration = Decoration::Underline;
  if (base.secondDecoration != Decoration::NotGiven) {
    const std::string w = take([&](const std::string& x) {
      const Decoration k = kindOf(x);
      return k != Decoration::NotGiven && k != d.decoration;
    });
    if (!w.empty()) d.secondDecoration = kindOf(w);
  }
  const std::string styleWord = take([](const std::string& x) { return str2LineStyle(x) != LineStyle::None; });
  if (!styleWord.empty()) d.line.style = str2LineStyle(styleWord);
  if (d.line.style == LineStyle::None) d.line.style = LineStyle::Solid;
  const std::string colourWord = take([](const std::string& x) { return SColor(x).enabled(); });
  if (!colourWord.empty()) d.line.color = SColor(colourWord);
  if (!d.line.color.enabled()) d.line.color = color();
  const std::string thickness = take([](const std::string& x) { return unit(x) != Unit::None; });
  if (!thickness.empty()) d.line.width = SUnit(thickness);
  // A word without digits (such as "blink", whose "in" reads as inches) has no number either.
  if (!holdsDigit(d.line.width.text) || std::isnan(d.line.width.pt())) d.line.width = SUnit("auto");
  return d;
}
