// The box of a view: margins, paddings, display and paper positions, content sizes and
// the width and height it takes from its style.
#include <algorithm>

#include "css/viewstyle.h"
#include "pdf/views/view.h"
#include "pdf/views/stylepoints.h"
#include "pdf/views/viewlength.h"

namespace {

// A length of the style in points (NaN without a number) and its unit, converted once
// per style and kept in its caches; each view keeps what it read as well, as views ask
// for their box many times per line and a style never changes what it answered.
struct SLength {
  // Both keys are built from the same name, "margin-top in points" and "margin-top unit" for
  // instance, so the two cached answers of one length stay apart in the style.
  TStyleKey points;
  TStyleKey unit;
  SUnit (*get)(TViewStyle&);
  // Slot in the view's points and units arrays and also the bit in its two known masks, so it must
  // be unique and small enough for a shift of 1u.
  std::uint32_t index;
  explicit SLength(const char* name, std::uint32_t i, SUnit (*g)(TViewStyle&))
      : points(std::string(name) + " in points"), unit(std::string(name) + " unit"), get(g), index(i) {}
};

[[gnu::noinline]] float readPoints(SViewLengths& v, TViewStyle& s, const SLength& l) {
  const float p = stylePoints(s, l.points, [&] { return l.get(s); });
  v.points[l.index] = p;
  // The bit is set for a NaN too: a length found to be not set counts as known and is not looked
  // up again.
  v.knownPoints |= 1u << l.index;
  return p;
}

[[gnu::noinline]] Unit readUnit(SViewLengths& v, TViewStyle& s, const SLength& l) {
  Unit u;
  // The cache is probed first because the second argument of ints is evaluated before the call:
  // going straight there would fetch and parse the length on every read, hit or miss.
  if (const std::int32_t* hit = s.findInts(l.unit)) u = static_cast<Unit>(*hit);
  else u = static_cast<Unit>(s.ints(l.unit, static_cast<std::int32_t>(viewlength::unitOf(l.get(s)))));
  v.units[l.index] = u;
  v.knownUnits |= 1u << l.index;
  return u;
}

// Known after the first read: the test stays inline.
inline float ptOf(SViewLengths& v, TViewStyle& s, const SLength& l) {
  // The mask has to say whether the slot is filled, since the value can't: NaN is a valid answer.
  if (v.knownPoints & (1u << l.index)) return v.points[l.index];
  return readPoints(v, s, l);
}

inline Unit unitOf(SViewLengths& v, TViewStyle& s, const SLength& l) {
  if (v.knownUnits & (1u << l.index)) return v.units[l.index];
  return readUnit(v, s, l);
}

float pt0(SViewLengths& v, TViewStyle& s, const SLength& l) { return TView::aN(ptOf(v, s, l)); }

// The same from the style's caches alone.
float styleZeroPoints(TViewStyle& s, const SLength& l) {
  return TView::aN(stylePoints(s, l.points, [&] { return l.get(s); }));
}

// The indices run from 0 to 13 without a repeat. Two lengths sharing one would read each other's
// values, and a new one also needs room in the arrays of SViewLengths.
const SLength kMarginTop("margin-top", 0, [](TViewStyle& s) { return s.marginTop(); });
const SLength kMarginRight("margin-right", 1, [](TViewStyle& s) { return s.marginRight(); });
const SLength kMarginBottom("margin-bottom", 2, [](TViewStyle& s) { return s.marginBottom(); });
const SLength kMarginLeft("margin-left", 3, [](TViewStyle& s) { return s.marginLeft(); });
const SLength kPaddingTop("padding-top", 4, [](TViewStyle& s) { return s.paddingTop(); });
const SLength kPaddingRight("padding-right", 5, [](TViewStyle& s) { return s.paddingRight(); });
const SLength kPaddingBottom("padding-bottom", 6, [](TViewStyle& s) { return s.paddingBottom(); });
const SLength kPaddingLeft("padding-left", 7, [](TViewStyle& s) { return s.paddingLeft(); });
const SLength kWidth("width", 8, [](TViewStyle& s) { return s.width(); });
const SLength kMinWidth("min-width", 9, [](TViewStyle& s) { return s.minWidth(); });
const SLength kMaxWidth("max-width", 10, [](TViewStyle& s) { return s.maxWidth(); });
const SLength kHeight("height", 11, [](TViewStyle& s) { return s.height(); });
const SLength kMinHeight("min-height", 12, [](TViewStyle& s) { return s.minHeight(); });
const SLength kMaxHeight("max-height", 13, [](TViewStyle& s) { return s.maxHeight(); });

}  // namespace

