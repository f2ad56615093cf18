#pragma once
// What every drawn page of the drawing fuzz targets must hold.
#include <cstddef>
#include <string>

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

