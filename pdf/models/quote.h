#pragma once
// quote: the text or the heading number of the title a reference names, placed like
// text ("?" when no title has that reference).
#include <string>

#include "commons/consts.h"
#include "pdf/models/generatedtext.h"

class TQuote : public TGeneratedText {
public:
  using TGeneratedText::TGeneratedText;

  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // The text the quote places, resolved as measuring resolves it (the following
  // siblings' text comes after it in a text chain).
  std::string chainText() override;

  const std::string& ref() const { return ref_; }
  QuoteCopy copy() const { return copy_; }

protected:
  std::string resolveText(SDocParser& parser) override;

private:
  // The title's text or number, "?" without such a title; logs only when asked to.
  std::string lookUp(bool withLog);

  std::string ref_;
  QuoteCopy copy_ = QuoteCopy::Number;
};
