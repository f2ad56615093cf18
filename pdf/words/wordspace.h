#pragma once
// A space between words: justification stretches it unless it is fixed.
#include <cmath>

#include "pdf/words/wordtext.h"

class TWordSpace : public TWordText {
public:
  // width: a given width, or the no-number value for the width of " " in the font.
  TWordSpace(TPDFDocument* doc, float width, bool fixed);  // no font
  TWordSpace(TPDFDocument* doc, const STextSpecs& specs, float width, bool fixed);
  TWordSpace(TPDFDocument* doc, const SFont& font, bool fixed);
  TWordSpace(TPDFDocument* doc, const TWordLookPtr& look, float width, bool fixed);

  TWordPtr copy() const override;
  bool isText() const override { return false; }
  bool isSpace() const override { return true; }
  bool isNoBreakSpace() const override { return noBreak_; }
  // A no-break space: chained to the words beside it, no line ends at it.
  void noBreak(bool on) { noBreak_ = on; }
  // Its own text alone: a no-break space's successors are words of their own.
  std::string to_string() const override { return text_; }
  float width() const override {
    if (!isNoNumber(spaceWidth_)) return std::isfinite(spaceWidth_) ? spaceWidth_ : 0.0f;
    return TWordText::width();
  }
  // The width justification gives the space.
  void width(float w) override;
  virtual bool isFixed() const { return fixed_; }
  // The given width; the no-number value when the font decides.
  virtual float length() const { return spaceWidth_; }

private:
  float spaceWidth_;
  bool fixed_;
  bool noBreak_ = false;
};
