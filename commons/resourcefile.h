#pragma once
// The base of one resource file record of a document (fonts, images, profiles...).
#include <string>

#include "commons/obj.h"

class TFile : public TObject {
public:
  TFile() : TObject(nullptr) {}
  // Reads what the record needs from its descriptive text; nothing at this level.
  virtual void _parseInfo(const std::string& text) { (void)text; }
};