// Replaces the whole record, so what was known is forgotten and a reference taken from an earlier
// record is no longer valid.
SViewLengths& TView::makeLengths() const {
  lengths_ = std::make_unique<SViewLengths>();
  return *lengths_;
}

bool TView::readAbsolute() const {
  SViewLengths& v = lengths();
  v.absolute = style_ && style_->position() == Position::Absolute ? 1 : 0;
  return v.absolute > 0;
}

// The four margins in points (0 when not set) and whether the sides are automatic.
const SViewLengths& TView::readMargins() const {
  // Reads through style_ without a test, so the caller must have made sure there is a style, as
  // getMargins does. Only the raw style values are kept; placement and the sharing out of
  // automatic sides are applied later, in getMargins.
  SViewLengths& V = lengths();
  TViewStyle& s = *style_;
  V.margins.top = pt0(V, s, kMarginTop);
  V.margins.bottom = pt0(V, s, kMarginBottom);
  V.leftAuto = unitOf(V, s, kMarginLeft) == Unit::Auto;
  V.rightAuto = unitOf(V, s, kMarginRight) == Unit::Auto;
  V.margins.left = pt0(V, s, kMarginLeft);
  V.margins.right = pt0(V, s, kMarginRight);
  V.marginsKnown = true;
  return V;
}

// Starts from the values readMargins keeps, drops the top or bottom that this piece of the view
// does not have, and works out automatic sides afresh on each call, because they depend on the
// current column and width.
SCellBox TView::getMargins() const {
  SCellBox m;
  TViewStyle* s = style_;
  if (!s || absolutelyPlaced()) return m;
  const SViewLengths& V = marginsRead();
  if (isFirstPlace(placement_)) m.top = V.margins.top;
  if (isLastPlace(placement_)) m.bottom = V.margins.bottom;
  const bool leftAuto = V.leftAuto, rightAuto = V.rightAuto;
  // Automatic sides share the room beside the box only when the width is fixed by something else.
  // With an automatic width, updateWidth takes the column less these very margins, so there is no
  // rest to share and the plain values below are used.
  if ((leftAuto || rightAuto) && ptrWorkingLayout(false) && s->blockFloat() != Float::Center &&
      unitOf(lengths(), *s, kWidth) != Unit::Auto) {
    const float w = width();
    // Beside an unbounded width there is no finite rest, so neither side is filled in, not even
    // one with a set value.
    if (w < kUnbounded) {
      const float W = g_layoutColumnWidth(const_cast<TView*>(this));
      if (leftAuto && rightAuto) {
        // Half the rest goes to each side: a column of 500 and a width of 300 give 100 and 100. A
        // width of 600 would give -50, which is held at 0 so that the box does not start left of
        // its column.
        const float d = (W - w) * 0.5f;
        m.left = m.right = d < 0.0f ? 0.0f : d;
      } else if (leftAuto) {
        m.right = V.margins.right;
        const float d = W - w;
        m.left = d < 0.0f ? 0.0f : d;
      } else {
        m.left = V.margins.left;
        const float d = W - w;
        m.right = d < 0.0f ? 0.0f : d;
      }
    }
    return m;
  }
  m.left = V.margins.left;
  m.right = V.margins.right;
  return m;
}

