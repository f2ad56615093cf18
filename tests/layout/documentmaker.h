#pragma once
// Ordinary documents made from a seed, as users write them: topics, paragraphs, lists,
// tables, images, canvases, barcodes, leaders, columns, floats and breaks, under random
// styles. Every word is a token of its own, so the layout check can follow each one.
#include <cstdint>
#include <string>

#include "tests/layout/layoutcheck.h"

// The kinds of content a document may hold.
enum EDocumentKind : unsigned {
  kTopics = 1u << 0,
  kInlineRuns = 1u << 1,  // bold, italic, underlined and linked words
  kLists = 1u << 2,
  kTables = 1u << 3,
  kSpans = 1u << 4,  // column and row spans in tables
  kBlockImages = 1u << 5,
  kCanvases = 1u << 6,
  kBarcodes = 1u << 7,
  kLeaders = 1u << 8,  // tab stops and one leader a line
  kLineBreaks = 1u << 9,
  kPageBreaks = 1u << 10,
  kTwoColumns = 1u << 11,
  kFloats = 1u << 12,
  kKeeps = 1u << 13,
  kSides = 1u << 14,  // header and footer regions
  kBoxes = 1u << 15,  // margins, paddings and borders on blocks
  kOddListItems = 1u << 16,       // items that start with a nested list or a table, empty items
  kInlineImages = 1u << 17,       // images among the words of a paragraph
  kTallMargins = 1u << 18,        // top margins of a page's height, any top margin of a canvas
  kTwoLeaders = 1u << 19,         // two leaders on one line
  kBreakAfterObjects = 1u << 20,  // page-break: after on barcodes and images
};

constexpr unsigned kAllKinds = (1u << 21) - 1;
// The kinds CI formats: every kind, floats among them.
constexpr unsigned kCiKinds = kAllKinds;

struct SMadeDocument {
  std::string xml;  // the document, naming its sheet "report.css"
  std::string css;
  SLayoutExpect expect;
  bool usesImages = false;  // needs resources/images/logo.svg in its package
};

// The same seed and kinds always give the same document.
SMadeDocument g_makeDocument(std::uint64_t seed, unsigned kinds = kCiKinds);
