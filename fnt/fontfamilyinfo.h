#pragma once
// A registered font family: the short name it is looked up by and the font file of
// each of its four styles ("" when the style has no file).
#include <string>

struct SFontFamilyInfo {
  std::string family;
  std::string normal;
  std::string bold;
  std::string italic;
  std::string boldItalic;
};
