#include "pdf/views/tablepartview.h"

void TTablePartView::print() {
  TView* c = commitingView_;
  const bool flow = c && c->viewMode() == ViewMode::Flow;
  const std::string key = flow ? c->serialWithLineNumber() : std::string();
  float before = -1.0f;
  if (flow)
    if (auto it = printedParts_.find(key); it != printedParts_.end()) before = it->second;
  TView::print();
  if (!flow || before < 0.0f) return;
  const float now = c->height();
  if (now > before) {
    printedHeight_ += now - before;
    printedParts_[key] = now;
  }
}
