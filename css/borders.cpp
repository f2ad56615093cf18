// Border sides, corners and their decoration images.
#include <cmath>
#include <string>
#include <vector>

#include "commons/numtext.h"
#include "commons/propertytext.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/wholenumber.h"

// Resolves the four border sides and four corners of a style into lines, corner shapes and
// decoration images. borderSide() and cornerAt() work alike: look in the cache, unpack the
// shorthand, read the properties of that one side or corner, let the four-value lists override
// them, and store the result. A corner also asks for a side, because it may take over that side's
// line; sides do not ask for corners, so the calls cannot go round. borderDecorations() condenses
// the finished images into one number.
const std::vector<std::string> IBorders::BORDER_PARTS = {"width", "style", "color", "cap", "join"};
// Runs parallel to BORDER_PARTS, entry by entry, and the two are passed together when a shorthand
// is unpacked. Adding or moving a part in one means doing the same in the other.
const std::vector<std::string> IBorders::DEF_BORDER_PARTS = {"none", "solid", "black", "square", "miter"};
const std::vector<std::string> IBorders::BORDER_IMAGE_PARTS = {"id",       "width",   "height", "repeat",
                                                               "position", "align-x", "align-y"};
// Parallel to BORDER_IMAGE_PARTS. The "auto" for align-y has no number, which _initBorderImage()
// takes as the sign to use align-x.
const std::vector<std::string> IBorders::DEF_BORDER_IMAGE_PARTS = {"", "auto", "auto", "0", "start", "0.0pt", "auto"};
const std::vector<std::string> IBorders::CORNER_PARTS = {"type",  "size", "width", "style",
                                                         "color", "cap",  "join",  "inherit"};
// Parallel to CORNER_PARTS. The style is "none" here where a side has "solid", and inherit is
// "yes", so a corner that says nothing about its line can take over the side's.
const std::vector<std::string> IBorders::DEF_CORNER_PARTS = {"sharp", "0.0pt",  "none",  "none",
                                                             "black", "square", "miter", "yes"};
const std::vector<std::string> IBorders::CORNER_IMAGE_PARTS = {"id",      "width", "height", "align-x",
                                                               "align-y", "angle", "z-index"};
const std::vector<std::string> IBorders::DEF_CORNER_IMAGE_PARTS = {"", "auto", "auto", "0.0pt", "auto", "0deg", "1"};

namespace {

// "%.2f" and a unit of a value in points, or the alternative when it has no number.
std::string numberText(float v, const char* unitText, const char* alternative) {
  // Infinity is refused along with not-a-number, so the text can be parsed again by the callers. A
  // value of 12.5 with "pt" becomes "12.50pt"; not-a-number becomes the alternative, such as
  // "auto".
  if (!std::isfinite(v)) return alternative;
  return fixedText(v, 2) + unitText;
}

std::string ptText(float v, const char* alternative) { return numberText(v, "pt", alternative); }

float points(const std::string& text) { return SUnit(text).pt(); }

// The value of a four-value list at a position (the last value when the list is
// shorter); false when the list is not declared. The default is only worked out when
// the list is empty.
template <class MakeDefault>
bool listValue(const TStyle& s, const std::string& list, int index, MakeDefault makeDefault, std::string& out) {
  // On false, out is left as it was and the caller keeps its value. A short list repeats its last
  // value rather than pairing opposite sides: "1pt 2pt" gives 1pt at index 0 and 2pt at indexes 1,
  // 2 and 3.
  if (!s.hasDProperty(list)) return false;
  // An empty list hands back the caller's current value as text. Numbers make that trip with two
  // decimals, so 1.256 would return as 1.26.
  if (s.countDProperties(list, 0) == 0)
    out = s.getDValueOrLast(list, makeDefault(), index, 0);
  else
    out = s.getDValueOrLast(list, std::string(), index, 0);
  return true;
}

// The first position is not passed in: it gets 0, as does a prefix that matches none of the three.
int indexOf(const std::string& prefix, const char* a, const char* b, const char* c) {
  if (prefix == a) return 1;
  if (prefix == b) return 2;
  if (prefix == c) return 3;
  return 0;
}

}  // namespace

