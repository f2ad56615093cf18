/*
 * Loads the PEX library and publishes its handle in g_pexModule, which TLibPDF::Init reads; the
 * destructor withdraws only its own handle.
 */
#include "editor/core/pexlib.h"

#include "commons/libnames.h"

TLibPEX::TLibPEX(std::string folder) : TLibMorvik(std::move(folder), libnames::kPex) {}

TLibPEX::~TLibPEX() {
  if (g_pexModule == Handle()) g_pexModule = nullptr;
}

bool TLibPEX::Init(const std::string& packagePath, int logMode) {
  if (!load()) return false;
  g_pexModule = Handle();
  return invoke<bool (*)(const char*, int)>("libpex_init", false, packagePath.c_str(), logMode);
}
