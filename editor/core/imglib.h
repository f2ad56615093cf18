#pragma once
// Binding of the image library; it gets the colour-space handle when there is one.
#include <string>

#include "editor/core/morvlib.h"

class TLibImg : public TLibMorvik {
public:
  explicit TLibImg(std::string folder);
  ~TLibImg() override;
  bool Init(const std::string& packagePath, int logMode) override;
};
