#pragma once
// The base of the inline objects that make a text of their own and place it like a text
// node: quote (a title's text or number) and var (a variable's value). The text is
// resolved once, the first time the object is measured; a reset drops the words made
// from it, not the text, so an object measured again (its block moved to the next page)
// looks nothing up twice.
#include <memory>
#include <string>
#include <vector>

#include "pdf/models/inline.h"
#include "pdf/words/wordcollection.h"

class TGeneratedText : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  ~TGeneratedText() override;

  TInlineStyle* css(bool cached) override { return styleAs<TInlineStyle>(cached); }
  bool isMeasured() const override { return measured_; }
  bool hasPreparedWords() const override { return words_ != nullptr; }
  std::vector<std::string> commit() override;
  void reset(bool withNext, bool deep) override;
  bool revert(std::vector<std::string>& ids) override;

  TWordCollection* words() const { return words_.get(); }
  // The text once resolved; empty before.
  const std::string& resolvedText() const { return text_; }
  bool isResolved() const { return resolved_; }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
  // The text to place, asked once; empty places nothing.
  virtual std::string resolveText(SDocParser& parser) = 0;
  // Measuring of the object is over (placed, or nothing to place).
  virtual void finished() {}

private:
  std::unique_ptr<TWordCollection> words_;
  std::string text_;
  bool resolved_ = false;
};
