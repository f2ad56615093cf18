// Tables and their parts, titles, topics and line breaks.
#include "css/tablestyles.h"

#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::SProperty;

namespace {

const std::string kEmpty;

// A span of cells: a whole number as written, a word that is not a number 1. Less than
// one cell cannot be spanned, so smaller numbers are 1 too.
std::int32_t spanOf(TStyle& s, const SProperty& p) {
  return styleread::cachedInt<std::int32_t>(s, p.key, [&] {
    std::int32_t n = 1;
    if (s.hasDProperty(p.name)) numericWordToInt(s.getDValue(p.name, kEmpty, 0, 0), n);
    // "3" gives 3, while "0" and "-2" both give 1.
    return n >= 1 ? n : 1;
  });
}

}  // namespace

SUnit TTableStyle::height() {
  static const SProperty p("height");
  return styleread::declaredUnit(*this, p, "inline");
}

bool TTableGroupStyle::repeated() {
  static const SProperty p("repeated");
  // Answered before the cache and the declaration are looked at, so "repeated" on a tbody has no
  // effect.
  if (tag() == Tag::Tbody) return false;
  if (const bool* hit = findBooleans(p.key)) return *hit;
  // Without a declaration the tag decides: true for a theader, false for a tfooter.
  const bool v = hasDProperty(p.name) ? str2Boolean(getDValue(p.name, kEmpty, 0, 0)) : tag() == Tag::Theader;
  return booleans(p.key, v);
}

SUnit TColumnStyle::width() {
  static const SProperty p("width");
  return styleread::declaredUnit(*this, p, "1*");
}

// One list, built on the first call and shared by all callers, so the reference stays valid after
// the style is gone.
const std::vector<std::string>& TColumnStyle::getInheritedPropsToEntry() {
  // The names the entries' getters read: the format properties with their prefix.
  static const std::vector<std::string> names = {
      "text-align",  "vertical-align", "padding",       "padding-top",          "padding-right",
      "padding-bottom", "padding-left", "format",       "format-number",        "format-decimal-point",
      "format-thousands-separator", "format-zero", "format-date"};
  return names;
}

SUnit TEntryStyle::height() {
  static const SProperty p("height");
  // The default depends on the orientation, so declaredUnit with its fixed text does not fit. The
  // result is cached, orientation included.
  return styleread::cachedUnit(*this, p.key, [this] {
    if (hasDProperty(p.name)) return SUnit(getDValue(p.name, kEmpty, 0, 0));
    return SUnit(isHorizDir(referenceOrientation()) ? "auto" : "inline");
  });
}

// Here a written 0 stays 0 and followNext() is not consulted, unlike in a title.
std::int32_t TEntryStyle::blockBreak() { return styleread::blockBreakOf(*this, -1, -1, false); }

std::int32_t TEntryStyle::columnSpan() {
  static const SProperty p("column-span");
  return spanOf(*this, p);
}

std::int32_t TEntryStyle::rowSpan() {
  static const SProperty p("row-span");
  return spanOf(*this, p);
}

Weight TTitleStyle::fontWeight() { return styleread::ownFontWeight(*this, Weight::Bold); }

// An inherited value counts before the default does, as hasProperty and getValue also search the
// ancestors where the name is inheritable. blockBreak() below relies on this result.
FollowNext TTitleStyle::followNext() {
  static const SProperty p("follow-next");
  return styleread::cachedInt<FollowNext>(*this, p.key, [this] {
    return hasProperty(p.name, kEmpty) ? str2FollowNext(getValue(p.name, 0, kEmpty, -1, true, 0)) : FollowNext::Always;
  });
}

// A title with "block-break" 0 and no "follow-next" gets 1, because followNext() then answers
// Always; with "follow-next" read as No the 0 stands.
std::int32_t TTitleStyle::blockBreak() { return styleread::blockBreakOf(*this, 1, 1, true); }

SUnit TTopicStyle::height() {
  static const SProperty p("height");
  return styleread::declaredUnit(*this, p, "inline");
}

SUnit TBrStyle::height() {
  static const SProperty p("height");
  return styleread::declaredUnit(*this, p, "inline");
}
