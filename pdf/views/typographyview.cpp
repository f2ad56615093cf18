#include "pdf/views/typographyview.h"

#include <algorithm>
#include <charconv>

#include "commons/log.h"
#include "commons/nonumber.h"
#include "css/leaderstyle.h"
#include "css/style.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"
#include "pdf/production/layout.h"
#include "pdf/views/viewlength.h"
#include "pdf/views/wordkind.h"
#include "pdf/words/wordleader.h"

namespace {

// Room left after a limit below which no band is worth making.
constexpr float kNoRoom = 0.0001f;

template <class Get>
float largestOver(const TTypographyView::TBands& bands, Get get) {
  float best = 0.0f;
  for (const auto& b : bands) best = std::max(best, get(*b));
  return best;
}

// A length of a style as the lines read it, kept in the style's caches: every line asks
// its style and its paragraph's for the same value.
struct SLineLength {
  Unit unit;
  float number;
  float points;
};

struct SLineKeys {
  TStyleKey unit, number, points;
  explicit SLineKeys(const std::string& name)
      : unit(name + " unit"), number(name + " number"), points(name + " in points") {}
};

const SLineKeys kLineHeightKeys("line-height");
const SLineKeys kLeadingSpaceKeys("leading-space");

template <class Get>
SLineLength styleLength(TStyle& s, const SLineKeys& k, Get get) {
  if (const std::int32_t* u = s.findInts(k.unit)) return {static_cast<Unit>(*u), *s.findPoints(k.number), *s.findPoints(k.points)};
  const SUnit v = get();
  const SLineLength r{viewlength::unitOf(v), viewlength::number(v), viewlength::pt(v)};
  // The unit last: it tells the others are kept.
  s.points(k.number, r.number);
  s.points(k.points, r.points);
  s.ints(k.unit, static_cast<std::int32_t>(r.unit));
  return r;
}

float leadingSpacePoints(TViewStyle& s) {
  return styleLength(s, kLeadingSpaceKeys, [&] { return s.leadingSpace(); }).points;
}

}  // namespace

TTypographyView::TTypographyView(TView* parent, Tag tag, const std::string& serial, std::uint32_t lineNumber,
                                 float previousDescent, TTypographyStyle* style)
    : TView(parent, tag, serial, style, 0.0f, 0.0f),
      typoStyle_(style),
      lineNumber_(lineNumber),
      previousDescent_(previousDescent != previousDescent ? 0.0f : previousDescent) {}

TTypographyView::~TTypographyView() = default;

std::string TTypographyView::serialWithLineNumber() const {
  // Made in one allocation: the paragraph prints it for every line.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, lineNumber_).ptr;
  std::string s;
  s.reserve(serial_.size() + 1 + static_cast<std::size_t>(end - digits));
  s += serial_;
  s += '-';
  s.append(digits, end);
  return s;
}

// ---- Bands ----

void TTypographyView::setupBandViews(const TBandLimits& limits, TView* parent) {
  bands_.clear();
  bandsChanged();
  bandIndex_ = 0;
  baseLine_ = kNoNumber;
  float W = g_layoutResolveViewMeasureWidthForContents(parent ? parent : parent_);
  if (!(W == W)) W = 0.0f;
  if (limits.empty()) {
    bands_.push_back(std::make_unique<TBandView>(this, 0.0f, W, 0.0f, Placement::Only));
    return;
  }
  // x is where the free room starts; W is the room left from x to the line's end.
  float x = 0.0f;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const float a = limits[i].start, b = limits[i].end;
    if (a > x) {
      const float room = a - x;
      const float after = W - (room + (b - a));
      Placement p = i == 0 ? Placement::First : Placement::Middle;
      if (i > 0 && i + 1 == limits.size() && after <= kNoRoom) p = Placement::Last;
      bands_.push_back(std::make_unique<TBandView>(this, x, room, b - a, p));
      W -= room + (b - a);
      x = b;
    } else if (b > x) {
      // A limit that starts at or before the current position (touching or overlapping
      // the obstacle before it): the room starts after its end, and only what lies
      // beyond the current position is taken from the width.
      W -= b - x;
      x = b;
    }
  }
  if (W > kNoRoom) {
    bands_.push_back(std::make_unique<TBandView>(this, x, W, 0.0f, Placement::Last));
  } else if (!bands_.empty()) {
    bands_.back()->updatePlacement();
  }
}

