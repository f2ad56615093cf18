#pragma once
// What every drawn page of the drawing fuzz targets must hold.
#include <cstddef>
#include <memory>
#include <string>

#include "commons/core/memory.h"
#include "pdf/graphics/paper.h"

// "nan" or "inf" among the operands, literal strings left out.
inline bool hasNonFinite(const std::string& stream) {
  std::string outside;
  int depth = 0;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const char ch = stream[i];
    if (depth > 0) {
      if (ch == '\\') ++i;
      else if (ch == '(') ++depth;
      else if (ch == ')') --depth;
    } else if (ch == '(') {
      depth = 1;
    } else {
      outside += ch;
    }
  }
  return outside.find("nan") != std::string::npos || outside.find("inf") != std::string::npos;
}


// Every graphics state closed and no operand that is not finite: else the target stops.
inline void checkDrawnPage(TPaper& paper) {
  if (!paper.isQqSync()) __builtin_trap();
  const std::unique_ptr<TMemory> content = paper.data();
  const std::string bytes = content ? content->to_string() : std::string();
  if (hasNonFinite(bytes)) __builtin_trap();
}
