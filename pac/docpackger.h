#pragma once
// The packaging job of one document: read and scan it, registering every file and font
// it needs. It counts as a running worker from prepare until its job is done, so the
// run's final wait sees it; the job itself runs on the calling thread.
#include <memory>
#include <optional>
#include <string>

#include "commons/workers.h"

namespace pac {

class TPACDocument;

class TDocPackger {
public:
  TDocPackger();
  virtual ~TDocPackger();
  TDocPackger(const TDocPackger&) = delete;
  TDocPackger& operator=(const TDocPackger&) = delete;

  // Counts the worker and makes the document; a construction that throws lets the count
  // go again as the exception leaves.
  virtual void prepare(const std::string& fileName, bool validate, const std::string& sessionHash);
  // The job: load and scan, then log the outcome. The worker count is lowered on every way out.
  virtual void loadResources();

  TPACDocument* document() const { return document_.get(); }

private:
  std::optional<TWorkerCount> worker_;
  std::unique_ptr<TPACDocument> document_;
  std::string fileName_;
};

}  // namespace pac
