#include "pdf/document/bookmark.h"

#include <cmath>

#include "commons/core/buffer.h"
#include "commons/indirectobj.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "commons/pdftext.h"
#include "pdf/document/document.h"

namespace {

std::string ref(std::uint64_t n) { return uintText(n) + " 0 R"; }

// The next node in depth-first order after cur, staying inside the run that starts at a
// node whose parent is stop: its subtree and its following siblings' subtrees.
SBookmark* nextInOrder(SBookmark* cur, const SBookmark* stop) {
  if (cur->firstChild) return cur->firstChild;
  while (cur && cur != stop) {
    if (cur->next) return cur->next;
    cur = cur->parent;
  }
  return nullptr;
}

}  // namespace

SBookmark SBookmark::root() {
  SBookmark b;
  b.serial = "Root";
  return b;
}

SBookmark* SBookmark::treeRoot() { return owner_ ? owner_ : this; }

SBookmark* SBookmark::newEntry(const std::string& text) {
  SBookmark* r = treeRoot();
  r->store_.push_back(std::make_unique<SBookmark>());
  SBookmark* node = r->store_.back().get();
  node->serial = text;
  node->owner_ = r;
  SIndexed& at = r->index_[text];
  if (at.count++ == 0) at.node = node;
  return node;
}

void SBookmark::appendChild(SBookmark* parent, SBookmark* node) {
  if (!parent || !node) return;
  if (SBookmark* last = parent->getLastChild()) {
    appendSibling(last, node);
    return;
  }
  node->parent = parent;
  node->prev = nullptr;
  parent->firstChild = node;
}

void SBookmark::appendSibling(SBookmark* prev, SBookmark* node) {
  if (!prev || !node) return;
  node->parent = prev->parent;
  node->prev = prev;
  node->next = prev->next;
  if (prev->next) prev->next->prev = node;
  prev->next = node;
}

SBookmark* SBookmark::findWithSerial(const std::string& text) {
  if (!owner_) {
    // The root's search covers the whole tree: a serial that only one node carries is
    // answered from the index.
    auto it = index_.find(text);
    if (serial == text) return this;
    if (it == index_.end()) return nullptr;
    if (it->second.count == 1) return it->second.node;
  }
  for (SBookmark* cur = this; cur; cur = nextInOrder(cur, parent))
    if (cur->serial == text) return cur;
  return nullptr;
}

SBookmark* SBookmark::getLastChild() const {
  SBookmark* c = firstChild;
  if (!c) return nullptr;
  // A tree the outline keeps growing at its end: the walk is once per frame, not per entry.
  while (c->next) c = c->next;
  return c;
}

void SBookmark::setObjectNumbers(std::uint64_t& n) {
  if (!parent) {
    if (!firstChild) return;
    for (SBookmark* cur = firstChild; cur; cur = nextInOrder(cur, this)) cur->objectNumber = n++;
    objectNumber = n;
    return;
  }
  for (SBookmark* cur = this; cur; cur = nextInOrder(cur, parent)) cur->objectNumber = n++;
}

void SBookmark::setObjects(TObjects& objects, TPDFDocument& document) {
  if (!parent && !firstChild) return;
  for (SBookmark* cur = parent ? this : firstChild; cur; cur = nextInOrder(cur, parent ? parent : this)) {
    TIndirectObject* o = objects.add(0);
    if (cur->title.empty()) cur->title = "Title?";
    o->args("Title").raw = escaped(cur->title).to_string();
    if (cur->parent) o->args("Parent").value = ref(cur->parent->objectNumber);
    if (cur->next) o->args("Next").value = ref(cur->next->objectNumber);
    if (cur->prev) o->args("Prev").value = ref(cur->prev->objectNumber);
    if (cur->firstChild) {
      o->args("First").value = ref(cur->firstChild->objectNumber);
      o->args("Last").value = ref(cur->getLastChild()->objectNumber);
    }
    // The lookups log what is wrong with the page; a destination to no page would name
    // no object at all, so such an entry keeps its title and place without one.
    const std::uint64_t page = document.getPageObjectNumber(cur->page);
    const float height = document.getPageHeightWithPageNumber(cur->page);
    if (page != 0) {
      const float position = std::isnan(cur->position) ? 0.0f : cur->position;
      o->args("Dest").value = "[" + ref(page) + " /XYZ 0 " + finiteFixedText(height - position, 3) + " null]";
    }
    o->args("Count").value = "0";
  }
  if (parent) return;
  TIndirectObject* r = objects.add(0);
  r->comment("Bookmarks");
  r->args({"Type", "Outlines"});
  r->args("First").value = ref(firstChild->objectNumber);
  r->args("Last").value = ref(getLastChild()->objectNumber);
}

bool SBookmark::operator==(const SBookmark& o) const {
  const bool samePosition = position == o.position || (std::isnan(position) && std::isnan(o.position));
  return serial == o.serial && title == o.title && parent == o.parent && firstChild == o.firstChild &&
         next == o.next && prev == o.prev && page == o.page && samePosition && objectNumber == o.objectNumber;
}
