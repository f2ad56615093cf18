/*
 * Turns a leader's style into the room it asks for and the text that fills it. roomPercent() and
 * givenRoom() read the same style width and share the cases: a percentage makes the second 0, any
 * other unit makes the first 0. getDots() repeats the pattern at the distance _step() gives, which
 * asks the style before it measures the pattern.
 */
#include "pdf/words/wordleader.h"

#include <cmath>

#include "commons/errors.h"
#include "commons/propertytext.h"
#include "commons/unit.h"
#include "css/leaderstyle.h"
#include "pdf/views/viewlength.h"

TWordLeader::TWordLeader(TPDFDocument* doc, TLeaderStyle* style, const std::string& pattern, float tabStops,
                         const SFont& font)
    : TWordLeader(doc, style, pattern, tabStops, SWordLook::fromFont(font)) {}

// withLinks() reads through the look at once, so it must not be null; any links it has are
// dropped.
TWordLeader::TWordLeader(TPDFDocument* doc, TLeaderStyle* style, const std::string& pattern, float tabStops,
                         TWordLookPtr look)
    : TWordText(doc, pattern, SWordLook::withLinks(look, "", ""), false), style_(style), tabStops_(tabStops) {}

TWordPtr TWordLeader::copy() const {
  return _linked(std::make_shared<TWordLeader>(doc_, style_, text_, tabStops_, look_));
}

float TWordLeader::_step() {
  if (style_) {
    // "pattern-width", else the second word of "pattern"; "auto" measures the pattern.
    const std::string w = style_->hasDProperty("pattern-width") ? style_->getDValue("pattern-width", "auto", 0, 0)
                                                                 : style_->getDValue("pattern", "auto", 1, 0);
    float pt = kNoNumber;
    try {
      pt = SUnit(w).pt();
    } catch (const TException&) {
      pt = kNoNumber;  // an unreadable width counts as auto
    }
    // A zero or negative width is returned as it is, and getDots() then writes no pattern at all.
    if (!std::isnan(pt)) return pt;
  }
  return TWordText::width();
}

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

float TWordLeader::roomPercent() const {
  if (!style_) return 0.0f;
  const SUnit w = style_->width();
  if (viewlength::unitOf(w) != Unit::Percent) return 0.0f;
  const float p = viewlength::number(w);
  return p > 0.0f ? p : 0.0f;
}

float TWordLeader::givenRoom() const {
  if (!style_) return 0.0f;
  const SUnit w = style_->width();
  if (viewlength::unitOf(w) == Unit::Percent) return 0.0f;
  float room = finiteOrZero(viewlength::pt(w));
  // With a width of 30 and end spaces of 2 and 3, dots take 30 and the other patterns 35.
  if (style_->pattern() != LeaderPattern::Dots)
    room += finiteOrZero(aN(style_->spaceStart())) + finiteOrZero(aN(style_->spaceEnd()));
  return room > 0.0f ? room : 0.0f;
}

std::string TWordLeader::getDots(float width, std::uint32_t count) {
  std::string out;
  const float step = _step();
  if (std::isfinite(step) && step > 0.0f && std::isfinite(width)) {
    // Summed as the line measures, but bounded: a tiny step over a wide line, or a
    // sum too large to grow by the step, must not write without end.
    std::uint32_t copies = 0;
    // A copy is written while its start lies within width: for width 10 and step 4 the starts are
    // 0, 4 and 8, so three copies.
    for (float sum = 0.0f; sum <= width && copies < kMaxCopies; ++copies) {
      out += text_;
      const float grown = sum + step;
      if (grown == sum) break;
      sum = grown;
    }
  }
  // These are added even when the width or step allowed no pattern.
  out.append(count, '.');
  return out;
}
