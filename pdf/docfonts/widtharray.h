#pragma once
// The W array of a composite font: runs of codes with their widths, a run of one
// repeated width written as "first last width".
#include <string>

class TBaseObject;
class TFont;

// The array for the codes 1 to lastCode: a code of width 0 is left out, a width of
// 65535 (none of its own) is written as 0.
std::string widthArray(const TFont& font, int lastCode);
// Adds the array as the object's entry "W".
void addWidthArray(const TFont& font, int lastCode, TBaseObject& cidFont);
