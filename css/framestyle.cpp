// The getters of the page frame's style.
#include "css/framestyle.h"

#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/papersize.h"

namespace {
const std::string kEmpty;
}  // namespace

std::int32_t TFrameStyle::orientation() {
  static const TStyleKey key("orientation");
  if (const std::int32_t* hit = findInts(key)) return *hit;
  static const std::string name = "orientation";
  const std::string word = hasProperty(name, kEmpty) ? getValue(name, 0, kEmpty, -1, true, 0) : kEmpty;
  const bool landscape = asciiLower(word) == "landscape" || word == "l" || word == "L";
  return ints(key, landscape ? 1 : 0);
}

ReferenceOrientation TFrameStyle::referenceOrientation() {
  static const TStyleKey key("reference-orientation");
  if (const std::int32_t* hit = findInts(key)) return static_cast<ReferenceOrientation>(*hit);
  static const std::string name = "reference-orientation";
  const ReferenceOrientation v =
      hasDProperty(name) ? str2ReferenceOrientation(getDValue(name, kEmpty, 0, 0)) : ReferenceOrientation::R0;
  return static_cast<ReferenceOrientation>(ints(key, static_cast<std::int32_t>(v)));
}

float TFrameStyle::paperSide(const TStyleKey& key, const std::string& name, bool width) {
  if (const float* hit = findPoints(key)) return *hit;
  static const std::string size = "size";
  const bool landscape = orientation() == 1;
  // The A4 side, turned with the page.
  SUnit side(width != landscape ? "210mm" : "297mm");
  if (hasDProperty(name)) {
    const std::string word = getDValue(name, kEmpty, 0, 0);
    if (unit(word) != Unit::Auto) side = SUnit(word);
  } else if (hasDProperty(size)) {
    const std::string paper = getDValue(size, kEmpty, 0, 0);
    if (unit(paper) != Unit::Auto) {
      const SPaperSize p = TPaperSize::getPaperSize(paper);
      side = width != landscape ? p.width : p.height;
    }
  }
  return points(key, side.pt());
}

float TFrameStyle::paperWidth() {
  static const TStyleKey key("width");
  static const std::string name = "width";
  return paperSide(key, name, true);
}

float TFrameStyle::paperHeight() {
  static const TStyleKey key("height");
  static const std::string name = "height";
  return paperSide(key, name, false);
}

bool TFrameStyle::precedence() {
  static const TStyleKey key("precedence");
  if (const bool* hit = findBooleans(key)) return *hit;
  static const std::string name = "precedence";
  return booleans(key, hasDProperty(name) && str2Boolean(getDValue(name, kEmpty, 0, 0)));
}

PageMode TFrameStyle::pageMode() {
  static const TStyleKey key("pagemode");
  if (const std::int32_t* hit = findInts(key)) return static_cast<PageMode>(*hit);
  static const std::string name = "pagemode";
  const PageMode v = hasDProperty(name) ? str2PageMode(getDValue(name, "single", 0, 0)) : PageMode::Single;
  return static_cast<PageMode>(ints(key, static_cast<std::int32_t>(v)));
}

// The help offers "even-page-blank"; "even-page" is read as well.
bool TFrameStyle::isEvenPageBlank() {
  static const TStyleKey key("even-page-blank");
  if (const bool* hit = findBooleans(key)) return *hit;
  static const std::string name = "even-page-blank", shortName = "even-page", no = "false";
  bool v = false;
  if (hasDProperty(name))
    v = str2Boolean(getDValue(name, no, 0, 0));
  else if (hasDProperty(shortName))
    v = str2Boolean(getDValue(shortName, no, 0, 0));
  return booleans(key, v);
}
