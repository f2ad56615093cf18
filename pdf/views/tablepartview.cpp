/*
 * Adds to the printed height what the committing child has grown by since its height was last
 * recorded.
 */
#include "pdf/views/tablepartview.h"

void TTablePartView::print() {
  TView* c = commitingView_;
  const bool flow = c && c->viewMode() == ViewMode::Flow;
  const std::string key = flow ? c->serialWithLineNumber() : std::string();
  float before = -1.0f;
  if (flow)
    if (const float* p = findPrinted(key)) before = *p;
  TView::print();
  if (!flow || before < 0.0f) return;
  const float now = c->height();
  if (now > before) {
    // A child recorded at 40 and now 55 high adds 15.
    printedHeight_ += now - before;
    setPrinted(key, now);
  }
}
