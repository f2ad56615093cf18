#pragma once
// Blocks of plain text placed whole in a body while pages are drawn as they are made.
// Once every page that holds a block is drawn nothing measures it again: its text and
// words go, and memory no longer grows with the text already drawn.
#include <cstdint>
#include <deque>

class TModel;

class TPlacedBlocks {
public:
  // The block was placed whole while the page of that number was being made; a block
  // taken back and placed again is noted again.
  void placed(TModel* block, std::uint32_t page);
  // Every page up to `page` is drawn: the blocks last placed on them let go of their
  // text. Answers how many did.
  std::uint32_t drawnUpTo(std::uint32_t page);

private:
  struct SEntry {
    TModel* block;
    std::uint32_t page;
  };
  std::deque<SEntry> entries_;  // in the order placed, so by page
};
