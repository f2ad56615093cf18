#pragma once
// The worker that opens and measures every page of a document, so a long document does
// not hold up the window. It uses a clone of the window's context; the window makes no
// MuPDF call on the document until the loader has reported back.
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "editor/core/mupdfbinding.h"
#include "editor/pagepreview.h"

class TPagesLoader : public QThread {
  Q_OBJECT

public:
  TPagesLoader(fz_context* ctx, fz_document* doc, int count, double scale);
  // Waits for the thread; drops the pages of records nobody took, with the window's
  // context (the clone lives only as long as the thread's work).
  ~TPagesLoader() override;
  // Checked between pages: a stopped loader keeps the records it made.
  void RequestStop() { stop_ = true; }
  std::vector<std::unique_ptr<TPagePreview>> TakeRecords();

protected:
  void run() override;

private:
  fz_context* windowCtx_;
  fz_context* ctx_;  // the clone, or the window's own when no clone could be made
  bool cloned_;
  fz_document* doc_;
  int count_;
  double scale_;
  std::atomic<bool> stop_{false};
  std::vector<std::unique_ptr<TPagePreview>> records_;
};
