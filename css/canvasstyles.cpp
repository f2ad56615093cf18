// The canvas and its shapes: sizes, offsets, breaking, alignment and the pen.
#include "css/canvasstyles.h"

#include <string>

#include "commons/nonumber.h"
#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/styleread.h"

using styleread::declaredUnit;
using styleread::firstWord;
using styleread::SProperty;

namespace {

// Supplies the sizes, offsets and other values particular to the canvas, its shapes and the pen,
// largely by handing a property and a default to the shared readers in styleread. The canvas sides
// go through canvasSide(), which also looks at the position. The document shape is the one whose
// height is derived from its width; the other shapes have independent defaults.
const std::string kEmpty;
const std::string kOffset = "offset";

// A canvas side: "inline" unless declared, and for "auto" when absolutely placed.
SUnit canvasSide(TViewStyle& s, const SProperty& p) {
  return styleread::cachedUnit(s, p.key, [&] {
    // A canvas without a declared side is "inline" in any position, where a plain static block
    // would get "auto" for its height. Position matters only for a declared "auto": it stays
    // "auto" on a static canvas.
    if (!s.hasDProperty(p.name)) return SUnit("inline");
    SUnit v(s.getDValue(p.name, kEmpty, 0, 0));
    if (s.position() == Position::Absolute && unit(v.text) == Unit::Auto) v = SUnit("inline");
    return v;
  });
}

}  // namespace

SUnit TCanvasStyle::width() {
  static const SProperty p("width");
  return canvasSide(*this, p);
}

SUnit TCanvasStyle::height() {
  static const SProperty p("height");
  // The helper caches under the key of the property it is given, so width and height must pass
  // different ones or one side would return the other's value.
  return canvasSide(*this, p);
}

std::int32_t TCanvasStyle::blockBreak() { return styleread::blockBreakOf(*this, 1, 1, true); }

SUnit TCanvasStyle::offsetX() {
  static const SProperty p("offset-x");
  // Both offsets name the same "offset" property as their second source; the flag, false here and
  // true in offsetY(), is what tells the axes apart.
  return styleread::longhandOr(*this, p, kOffset, false, "0pt");
}

SUnit TCanvasStyle::offsetY() {
  static const SProperty p("offset-y");
  return styleread::longhandOr(*this, p, kOffset, true, "0pt");
}

SUnit TCanvasDocStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "32pt");
}

SUnit TCanvasDocStyle::height() {
  static const SProperty p("height");
  return styleread::cachedUnit(*this, p.key, [this] {
    // A declared height is taken as written, "auto" included; the proportion below applies only
    // without one.
    if (hasDProperty(p.name)) return SUnit(getDValue(p.name, kEmpty, 0, 0));
    // The height becomes one and a half times the width: the default 32pt gives 48pt, a declared
    // 40pt gives 60pt. Because of this dependency width() must not ask for the height.
    const SUnit w = width();
    // A width without a number ("auto", "inline") gives no height either, rather than a
    // "nan" text or none at all.
    return !holdsDigit(w.text) || isNoNumber(w.pt()) ? SUnit("auto") : SUnit(1.5f * w.pt());
  });
}

VerticalAlign TCanvasDocStyle::verticalAlign() { return styleread::verticalAlignOf(*this, VerticalAlign::Middle); }

PaperCorner TCanvasDocStyle::paperCorner() {
  static const SProperty p("paper-corner");
  return styleread::cachedInt<PaperCorner>(*this, p.key,
                                           [this] { return str2PaperCorner(firstWord(*this, p.name, "left")); });
}

bool TCanvasDocStyle::multiple() {
  static const SProperty p("multiple");
  if (const bool* hit = findBooleans(p.key)) return *hit;
  return booleans(p.key, str2Boolean(firstWord(*this, p.name, "false")));
}

SUnit TRectangleStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "32pt");
}

SUnit TRectangleStyle::height() {
  static const SProperty p("height");
  // This default does not follow the width: a rectangle declared 64pt wide is still 24pt high,
  // whereas the document shape would grow to 96pt.
  return declaredUnit(*this, p, "24pt");
}

VerticalAlign TRectangleStyle::verticalAlign() { return styleread::verticalAlignOf(*this, VerticalAlign::Middle); }

SUnit TPenStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "1pt");
}

LineStyle TPenStyle::lineStyle() { return styleread::penLineStyle(*this); }

SUnit TDiamondStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "32pt");
}

SUnit TDiamondStyle::height() {
  static const SProperty p("height");
  return declaredUnit(*this, p, "24pt");
}

SUnit TEllipseStyle::width() {
  static const SProperty p("width");
  return declaredUnit(*this, p, "32pt");
}

SUnit TEllipseStyle::height() {
  static const SProperty p("height");
  // Without declarations the ellipse is 32pt by 24pt; a circle needs equal sides, for instance a
  // declared width of 24pt with this default height.
  return declaredUnit(*this, p, "24pt");
}