// The order top, right, bottom, left is shared with kSides and the cache keys in borderSide(), and
// the index also picks the value in lists such as "border-width". "border-left" gives 3.
int IBorders::_getBorderSideIndex(const std::string& prefix) {
  return indexOf(prefix, "border-right", "border-bottom", "border-left");
}
int IBorders::_getBorderImageSideIndex(const std::string& prefix) {
  return indexOf(prefix, "border-image-right", "border-image-bottom", "border-image-left");
}
// Corners count from left-top through right-top and right-bottom to left-bottom, the order of
// kCorners and of the keys in cornerAt().
int IBorders::_getCornerSideIndex(const std::string& prefix) {
  return indexOf(prefix, "corner-right-top", "corner-right-bottom", "corner-left-bottom");
}
int IBorders::_getCornerImageSideIndex(const std::string& prefix) {
  return indexOf(prefix, "corner-image-right-top", "corner-image-right-bottom", "corner-image-left-bottom");
}

// ---------------------------------------------------------------------------------------
// Sides

void IBorders::_borderSideEffects(SLine& line, const std::string& prefix, const std::string& part, int index) {
  // The line is both input and output: its present values serve as defaults for an empty list, and
  // a declared list replaces the part. Sides and corners share this method.
  const TStyle& s = *style();
  std::string v;
  // The prefix is the general one, "border" or "corner", so the name becomes for instance
  // "corner-width"; the index alone says which side or corner is meant.
  const std::string list = prefix + "-" + part;
  if (part == "width") {
    if (listValue(s, list, index, [&] { return ptText(line.width.pt(), "none"); }, v)) line.width = SUnit(v);
  } else if (part == "style") {
    if (listValue(s, list, index, [&] { return lineStyle2Str(line.style); }, v)) line.style = str2LineStyle(v);
  } else if (part == "color") {
    if (listValue(s, list, index, [] { return std::string("black"); }, v)) line.color = SColor(v);
  } else if (part == "cap") {
    if (listValue(s, list, index, [&] { return lineCapStyle2Str(line.cap); }, v)) line.cap = str2LineCapStyle(v);
  } else if (part == "join") {
    if (listValue(s, list, index, [&] { return lineJoinStyle2Str(line.join); }, v))
      line.join = str2LineJoinStyle(v);
  }
}

SLine IBorders::_initBorder(const std::string& prefix) {
  const TStyle& s = *style();
  // Starting from none() matters when the width has no unit: the remaining parts are then not
  // read, and the line keeps the values set here.
  SLine line(SLine::none());
  line.width = SUnit(s.getDValue(prefix + "-width", "none", 0, 0));
  // A width without a unit (none, a bare number) leaves the side undrawn; the lists
  // below may still give it a style.
  if (unit(line.width.text) != Unit::None) {
    line.style = str2LineStyle(s.getDValue(prefix + "-style", "solid", 0, 0));
    line.color = SColor(s.getDValue(prefix + "-color", "black", 0, 0));
    line.cap = str2LineCapStyle(s.getDValue(prefix + "-cap", "square", 0, 0));
    line.join = str2LineJoinStyle(s.getDValue(prefix + "-join", "miter", 0, 0));
  }
  const int index = _getBorderSideIndex(prefix);
  // The lists are applied last and so win over the properties of the single side. With
  // "border-left-width" at 1pt and a "border-width" list of "2pt 3pt", the left side has index 3,
  // past the end of the list, and ends at 3pt.
  for (const std::string& part : BORDER_PARTS) _borderSideEffects(line, "border", part, index);
  return line;
}

