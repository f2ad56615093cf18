#include "pdf/views/brview.h"

#include <cmath>

#include "css/viewstyle.h"
#include "pdf/production/layout.h"
#include "pdf/views/viewlength.h"

namespace {

bool isAuto(const SUnit& u) { return viewlength::unitOf(u) == Unit::Auto; }

}  // namespace

float TBrView::defaultLineHeight() const {
  TViewStyle* s = css();
  if (!s) return 0.0f;
  const SUnit own = s->lineHeight();
  if (!isAuto(own)) return aN(viewlength::pt(own));
  TView* p = parentView();
  TViewStyle* ps = p ? p->css() : nullptr;
  if (!ps) return 0.0f;
  const SUnit theirs = ps->lineHeight();
  if (!isAuto(theirs)) return aN(viewlength::pt(theirs));
  const float size = ps->fontSize(kNoNumber);
  return std::isfinite(size) ? size : 0.0f;
}

void TBrView::updateHeight() {
  constantHeight_ = false;
  TViewStyle* s = css();
  if (!s) {
    setHeightValue(0.0f);
    return;
  }
  const SUnit height = s->height();
  float h = aN(viewlength::pt(height));
  switch (viewlength::unitOf(height)) {
    // In a container of no height of its own the working layout has no end: the page's
    // column, the nearest bounded one, gives the height, or the break would be taller
    // than any page and move on page after page.
    case Unit::Percent: {
      const float whole = g_layoutGetFixedLayoutHeight(this);
      h = (whole < kUnbounded ? whole : 0.0f) * h;
      constantHeight_ = true;
      break;
    }
    case Unit::Fs:
      h = aN(viewlength::number(height)) / 100.0f * g_layoutSpaceLeftBelow(this, true);
      constantHeight_ = true;
      break;
    case Unit::Auto:
      h = g_layoutSpaceLeftBelow(this, true);
      constantHeight_ = true;
      break;
    case Unit::Inline:
      h = defaultLineHeight();
      break;
    default:
      constantHeight_ = true;
      break;
  }
  setHeightValue(std::isfinite(h) ? h : 0.0f);
}

void TBrView::print() {
  printedHeight_ = 0.0f;
  const SCellBox m = getMargins();
  const SCellBox p = getPaddings();
  auto once = [&](PrintedPart part, float value) {
    if (printOnce(part, value)) printedHeight_ += value;
  };
  once(PrintedPart::MarginTop, m.top);
  once(PrintedPart::PaddingTop, p.top);
  printedHeight_ += defaultLineHeight();
  once(PrintedPart::PaddingBottom, p.bottom);
  once(PrintedPart::MarginBottom, m.bottom);
}
