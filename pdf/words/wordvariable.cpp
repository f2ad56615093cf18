/*
 * Builds words whose text starts as the given name, which is also kept apart so that a later text
 * change leaves it intact.
 */
#include "pdf/words/wordvariable.h"

TWordVariable::TWordVariable(TPDFDocument* doc, const std::string& name)
    : TWordVariable(doc, name, SWordLook::fromFont(SFont::create(0, 0.0f))) {}

TWordVariable::TWordVariable(TPDFDocument* doc, const std::string& name, TWordLookPtr look)
    : TWordText(doc, name, SWordLook::withLinks(look, "", ""), false), name_(name) {}

TWordPtr TWordVariable::copy() const {
  auto v = std::make_shared<TWordVariable>(doc_, name_, look_);
  // The constructor set the text to the name; the current value replaces it.
  v->text(text_);
  return _linked(std::move(v));
}
