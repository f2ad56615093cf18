#include "pdf/words/wordtab.h"

#include <cmath>

#include "pdf/views/typographyview.h"

TWordTab::TWordTab(TPDFDocument* doc, float step)
    : TWordTab(doc, step, SWordLook::fromFont(SFont::create(0, 0.0f))) {}

TWordTab::TWordTab(TPDFDocument* doc, float step, const STextSpecs& specs)
    : TWordTab(doc, step, SWordLook::fromSpecs(specs)) {}

TWordTab::TWordTab(TPDFDocument* doc, float step, TWordLookPtr look)
    : TWordText(doc, "", SWordLook::withLinks(look, "", ""), false), step_(step) {}

TWordPtr TWordTab::copy() const { return _linked(std::make_shared<TWordTab>(doc_, step_, look_)); }

float TWordTab::width() const { return isNoNumber(cachedWidth_) ? 0.0f : cachedWidth_; }

float TWordTab::advanceFrom(float x) const {
  // A step of 0 would divide by zero and give no width at all, not an endless one.
  if (!std::isfinite(step_) || step_ <= 0.0f) return 0.0f;
  if (!std::isfinite(x)) x = 0.0f;
  float stop = std::ceil(x / step_) * step_;
  if (stop == 0.0f) stop = step_;
  float w = stop - x;
  // A stop a hair ahead is no stop to reach: the words either side of the tab would touch
  // and read as one. Nearer than a fifth of the font size, the tab goes on a whole step.
  const float size = font().size();
  if (w == 0.0f || (std::isfinite(size) && w < size * 0.2f)) w += step_;
  return std::isfinite(w) ? w : 0.0f;
}

float TWordTab::calcWidth(TTypographyView* view, bool) {
  if (isNoNumber(cachedWidth_)) cachedWidth_ = advanceFrom(view ? view->paperLeft() + view->totalContentWidth() : 0.0f);
  return cachedWidth_;
}
