/*
 * Turns a title reference into text through one lookup that measuring and text chains share.
 */
#include "pdf/models/quote.h"

#include "commons/log.h"
#include "pdf/document/document.h"
#include "pdf/models/model.h"

namespace {

std::shared_ptr<TLog> logOf(TPDFDocument* d) { return d ? d->log() : std::shared_ptr<TLog>(g_log); }

}  // namespace

void TQuote::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  ref_ = getAttribute("ref");
  if (ref_.empty())
    g_logExclamation(logOf(doc()), "The `quote` element requires the `ref` attribute to be specified");
  copy_ = str2QuoteCopy(getAttribute("copy"));
}

std::string TQuote::lookUp(bool withLog) {
  TPDFDocument* d = doc();
  TPDFObject* found = d ? d->findTitleByRef(ref_) : nullptr;
  // A match that is not a model counts as no title and also gives "?".
  if (TModel* title = found ? found->asModel() : nullptr)
    return copy_ == QuoteCopy::Number ? title->getHeadingNumber() : title->getContentStringText();
  if (withLog) g_logInfo(logOf(d), "No title element was found with the reference '%s'", ref_);
  return "?";
}

std::string TQuote::resolveText(SDocParser&) { return lookUp(true); }

// Until the text is resolved, each call looks the title up afresh and stores nothing; a missing
// title is not logged here, only when resolveText runs.
std::string TQuote::chainText() { return isResolved() ? resolvedText() : lookUp(false); }
