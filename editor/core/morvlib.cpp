#include "editor/core/morvlib.h"

#include "editor/core/ui.h"

void* g_fontsModule = nullptr;
void* g_imageModule = nullptr;
void* g_pexModule = nullptr;
void* g_colorSpaceModule = nullptr;

TLibMorvik::TLibMorvik(std::string folder, const char* fileName) : folder_(std::move(folder)), fileName_(fileName) {}

TLibMorvik::~TLibMorvik() {
  if (!lib_.loaded()) return;
  invokeVoid<void (*)()>("lib_uninit");
  lib_.close();
}

bool TLibMorvik::Init(const std::string&, int) { return false; }

bool TLibMorvik::load() {
  const std::string beside = folder_ + fileName_;
  if (!folder_.empty() && fileExists(beside)) return lib_.open(beside);
  return lib_.open(fileName_);
}

void TLibMorvik::showFailure() const {
  g_messageBox(EBoxIcon::Warning, g_mainCaption(), "Cannot load library " + fileName_ + ": " + lib_.error());
}
