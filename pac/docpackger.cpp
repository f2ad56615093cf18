/*
 * Makes one document, then loads and scans it, with the outcome going to the log because neither
 * step returns a result. Call prepare first: without a document, loadResources just logs a
 * failure.
 */
#include "pac/docpackger.h"

#include <exception>

#include "commons/log.h"
#include "pac/document.h"

namespace pac {

TDocPackger::TDocPackger() = default;

TDocPackger::~TDocPackger() = default;

void TDocPackger::prepare(const std::string& fileName, bool validate, const std::string& sessionHash) {
  worker_.emplace();
  fileName_ = fileName;
  document_ = std::make_unique<TPACDocument>(fileName, validate, sessionHash);
}

void TDocPackger::loadResources() {
  struct SRelease {
    std::optional<TWorkerCount>& w;
    ~SRelease() { w.reset(); }
  } release{worker_};
  try {
    // Loading comes first because it builds the frames that the scan walks.
    if (document_ && document_->load(nullptr, 0) && document_->loadResources())
      g_info("Resources: %s (Success)", fileName_);
    else
      g_info("Resources: %s (Failed!)", fileName_);
  } catch (const std::exception& e) {
    g_exclamation("Generating document failed: %s - [%s]", std::string(e.what()), fileName_);
  }
}

}  // namespace pac
