#pragma once
// One output page: its sizes, its number and its content stream once drawn.
#include <cstdint>
#include <memory>

#include "commons/core/memory.h"

struct SPage {
  float width = 0.0f;   // points, from the page's frame style
  float height = 0.0f;  // points; the drawing flips y with it
  float mediaWidth = 0.0f;   // the MediaBox
  float mediaHeight = 0.0f;
  std::uint32_t pageNumber = 0;    // 1-based, set by generation
  std::unique_ptr<TMemory> content;  // the content stream, set after drawing
  std::uint64_t objectNumber = 0;    // set by the file assembly
};
