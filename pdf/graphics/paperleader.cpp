// Leaders: dots written into the open text object, blank room, or room with a rule that
// the line strokes once its text object is closed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "css/leaderstyle.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/viewlength.h"
#include "pdf/words/wordleader.h"

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

std::size_t utf8Length(const std::string& text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

float TPaper::_drawLeader(TWordLeader* leader, float y, float x0, float bandLeft, float available,
                          std::int32_t index) {
  if (!leader || !canvas_) return 0.0f;
  graphics::TCanvas& c = *canvas_;
  TLeaderStyle* s = leader->css();
  const float size = c.font().size();
  // Every displacement is a finite number of the font's thousandths, or nothing.
  const bool sized = std::isfinite(size) && size > 0.0f;
  auto room = [&](float d) {
    if (sized && std::isfinite(d)) c += std::make_unique<TSpacingTJOp>(tjUnits(d, size));
  };
  const float spaceStart = s ? finiteOrZero(aN(s->spaceStart())) : 0.0f;
  const float spaceEnd = s ? finiteOrZero(aN(s->spaceEnd())) : 0.0f;
  // A band already over-full leaves no room, never a negative one.
  const float free = std::isfinite(available) && available > 0.0f ? available : 0.0f;
  // Without a style the line gave the leader no room (see the word positions).
  const SUnit w = s ? s->width() : SUnit("0pt");
  const bool percent = viewlength::unitOf(w) == Unit::Percent;
  const float given = finiteOrZero(percent ? free * viewlength::number(w) / 100.0f : viewlength::pt(w));
  const LeaderPattern pattern = s ? s->pattern() : LeaderPattern::Dots;

  if (pattern != LeaderPattern::Dots) {
    float width = given, displacement = 0.0f, span = 0.0f;
    if (percent) {
      width = given + leader->width();
      displacement = width;
      span = width - (spaceStart + spaceEnd);
    } else {
      displacement = spaceStart + width + spaceEnd;
      span = width;
    }
    room(displacement);
    if (pattern == LeaderPattern::Rule && span > 0.0f) {
      const SLine line = s->rule();
      if (line.enabled()) {
        SDrawRule rule;
        rule.line = line;
        // Where the leader's room starts, as the words after it are placed.
        rule.x = bandLeft + leader->left() + spaceStart;
        rule.y = y;
        rule.width = span;
        rules_.push_back(rule);
      }
    }
    return width;
  }

  float start = spaceStart;
  // Dots of every line start on one grid of the tab-stop distance, counted from the
  // page's left edge; a distance that is no positive number gives no grid.
  if (const float t = leader->tabStops(); std::isfinite(t) && t > 0.0f) {
    const float a = x0 + bandLeft + leader->left();
    const float onGrid = std::ceil((start + a) / t) * t - a;
    if (std::isfinite(onGrid)) start = onGrid;
  }
  if (sized && std::trunc(start * 1000.0f / size) > 0.0f) room(start);
  const float width = given;
  const float dotsWidth = width - (start + spaceEnd);
  const std::string dots = leader->getDots(dotsWidth, static_cast<std::uint32_t>(index > 0 ? index : 0));
  if (dots.empty()) {
    room(std::max(0.0f, width - spaceEnd / 2.0f));
    return width;
  }
  const FontSubset subset = leader->fontSubset();
  const float pw = s ? viewlength::pt(s->patternWidth()) : kNoNumber;
  if (!std::isfinite(pw)) {
    _addText(dots, subset);
    c += std::make_unique<TPDFOps>("Tj");
    if (spaceEnd > 0.0f) room(spaceEnd);
    return dotsWidth;
  }
  c += std::make_unique<TSquareBrackedOpenOp>();
  const float g = leader->width();
  std::size_t i = 0;
  for (std::size_t at = 0; at < dots.size(); ++i) {
    const std::size_t n = utf8Length(dots, at);
    _addText(dots.substr(at, n), subset);
    at += n;
    const float displacement = at < dots.size() ? pw - g : (dotsWidth - static_cast<float>(i) * pw) + spaceEnd;
    if (sized && std::isfinite(displacement)) c += std::make_unique<TSpacingOp>(tjUnits(displacement, size));
  }
  c += std::make_unique<TSquareBrackedCloseOp>();
  c += std::make_unique<TPDFOps>("TJ");
  return dotsWidth;
}
