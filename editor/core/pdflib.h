#pragma once
// Binding of the formatting library.
#include <string>
#include <string_view>

#include "editor/core/morvlib.h"

class TLibPDF : public TLibMorvik {
public:
  // home: the package home, the current directory during a formatting call.
  TLibPDF(std::string folder, std::string home);
  bool Init(const std::string& packagePath, int logMode) override;
  void ResetResources() override;
  // Formats the XML bytes of the document file; false without a call when nothing is
  // loaded or there are no bytes.
  bool ProcessXMLData(const std::string& documentFile, std::string_view xml) const;

private:
  std::string home_;
};
