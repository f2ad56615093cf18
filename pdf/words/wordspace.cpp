/*
 * A space is a one-blank text without links whose width is either given or measured from its font.
 * Setting a width replaces the font's measure from then on.
 */
#include "pdf/words/wordspace.h"

#include <cmath>

TWordSpace::TWordSpace(TPDFDocument* doc, float width, bool fixed)
    : TWordSpace(doc, SWordLook::fromFont(SFont::create(0, 0.0f)), width, fixed) {}

TWordSpace::TWordSpace(TPDFDocument* doc, const STextSpecs& specs, float width, bool fixed)
    : TWordSpace(doc, SWordLook::fromSpecs(specs), width, fixed) {}

TWordSpace::TWordSpace(TPDFDocument* doc, const SFont& font, bool fixed)
    : TWordSpace(doc, SWordLook::fromFont(font), kNoNumber, fixed) {}

TWordSpace::TWordSpace(TPDFDocument* doc, const TWordLookPtr& look, float width, bool fixed)
    : TWordText(doc, std::string_view(" "), SWordLook::withoutLinks(look)), spaceWidth_(width), fixed_(fixed) {}

// A width left to the font stays so in the copy, since spaceWidth_ is passed on unresolved.
TWordPtr TWordSpace::copy() const {
  // The copy keeps what a space's size depends on; its colours are the defaults.
  auto look = std::make_shared<SWordLook>(*SWordLook::fromFont(look_->font));
  look->fontWeight = look_->fontWeight;
  look->fontStyle = look_->fontStyle;
  look->decoration = look_->decoration;
  look->tracking = look_->tracking;
  auto s = std::make_shared<TWordSpace>(doc_, std::move(look), spaceWidth_, fixed_);
  s->noBreak_ = noBreak_;
  s->collectionOf(*this);
  return s;
}

// fixed_ is not checked here, so callers must ask isFixed() first. NaN or infinity becomes 0.
void TWordSpace::width(float w) { spaceWidth_ = std::isfinite(w) ? w : 0.0f; }
