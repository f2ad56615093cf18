#include "pdf/models/contentstring.h"

#include "commons/tags.h"
#include "css/textstyles.h"
#include "pdf/docparser.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/model.h"
#include "pdf/models/wordplacing.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordcollection.h"

TContentString::TContentString(TObject* parent, TPDFObjectList* container, const std::string& text)
    : TPDFObject(parent, container) {
  setTag(Tag::Text);
  setNodeText(text);
}

TContentString::~TContentString() = default;

void TContentString::parseXmlParams(_xmlNode*) {}

void TContentString::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  setNodeText(g_xmlIsBlankText(node) ? std::string(" ") : g_xmlNodeText(node));
}

bool TContentString::isMeasured() const { return measured_ && !(words_ && words_->hasWords()); }

bool TContentString::isMeasuredSome() const { return words_ && words_->isMeasuredSome(); }

bool TContentString::doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) {
  ++cycles_;
  if (!measured_) {
    TViewStyle* s = textStyle ? textStyle : (view ? view->css() : nullptr);
    if (!words_)
      words_ = g_makeWords(parser, getNodeText(), textStyle ? textStyle : dynamic_cast<TTextStyle*>(s),
                           !s || s->fontKerning() != FontKerning::None);
    const Hyphens hyphens = s ? s->hyphens() : Hyphens::None;
    if (!g_placeWords(*words_, view, hyphens, parser.hyphenator)) return false;
  }
  measured_ = true;
  if (TModel* m = model()) m->addCommitingList(this);
  return handOnToNext(*this, parser, view);
}

std::vector<std::string> TContentString::commit() {
  // A text that never made words has nothing to place.
  if (!words_) return TPDFObject::commit();
  if (!committed_) {
    words_->commit();
    committed_ = !words_->hasWords();
  }
  return {};
}

std::uint64_t TContentString::maxCountMeasurements() {
  if (maxCount_ == 0) {
    const std::uint64_t n = words_ ? words_->realWordsCount() : 0;
    maxCount_ = n > 0 ? n : 1;
  }
  return maxCount_;
}

void TContentString::reset(bool, bool) {
  if (!isMeasuredSome()) return;
  measured_ = false;
  words_.reset();
  TPDFObject::reset(true, true);
}

bool TContentString::revert(std::vector<std::string>&) {
  if (!words_) return false;
  measured_ = false;
  words_->revert();
  if (cycles_ > 0) --cycles_;
  if (TPDFObject* n = next(); n && n->isMeasuredSome()) n->reset(true, true);
  return false;
}
