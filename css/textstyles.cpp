// Text runs and inline elements: the weight of b, the style of i, the line of u, the
// size of sub and sup, and the box of an image.
#include "css/textstyles.h"

#include <bit>
#include <cstdint>
#include <string>

#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/styleread.h"

using styleread::SProperty;

namespace {

const std::string kEmpty;
const std::string kFont = "font";

// Where a script's size word comes from, and whether it depends on the parent size.
enum : std::int32_t { kAbsolute = 0, kRelativeHere = 1, kRelativeInherited = 2 };

// Half the size of sub and sup. An absolute size is worked out once; a relative one
// again whenever the parent size changes, since one style serves every such run.
float scriptSize(TStyle& s, float parentSize) {
  static const TStyleKey key("font-size"), parentKey("font-size parent"), kindKey("font-size kind"),
      wordKey("font-size word");
  const std::int32_t* keptKind = s.findInts(kindKey);
  if (const float* hit = s.findPoints(key)) {
    if (!keptKind || *keptKind == kAbsolute) return *hit;
    const float* last = s.findPoints(parentKey);
    if (last && std::bit_cast<std::uint32_t>(*last) == std::bit_cast<std::uint32_t>(parentSize)) return *hit;
  }
  const std::string* keptWord = s.findStrings(wordKey);
  const float size = TStyle::converting([&] {
    std::string word;
    std::int32_t kind;
    const bool kept = keptKind && keptWord;
    if (kept) {
      word = *keptWord;
      kind = *keptKind;
    } else {
      static const std::string name = "font-size", ten = "10pt";
      word = ten;
      bool here = false;
      int position = -1;
      if (s.hasProperty(name, kEmpty)) {
        word = s.getValue(name, 0, kEmpty, -1, true, 0);
        here = s.hasDProperty(name);
      } else if (s.hasProperty(kFont, kEmpty) && (position = s.findUnitValue(kFont, 0)) >= 0) {
        word = s.getValue(kFont, position, ten, -1, true, 0);
        here = s.hasDProperty(kFont);
      }
      kind = !SUnit(word).isRelative() ? kAbsolute : here ? kRelativeHere : kRelativeInherited;
      // A size below zero would mirror the glyphs: the declaration is dropped (a kept
      // word is known to be good under any parent size).
      TStyle::nonNegativePoints(SUnit(word));
    }
    const float reference = isNoNumber(parentSize) ? 10.0f : parentSize;
    float value;
    switch (kind) {
      case kAbsolute: value = TStyle::lengthPoints(SUnit(word)); break;
      case kRelativeHere: value = TStyle::lengthPoints(SUnit(word).isPercent(reference)); break;
      // Applied where it was declared: the parent already has that size.
      default: value = reference; break;
    }
    if (!kept) {
      s.strings(wordKey, word);
      s.ints(kindKey, kind);
    }
    return value;
  });
  s.points(parentKey, parentSize);
  return s.points(key, aN(size) / 2.0f);
}

}  // namespace

// Only their own declarations make a b less than bold or an i upright: the paragraph's
// weight and style do not.
Weight TBoldStyle::fontWeight() { return styleread::ownFontWeight(*this, Weight::Bold); }
Style TItalicStyle::fontStyle() { return styleread::ownFontStyle(*this, Style::Italic); }

STextDecoration TUnderlineStyle::textDecoration() {
  if (underline_) return *underline_;
  STextDecoration base;
  base.decoration = Decoration::Underline;
  base.line.style = LineStyle::Solid;
  base.line.width = SUnit("auto");
  base.line.color = color();
  underline_.emplace(getTextDecoration(base));
  return *underline_;
}

float TSubScriptStyle::fontSize(float parentSize) { return scriptSize(*this, parentSize); }
float TSuperScriptStyle::fontSize(float parentSize) { return scriptSize(*this, parentSize); }

SUnit TImageStyle::width() {
  static const SProperty p("width");
  return styleread::declaredUnit(*this, p, "inline");
}

SUnit TImageStyle::height() {
  static const SProperty p("height");
  return styleread::declaredUnit(*this, p, "inline");
}

std::int32_t TImageStyle::blockBreak() { return styleread::blockBreakOf(*this, 1, 1, true); }

Clipping TImageStyle::clipping() {
  static const SProperty p("clipping");
  return styleread::cachedInt<Clipping>(*this, p.key, [this] {
    if (!hasDProperty(p.name)) return Clipping::No;
    const std::string word = getDValue(p.name, kEmpty, 0, 0);
    if (equalsNoCaseAscii(word, "auto")) return Clipping::Auto;
    return str2Boolean(word) ? Clipping::Yes : Clipping::No;
  });
}

VerticalAlign TImageStyle::verticalAlign() { return styleread::verticalAlignOf(*this, VerticalAlign::Baseline); }
