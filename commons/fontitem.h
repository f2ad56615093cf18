#pragma once
// One family of the fonts catalogue: the font file of each of its four styles
// (an empty text: the style has no file).
#include <string>

struct SFontItem {
  std::string family;
  std::string normal;
  std::string bold;
  std::string boldItalic;
  std::string italic;

  bool operator==(const SFontItem&) const = default;
};
