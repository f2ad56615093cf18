#pragma once
// One band of a line: the stretch that floats leave free, filled with words from left
// to right. So far only the fitting the inline objects ask for.
#include "commons/consts.h"
#include "pdf/words/word.h"

class TBandView {
public:
  TBandView() = default;
  TBandView(const TBandView&) = delete;
  TBandView& operator=(const TBandView&) = delete;
  virtual ~TBandView() = default;

  // Adds the word when it fits (Placed, or LineFinished for a forced break); any other
  // answer leaves the band as it was.
  virtual WordFitter tryAdd(const TWordPtr& word) = 0;
};
