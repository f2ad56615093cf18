// Arrows: pen, path, route, heads and the distance kept from shapes.
#include "css/arrowstyle.h"

#include <string>

#include "css/styleread.h"

using styleread::firstWord;
using styleread::SProperty;

namespace {

// Shorthands, each read by two getters: one size serves both ends, while "detour" may carry a word
// per axis.
const std::string kHeadSize = "head-size";
const std::string kDetour = "detour";

}  // namespace

SUnit TArrowStyle::width() {
  static const SProperty p("width");
  return styleread::declaredUnit(*this, p, "1pt");
}

ArrowDraw TArrowStyle::draw() {
  static const SProperty p("draw");
  return styleread::cachedInt<ArrowDraw>(*this, p.key, [this] { return str2ArrowDraw(firstWord(*this, p.name, "square")); });
}

ArrowRoute TArrowStyle::route() {
  static const SProperty p("route");
  return styleread::cachedInt<ArrowRoute>(*this, p.key,
                                          [this] { return str2ArrowRoute(firstWord(*this, p.name, "shortest")); });
}

const std::vector<ArrowHead>& TArrowStyle::heads() {
  static const SProperty p("head");
  // The flag, not the vector, tells whether the words were read: a style without heads has an
  // empty list that is just as valid.
  if (findBooleans(p.key)) return heads_;
  // After a reset the vector still holds the earlier heads, and new ones would be appended to
  // them.
  heads_.clear();
  for (const std::string& word : listAllPropertyValues(p.name, 0)) heads_.push_back(str2ArrowHead(word));
  // Set last, so that a failure while reading leaves the list marked as unread.
  booleans(p.key, true);
  return heads_;
}

SUnit TArrowStyle::headSizeBegin() {
  static const SProperty p("head-size-begin");
  return styleread::longhandOr(*this, p, kHeadSize, false, "5pt");
}

SUnit TArrowStyle::headSizeEnd() {
  static const SProperty p("head-size-end");
  return styleread::longhandOr(*this, p, kHeadSize, false, "5pt");
}

SUnit TArrowStyle::cornerSize() {
  static const SProperty p("corner-size");
  return styleread::unitOf(*this, p, "8pt");
}

LineStyle TArrowStyle::lineStyle() { return styleread::penLineStyle(*this); }

SUnit TArrowStyle::detourX() {
  static const SProperty p("detour-x");
  return styleread::longhandOr(*this, p, kDetour, false, "10pt");
}

SUnit TArrowStyle::detourY() {
  static const SProperty p("detour-y");
  // The true picks the second word where detourX picks the first: "detour: 4pt 6pt" gives x 4pt
  // and y 6pt, a lone "4pt" gives both.
  return styleread::longhandOr(*this, p, kDetour, true, "10pt");
}
