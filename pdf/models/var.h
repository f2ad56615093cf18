#pragma once
// var: the value of a document variable (a pushed one-time value first), or with
// "select" the text of an element of the block's data node, placed like text.
#include <string>

#include "pdf/models/generatedtext.h"

class TVar : public TGeneratedText {
public:
  using TGeneratedText::TGeneratedText;

  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // The value without using up a pushed one: the value placed once measured, else the
  // value a lookup would give now, else the "default" attribute; nothing with "select".
  std::string chainText() override;

  const std::string& ref() const { return ref_; }
  const std::string& select() const { return select_; }

protected:
  std::string resolveText(SDocParser& parser) override;

private:
  std::string selectedText();

  std::string ref_;
  std::string select_;
  bool matched_ = false;
};
