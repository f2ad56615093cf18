/*
 * Answers questions about a view's style from a fixed table of slots indexed by the style's
 * address. A getter names its answer bit, the slot field and a reader; entry() finds the slot, and
 * answer() runs the reader when the bit is not yet set there. The style passed in must not be
 * null, as the reader works through it.
 */
#include "pdf/graphics/drawnstyles.h"

#include "css/viewstyle.h"

TDrawnStyles::SEntry& TDrawnStyles::entry(const TViewStyle* s) {
  const auto bits = reinterpret_cast<std::uintptr_t>(s);
  // The address is folded into a slot number: 0x1000 gives 0x100 ^ 0x4 = 260, so slot 4, and
  // 0x1010 gives slot 5.
  SEntry& e = entries_[((bits >> 4) ^ (bits >> 10)) % kSlots];
  // The address alone is not enough, as a new style may lie where a freed one was.
  if (e.style != s || e.generation != generation_) {
    e.style = s;
    e.generation = generation_;
    e.known = 0;
  }
  return e;
}

Display TDrawnStyles::display(TViewStyle* s) {
  return answer(s, kDisplay, &SEntry::display, [](TViewStyle& v) { return v.display(); });
}

std::int32_t TDrawnStyles::zIndex(TViewStyle* s) {
  return answer(s, kZIndex, &SEntry::zIndex, [](TViewStyle& v) { return v.zIndex(); });
}

Position TDrawnStyles::position(TViewStyle* s) {
  return answer(s, kPosition, &SEntry::position, [](TViewStyle& v) { return v.position(); });
}

bool TDrawnStyles::transforms(TViewStyle* s) {
  return answer(s, kTransforms, &SEntry::transforms, [](TViewStyle& v) { return v.hasTransforms(); });
}

bool TDrawnStyles::backgroundColour(TViewStyle* s) {
  return answer(s, kBackgroundColour, &SEntry::backgroundColour,
                [](TViewStyle& v) { return v.backgroundColor().enabled(); });
}

bool TDrawnStyles::backgroundImage(TViewStyle* s) {
  return answer(s, kBackgroundImage, &SEntry::backgroundImage,
                [](TViewStyle& v) { return !v.backgroundImage().empty(); });
}

std::int32_t TDrawnStyles::borderDecorations(TViewStyle* s) {
  return answer(s, kBorderDecorations, &SEntry::borderDecorations,
                [](TViewStyle& v) { return v.borderDecorations(); });
}

bool TDrawnStyles::borderLine(TViewStyle* s) {
  return answer(s, kBorderLine, &SEntry::borderLine, [](TViewStyle& v) { return v.hasBorderLine(); });
}

bool TDrawnStyles::guides(TViewStyle* s) {
  return answer(s, kGuides, &SEntry::guides,
                [](TViewStyle& v) { return v.showPaddings() || v.showMargins() || !v.stops().empty(); });
}

TextLineGrids TDrawnStyles::lineGrids(TViewStyle* s) {
  return answer(s, kLineGrids, &SEntry::lineGrids, [](TViewStyle& v) { return v.textLineGrids(); });
}

// The reference points into the slot, so its text can change once another style falls into that
// slot.
const std::string& TDrawnStyles::baselineShift(TViewStyle* s) {
  return answer(s, kBaselineShift, &SEntry::baselineShift, [](TViewStyle& v) { return v.baselineShift(); });
}