SCellBox TView::getPaddings() const {
  TViewStyle* s = style_;
  if (!s) return {};
  SViewLengths& V = lengths();
  // The record keeps all four paddings uncut. The placement is applied to the copy below, so a
  // view that changes its placement needs no new read.
  if (!V.paddingsKnown) {
    V.paddings.top = pt0(V, *s, kPaddingTop);
    V.paddings.right = pt0(V, *s, kPaddingRight);
    V.paddings.bottom = pt0(V, *s, kPaddingBottom);
    V.paddings.left = pt0(V, *s, kPaddingLeft);
    V.paddingsKnown = true;
  }
  SCellBox p = V.paddings;
  // A box divided into pieces shows its top padding on the first and its bottom padding on the
  // last, so that together they carry each once. An undivided box keeps both.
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
  // Only floating views have these spaces; they are asked of the style on each call and not kept
  // in the lengths.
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
  // Each quarter turn shifts the four sides one place round: the list starts with the left side
  // for 90, the bottom for 180 and the right for 270. A turn of -270 ends where 90 does, and -90
  // where 270 does, hence the shared cases.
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
  if (style_ && absolutelyPlaced()) return {};
  return measuringOrder(getMargins(), orientation());
}

void TView::placement(Placement p) {
  // Placement decides which margins and paddings count, so a real change must be passed on through
  // geometryChanged; setting the same value again costs nothing.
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

// Stored as given, without aN: a NaN stays one, and redefinedWidthForTheContents tests for it.
void TView::setWidthValue(float w) { width_ = w; }

void TView::setHeightValue(float h) {
  height_ = h;
  geometryChanged();
}

float TView::dispLeft() const { return left_ + getMargins().left; }

float TView::dispTop() const { return top() + getMargins().top; }

// Adds the right margin only, as the left one is already in dispLeft. With left 10, margins 5 and
// 7 and width 100, dispLeft is 15 and dispWidth 107, so their sum, 122, is the outer right edge.
float TView::dispWidth() const { return width_ + getMargins().right; }

float TView::dispHeight() const { return height() + getMargins().bottom; }

// Climbs to the root: a view's left is counted from the content corner of its parent. A parent at
// 20 with padding 5 has its corner at 25; a child at 10 with margin 2 and padding 3 then has its
// own at 40.
float TView::paperLeft() const { return dispLeft() + getPaddings().left + (parent_ ? parent_->paperLeft() : 0.0f); }

float TView::paperTop() const { return dispTop() + getPaddings().top + (parent_ ? parent_->paperTop() : 0.0f); }

// The box with its paddings, as wide and high as the view: its content's corner less them.
SRect TView::paperRect() const {
  const SCellBox p = getPaddings();
  return SRect{paperLeft() - p.left, paperTop() - p.top, width(), height()};
}

float TView::redefinedWidthForTheContents() const {
  // A value unequal to itself is NaN. Zero is returned only while both sizes are missing; after
  // that a box turned sideways gives its height, since its lines run along it.
  if (width_ != width_ && height_ != height_) return 0.0f;
  return isHorizDir(orientation()) ? width() : height();
}

bool TView::staticHeight(float& points) const {
  if (!style_) return false;
  SViewLengths& V = lengths();
  // On false, points is left untouched, so the caller must look at the result before using it.
  if (!isStaticDimension(unitOf(V, *style_, kHeight))) return false;
  points = pt0(V, *style_, kHeight);
  return true;
}

Unit TView::contentsWidthUnit(TViewStyle& style) const {
  SViewLengths& V = lengths();
  // The first style asked settles the answer for this view; a different style passed later gets
  // the same unit back.
  if (!V.contentsWidthKnown) {
    V.contentsWidthUnit = viewlength::unitOf(style.orientationBox().width());
    V.contentsWidthKnown = true;
  }
  return V.contentsWidthUnit;
}

// The widest child counts, not the sum: children of 80 and 120 with paddings of 10 on each side
// give 140. The view still being committed is compared separately, and margins of children are
// left out.
float TView::totalContentWidthWithPaddings() {
  float w = 0.0f;
  for (const TView* c : childViews_) w = std::max(w, c->width());
  if (commitingView_) w = std::max(w, commitingView_->width());
  const SCellBox p = getPaddings();
  return w + p.left + p.right;
}

float TView::totalContentHeightWithPaddingsHorizontal() {
  // Flow views follow one another downwards, so the last of them marks the end of the content: the
  // one being committed if it is in the flow, else the nearest from the back of the children.
  // Views of other modes add no height.
  TView* v = commitingView_ && commitingView_->viewMode() == ViewMode::Flow ? commitingView_ : nullptr;
  if (!v)
    for (auto it = childViews_.rbegin(); it != childViews_.rend() && !v; ++it)
      if ((*it)->viewMode() == ViewMode::Flow) v = *it;
  float h = 0.0f;
  if (v) {
    // dispTop already holds the top margin. The bottom margin and bottom padding wait for done_,
    // as more content may follow: dispTop 200, height 50, margin 10 and paddings of 5 give 270
    // when done and 255 before.
    h = v->dispTop() + v->height();
    if (done_) h += v->getMargins().bottom;
  }
  const SCellBox p = getPaddings();
  if (isFirstPlace(placement_)) h += p.top;
  if (done_ && isLastPlace(placement_)) h += p.bottom;
  return h;
}

// For content turned sideways the widest child sets the height, with the top and bottom paddings
// of this view added.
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

// Adds up the vertical margins down the tree. The view's own paddings are not counted, and without
// children the sum is 0.
float TView::totalContentHeight() {
  float h = 0.0f;
  for (TView* c : childViews_) {
    const SCellBox m = c->getMargins();
    h += m.top + c->totalContentHeight() + m.bottom;
  }
  return h;
}

// The least a view takes before its content: top margin, plus top padding on a first piece. Both
// branches must add the same terms, as the result may not depend on whether the view has a lengths
// record.
float TView::minumumRequiredHeight() const {
  if (!style_) return 0.0f;
  if (!lengths_) {
    // Asked once of each line: its view keeps no lengths for it, the style's caches do.
    float h = styleZeroPoints(*style_, kMarginTop);
    if (isFirstPlace(placement_)) h += styleZeroPoints(*style_, kPaddingTop);
    return h;
  }
  SViewLengths& V = lengths();
  float h = pt0(V, *style_, kMarginTop);
  if (isFirstPlace(placement_)) h += pt0(V, *style_, kPaddingTop);
  return h;
}

void TView::updateWidth() {
  TViewStyle* s = style_;
  if (!s) return;
  SViewLengths& V = lengths();
  const Unit u = unitOf(V, *s, kWidth);
  float w = pt0(V, *s, kWidth);
  switch (u) {
    // A percentage arrives as a fraction: 50% is 0.5, which makes 200 of a column of 400.
    case Unit::Percent: w = g_layoutColumnWidth(this) * w; break;
    case Unit::Inline: w = totalContentWidthWithPaddings(); break;
    case Unit::Auto:
      // Negative means not asked yet; the search through the parents is done once for each record.
      // Under a parent as wide as its content, an automatic width follows its own content instead
      // of filling the column.
      if (V.parentWidthInline < 0) V.parentWidthInline = s->someParentWidthInline() ? 1 : 0;
      if (!V.parentWidthInline) {
        const SCellBox m = getMargins();
        w = g_layoutColumnWidth(this) - (m.left + m.right);
      } else {
        w = totalContentWidthWithPaddings();
      }
      break;
    default: break;
  }
  if (u != Unit::Percent && u != Unit::Fs) {
    // NaN fails the self-comparison and so means no limit. The minimum comes first, which lets the
    // maximum win a conflict: width 100, minimum 300 and maximum 200 end at 200.
    const float mn = ptOf(V, *s, kMinWidth);
    if (mn == mn && mn > w) w = mn;
    const float mx = ptOf(V, *s, kMaxWidth);
    if (mx == mx && mx < w) {
      bool lowered = false;
      if (unitOf(V, *s, kMaxWidth) == Unit::Percent) {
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
  SViewLengths& V = lengths();
  float h = pt0(V, *s, kHeight);
  SLayout* L = ptrWorkingLayout(false);
  bool constant = true;
  // In a container of no height of its own the working layout has no end: the nearest
  // bounded one gives the room, as for a line break, or the block would be taller than
  // any page and move on page after page.
  const bool endless = L && L->height == kUnbounded;
  // Kept as a lambda so that the room left is worked out only for the two units that need it.
  auto spaceLeft = [&] { return endless ? g_layoutSpaceLeftBelow(this, true) : g_layoutColumnSpaceLeft(L); };
  switch (unitOf(V, *s, kHeight)) {
    case Unit::Percent: {
      // Without a layout, or with one that is still unbounded, the whole is taken as 0, so a
      // percentage gives 0 and not an endless height.
      const float whole = endless ? g_layoutGetFixedLayoutHeight(this) : L ? L->height : 0.0f;
      h = (whole < kUnbounded ? whole : 0.0f) * h;
      break;
    }
    // Takes the bare number as hundredths of the room under the top margin: 50 with 600 left and a
    // margin of 20 gives 290.
    case Unit::Fs: h = aN(viewlength::number(s->height())) / 100.0f * (spaceLeft() - getMargins().top); break;
    case Unit::Auto: h = spaceLeft() - getMargins().top; break;
    case Unit::Inline:
      h = totalContentHeightWithPaddings();
      // A height taken from the content grows with it, so it is not constant, unless one of the
      // limits below replaces it.
      constant = false;
      break;
    default: break;
  }
  constantHeight_ = constant;
  const float mn = ptOf(V, *s, kMinHeight);
  // Unlike in updateWidth, the limits hold for every unit. The maximum is again applied last:
  // content of 50, minimum 100 and maximum 80 give 80.
  if (mn == mn && mn > h) {
    h = mn;
    constantHeight_ = true;
  }
  const float mx = ptOf(V, *s, kMaxHeight);
  if (mx == mx && mx < h) {
    h = mx;
    constantHeight_ = true;
    if (s->clipping() == Clipping::Auto) sizeClipped_ = true;
  }
  setHeightValue(h);
}

void TView::updateLastHeight() {
  if (commitingView_) return;
  // The last child comes first, because a height taken from the content reads that child's height.
  // While a view is still being committed nothing is settled, hence the return above.
  if (!childViews_.empty()) childViews_.back()->updateLastHeight();
  updateHeight();
}

void TView::updateValignPos() {
  if (placement_ != Placement::Only) return;
  // Reset before the style is asked, so that top alignment or a missing style leaves no offset
  // from an earlier call.
  verticalAlignPos_ = 0.0f;
  const VerticalAlign va = style_ ? style_->verticalAlign() : VerticalAlign::Top;
  if (va == VerticalAlign::Middle || va == VerticalAlign::Bottom) {
    const float box = isHorizDir(orientation()) ? height() : width();
    // Measured along the content's own flow even in a turned box, which is why the box gives its
    // width there. With a box of 200 and content of 80 the offset is 120 for bottom and 60 for
    // middle; content taller than the box makes it negative.
    const float content = totalContentHeightWithPaddingsHorizontal();
    verticalAlignPos_ = va == VerticalAlign::Bottom ? box - content : box * 0.5f - content * 0.5f;
  }
  for (TView* c : childViews_)
    if (isCollectionElement(c->tag())) c->updateValignPos();
}
