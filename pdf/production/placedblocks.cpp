#include "pdf/production/placedblocks.h"

#include <algorithm>
#include <vector>

#include "pdf/models/model.h"

void TPlacedBlocks::placed(TModel* block, std::uint32_t page) {
  if (block) entries_.push_back({block, page});
}

std::uint32_t TPlacedBlocks::drawnUpTo(std::uint32_t page) {
  const auto later =
      std::find_if(entries_.begin(), entries_.end(), [page](const SEntry& e) { return e.page > page; });
  // A block placed again on a page still to draw keeps its text until then. These are
  // the blocks of a page or two: the search stays short.
  std::vector<TModel*> again;
  for (auto it = later; it != entries_.end(); ++it) again.push_back(it->block);
  std::uint32_t released = 0;
  for (auto it = entries_.begin(); it != later; ++it)
    if (std::find(again.begin(), again.end(), it->block) == again.end() && it->block->releasePlacedText())
      ++released;
  entries_.erase(entries_.begin(), later);
  return released;
}
