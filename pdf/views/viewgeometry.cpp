// The box of a view: margins, paddings, display and paper positions, content sizes and
// the width and height it takes from its style.
#include <algorithm>

#include "css/viewstyle.h"
#include "pdf/views/view.h"
#include "pdf/views/viewlength.h"

namespace {

// A length of the style in points (NaN without a number) and its unit, converted once
// per style and kept in its caches: views ask for their box many times per line.
struct SLength {
  TStyleKey points;
  TStyleKey unit;
  SUnit (*get)(TViewStyle&);
  explicit SLength(const char* name, SUnit (*g)(TViewStyle&))
      : points(std::string(name) + " in points"), unit(std::string(name) + " unit"), get(g) {}
};

float ptOf(TViewStyle& s, const SLength& l) {
  if (const float* hit = s.findPoints(l.points)) return *hit;
  return s.points(l.points, viewlength::pt(l.get(s)));
}

Unit unitOf(TViewStyle& s, const SLength& l) {
  if (const std::int32_t* hit = s.findInts(l.unit)) return static_cast<Unit>(*hit);
  return static_cast<Unit>(s.ints(l.unit, static_cast<std::int32_t>(viewlength::unitOf(l.get(s)))));
}

float pt0(TViewStyle& s, const SLength& l) { return TView::aN(ptOf(s, l)); }

const SLength kMarginTop("margin-top", [](TViewStyle& s) { return s.marginTop(); });
const SLength kMarginRight("margin-right", [](TViewStyle& s) { return s.marginRight(); });
const SLength kMarginBottom("margin-bottom", [](TViewStyle& s) { return s.marginBottom(); });
const SLength kMarginLeft("margin-left", [](TViewStyle& s) { return s.marginLeft(); });
const SLength kPaddingTop("padding-top", [](TViewStyle& s) { return s.paddingTop(); });
const SLength kPaddingRight("padding-right", [](TViewStyle& s) { return s.paddingRight(); });
const SLength kPaddingBottom("padding-bottom", [](TViewStyle& s) { return s.paddingBottom(); });
const SLength kPaddingLeft("padding-left", [](TViewStyle& s) { return s.paddingLeft(); });
const SLength kWidth("width", [](TViewStyle& s) { return s.width(); });
const SLength kMinWidth("min-width", [](TViewStyle& s) { return s.minWidth(); });
const SLength kMaxWidth("max-width", [](TViewStyle& s) { return s.maxWidth(); });
const SLength kHeight("height", [](TViewStyle& s) { return s.height(); });
const SLength kMinHeight("min-height", [](TViewStyle& s) { return s.minHeight(); });
const SLength kMaxHeight("max-height", [](TViewStyle& s) { return s.maxHeight(); });

}  // namespace

SCellBox TView::getMargins() const {
  SCellBox m;
  TViewStyle* s = style_;
  if (!s || s->position() == Position::Absolute) return m;
  if (isFirstPlace(placement_)) m.top = pt0(*s, kMarginTop);
  if (isLastPlace(placement_)) m.bottom = pt0(*s, kMarginBottom);
  const bool leftAuto = unitOf(*s, kMarginLeft) == Unit::Auto, rightAuto = unitOf(*s, kMarginRight) == Unit::Auto;
  if ((leftAuto || rightAuto) && ptrWorkingLayout(false) && s->blockFloat() != Float::Center &&
      unitOf(*s, kWidth) != Unit::Auto) {
    const float w = width();
    if (w < kUnbounded) {
      const float W = g_layoutColumnWidth(const_cast<TView*>(this));
      if (leftAuto && rightAuto) {
        const float d = (W - w) * 0.5f;
        m.left = m.right = d < 0.0f ? 0.0f : d;
      } else if (leftAuto) {
        m.right = pt0(*s, kMarginRight);
        const float d = W - w;
        m.left = d < 0.0f ? 0.0f : d;
      } else {
        m.left = pt0(*s, kMarginLeft);
        const float d = W - w;
        m.right = d < 0.0f ? 0.0f : d;
      }
    }
    return m;
  }
  m.left = pt0(*s, kMarginLeft);
  m.right = pt0(*s, kMarginRight);
  return m;
}