SPositionableImage IBorders::_initBorderImage(const std::string& prefix) {
  const TStyle& s = *style();
  SPositionableImage img;
  img.id = s.getDValue(prefix + "-id", "", 0, 0);
  // Without an id the single properties are skipped, but the lists below are still read, so an
  // image can come from "border-image-id" alone.
  if (!img.id.empty()) {
    img.width = points(s.getDValue(prefix + "-width", "", 0, 0));
    img.height = points(s.getDValue(prefix + "-height", "", 0, 0));
    if (!numericWordToInt(s.getDValue(prefix + "-repeat", "0", 0, 0), img.repeat)) img.repeat = 0;
    // A position has meaning only for a repeated image; with a repeat of 0 the declared word is
    // not read.
    img.position = img.repeat != 0 ? str2BackgroundPosition(s.getDValue(prefix + "-position", "start", 0, 0))
                                   : BackgroundPosition::Start;
    img.alignX = aN(points(s.getDValue(prefix + "-align-x", "0.0pt", 0, 0)));
    img.alignY = points(s.getDValue(prefix + "-align-y", "auto", 0, 0));
    // "auto" has no number, so the vertical alignment copies the horizontal one, which must
    // already be set: align-x 3pt with align-y "auto" gives 3 for both.
    if (std::isnan(img.alignY)) img.alignY = img.alignX;
  }
  const int index = _getBorderImageSideIndex(prefix);
  std::string v;
  if (listValue(s, "border-image-id", index, [&] { return img.id; }, v)) img.id = v;
  if (listValue(s, "border-image-width", index, [&] { return ptText(img.width, "auto"); }, v))
    img.width = points(v);
  if (listValue(s, "border-image-height", index, [&] { return ptText(img.height, "auto"); }, v))
    img.height = points(v);
  // A declared list whose word is not numeric resets the count to 0 instead of keeping the one
  // read above. This step has to come before the position list, which depends on the final count.
  if (listValue(s, "border-image-repeat", index, [] { return std::string("0"); }, v) && !numericWordToInt(v, img.repeat))
    img.repeat = 0;
  if (img.repeat != 0 &&
      listValue(s, "border-image-position", index, [&] { return backgroundPosition2Str(img.position); }, v))
    img.position = str2BackgroundPosition(v);
  if (listValue(s, "border-image-align-x", index, [&] { return ptText(img.alignX, "0pt"); }, v))
    img.alignX = points(v);
  if (listValue(s, "border-image-align-y", index, [&] { return ptText(img.alignY, "auto"); }, v)) {
    img.alignY = points(v);
    // The align-x list has been applied by now, so "auto" in the align-y list copies the final
    // horizontal value, not the one from the single property.
    if (std::isnan(img.alignY)) img.alignY = img.alignX;
  }
  return img;
}

namespace {

// The three spellings of one side: position goes to unpackDProperties(), prefix to _initBorder()
// and image to _initBorderImage().
struct SSideNames {
  const char* position;  // "top"
  const char* prefix;    // "border-top"
  const char* image;     // "border-image-top"
};

// The index is the link between this table, the keys in borderSide() and the side index functions;
// a change of order in one place would mix up the sides.
const SSideNames kSides[4] = {{"top", "border-top", "border-image-top"},
                              {"right", "border-right", "border-image-right"},
                              {"bottom", "border-bottom", "border-image-bottom"},
                              {"left", "border-left", "border-image-left"}};

}  // namespace

// The index must be 0 to 3, top, right, bottom, left, because it is used on the four-entry tables
// without a check. The result refers to what the style's cache holds, so a caller that wants to
// change a line works on a copy.
const SLine& IBorders::borderSide(int index) {
  static const TStyleKey keys[4] = {TStyleKey("border-top"), TStyleKey("border-right"),
                                    TStyleKey("border-bottom"), TStyleKey("border-left")};
  TStyle& s = *style();
  if (const SLine* hit = s.findLines(keys[index])) return *hit;
  const SSideNames& n = kSides[index];
  SLine line(SLine::none());
  if (s.hasDProperty("border*")) {
    // Unpacking has to come first, since _initBorder() reads single parts such as
    // "border-top-width" and not the shorthand.
    s.unpackDProperties("border", n.position, BORDER_PARTS, DEF_BORDER_PARTS);
    line.assign(_initBorder(n.prefix));  // the image stays as it is
  }
  // The image is handled apart from the line, so a side without a drawn line can still carry a
  // decoration image.
  if (s.hasDProperty("border-image*")) {
    s.unpackDProperties("border-image", n.position, BORDER_IMAGE_PARTS, DEF_BORDER_IMAGE_PARTS);
    line.image = _initBorderImage(n.image);
  }
  return s.lines(keys[index], line);
}

SLine IBorders::borderTop() { return borderSide(0); }
SLine IBorders::borderRight() { return borderSide(1); }
SLine IBorders::borderBottom() { return borderSide(2); }
SLine IBorders::borderLeft() { return borderSide(3); }

