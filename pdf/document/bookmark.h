#pragma once
// One node of the document outline. Generation makes the root when the document style
// asks for bookmarks; frames hang one node per topic under it; views give each node its
// page and position; the file writer numbers the nodes and writes them.
//
// The root owns every node of its tree (a flat store) and keeps an index by serial, so
// that a tree of any size is built, searched, numbered, written and freed in loops.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/nonumber.h"

class TObjects;
class TPDFDocument;

struct SBookmark {
  std::string serial;  // "Root" for the root
  std::string title;
  SBookmark* parent = nullptr;
  SBookmark* firstChild = nullptr;
  SBookmark* next = nullptr;
  SBookmark* prev = nullptr;
  std::uint32_t page = 0;      // 1-based; 0 until known
  float position = kNoNumber;  // points from the top of the page; unset until known
  std::uint64_t objectNumber = 0;

  SBookmark() = default;
  SBookmark(SBookmark&&) = default;
  SBookmark& operator=(SBookmark&&) = default;
  SBookmark(const SBookmark&) = delete;
  SBookmark& operator=(const SBookmark&) = delete;

  // The root of a new outline.
  static SBookmark root();
  bool hasEntries() const { return firstChild != nullptr; }

  // A new node of this node's tree, not linked to any other yet; the tree's root owns it.
  SBookmark* newEntry(const std::string& serial);
  // The node as the last child of parent.
  static void appendChild(SBookmark* parent, SBookmark* node);
  // The node right after prev, under prev's parent.
  static void appendSibling(SBookmark* prev, SBookmark* node);

  // In depth-first order from this node (the node, its first child's subtree, then the
  // next sibling and its subtree, along the sibling chain): the first node whose serial
  // is the text, or null.
  SBookmark* findWithSerial(const std::string& text);
  // The last node of the first child's sibling chain; null without children.
  SBookmark* getLastChild() const;
  // Numbers the tree from n: the nodes in depth-first order, then the root with the
  // number after them (not counted). A root without entries keeps 0.
  void setObjectNumbers(std::uint64_t& n);
  // Writes the outline objects in the order of the numbering; nothing without entries.
  // Pages and their heights come from the document.
  void setObjects(TObjects& objects, TPDFDocument& document);

  // Every field of the node: texts by content, relatives by identity, floats by value.
  bool operator==(const SBookmark& o) const;
  bool operator!=(const SBookmark& o) const { return !(*this == o); }

private:
  SBookmark* treeRoot();

  SBookmark* owner_ = nullptr;  // the root that owns this node; null for a root
  std::vector<std::unique_ptr<SBookmark>> store_;
  // Per serial: a node that carries it and how many do (a serial is the random one of
  // an element, so nearly always one; several are searched in tree order).
  struct SIndexed {
    SBookmark* node = nullptr;
    std::uint32_t count = 0;
  };
  std::unordered_map<std::string, SIndexed> index_;
};