SCellBox TView::getPaddings() const {
  SCellBox p;
  TViewStyle* s = style_;
  if (!s) return p;
  p.top = pt0(*s, kPaddingTop);
  p.right = pt0(*s, kPaddingRight);
  p.bottom = pt0(*s, kPaddingBottom);
  p.left = pt0(*s, kPaddingLeft);
  switch (placement_) {
    case Placement::Last: p.top = 0.0f; break;
    case Placement::Middle: p.top = p.bottom = 0.0f; break;
    case Placement::First: p.bottom = 0.0f; break;
    default: break;
  }
  return p;
}

SCellBox TView::getFloatingSpaces() const {
  SCellBox s;
  if (viewMode_ != ViewMode::Floating || !style_) return s;
  s.top = aN(style_->spaceTop());
  s.right = aN(style_->spaceRight());
  s.bottom = aN(style_->spaceBottom());
  s.left = aN(style_->spaceLeft());
  return s;
}

namespace {

// The margins and paddings in the order a turned box is measured in.
SCellBox measuringOrder(const SCellBox& b, ReferenceOrientation o) {
  switch (o) {
    case ReferenceOrientation::R90:
    case ReferenceOrientation::RMinus270: return {b.left, b.top, b.right, b.bottom};
    case ReferenceOrientation::R270:
    case ReferenceOrientation::RMinus90: return {b.right, b.bottom, b.left, b.top};
    case ReferenceOrientation::R180: return {b.bottom, b.left, b.top, b.right};
    default: return b;
  }
}

}  // namespace

SCellBox TView::_setupMeasuringPaddings() const { return measuringOrder(getPaddings(), orientation()); }

SCellBox TView::_setupMeasuringMargins() const {
  if (style_ && style_->position() == Position::Absolute) return {};
  return measuringOrder(getMargins(), orientation());
}

void TView::placement(Placement p) {
  if (p == placement_) return;
  placement_ = p;
  geometryChanged();
}

void TView::setPosition(float x, float y) {
  left_ = aN(x);
  top_ = aN(y);
  geometryChanged();
}

void TView::setDimensions(float x, float y, float w, float h) {
  left_ = aN(x);
  top_ = aN(y);
  width_ = aN(w);
  height_ = aN(h);
  geometryChanged();
}

void TView::setLeft(float x) { left_ = aN(x); }

void TView::setTop(float y) {
  top_ = aN(y);
  geometryChanged();
}

void TView::setWidthValue(float w) { width_ = w; }

void TView::setHeightValue(float h) {
  height_ = h;
  geometryChanged();
}

float TView::dispLeft() const { return left_ + getMargins().left; }

float TView::dispTop() const { return top() + getMargins().top; }

float TView::dispWidth() const { return width_ + getMargins().right; }

float TView::dispHeight() const { return height() + getMargins().bottom; }

float TView::paperLeft() const { return dispLeft() + getPaddings().left + (parent_ ? parent_->paperLeft() : 0.0f); }

float TView::paperTop() const { return dispTop() + getPaddings().top + (parent_ ? parent_->paperTop() : 0.0f); }

SRect TView::paperRect() const { return SRect{paperLeft(), paperTop(), width(), height()}; }

float TView::redefinedWidthForTheContents() const {
  if (width_ != width_ && height_ != height_) return 0.0f;
  return isHorizDir(orientation()) ? width() : height();
}

float TView::totalContentWidthWithPaddings() {
  float w = 0.0f;
  for (const TView* c : childViews_) w = std::max(w, c->width());
  if (commitingView_) w = std::max(w, commitingView_->width());
  const SCellBox p = getPaddings();
  return w + p.left + p.right;
}

float TView::totalContentHeightWithPaddingsHorizontal() {
  TView* v = commitingView_ && commitingView_->viewMode() == ViewMode::Flow ? commitingView_ : nullptr;
  if (!v)
    for (auto it = childViews_.rbegin(); it != childViews_.rend() && !v; ++it)
      if ((*it)->viewMode() == ViewMode::Flow) v = *it;
  float h = 0.0f;
  if (v) {
    h = v->dispTop() + v->height();
    if (done_) h += v->getMargins().bottom;
  }
  const SCellBox p = getPaddings();
  if (isFirstPlace(placement_)) h += p.top;
  if (done_ && isLastPlace(placement_)) h += p.bottom;
  return h;
}

