/*
 * Resolves a text once, makes words of it and places them over one or more measuring calls. A
 * revert keeps the word collection and makes its placed words pending again, while a reset
 * discards it and leaves text_ for the next measuring.
 */
#include "pdf/models/generatedtext.h"

#include "pdf/production/docparser.h"
#include "pdf/models/wordplacing.h"
#include "pdf/words/wordcollection.h"

namespace {

// Puts the parser's link back however the measuring ends.
class TLinkKept {
public:
  explicit TLinkKept(SDocParser& parser) : parser_(parser), link_(parser.link) {}
  ~TLinkKept() { parser_.link = link_; }
  TLinkKept(const TLinkKept&) = delete;
  TLinkKept& operator=(const TLinkKept&) = delete;

private:
  SDocParser& parser_;
  std::string link_;
};

}  // namespace

TGeneratedText::~TGeneratedText() = default;

bool TGeneratedText::measureOwn(SDocParser& parser, TTypographyView* view) {
  TInlineStyle* s = css(true);
  pushByStyle(parser, s);
  TPoppedAtEnd pushed(parser);
  // Declared after pushed and so destroyed before it: the link is put back first, then the pushed
  // style is popped.
  TLinkKept link(parser);
  if (!measured_ && !words_) {
    // An empty text is a valid answer, so the flag and not the text tells whether to ask.
    if (!resolved_) {
      text_ = resolveText(parser);
      resolved_ = true;
    }
    if (!text_.empty()) {
      pushByStyle(parser, s);
      TPoppedAtEnd again(parser);
      words_ = g_makeWords(parser, text_, s, !s || s->fontKerning() != FontKerning::None);
    }
  }
  if (words_ && words_->hasWords() &&
      !g_placeWords(*words_, view, s ? s->hyphens() : Hyphens::None, parser.hyphenator))
    return false;
  // Also reached with an empty text, which makes no words and counts as measured at once.
  measured_ = true;
  finished();
  return true;
}

std::vector<std::string> TGeneratedText::commit() {
  if (words_) words_->commit();
  if (measured_) committed_ = true;
  return {};
}

void TGeneratedText::reset(bool, bool) {
  if (!isMeasuredSome()) return;
  measured_ = false;
  words_.reset();
  TPDFObject::reset(true, true);
}

bool TGeneratedText::revert(std::vector<std::string>&) {
  measured_ = false;
  if (words_) words_->revert();
  if (TPDFObject* n = next(); n && n->isMeasuredSome()) n->reset(true, true);
  return false;
}
