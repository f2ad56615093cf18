// Box geometry, flow through columns and pages, clipping and hyphenation of a block.
#include "css/blockstyle.h"

#include <string>

#include "commons/nonumber.h"
#include "commons/textutil.h"
#include "css/regionstyle.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::firstWord;
using styleread::SProperty;
using styleread::unitOf;

namespace {

// Turns the declared text of a block's box properties into typed values and keeps results in the
// style's caches under a key per property. position() is the root of the chain: blockFloat() asks
// it, width() and nextColumn() ask both, and height() asks position(). The fixed-size,
// limited-height and clipping answers are then built on the resolved sizes, not on the declared
// text. The orientation box at the end reads the same sizes and swaps them when the block is
// turned.
const std::string kEmpty;

// An enumeration read from the first word of a declared property.
template <class E>
E keywordOf(TStyle& s, const SProperty& p, E (*convert)(const std::string&), const char* def) {
  // The default is a word, not an enumeration value, and takes the same path through convert as a
  // declared word, so it has to be one that the converter understands.
  return styleread::cachedInt<E>(s, p.key, [&] { return convert(firstWord(s, p.name, def)); });
}

// Width or height: without a declaration "inline" when inlineByDefault, else "auto"; an
// absolutely placed block reads a declared "auto" as "inline".
SUnit boxLength(TStyle& s, const SProperty& p, bool absolute, bool inlineByDefault) {
  const char* def = inlineByDefault ? "inline" : "auto";
  SUnit value(def);
  if (s.hasDProperty(p.name)) {
    value = SUnit(s.getDValue(p.name, def, 0, 0));
    // A floating block arrives here with absolute false, so its declared "auto" stays "auto",
    // while without a declaration it gets "inline" from def.
    if (absolute && unit(value.text) == Unit::Auto) value = SUnit("inline");
  }
  return value;
}

// An inherited enumeration: declared here or on the nearest ancestor that declares it.
template <class E>
E inheritedKeywordOf(TStyle& s, const SProperty& p, E (*convert)(const std::string&), E def) {
  // The result goes into this style's own cache even when it came from an ancestor or from def, so
  // the search upwards is not repeated for this style.
  if (const std::int32_t* hit = s.findInts(p.key)) return static_cast<E>(*hit);
  E value = def;
  if (s.hasProperty(p.name, kEmpty)) value = convert(asciiLower(s.getValue(p.name, 0, kEmpty, -1, true, 0)));
  return static_cast<E>(s.ints(p.key, static_cast<std::int32_t>(value)));
}

}  // namespace

// The box is owned by the style and receives a pointer back to it; answer() uses that pointer to
// read sizes when they are asked for.
TBlockStyle::TBlockStyle(TCSSPath* owner, Tag tag)
    : TStyle(owner, tag), orientationBox_(std::make_unique<TOrientationBox>(this)) {}

TBlockStyle::~TBlockStyle() = default;

Display TBlockStyle::display() {
  static const SProperty p("display");
  return keywordOf(*this, p, str2Display, "block");
}

Position TBlockStyle::position() {
  static const SProperty p("position");
  return keywordOf(*this, p, str2Position, "static");
}

bool TBlockStyle::repeat() {
  static const SProperty p("repeat");
  // Not absolute: false, and the cache is neither read nor filled.
  if (position() != Position::Absolute) return false;
  // The cache answers with a pointer, so a stored false is a hit too and is not worked out again.
  if (const bool* hit = findBooleans(p.key)) return *hit;
  return booleans(p.key, str2Boolean(firstWord(*this, p.name, "false")));
}

std::int32_t TBlockStyle::zIndex() {
  static const SProperty p("z-index");
  return styleread::cachedInt<std::int32_t>(*this, p.key, [&] {
    // The zero stands for a missing declaration and also for a word that is not numeric, because
    // numericWordToInt() then leaves the value untouched: "5" gives 5, "auto" gives 0.
    std::int32_t value = 0;
    if (hasDProperty(p.name)) numericWordToInt(getDValue(p.name, "0", 0, 0), value);
    return value;
  });
}

SUnit TBlockStyle::left() {
  static const SProperty p("left");
  return unitOf(*this, p, "0pt");
}

SUnit TBlockStyle::top() {
  static const SProperty p("top");
  return unitOf(*this, p, "0pt");
}

