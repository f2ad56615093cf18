#pragma once
// A tab: advances the line to the next multiple of its step on the paper.
#include "pdf/words/wordtext.h"

class TWordTab : public TWordText {
public:
  TWordTab(TPDFDocument* doc, float step);
  TWordTab(TPDFDocument* doc, float step, const STextSpecs& specs);
  TWordTab(TPDFDocument* doc, float step, TWordLookPtr look);

  TWordPtr copy() const override;
  bool isText() const override { return false; }
  bool isTab() const override { return true; }
  // 0 until the line has placed it.
  float width() const override;
  // The advance from where the line has got to on the paper, found once.
  float calcWidth(TTypographyView* view, bool useWidth) override;
  float step() const { return step_; }
  // The advance from x to the next stop: a stop just reached advances a whole step.
  // A step that is not a positive number gives no advance.
  float advanceFrom(float x) const;

private:
  float step_;
};
