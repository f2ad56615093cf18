#pragma once
// The objects of a composite (Type0, Identity-H) font, which the cid subset and the full
// font write in their own order and with their own comments.
#include <cstdint>
#include <string>

#include "commons/core/memory.h"

class TFont;
class TIndirectObject;
class TObjects;

struct SCompositeFontObjects {
  TIndirectObject* type0 = nullptr;
  TIndirectObject* cidFont = nullptr;
  TIndirectObject* toUnicode = nullptr;
  TIndirectObject* systemInfo = nullptr;
  TIndirectObject* descriptor = nullptr;
  TIndirectObject* cidToGidMap = nullptr;
  TIndirectObject* fontFile = nullptr;
};

// The comments of the objects (shown only when the table shows comments), and whether
// the font file comes first in the numbering instead of last.
struct SCompositeFontLayout {
  bool fileFirst = false;
  const char* cidFont = "";
  const char* toUnicode = "";
  const char* descriptor = "";
  const char* cidToGidMap = "";
  const char* fontFile = "";
};

// Adds the seven objects, numbered in the order Type0 font, CIDFont, ToUnicode map,
// CIDSystemInfo, font descriptor, CIDToGIDMap, with the font file first or last.
SCompositeFontObjects addCompositeFontObjects(TObjects& objects, const SCompositeFontLayout& layout);

// Fills the objects: the name is BaseFont and FontName, flags go to the descriptor as
// given, the W array covers the codes 1 to lastCode.
void writeCompositeFont(const SCompositeFontObjects& o, const TFont& font, const std::string& name,
                        std::int32_t flags, int lastCode, const TBytes& cidToGidMap, const TMemory& fontFile);
