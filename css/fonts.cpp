// The font properties of the view, frame and document styles.
#include <bit>
#include <cstdint>
#include <string>

#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/styleread.h"
#include "css/viewstyle.h"

using styleread::cachedInt;
using styleread::inheritedWord;

namespace {

const std::string kEmpty;
const std::string kFont = "font";

std::string defaultFamily() { return styleread::defaultFontFamily(); }

}  // namespace

std::string IFonts::fontFamily() {
  static const TStyleKey key("font-family");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "font-family";
  std::string family;
  if (s.hasProperty(name, kEmpty))
    family = inheritedWord(s, name, kEmpty);
  else
    family = s.getValue(kFont, 0, defaultFamily(), 0, true, 0);  // fallback index 0
  // An empty family (an empty quoted name) is not kept; the default family answers.
  if (family.empty()) return defaultFamily();
  return s.strings(key, family);
}

Style IFonts::fontStyle() {
  static const TStyleKey key("font-style");
  TStyle& s = *style();
  return cachedInt<Style>(s, key, [&] {
    static const std::string name = "font-style", normal = "normal";
    if (s.hasProperty(name, kEmpty)) return str2Style(inheritedWord(s, name, kEmpty));
    const int position = s.hasProperty(kFont, kEmpty) ? s.findStyleValue(kFont) : -1;
    if (position >= 0) return str2Style(inheritedWord(s, kFont, normal, position));
    // Only a view-style parent hands its style down.
    auto* parentView = dynamic_cast<TViewStyle*>(s.parent());
    return parentView ? parentView->fontStyle() : Style::Normal;
  });
}

FontVariant IFonts::fontVariant() {
  static const TStyleKey key("font-variant");
  TStyle& s = *style();
  return cachedInt<FontVariant>(s, key, [&] { return str2FontVariant(inheritedWord(s, key.name(), kEmpty)); });
}

FontKerning IFonts::fontKerning() {
  static const TStyleKey key("font-kerning");
  TStyle& s = *style();
  return cachedInt<FontKerning>(s, key, [&] { return str2FontKerning(inheritedWord(s, key.name(), kEmpty)); });
}

FontSubset IFonts::fontSubset() {
  static const TStyleKey key("font-subset");
  TStyle& s = *style();
  return cachedInt<FontSubset>(s, key, [&] {
    static const std::string name = "font-subset";
    return s.hasProperty(name, kEmpty) ? str2FontSubset(inheritedWord(s, name, kEmpty), fontFamily())
                                       : FontSubset::Cid;
  });
}

// The word of a size is read once per style. Only the arithmetic with the parent size
// is done again, for inline styles, whose one style serves under parents of any size.
float IFonts::fontSize(float parentSize) {
  static const TStyleKey key("font-size"), wordKey("font-size word"), sourceKey("font-size source"),
      parentKey("font-size parent");
  TStyle& s = *style();
  const bool isInline = s.tag() == Tag::Inline;
  if (const float* hit = s.findPoints(key)) {
    if (!isInline) return *hit;
    // The last answer holds while the parent size is the same.
    const float* lastParent = s.findPoints(parentKey);
    if (lastParent && std::bit_cast<std::uint32_t>(*lastParent) == std::bit_cast<std::uint32_t>(parentSize))
      return *hit;
  }

  // Where the word comes from: 0 nowhere (the base), 1 declared here, 2 inherited or "font".
  enum : std::int32_t { kBase = 0, kHere = 1, kElsewhere = 2 };
  const std::string* keptWord = isInline ? s.findStrings(wordKey) : nullptr;
  const std::int32_t* keptSource = isInline ? s.findInts(sourceKey) : nullptr;
  const float points = TStyle::converting([&] {
    std::string word;
    std::int32_t source = kBase;
    if (keptWord && keptSource) {
      word = *keptWord;
      source = *keptSource;
    } else {
      static const std::string name = "font-size", ten = "10pt";
      int position = -1;
      if (s.hasProperty(name, kEmpty)) {
        word = inheritedWord(s, name, kEmpty);
        source = s.hasDProperty(name) ? kHere : kElsewhere;
      } else if (s.hasProperty(kFont, kEmpty) && (position = s.findUnitValue(kFont, 0)) >= 0) {
        word = inheritedWord(s, kFont, ten, position);
        source = kElsewhere;
      }
      // A size below zero would mirror the glyphs: the declaration is dropped (a kept
      // word is known to be good under any parent size).
      if (source != kBase) TStyle::nonNegativePoints(SUnit(word));
    }

    const bool noParent = isNoNumber(parentSize);
    const float base = noParent ? 10.0f : parentSize;
    const SUnit defaultWord(base);  // "%.2fpt"
    SUnit size = source == kBase ? defaultWord : SUnit(word);
    if (unit(size.text) == Unit::Percent) {
      if (noParent)
        size = defaultWord;
      else if (source == kHere)
        size = size.isPercent(parentSize);
      else
        size = SUnit(parentSize);  // applied where it was declared
    }
    const float value = aN(TStyle::lengthPoints(size));
    if (isInline && !(keptWord && keptSource)) {
      s.strings(wordKey, word);
      s.ints(sourceKey, source);
    }
    return value;
  });
  if (isInline) s.points(parentKey, parentSize);
  return s.points(key, points);
}