// ---------------------------------------------------------------------------------------
// Corners

SCorner IBorders::_initCorner(const std::string& prefix) {
  const TStyle& s = *style();
  SCorner c;
  c.type = str2CornerType(s.getDValue(prefix + "-type", "sharp", 0, 0));
  c.radius = SUnit(s.getDValue(prefix + "-size", "0pt", 0, 0));
  // The flag is only recorded here; cornerAt() acts on it once the adjoining side is known.
  c.inherit = str2Boolean(s.getDValue(prefix + "-inherit", "yes", 0, 0));
  // Unlike a side, a corner reads its line parts whatever its width.
  c.line.width = SUnit(s.getDValue(prefix + "-width", "0pt", 0, 0));
  c.line.style = str2LineStyle(s.getDValue(prefix + "-style", "none", 0, 0));
  c.line.color = SColor(s.getDValue(prefix + "-color", "black", 0, 0));
  c.line.cap = str2LineCapStyle(s.getDValue(prefix + "-cap", "square", 0, 0));
  c.line.join = str2LineJoinStyle(s.getDValue(prefix + "-join", "miter", 0, 0));

  const int index = _getCornerSideIndex(prefix);
  std::string v;
  if (listValue(s, "corner-type", index, [&] { return cornerType2Str(c.type); }, v)) c.type = str2CornerType(v);
  if (listValue(s, "corner-size", index, [&] { return ptText(c.radius.pt(), "none"); }, v)) c.radius = SUnit(v);
  if (listValue(s, "corner-inherit", index, [&] { return boolean2Str(c.inherit, false); }, v))
    c.inherit = str2Boolean(v);
  // The five line parts of a side are also corner parts, so the side's loop serves here with the
  // lists "corner-width" to "corner-join". They come after the single properties and override
  // them.
  for (const std::string& part : BORDER_PARTS) _borderSideEffects(c.line, "corner", part, index);
  return c;
}

SCornerImage IBorders::_initCornerImage(const std::string& prefix) {
  const TStyle& s = *style();
  SCornerImage img;
  img.id = s.getDValue(prefix + "-id", "", 0, 0);
  // As with side images, a missing id skips the single properties while the lists further down can
  // still supply an image.
  if (!img.id.empty()) {
    img.width = points(s.getDValue(prefix + "-width", "", 0, 0));
    img.height = points(s.getDValue(prefix + "-height", "", 0, 0));
    img.alignX = points(s.getDValue(prefix + "-align-x", "0pt", 0, 0));
    img.alignY = points(s.getDValue(prefix + "-align-y", "auto", 0, 0));
    if (std::isnan(img.alignY)) img.alignY = img.alignX;
    img.angle = SUnit(s.getDValue(prefix + "-angle", "0deg", 0, 0)).deg();
    const std::string z = s.getDValue(prefix + "-z-index", "1", 0, 0);
    numericWordToInt(z, img.zIndex);  // a word that is not numeric leaves it as it was
  }
  const int index = _getCornerImageSideIndex(prefix);
  std::string v;
  if (listValue(s, "corner-image-id", index, [&] { return img.id; }, v)) img.id = v;
  if (listValue(s, "corner-image-width", index, [&] { return ptText(img.width, "auto"); }, v))
    img.width = points(v);
  if (listValue(s, "corner-image-height", index, [&] { return ptText(img.height, "auto"); }, v))
    img.height = points(v);
  if (listValue(s, "corner-image-align-x", index, [&] { return ptText(img.alignX, "0pt"); }, v))
    img.alignX = points(v);
  if (listValue(s, "corner-image-align-y", index, [&] { return ptText(img.alignY, "auto"); }, v)) {
    img.alignY = points(v);
    // This follows the "corner-image-align-x" step because "auto" copies whatever horizontal value
    // has been reached by then.
    if (std::isnan(img.alignY)) img.alignY = img.alignX;
  }
  // The angle is held as a plain number of degrees, so it needs its unit back before an empty list
  // can return it: 45 becomes "45.00deg" and is read as 45 again. An angle that is not finite
  // becomes 0.
  if (listValue(s, "corner-image-angle", index, [&] { return numberText(img.angle, "deg", "0deg"); }, v))
    img.angle = SUnit(v).deg();
  // Unlike the repeat count of a side image, a word that is not numeric keeps the earlier value: a
  // z-index of 2 stays 2.
  if (listValue(s, "corner-image-z-index", index, [&] { return intText(img.zIndex); }, v))
    numericWordToInt(v, img.zIndex);
  return img;
}

