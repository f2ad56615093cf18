// Regions of a page: orientation against the frame, extents, flow and columns.
#include "css/regionstyle.h"

#include <string>

#include "commons/graphics/color.h"
#include "commons/propertytext.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "css/framestyle.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::declaredUnit;
using styleread::firstWord;
using styleread::SProperty;

namespace {

const std::string kEmpty;

// The token form reads at most this many weights, and a single count makes no more columns.
constexpr int kMaxColumns = 100;

// A length word that gives points: one with digits that is not "auto" or "none".
bool hasNumber(const SUnit& u) { return holdsDigit(u.text) && !isNoNumber(u.pt()); }

// The side regions of a frame turned by r.
ReferenceOrientation sideOf(Tag tag, ReferenceOrientation r) {
  using R = ReferenceOrientation;
  const bool start = tag == Tag::RegionStart;
  switch (r) {
    case R::R90:
    case R::RMinus270: return start ? R::R180 : R::R0;
    case R::R270:
    case R::RMinus90: return start ? R::R0 : R::R180;
    case R::R180: return start ? R::RMinus90 : R::R90;
    default: return start ? R::R90 : R::RMinus90;
  }
}

}  // namespace

bool TRegionStyle::isPageRegion() const {
  switch (tag()) {
    case Tag::RegionBefore:
    case Tag::RegionAfter:
    case Tag::RegionStart:
    case Tag::RegionEnd:
    case Tag::RegionBody: return true;
    default: return false;
  }
}

ReferenceOrientation TRegionStyle::referenceOrientation() {
  if (static_cast<std::int32_t>(orientation_) != 0) return orientation_;
  if (!isPageRegion()) return orientation_ = TViewStyle::referenceOrientation();
  // A page region without a frame above it turns from 0 degrees.
  TStyle* up = parentStyle();
  TFrameStyle* frame = up ? up->asFrameStyle() : nullptr;
  ReferenceOrientation r = frame ? frame->referenceOrientation() : ReferenceOrientation::R0;
  if (tag() == Tag::RegionStart || tag() == Tag::RegionEnd) r = sideOf(tag(), r);
  static const std::string name = "reference-orientation";
  if (hasDProperty(name)) r = str2ReferenceOrientation(getDValue(name, kEmpty, 0, 0));
  return orientation_ = r;
}

SUnit TRegionStyle::left() {
  static const SProperty p("left");
  return declaredUnit(*this, p, "auto");
}

SUnit TRegionStyle::top() {
  static const SProperty p("top");
  return declaredUnit(*this, p, "auto");
}

SUnit TRegionStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "auto");
}

SUnit TRegionStyle::height() {
  static const SProperty p("height");
  return declaredUnit(*this, p, "inline");
}

SUnit TRegionStyle::extent() {
  static const SProperty p("extent");
  const Tag t = tag();
  if (t != Tag::RegionBefore && t != Tag::RegionAfter && t != Tag::RegionStart && t != Tag::RegionEnd)
    return SUnit("auto");
  return styleread::cachedUnit(*this, p.key, [this] {
    // Without a declaration the extent stays "auto": only a declared "auto" is 15mm.
    if (!hasDProperty(p.name)) return SUnit("auto");
    const std::string word = getDValue(p.name, "1cm", 0, 0);
    return equalsNoCaseAscii(word, "auto") ? SUnit("15mm") : SUnit(word);
  });
}

bool TRegionStyle::flow() {
  static const SProperty p("flow");
  const Tag t = tag();
  if (t != Tag::Region && t != Tag::RegionBody) return false;
  if (const bool* hit = findBooleans(p.key)) return *hit;
  bool v = hasDProperty(p.name) ? str2Boolean(getDValue(p.name, "false", 0, 0)) : t == Tag::RegionBody;
  // A body straight in a page never flows; without a parent only the declaration counts.
  TStyle* up = parentStyle();
  if (up && up->asFrameStyle() && up->tag() == Tag::Page) v = false;
  return booleans(p.key, v);
}

float TRegionStyle::heightNVal() {
  static const TStyleKey key("height");
  if (tag() != Tag::RegionBefore && tag() != Tag::RegionAfter) return 0.0f;
  return styleread::cachedPoints(*this, key, [&] {
    static const std::string name = "height";
    return hasDProperty(name) ? aN(lengthPoints(SUnit(getDValue(name, kEmpty, 0, 0)))) : 0.0f;
  });
}

