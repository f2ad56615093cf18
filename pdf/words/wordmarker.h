#pragma once
// The marker of a list item or the number of a heading, in a box of its own width.
#include "pdf/words/wordtext.h"

class TWordMarker : public TWordText {
public:
  // boxWidth: the width asked for the box, or the no-number value. Without it the
  // marker takes its text's width and half the font size, but only with a look of
  // its own (specs); otherwise no room.
  TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth);
  TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth, const STextSpecs& specs);
  TWordMarker(TPDFDocument* doc, const std::string& text, float boxWidth, TWordLookPtr look, bool withSpecs);

  TWordPtr copy() const override;
  // The box without its mark, for the continuation lines.
  std::shared_ptr<TWordMarker> copyWithoutMarker(const STextSpecs& specs) const override;
  bool isText() const override { return false; }
  bool isMarker() const override { return true; }
  // The room the marker takes on the line.
  float width() const override;
  float calcWidth(TTypographyView*, bool) override { return width(); }
  // The measured text.
  float groupWidth() const override { return TWordText::width(); }
  void reset() override;
  // The room beside the mark.
  virtual float marginWithoutMark() const { return width() - TWordText::width(); }
  virtual float space() const { return boxWidth_; }

private:
  float boxWidth_;
  bool withSpecs_;
  mutable float markerWidth_ = kNoNumber;
};