long TTypographyView::getBandIndex(const TBandView* band) const {
  for (std::size_t i = 0; i < bands_.size(); ++i)
    if (bands_[i].get() == band) return static_cast<long>(i);
  return -1;
}

WordFitter TTypographyView::nextBandView() {
  const long count = getBandViewsCount();
  if (bandIndex_ < count - 1) {
    ++bandIndex_;
    return WordFitter::Placed;
  }
  if (TPDFDocument* d = doc())
    g_logExclamation(d->log(), "Moving to next band (%d) exceed the maximum value of bands %d", count + 1, count);
  return WordFitter::LineFinished;
}

TBandView* TTypographyView::bandView() const {
  return bandIndex_ >= 0 && bandIndex_ < getBandViewsCount() ? bands_[static_cast<std::size_t>(bandIndex_)].get()
                                                              : nullptr;
}

long TTypographyView::getBandsCountWidthContents() const {
  return static_cast<long>(std::count_if(bands_.begin(), bands_.end(), [](const auto& b) { return b->hasWords(); }));
}

std::int32_t TTypographyView::countBreaks() const {
  std::int32_t n = 0;
  for (const auto& b : bands_) n += b->countBreaks();
  return n;
}

std::vector<TBandView*> TTypographyView::bands() const {
  std::vector<TBandView*> out;
  out.reserve(bands_.size());
  for (const auto& b : bands_) out.push_back(b.get());
  return out;
}

void TTypographyView::stripEmptyBands() {
  if (bands_.size() < 2) return;
  TBandView* current = bandView();
  auto keep = std::stable_partition(bands_.begin() + 1, bands_.end(), [](const auto& b) { return b->hasWords(); });
  bands_.erase(keep, bands_.end());
  bandsChanged();
  const long i = getBandIndex(current);
  bandIndex_ = i >= 0 ? i : static_cast<long>(bands_.size()) - 1;
}

bool TTypographyView::laterBandTakes(const TBandView* band, float width) const {
  bool later = false;
  for (const auto& b : bands_) {
    if (later && b->spaceLeft() + width <= b->width()) return true;
    later = later || b.get() == band;
  }
  return false;
}

void TTypographyView::dropBandsForFloats() {
  if (!belowFloats_ || getBandsCountWidthContents() != 0) return;
  bands_.clear();
  bandsChanged();
  bandIndex_ = 0;
}

bool TTypographyView::containsBR() const {
  return std::any_of(bands_.begin(), bands_.end(), [](const auto& b) { return b->containsBR(); });
}

// ---- Metrics and sizes ----

float TTypographyView::textIndent() const { return bands_.empty() ? 0.0f : bands_.front()->textIndent(); }

void TTypographyView::textIndent(float value) {
  if (!bands_.empty()) bands_.front()->textIndent(value);
}

float TTypographyView::largest(Metric m, float (TBandView::*get)() const) const {
  return cached(m, [&] { return largestOver(bands_, [get](const TBandView& b) { return (b.*get)(); }); });
}

float TTypographyView::getDescent() const {
  return largest(kDescent, &TBandView::getDescent);
}
float TTypographyView::getHheaDescent() const {
  return largest(kHheaDescent, &TBandView::getHheaDescent);
}
float TTypographyView::getAscent() const {
  return largest(kAscent, &TBandView::getAscent);
}
float TTypographyView::getHheaAscent() const {
  return largest(kHheaAscent, &TBandView::getHheaAscent);
}
float TTypographyView::getXHeight() const {
  return largest(kXHeight, &TBandView::getXHeight);
}
float TTypographyView::getCapHeight() const {
  return largest(kCapHeight, &TBandView::getCapHeight);
}

