#pragma once
// Binding of the PDF extractor library; its handle goes to the formatting library.
#include <string>

#include "editor/core/morvlib.h"

class TLibPEX : public TLibMorvik {
public:
  explicit TLibPEX(std::string folder);
  ~TLibPEX() override;
  bool Init(const std::string& packagePath, int logMode) override;
};
