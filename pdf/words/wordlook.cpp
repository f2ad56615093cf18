#include "pdf/words/wordlook.h"

#include "commons/graphics/textspecs.h"

namespace {

const SColor& black() {
  static const SColor c("black");
  return c;
}

}  // namespace

TWordLookPtr SWordLook::fromSpecs(const STextSpecs& specs) {
  auto look = std::make_shared<SWordLook>();
  look->fontWeight = specs.weight;
  look->fontStyle = specs.fontStyle;
  look->fontVariant = specs.fontVariant;
  look->decoration = specs.decoration;
  look->tracking = specs.tracking;
  look->font = specs.font;
  look->fontSubset = specs.fontSubset;
  look->color = specs.color;
  look->backgroundColor = specs.secondColor;
  look->baselineShift = specs.baselineShift;
  return look;
}

TWordLookPtr SWordLook::fromFont(const SFont& font) {
  auto look = std::make_shared<SWordLook>();
  look->font = font;
  look->color = black();
  look->backgroundColor = SColor::absent();
  return look;
}

TWordLookPtr SWordLook::withLinks(const TWordLookPtr& look, const std::string& link, const std::string& linkRef) {
  if (look->link == link && look->linkRef == linkRef) return look;
  auto linked = std::make_shared<SWordLook>(*look);
  linked->link = link;
  linked->linkRef = linkRef;
  return linked;
}

TWordLookPtr SWordLook::withSize(const TWordLookPtr& look, float size) {
  auto scaled = std::make_shared<SWordLook>(*look);
  scaled->font.size(size);
  return scaled;
}
