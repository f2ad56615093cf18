#pragma once
// Binding of the fonts library; its handle goes to the packaging and formatting libraries.
#include <string>

#include "editor/core/morvlib.h"

class TLibFnt : public TLibMorvik {
public:
  explicit TLibFnt(std::string folder);
  ~TLibFnt() override;
  bool Init(const std::string& packagePath, int logMode) override;
  // True whenever the call was made: the export answers nothing.
  bool InitFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName) const;
};
