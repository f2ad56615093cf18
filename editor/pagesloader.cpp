/*
 * Loads and measures the pages in order on a worker thread and collects them as records. The list
 * has no lock, so TakeRecords must wait until the thread has ended.
 */
#include "editor/pagesloader.h"

#include "editor/core/fpstate.h"

TPagesLoader::TPagesLoader(fz_context* ctx, fz_document* doc, int count, double scale)
    : windowCtx_(ctx), ctx_(g_mupdfCloneContext(ctx)), cloned_(ctx_ != nullptr), doc_(doc), count_(count),
      scale_(scale) {
  if (!ctx_) ctx_ = ctx;
}

TPagesLoader::~TPagesLoader() {
  RequestStop();
  wait();
  // After wait(), since the thread may still be adding records.
  for (auto& r : records_) r->DropPage(windowCtx_);
  records_.clear();
  if (cloned_ && ctx_) g_mupdfDropContext(ctx_);  // a thread that never ran
}

std::vector<std::unique_ptr<TPagePreview>> TPagesLoader::TakeRecords() { return std::move(records_); }

void TPagesLoader::run() {
  g_maskFloatingPointExceptions();
  records_.reserve(static_cast<std::size_t>(count_ > 0 ? count_ : 0));
  for (int i = 0; i < count_ && !stop_; ++i) {
    fz_page* page = g_mupdfLoadPage(ctx_, doc_, i);
    if (!page) continue;  // a page that cannot be loaded is left out
    SPageBox box;
    g_mupdfBoundPage(ctx_, page, &box);
    records_.push_back(std::make_unique<TPagePreview>(page, i, box, g_measurePage(box, scale_)));
  }
  // The thread drops its own clone; the null pointer keeps the destructor from dropping it again.
  if (cloned_) g_mupdfDropContext(ctx_);
  ctx_ = nullptr;
}
