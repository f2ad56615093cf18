#include "pdf/words/wordmarker.h"

#include <cmath>

TWordMarker::TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth)
    : TWordMarker(doc, text, boxWidth, SWordLook::fromFont(SFont::create(0, 0.0f)), false) {}

TWordMarker::TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth, const STextSpecs& specs)
    : TWordMarker(doc, text, boxWidth, SWordLook::fromSpecs(specs), true) {}

TWordMarker::TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth, TWordLookPtr look,
                         bool withSpecs)
    : TWordText(doc, text, SWordLook::withLinks(look, "", ""), false), boxWidth_(boxWidth), withSpecs_(withSpecs) {}

TWordPtr TWordMarker::copy() const {
  return _linked(std::make_shared<TWordMarker>(doc_, text_, boxWidth_, look_, withSpecs_));
}

// The box keeps the marker's width, so the later lines of an item start where the text
// of its first line does, also when the width came from the mark itself.
std::shared_ptr<TWordMarker> TWordMarker::copyWithoutMarker(const STextSpecs& specs) const {
  const float box = std::isnan(boxWidth_) ? width() : boxWidth_;
  return _linked(std::make_shared<TWordMarker>(doc_, "", box, SWordLook::fromSpecs(specs), true));
}

float TWordMarker::width() const {
  if (isNoNumber(markerWidth_)) {
    const float text = TWordText::width();
    float w = 0.0f;
    if (!std::isnan(boxWidth_))
      w = boxWidth_;
    else if (withSpecs_)
      w = text + look_->font.size() / 2.0f;
    markerWidth_ = std::isfinite(w) ? w : 0.0f;
  }
  return markerWidth_;
}

void TWordMarker::reset() {
  TWordText::reset();
  markerWidth_ = kNoNumber;
}
