#pragma once
// Paper sizes by name: the A, B and C series, sizes 0 to 10, portrait, in whole millimetres.
#include <string>
#include <vector>

#include "commons/unit.h"

struct SPaperSize {
  SUnit width;
  SUnit height;

  bool operator==(const SPaperSize& o) const { return width == o.width && height == o.height; }
  bool operator!=(const SPaperSize& o) const { return !(*this == o); }
};

class TPaperSize {
public:
  TPaperSize() = delete;

  // The size of a name compared upper-cased and untrimmed; A4 for any other name.
  static SPaperSize getPaperSize(const std::string& name);
  static SUnit getWidth(const std::string& name);
  static SUnit getHeight(const std::string& name);
  static bool isValidSize(const std::string& name);
  // The names for the editor: "[A4]" first, then the others series by series.
  static std::vector<std::string> getPaperSizes();
};