const std::vector<css::SColumn>& TRegionStyle::columns() {
  static const std::string name = "columns", one = "1";
  if (!columns_.empty()) return columns_;
  if (hasDProperty(name)) {
    columns_ = converting([&] {
      std::vector<css::SColumn> declared;
      for (int i = 0; i < kMaxColumns; ++i) {
        const std::string token = getDValue(name, kEmpty, i, 0);
        if (token.empty() && i > 0) break;
        const std::int32_t weight = wholeNumber(token.empty() ? one : token);
        if (weight > 0) declared.push_back(css::SColumn{static_cast<std::uint32_t>(weight)});
      }
      // One count n >= 2 stands for n equal columns.
      if (declared.size() == 1 && declared[0].weight >= 2) {
        const std::uint32_t count = declared[0].weight < kMaxColumns ? declared[0].weight : kMaxColumns;
        declared.assign(count, css::SColumn{});
      }
      return declared;
    });
  }
  // Nothing declared, or no positive weight: one column, the least a region has.
  if (columns_.empty()) columns_.push_back(css::SColumn{});
  return columns_;
}

float TRegionStyle::columnGap() {
  static const SProperty p("column-gap");
  return styleread::cachedPoints(*this, p.key, [&] {
    // The layout multiplies the gap into every column: it must be a number.
    SUnit gap("5mm");
    if (hasDProperty(p.name) && columns().size() >= 2) {
      const SUnit declared(getDValue(p.name, kEmpty, 0, 0));
      if (hasNumber(declared)) gap = declared;
    }
    return lengthPoints(gap);
  });
}

SLine TRegionStyle::columnRule() {
  static const SProperty p("column-rule");
  if (findBooleans(p.key)) return columnRule_;
  if (hasDProperty(p.name) && columns().size() >= 2) {
    std::vector<std::string> words = listAllPropertyValues(p.name, 0);
    // Each pass takes the first word that fits and blanks it for the later passes.
    auto take = [&words](auto&& fits) -> std::string {
      for (std::string& w : words)
        if (!w.empty() && fits(w)) {
          std::string taken;
          taken.swap(w);
          return taken;
        }
      return kEmpty;
    };
    const std::string styleWord = take([](const std::string& w) { return str2LineStyle(w) != LineStyle::None; });
    columnRule_.style = styleWord.empty() ? LineStyle::Solid : str2LineStyle(styleWord);
    const std::string colourWord = take([](const std::string& w) { return SColor(w).enabled(); });
    columnRule_.color = SColor(colourWord.empty() ? std::string("black") : colourWord);
    const std::string widthWord = take([](const std::string& w) { return unit(w) != Unit::None; });
    if (!widthWord.empty()) columnRule_.width = SUnit(widthWord);
    // The kept line starts with an empty width, which reads as 0 points: no number either.
    if (!hasNumber(columnRule_.width)) columnRule_.width = SUnit("1pt");
  }
  booleans(p.key, true);
  return columnRule_;
}

float TRegionStyle::columnHeight() {
  static const TStyleKey key("column-height");
  if (const float* hit = findPoints(key)) return *hit;
  // "auto" margins and heights have no number: they count as 0.
  return points(key, aN(height().pt()) - aN(marginTop().pt()) - aN(marginBottom().pt()));
}

bool TRegionStyle::nextColumnVSync() {
  static const SProperty p("next-column-vsync");
  static const TStyleKey marginKey("next-column-vsync-margin");
  if (const bool* hit = findBooleans(p.key)) return *hit;
  bool v = false;
  if (hasDProperty(p.name)) {
    v = str2Boolean(getDValue(p.name, "false", 0, 0));
    const std::string margin = getDValue(p.name, kEmpty, 1, 0);
    if (!margin.empty() && !findPoints(marginKey)) {
      const SUnit u(margin);
      points(marginKey, hasNumber(u) ? u.pt() : 0.0f);
    }
  }
  return booleans(p.key, v);
}

float TRegionStyle::nextColumnVSyncMargin() {
  static const SProperty p("next-column-vsync-margin");
  return styleread::cachedPoints(*this, p.key, [&] {
    float v = 0.0f;
    if (hasDProperty(p.name)) {
      const SUnit u(getDValue(p.name, "0pt", 0, 0));
      if (hasNumber(u)) v = lengthPoints(u);
    }
    return v;
  });
}

bool TRegionStyle::showColumns() {
  static const SProperty p("show-columns");
  if (const bool* hit = findBooleans(p.key)) return *hit;
  return booleans(p.key, str2Boolean(firstWord(*this, p.name, kEmpty)));
}
