#pragma once
// A piece of text after which the line may break ("," between the members of a list).
#include "pdf/words/wordtext.h"

class TWordCut : public TWordText {
public:
  TWordCut(TPDFDocument* doc, const std::string& text);
  TWordCut(TPDFDocument* doc, const std::string& text, const STextSpecs& specs);
  TWordCut(TPDFDocument* doc, const std::string& text, const TWordLookPtr& look);

  TWordPtr copy() const override;
  bool isText() const override { return false; }
  bool isCut() const override { return true; }
  // A cut ends the group of chained words.
  float groupWidth() const override { return width(); }
  std::string to_string() const override { return text_; }
};