float TTypographyView::lineHeight() const {
  return cached(kLineHeight, [this] {
    const float h = computeLineHeight();
    return bands_.empty() && clearance_ > h ? clearance_ : h;
  });
}

float TTypographyView::fontSize() const { return fallbackSize_ == fallbackSize_ ? fallbackSize_ : 12.0f; }

float TTypographyView::declaredLineHeight() const {
  if (!typoStyle_) return kNoNumber;
  // A percentage is of the paragraph's font size, not of a point.
  TTypographyStyle& ts = *typoStyle_;
  const SLineLength u = styleLength(ts, kLineHeightKeys, [&] { return ts.lineHeight(); });
  return u.unit == Unit::Percent ? fontSize() * u.number / 100.0f : u.points;
}

float TTypographyView::computeLineHeight() const { return computeLineHeight(declaredLineHeight()); }

float TTypographyView::computeLineHeight(float lh) const {
  const float d = getDescent();
  const bool first = lineNumber_ == 0;
  const float size = fontSize();
  if (lh == lh) return first ? lh + d : lh;
  const float h = largest(kBandsHeight, &TBandView::height);
  float X = h;
  if (!first && h > 0.0f) {
    const float leading = leadingSpace();
    X = leading == leading ? leading : h + previousDescent_;
  }
  if (X == 0.0f) X = size + 2.0f;
  return d + X - previousDescent_;
}

// A later line without a line height of its own is as high as a line of its paragraph's
// font: the font's height and, for its own descent, the descent of the line before. The
// height its words give, without them, fell short by two descents, and the line crossed a
// float that starts there.
float TTypographyView::heightBeforeWords() const {
  const float lh = declaredLineHeight();
  const float h = computeLineHeight(lh);
  if (lineNumber_ == 0 || lh == lh) return h;
  const float leading = leadingSpace();
  return std::max(h, leading == leading ? leading : fontSize() + previousDescent_);
}

float TTypographyView::leadingSpace() const {
  const float own = typoStyle_ ? leadingSpacePoints(*typoStyle_) : kNoNumber;
  if (own == own) return own;
  // The line's style is that of the text (or inline element) it starts with, which a
  // sheet rarely names; the property is not inherited, so the paragraph's is asked.
  TView* block = parentView();
  TViewStyle* ps = block ? block->css() : nullptr;
  if (!ps || ps == typoStyle_) return kNoNumber;
  return leadingSpacePoints(*ps);
}

float TTypographyView::baseLine() {
  if (baseLine_ != baseLine_) baseLine_ = lineHeight() - getDescent();
  return baseLine_;
}

float TTypographyView::totalContentWidth() {
  float w = 0.0f;
  for (const auto& b : bands_) w += b->totalContentWidth(0.0f, 0.0f);
  return w;
}

void TTypographyView::updateWidth() { setWidthValue(totalContentWidth()); }

void TTypographyView::updateHeight() {
  baseLine_ = kNoNumber;
  setHeightValue(lineHeight());
}

void TTypographyView::print() {
  printedHeight_ = 0.0f;
  const float h = lineHeight();
  if (printOnce(PrintedPart::Line, h)) printedHeight_ = h;
}

// ---- Links ----

void TTypographyView::findLinkRefs(std::uint32_t page, TPageTargets& refs) {
  for (const auto& b : bands_) b->findLinkRefs(page, refs);
}

void TTypographyView::setLinksAndPageNums(TLinks* links, std::uint32_t page) {
  // Link boxes cover the words where they will be drawn.
  if (std::any_of(bands_.begin(), bands_.end(), [](const auto& b) { return b->hasLinks(); }))
    _calculateWordPositions();
  for (const auto& b : bands_) b->setLinksAndPageNums(links, page);
}

void TTypographyView::setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount,
                                                  const TPageTargets& refs, const TNumberGenerators& numbers) {
  bool resized = false;
  for (const auto& b : bands_) resized = b->prepareNumbers(links, page, pagesCount, refs, numbers) || resized;
  // A number wider than its placeholder still ends where the line ends: a leader gives way,
  // a centred or right-aligned line is aligned again, and the words after it move on.
  if (resized) _calculateWordPositions();
}