SUnit TBlockStyle::width() {
  static const SProperty p("width");
  return styleread::cachedUnit(*this, p.key, [this] {
    const bool absolute = position() == Position::Absolute;
    // Both tests are needed for the default: blockFloat() reports None for an absolute block, so
    // asking for the float alone would give such a block "auto" instead of "inline".
    const SUnit value = boxLength(*this, p, absolute, absolute || blockFloat() != Float::None);
    // A width below zero has no room for anything: the declaration is dropped.
    if (holdsDigit(value.text)) nonNegativePoints(value);
    return value;
  });
}

SUnit TBlockStyle::minWidth() {
  static const SProperty p("min-width");
  return unitOf(*this, p, "none");
}

SUnit TBlockStyle::maxWidth() {
  static const SProperty p("max-width");
  return unitOf(*this, p, "none");
}

// Floating does not make the height "inline"; only absolute placement does.
SUnit TBlockStyle::height() {
  static const SProperty p("height");
  return styleread::cachedUnit(*this, p.key, [this] {
    const bool absolute = position() == Position::Absolute;
    return boxLength(*this, p, absolute, absolute);
  });
}

SUnit TBlockStyle::minHeight() {
  static const SProperty p("min-height");
  return unitOf(*this, p, "none");
}

SUnit TBlockStyle::maxHeight() {
  static const SProperty p("max-height");
  return unitOf(*this, p, "none");
}

bool TBlockStyle::isFixedWidth() {
  // This key names a derived answer, not a property, but it shares the boolean cache with the
  // properties, so it must differ from their keys. The answer follows the virtual width(), so a
  // subclass with its own width rules is covered.
  static const TStyleKey key("is-fixed-width");
  if (const bool* hit = findBooleans(key)) return *hit;
  return booleans(key, width().isStaticDimension());
}

bool TBlockStyle::isFixedHeight() {
  static const TStyleKey key("is-fixed-height");
  if (const bool* hit = findBooleans(key)) return *hit;
  return booleans(key, height().isStaticDimension());
}

// An "inline" height counts as limited only when a minimum or maximum has a number.
bool TBlockStyle::isLimitedOrStaticHeight() {
  static const TStyleKey key("is-limited-or-static-height");
  if (const bool* hit = findBooleans(key)) return *hit;
  bool limited = true;
  // Other heights, "auto" included, keep the true set above. An absolute block without a height is
  // "inline": with a max-height of 100pt it is limited, with neither minimum nor maximum it is
  // not.
  if (unit(height().text) == Unit::Inline)
    limited = !isNoNumber(minHeight().pt()) || !isNoNumber(maxHeight().pt());
  return booleans(key, limited);
}

std::int32_t TBlockStyle::blockBreak() {
  static const SProperty p("block-break");
  return styleread::cachedInt<std::int32_t>(*this, p.key, [&] {
    std::int32_t value = 0;
    if (hasDProperty(p.name)) styleread::blockBreakWord(getDValue(p.name, kEmpty, 0, 0), 0, value);
    return value;
  });
}

FollowNext TBlockStyle::followNext() {
  static const SProperty p("follow-next");
  return keywordOf(*this, p, str2FollowNext, "no");
}

// Without a declaration a block clips when it has a background image or a fixed height.
Clipping TBlockStyle::clipping() {
  static const SProperty p("clipping");
  if (const std::int32_t* hit = findInts(p.key)) return static_cast<Clipping>(*hit);
  Clipping value;
  if (!hasDProperty(p.name)) {
    // Without a declaration the result is Yes or Auto; No has to be asked for. A block of height
    // 50pt gives Yes, one with height "auto" and no background image gives Auto.
    value = (!backgroundImage().empty() || height().isStaticDimension()) ? Clipping::Yes : Clipping::Auto;
  } else {
    const std::string word = getDValue(p.name, kEmpty, 0, 0);
    // "auto" has to be caught before the boolean reading, which can tell only yes from no.
    if (asciiLower(word) == "auto")
      value = Clipping::Auto;
    else
      value = str2Boolean(word) ? Clipping::Yes : Clipping::No;
  }
  return static_cast<Clipping>(ints(p.key, static_cast<std::int32_t>(value)));
}

// "all" and "*" take the column count of the enclosing region; outside any region they span 1.
std::int32_t TBlockStyle::columnSpan() {
  static const SProperty p("column-span");
  return styleread::cachedInt<std::int32_t>(*this, p.key, [&] {
    // One is the answer for a missing declaration and for a word that is neither a number nor
    // "all" or "*".
    std::int32_t n = 1;
    if (hasDProperty(p.name)) {
      const std::string word = getDValue(p.name, kEmpty, 0, 0);
      numericWordToInt(word, n);
      if (word == "*" || asciiLower(word) == "all") {
        TRegionStyle* region = regionStyle();
        n = region ? static_cast<std::int32_t>(region->columns().size()) : 1;
      }
    }
    // Zero and negative counts are raised to 1 here. For example, "3" gives 3, "0" gives 1, and
    // "all" gives 4 in a region of four columns.
    return n >= 2 ? n : 1;
  });
}

