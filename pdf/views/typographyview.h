#pragma once
// One line of a paragraph, cut into bands that hold its words. So far only what the
// words and the inline objects ask of their line: where it starts on the paper, how
// much it holds, its current band and the move to the next one.
#include "commons/consts.h"

class TBandView;

class TTypographyView {
public:
  virtual ~TTypographyView() = default;
  // x of the line's start on the paper, in points.
  virtual float paperLeft() const = 0;
  // The width taken by the words placed on the line so far.
  virtual float totalContentWidth() = 0;
  // The band words are offered to; null when the line has none.
  virtual TBandView* bandView() { return nullptr; }
  // Placed when there was a further band, LineFinished when the line has none.
  virtual WordFitter nextBandView() { return WordFitter::LineFinished; }

protected:
  TTypographyView() = default;
  TTypographyView(const TTypographyView&) = default;
  TTypographyView& operator=(const TTypographyView&) = default;
};
