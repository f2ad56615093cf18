/*
 * Gives a variable element its text, either from a stored variable named by "ref" or from an
 * element found by "select". Parsing leaves at most one of the two set, and the later methods rely
 * on that. Resolving may log and count a missing variable; the chain text does neither.
 */
#include "pdf/models/var.h"

#include "commons/log.h"
#include "commons/tags.h"
#include "pdf/document/document.h"
#include "pdf/models/model.h"
#include "pdf/models/variables.h"

namespace {

std::shared_ptr<TLog> logOf(TPDFDocument* d) { return d ? d->log() : std::shared_ptr<TLog>(g_log); }

}  // namespace

void TVar::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  ref_ = getAttribute("ref");
  select_ = getAttribute("select");
  if (!ref_.empty() && !select_.empty()) {
    ref_.clear();
    g_logExclamation(logOf(doc()),
                     "Can not use 'ref' and 'select' attributes at the same time in <var/>, select overrides ref");
  }
}

// Each "../" is cut from the path and counted as a level to climb: "../../a/b" searches for "a/b"
// with levels 2. No block, no match or an empty match gives empty text.
std::string TVar::selectedText() {
  std::string name = select_;
  std::int32_t levels = 0;
  for (std::size_t at = name.find("../"); at != std::string::npos; at = name.find("../")) {
    name.erase(at, 3);
    ++levels;
  }
  TModel* block = model();
  const TPDFObjectPtr selected = block ? block->getXPathModelChild(name, levels, nullptr) : nullptr;
  TPDFObject* first = selected ? selected->child() : nullptr;
  if (!first) return "";
  if (first->asModel()) {
    g_logExclamation(logOf(doc()), "Invalid value <var select='%s'/>, select must be targeted at a text element",
                     tag2Str(first->tag()));
    return "";
  }
  // The selected element lives only as long as its text is read.
  return first->getTextAsChain();
}

std::string TVar::resolveText(SDocParser&) {
  if (!select_.empty()) return selectedText();
  if (ref_.empty()) return "";
  TPDFDocument* d = doc();
  TVariables* store = d ? d->variables() : nullptr;
  if (TVariable* v = store ? store->get(ref_) : nullptr) {
    // Lets chainText reuse the resolved text; without it a placeholder or default is not reused
    // and the store is asked again.
    matched_ = true;
    return v->value();
  }
  // Tested by presence, so an empty default is a valid answer and nothing is counted as missing.
  if (hasAttribute("default")) return getAttribute("default");
  g_logInfo(logOf(d), "Variable with iD value '%s' not found", ref_);
  if (TModel* block = model()) block->incNoVarMatch();
  return "$" + ref_ + "?";
}

// An element using "select" gives empty text here, since its ref_ is empty.
std::string TVar::chainText() {
  if (ref_.empty()) return "";
  if (isResolved() && matched_) return resolvedText();
  TPDFDocument* d = doc();
  TVariables* store = d ? d->variables() : nullptr;
  if (TVariable* v = store ? store->find(ref_) : nullptr) return v->value();
  return hasAttribute("default") ? getAttribute("default") : std::string();
}
