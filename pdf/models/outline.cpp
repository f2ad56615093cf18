// The outline of a frame: one entry per topic of its body, nested as the topics are,
// each frame's entries after those of the frames before it.
#include <vector>

#include "pdf/document/bookmark.h"
#include "pdf/production/frame.h"
#include "pdf/models/region.h"
#include "pdf/models/topic.h"

void TTopic::makeBookmarksTree(SBookmark* parent, TTopic* previous) {
  if (!parent) return;
  struct SStep {
    TTopic* topic;
    SBookmark* at;     // the parent entry, or the previous sibling's entry
    bool afterSibling;
  };
  // Pending steps: the next sibling of every open level waits under its children, so the
  // stack is as deep as the nesting, and entries are made in document order.
  std::vector<SStep> steps{{this, parent, previous != nullptr}};
  while (!steps.empty()) {
    const SStep step = steps.back();
    steps.pop_back();
    std::string serial = step.topic->serial_;
    if (TModel* title = step.topic->getTitleModel()) serial = title->serial();
    SBookmark* entry = step.at->newEntry(serial);
    if (step.afterSibling)
      SBookmark::appendSibling(step.at, entry);
    else
      SBookmark::appendChild(step.at, entry);
    if (TTopic* n = step.topic->getNextTopic()) steps.push_back({n, entry, true});
    if (TTopic* c = step.topic->getChildTopic()) steps.push_back({c, entry, false});
  }
}

void TRegionBody::makeBookmarksTree(SBookmark* bookmark) {
  if (TTopic* t = TTopic::firstTopicOf(child())) t->makeBookmarksTree(bookmark, nullptr);
}

void TFrame::makeBookmarksTree(SBookmark* root) {
  if (TRegionBody* body = regionBody()) body->makeBookmarksTree(root);
}