// ---- Alignment and word positions ----

Placement TTypographyView::linePlacement() {
  return parent_ ? parent_->checkTypographyPlacement(this) : Placement::Only;
}

TextAlign TTypographyView::textAlignPosition(Placement bandPlacement) {
  return textAlignPosition(bandPlacement, linePlacement());
}

TextAlign TTypographyView::textAlignPosition(Placement bandPlacement, Placement p) const {
  const TextAlign align = typoStyle_ ? typoStyle_->textAlign() : TextAlign::Left;
  if (p == Placement::Only) return align == TextAlign::Justify ? TextAlign::Left : align;
  if (p == Placement::Last || containsBR()) {
    if (bandPlacement != Placement::Only && bandPlacement != Placement::Last) return align;
    return typoStyle_ ? typoStyle_->textAlignLast() : TextAlign::Left;
  }
  return align;
}

void TTypographyView::_calculateWordPositions() { _calculateWordPositions(linePlacement()); }

void TTypographyView::_calculateWordPositions(Placement p) {
  SCellBox pads;
  bool horizontal = true;
  if (parent_) {
    TViewStyle* ps = parent_->css();
    const ReferenceOrientation ro = ps ? ps->referenceOrientation() : ReferenceOrientation::R0;
    pads = parent_->getPaddings().referenceOrientation(ro);
    horizontal = isHorizDir(ro);
  }
  const float before = pads.left, after = pads.right;
  float indent = textIndent();
  for (const auto& band : bands_) {
    const TextAlign a = textAlignPosition(band->placement(), p);
    // Asked once a band, at its first leader.
    float room = kNoNumber;
    // The room a leader takes beyond its own width.
    auto leaderExtra = [&](const TWord& word) {
      float extra = 0.0f;
      if (word.isLeader())
        if (auto* leader = dynamic_cast<const TWordLeader*>(&word))
          if (leader->css()) {
            if (const float percent = leader->roomPercent(); percent > 0.0f) {
              if (isNoNumber(room)) room = band->leaderRoom(before, after);
              extra = room * percent / 100.0f;
            } else {
              extra = leader->givenRoom();
            }
          }
      return extra > 0.0f ? extra : 0.0f;
    };
    // The leaders' room is part of what a centred or right-aligned band aligns: the free
    // room they fill is not free any more, or the words after them go past the band's end.
    auto alignedWidth = [&]() {
      float w = band->totalContentWidth(before, after);
      if (band->getLeadersCount() > 0)
        for (const TWordPtr& word : band->getWords())
          if (wordKind(*word) == WordKind::Other && !word->isFixedWidth()) w += leaderExtra(*word);
      return w;
    };
    float x = 0.0f;
    const float B = horizontal || !parent_ ? band->width() : parent_->height();
    switch (a) {
      // Stretched fills every band it is in force for, a paragraph's only line too.
      case TextAlign::Justify:
      case TextAlign::Stretched:
        if (p != Placement::Only || a == TextAlign::Stretched) {
          const std::int32_t n = band->spaces();
          if (n > 0 && band->stretchSpaces((band->width() - band->wordsContentWidthForJustify()) / static_cast<float>(n),
                                           indent, true))
            continue;
        }
        break;
      case TextAlign::Right: x = B - alignedWidth(); break;
      case TextAlign::Center: x = B / 2.0f - alignedWidth() / 2.0f; break;
      default: break;
    }
    // A band wider than its room starts where a left-aligned one does: a word too wide
    // for a shape or a cell overflows at the end, not before the start and out of the body.
    if (x < 0.0f) x = 0.0f;
    for (const TWordPtr& word : band->getWords()) {
      const WordKind kind = wordKind(*word);
      if (kind == WordKind::Other && !word->isFixedWidth()) {
        word->left(x);
        x += leaderExtra(*word) + word->width();
        continue;
      }
      word->left(x + indent);
      x += wordWidth(*word, kind) + indent;
      indent = 0.0f;
    }
  }
}
