/*
 * Loads the image library, publishes its handle in g_imageModule and starts it with the package
 * path.
 */
#include "editor/core/imglib.h"

#include "commons/libnames.h"

TLibImg::TLibImg(std::string folder) : TLibMorvik(std::move(folder), libnames::kImg) {}

TLibImg::~TLibImg() {
  // Cleared only while it still holds this binding's handle, so another handle stored there stays.
  if (g_imageModule == Handle()) g_imageModule = nullptr;
}

bool TLibImg::Init(const std::string& packagePath, int logMode) {
  if (!load()) return false;
  g_imageModule = Handle();
  const bool ok = invoke<bool (*)(const char*, int)>("libimg_init", false, packagePath.c_str(), logMode);
  if (g_colorSpaceModule) invokeVoid<void (*)(void*)>("libimg_setWandaLibHandler", g_colorSpaceModule);
  return ok;
}
