#pragma once
// The value of a variable; it starts as the variable's name.
#include "pdf/words/wordtext.h"

class TWordVariable : public TWordText {
public:
  TWordVariable(TPDFDocument* doc, const std::string& name);
  TWordVariable(TPDFDocument* doc, const std::string& name, TWordLookPtr look);

  TWordPtr copy() const override;
  bool isText() const override { return false; }
  const std::string& name() const { return name_; }

private:
  std::string name_;
};