float TView::totalContentHeightWithPaddingsVertical() {
  float w = 0.0f;
  for (TView* c : childViews_) w = std::max(w, c->totalContentWidthWithPaddings());
  if (commitingView_) w = std::max(w, commitingView_->totalContentWidthWithPaddings());
  const SCellBox p = getPaddings();
  return w + p.top + p.bottom;
}

float TView::totalContentHeightWithPaddings() {
  return isHorizDir(orientation()) ? totalContentHeightWithPaddingsHorizontal()
                                   : totalContentHeightWithPaddingsVertical();
}

float TView::totalContentHeight() {
  float h = 0.0f;
  for (TView* c : childViews_) {
    const SCellBox m = c->getMargins();
    h += m.top + c->totalContentHeight() + m.bottom;
  }
  return h;
}

float TView::minumumRequiredHeight() const {
  if (!style_) return 0.0f;
  float h = pt0(*style_, kMarginTop);
  if (isFirstPlace(placement_)) h += pt0(*style_, kPaddingTop);
  return h;
}

void TView::updateWidth() {
  TViewStyle* s = style_;
  if (!s) return;
  const Unit u = unitOf(*s, kWidth);
  float w = pt0(*s, kWidth);
  switch (u) {
    case Unit::Percent: w = g_layoutColumnWidth(this) * w; break;
    case Unit::Inline: w = totalContentWidthWithPaddings(); break;
    case Unit::Auto:
      if (!s->someParentWidthInline()) {
        const SCellBox m = getMargins();
        w = g_layoutColumnWidth(this) - (m.left + m.right);
      } else {
        w = totalContentWidthWithPaddings();
      }
      break;
    default: break;
  }
  if (u != Unit::Percent && u != Unit::Fs) {
    const float mn = ptOf(*s, kMinWidth);
    if (mn == mn && mn > w) w = mn;
    const float mx = ptOf(*s, kMaxWidth);
    if (mx == mx && mx < w) {
      bool lowered = false;
      if (unitOf(*s, kMaxWidth) == Unit::Percent) {
        const float column = g_layoutColumnWidth(this);
        if (column < w) {
          w = column;
          lowered = true;
        }
      } else {
        w = mx;
        lowered = true;
      }
      if (lowered && s->clipping() == Clipping::Auto) sizeClipped_ = true;
    }
  }
  setWidthValue(w);
}

void TView::updateHeight() {
  constantHeight_ = false;
  TViewStyle* s = style_;
  if (!s) return;
  float h = pt0(*s, kHeight);
  SLayout* L = ptrWorkingLayout(false);
  bool constant = true;
  switch (unitOf(*s, kHeight)) {
    case Unit::Percent: h = (L ? L->height : 0.0f) * h; break;
    case Unit::Fs: h = aN(viewlength::number(s->height())) / 100.0f * (g_layoutColumnSpaceLeft(L) - getMargins().top); break;
    case Unit::Auto: h = g_layoutColumnSpaceLeft(L) - getMargins().top; break;
    case Unit::Inline:
      h = totalContentHeightWithPaddings();
      constant = false;
      break;
    default: break;
  }
  constantHeight_ = constant;
  const float mn = ptOf(*s, kMinHeight);
  if (mn == mn && mn > h) {
    h = mn;
    constantHeight_ = true;
  }
  const float mx = ptOf(*s, kMaxHeight);
  if (mx == mx && mx < h) {
    h = mx;
    constantHeight_ = true;
    if (s->clipping() == Clipping::Auto) sizeClipped_ = true;
  }
  setHeightValue(h);
}

void TView::updateLastHeight() {
  if (commitingView_) return;
  if (!childViews_.empty()) childViews_.back()->updateLastHeight();
  updateHeight();
}

void TView::updateValignPos() {
  if (placement_ != Placement::Only) return;
  verticalAlignPos_ = 0.0f;
  const VerticalAlign va = style_ ? style_->verticalAlign() : VerticalAlign::Top;
  if (va == VerticalAlign::Middle || va == VerticalAlign::Bottom) {
    const float box = isHorizDir(orientation()) ? height() : width();
    const float content = totalContentHeightWithPaddingsHorizontal();
    verticalAlignPos_ = va == VerticalAlign::Bottom ? box - content : box * 0.5f - content * 0.5f;
  }
  for (TView* c : childViews_)
    if (isCollectionElement(c->tag())) c->updateValignPos();
}
