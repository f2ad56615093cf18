#include "fnt/font.h"

// Out of line, so the table of operations is emitted once, in the fonts code.
TFont::~TFont() = default;

const std::string& TFont::emptyText() {
  static const std::string empty;
  return empty;
}
