#pragma once
// Binding of the colour-space library; its handle goes to the image library.
#include <string>

#include "editor/core/morvlib.h"

class TLibWnd : public TLibMorvik {
public:
  explicit TLibWnd(std::string folder);
  ~TLibWnd() override;
  // Loads the module and initialises it; a missing library is no error.
  bool Load();
};
