// The getters of the page frame's style.
#include "css/framestyle.h"

#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/papersize.h"
#include "css/styleread.h"

namespace {
const std::string kEmpty;
}  // namespace

std::int32_t TFrameStyle::orientation() {
  static const TStyleKey key("orientation");
  return styleread::cachedInt<std::int32_t>(*this, key, [&] {
    const std::string word = styleread::inheritedWord(*this, key.name(), kEmpty);
    // The full word counts in any letter case, the short form as "l" or "L". Anything else, an
    // empty word included, gives 0, which paperSide takes as upright.
    return asciiLower(word) == "landscape" || word == "l" || word == "L" ? 1 : 0;
  });
}

ReferenceOrientation TFrameStyle::referenceOrientation() { return styleread::referenceOrientation(*this); }

float TFrameStyle::paperSide(const TStyleKey& key, const std::string& name, bool width) {
  return styleread::cachedPoints(*this, key, [&] {
    static const std::string size = "size";
    // Comparing width with landscape picks the short or the long side. Upright, the width is 210mm
    // and the height 297mm; in landscape the two tests swap, giving 297mm and 210mm.
    const bool landscape = orientation() == 1;
    // The A4 side, turned with the page.
    SUnit side(width != landscape ? "210mm" : "297mm");
    // A side declared on this frame is taken as it stands and not turned: "width: 100mm" stays
    // 100mm in landscape. With "auto" the A4 side remains and "size" is not looked at.
    if (hasDProperty(name)) {
      const std::string word = getDValue(name, kEmpty, 0, 0);
      if (unit(word) != Unit::Auto) side = SUnit(word);
    } else if (hasDProperty(size)) {
      const std::string paper = getDValue(size, kEmpty, 0, 0);
      if (unit(paper) != Unit::Auto) {
        const SPaperSize p = TPaperSize::getPaperSize(paper);
        // A named paper is turned like the A4 default, so in landscape its height becomes the page
        // width.
        side = width != landscape ? p.width : p.height;
      }
    }
    // Whatever the source, the side is stored in points: 210mm becomes about 595.28.
    return lengthPoints(side);
  });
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
  return booleans(key, str2Boolean(styleread::firstWord(*this, key.name(), kEmpty)));
}

PageMode TFrameStyle::pageMode() {
  static const TStyleKey key("pagemode");
  // Without a declaration the word "single" is converted, so the default passes through
  // str2PageMode like any other.
  return styleread::cachedInt<PageMode>(*this, key,
                                        [&] { return str2PageMode(styleread::firstWord(*this, key.name(), "single")); });
}

// The help offers "even-page-blank"; "even-page" is read as well.
bool TFrameStyle::isEvenPageBlank() {
  static const TStyleKey key("even-page-blank");
  if (const bool* hit = findBooleans(key)) return *hit;
  static const std::string name = "even-page-blank", shortName = "even-page", no = "false";
  // The long name wins when both are declared. With neither, the short name is looked up and the
  // default "false" answers.
  return booleans(key, str2Boolean(styleread::firstWord(*this, hasDProperty(name) ? name : shortName, no)));
}
