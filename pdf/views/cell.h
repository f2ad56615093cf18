#pragma once
// What every laid-out cell answers: its box and its part in the link and page-number
// passes that run once the pages are numbered.
#include <cstdint>

#include "pdf/words/word.h"

class TLinks;

class TCell {
public:
  virtual ~TCell() = default;
  TCell(const TCell&) = delete;
  TCell& operator=(const TCell&) = delete;

  // Points; 0 for a value not set.
  virtual float left() const = 0;
  virtual float top() const = 0;
  virtual float width() const = 0;
  virtual float height() const = 0;
  // Records the page of every link target in the cell (the first page found stays).
  virtual void findLinkRefs(std::uint32_t page, TPageTargets& refs) = 0;
  virtual void setLinksAndPageNums(TLinks* links, std::uint32_t page) = 0;
  // Fills the page and reference numbers of the cell's words.
  virtual void setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount,
                                           const TPageTargets& refs, const TNumberGenerators& numbers) = 0;

protected:
  TCell() = default;
};
