#include "pdf/words/wordlook.h"

#include "commons/graphics/textspecs.h"

namespace {

const SColor& black() {
  static const SColor c("black");
  return c;
}

// Decorations are told apart only where none is drawn (a drawn line's width may be unset,
// and such a line is never equal to itself): a decorated run keeps a look of its own.
bool sameLook(const SWordLook& a, const SWordLook& b) {
  return a.fontWeight == b.fontWeight && a.fontStyle == b.fontStyle && a.fontVariant == b.fontVariant &&
         !a.decoration.enabled() && !b.decoration.enabled() && a.decoration.decoration == b.decoration.decoration &&
         a.decoration.secondDecoration == b.decoration.secondDecoration && a.tracking == b.tracking && a.font == b.font &&
         a.fontSubset == b.fontSubset && a.color == b.color && a.backgroundColor == b.backgroundColor &&
         a.baselineShift == b.baselineShift && a.link == b.link && a.linkRef == b.linkRef;
}

// Runs mostly repeat a few looks (every page's footer makes the same ones again): the
// last looks made on this thread are handed out again instead of a new one a run. Looks
// never change once made, and words compare them by value.
TWordLookPtr shared(SWordLook&& look) {
  constexpr std::size_t kKept = 8;
  thread_local TWordLookPtr kept[kKept];
  thread_local std::size_t next = 0;
  for (const TWordLookPtr& k : kept)
    if (k && sameLook(*k, look)) return k;
  TWordLookPtr made = std::make_shared<const SWordLook>(std::move(look));
  kept[next] = made;
  next = (next + 1) % kKept;
  return made;
}

}  // namespace

TWordLookPtr SWordLook::fromSpecs(const STextSpecs& specs) {
  SWordLook look;
  look.fontWeight = specs.weight;
  look.fontStyle = specs.fontStyle;
  look.fontVariant = specs.fontVariant;
  look.decoration = specs.decoration;
  look.tracking = specs.tracking;
  look.font = specs.font;
  look.fontSubset = specs.fontSubset;
  look.color = specs.color;
  look.backgroundColor = specs.secondColor;
  look.baselineShift = specs.baselineShift;
  return shared(std::move(look));
}

TWordLookPtr SWordLook::fromFont(const SFont& font) {
  SWordLook look;
  look.font = font;
  look.color = black();
  look.backgroundColor = SColor::absent();
  return shared(std::move(look));
}

TWordLookPtr SWordLook::withLinks(const TWordLookPtr& look, std::string_view link, std::string_view linkRef) {
  if (look->link == link && look->linkRef == linkRef) return look;
  SWordLook linked = *look;
  linked.link.assign(link);
  linked.linkRef.assign(linkRef);
  return shared(std::move(linked));
}

TWordLookPtr SWordLook::withSize(const TWordLookPtr& look, float size) {
  auto scaled = std::make_shared<SWordLook>(*look);
  scaled->font.size(size);
  return scaled;
}
