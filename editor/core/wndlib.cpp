/*
 * Publishes the loaded module in g_colorSpaceModule before calling its init, and on destruction
 * clears that handle if it is still this one.
 */
#include "editor/core/wndlib.h"

#include "commons/libnames.h"

TLibWnd::TLibWnd(std::string folder) : TLibMorvik(std::move(folder), libnames::kWnd) {}

TLibWnd::~TLibWnd() {
  if (g_colorSpaceModule == Handle()) g_colorSpaceModule = nullptr;
}

bool TLibWnd::Load() {
  if (!load()) return false;
  g_colorSpaceModule = Handle();
  return invokeVoid<void (*)()>("libwnd_init");
}