namespace {

// As with the sides, position is for unpacking, prefix for _initCorner() and image for
// _initCornerImage().
struct SCornerNames {
  const char* position;  // "left-top"
  const char* prefix;    // "corner-left-top"
  const char* image;     // "corner-image-left-top"
};

const SCornerNames kCorners[4] = {{"left-top", "corner-left-top", "corner-image-left-top"},
                                  {"right-top", "corner-right-top", "corner-image-right-top"},
                                  {"right-bottom", "corner-right-bottom", "corner-image-right-bottom"},
                                  {"left-bottom", "corner-left-bottom", "corner-image-left-bottom"}};

}  // namespace

// The index must be 0 to 3, unchecked, in the order of kCorners. The adjoining side is resolved
// through borderSide() on the way, which fills that side's cache entry as well.
const SCorner& IBorders::cornerAt(int index) {
  static const TStyleKey keys[4] = {TStyleKey("corner-left-top"), TStyleKey("corner-right-top"),
                                    TStyleKey("corner-right-bottom"), TStyleKey("corner-left-bottom")};
  TStyle& s = *style();
  if (const SCorner* hit = s.findCorners(keys[index])) return *hit;
  const SCornerNames& n = kCorners[index];
  SCorner c;
  if (s.hasDProperty("corner*")) {
    s.unpackDProperties("corner", n.position, CORNER_PARTS, DEF_CORNER_PARTS);
    c.assign(_initCorner(n.prefix));
  }
  // A corner without a line of its own takes the adjoining side's: left-top the left
  // side, right-top the top, right-bottom the right, left-bottom the bottom.
  const SLine side = index == 0 ? borderLeft() : index == 1 ? borderTop() : index == 2 ? borderRight() : borderBottom();
  // All three conditions must hold: the side has a line, the corner allows inheriting, and it has
  // no line itself. A corner with inherit "no" and no line stays bare beside a drawn side. The
  // step stands outside the "corner*" test, so it also runs for corners without any declaration.
  if (side.enabled() && c.inherit && !c.line.enabled()) c.line.assign(side);
  if (s.hasDProperty("corner-image*")) {
    s.unpackDProperties("corner-image", n.position, CORNER_IMAGE_PARTS, DEF_CORNER_IMAGE_PARTS);
    c.image = _initCornerImage(n.image);
  }
  return s.corners(keys[index], c);
}

SCorner IBorders::cornerLeftTop() { return cornerAt(0); }
SCorner IBorders::cornerRightTop() { return cornerAt(1); }
SCorner IBorders::cornerRightBottom() { return cornerAt(2); }
SCorner IBorders::cornerLeftBottom() { return cornerAt(3); }

bool IBorders::hasBorderLine() {
  return borderSide(0).enabled() || borderSide(1).enabled() || borderSide(2).enabled() || borderSide(3).enabled() ||
         cornerAt(0).hasLine();
}

// Gives -1 without any decoration image, 0 when a corner image has z-index 0, and 1 otherwise. A
// style with only side images gives 1; adding a corner image at z-index 0 turns that into 0.
std::int32_t IBorders::borderDecorations() {
  static const TStyleKey key("border-decorations");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return *hit;
  bool any = false, zero = false;
  for (const SCorner& c : {cornerLeftTop(), cornerRightTop(), cornerRightBottom(), cornerLeftBottom()})
    if (!c.image.id.empty()) {
      any = true;
      // Only an exact 0 counts, so a corner image at -1 leads to 1 just as one at 2 does.
      if (c.image.zIndex == 0) zero = true;
    }
  // Side images count as decorations but have no say in the choice between 0 and 1.
  for (const SLine& l : {borderTop(), borderRight(), borderBottom(), borderLeft()})
    if (!l.image.id.empty()) any = true;
  return s.ints(key, !any ? -1 : (zero ? 0 : 1));
}
