/*
 * Pushes the element's value into the document's variable store under its id while parsing, and
 * does nothing in measuring but mark itself measured.
 */
#include "pdf/models/withvariable.h"

#include "commons/log.h"
#include "pdf/document/document.h"
#include "pdf/models/variables.h"

void TWithVariable::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  const std::string id = getAttribute("id");
  TPDFDocument* d = doc();
  if (id.empty()) {
    g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log), "With-varibale should have id value");
    return;
  }
  // An empty value is pushed too; the lookup then prefers a declared variable if there is one.
  if (TVariables* store = d ? d->variables() : nullptr) store->push(id, getAttribute("value"));
}

bool TWithVariable::measureOwn(SDocParser&, TTypographyView*) {
  measured_ = true;
  return true;
}
