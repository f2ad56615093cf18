#pragma once
// One node of the document outline. Generation makes the root when the document style
// asks for bookmarks; frames hang one node per topic under it; the file writer numbers
// the nodes and writes them. Nodes link to each other by plain pointers; the root owns
// nothing yet, as no frame adds entries so far.
#include <cstdint>
#include <string>

#include "commons/nonumber.h"

class TObjects;

struct SBookmark {
  std::string serial;  // "Root" for the root
  std::string title;
  SBookmark* parent = nullptr;
  SBookmark* firstChild = nullptr;
  SBookmark* next = nullptr;
  SBookmark* prev = nullptr;
  std::uint32_t page = 0;      // 0 until known
  float position = kNoNumber;  // points from the top of the page; unset until known
  std::uint64_t objectNumber = 0;

  // The root of a new outline.
  static SBookmark root() {
    SBookmark b;
    b.serial = "Root";
    return b;
  }
  bool hasEntries() const { return firstChild != nullptr; }
  // Numbers the tree from n: the root of an outline without entries keeps 0.
  void setObjectNumbers(std::uint64_t& n);
  // Writes the outline objects in the order of the numbering; nothing without entries.
  void setObjects(TObjects& objects);
};