PageBreak TBlockStyle::pageBreak() {
  static const SProperty p("page-break");
  return keywordOf(*this, p, str2PageBreak, "no");
}

// Kept only for a static block that does not float.
NextColumn TBlockStyle::nextColumn() {
  static const SProperty p("next-column");
  if (const std::int32_t* hit = findInts(p.key)) return static_cast<NextColumn>(*hit);
  NextColumn value = str2NextColumn(firstWord(*this, p.name, "no"));
  // The correction is made before the value is stored, so a cache hit needs no second look at
  // position and float. A floating block that declares a column change still ends with No.
  if (position() != Position::Static || blockFloat() != Float::None) value = NextColumn::No;
  return static_cast<NextColumn>(ints(p.key, static_cast<std::int32_t>(value)));
}

// An absolutely placed block never floats.
Float TBlockStyle::blockFloat() {
  static const SProperty p("float");
  // width() and nextColumn() ask this method, and it asks position(). An override of position()
  // must therefore not ask for the float or the width, or the calls would go round before a result
  // is stored.
  if (const std::int32_t* hit = findInts(p.key)) return static_cast<Float>(*hit);
  Float value = Float::None;
  if (hasDProperty(p.name) && position() != Position::Absolute) value = str2Float(getDValue(p.name, "none", 0, 0));
  return static_cast<Float>(ints(p.key, static_cast<std::int32_t>(value)));
}

float TBlockStyle::floatAware() {
  static const SProperty p("float-aware");
  // The stored result may itself be not-a-number. Callers have to test it with isNoNumber(), since
  // a comparison with == is false for such a value.
  return styleread::cachedPoints(*this, p.key, [&] {
    return hasDProperty(p.name) ? lengthPoints(SUnit(getDValue(p.name, "none", 0, 0))) : kNoNumber;
  });
}

bool TBlockStyle::someParentWidthInline() {
  // The search starts with the block's own width, then hands the question to the parent; it stops
  // at the first "inline" and gives false when there is no parent left.
  if (unit(width().text) == Unit::Inline) return true;
  TBaseStyle* up = parent();
  return up ? up->someParentWidthInline() : false;
}

Clear TBlockStyle::clear() {
  static const SProperty p("clear");
  return keywordOf(*this, p, str2Clear, "none");
}

Hyphens TBlockStyle::hyphens() {
  static const SProperty p("hyphens");
  return inheritedKeywordOf(*this, p, str2Hyphens, Hyphens::Manual);
}

HyphenatorMethod TBlockStyle::hyphenatorMethod() {
  static const SProperty p("hyphenator-method");
  return inheritedKeywordOf(*this, p, str2HyphenatorMethod, HyphenatorMethod::Buildin);
}

// ---------------------------------------------------------------------------------------
// Orientation box

SUnit TOrientationBox::answer(Slot slot) {
  // Each slot is filled once, so a later change of the style's size or orientation does not reach
  // a slot that has been read.
  if (slots_[slot]) return *slots_[slot];
  // When the direction is not horizontal the two axes trade places, limits included: a style 100pt
  // wide and 40pt high gives a box 40pt wide and 100pt high. The style's methods are virtual, so
  // the sizes are those of the actual element.
  const bool horizontal = isHorizDir(style_->referenceOrientation());
  SUnit value;
  switch (slot) {
    case kWidth: value = horizontal ? style_->width() : style_->height(); break;
    case kHeight: value = horizontal ? style_->height() : style_->width(); break;
    case kMaxWidth: value = horizontal ? style_->maxWidth() : style_->maxHeight(); break;
    // Of the slots passed by the four getters below, this branch serves kMaxHeight.
    default: value = horizontal ? style_->maxHeight() : style_->maxWidth(); break;
  }
  slots_[slot] = value;
  return value;
}

SUnit TOrientationBox::width() { return answer(kWidth); }
SUnit TOrientationBox::height() { return answer(kHeight); }
SUnit TOrientationBox::maxWidth() { return answer(kMaxWidth); }
SUnit TOrientationBox::maxHeight() { return answer(kMaxHeight); }
