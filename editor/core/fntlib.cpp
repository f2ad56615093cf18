/*
 * Loads the fonts library and publishes its handle in the global g_fontsModule for as long as this
 * object owns it.
 */
#include "editor/core/fntlib.h"

#include "commons/libnames.h"
#include "fnt/libfnt.h"

TLibFnt::TLibFnt(std::string folder) : TLibMorvik(std::move(folder), libnames::kFnt) {}

TLibFnt::~TLibFnt() {
  // Clears the global if it still holds this object's handle; one published since by another
  // instance stays.
  if (g_fontsModule == Handle()) g_fontsModule = nullptr;
}

bool TLibFnt::Init(const std::string& packagePath, int logMode) {
  bool ok = load();
  if (ok) {
    // Published before the init export runs.
    g_fontsModule = Handle();
    ok = invoke<libfnt::InitFn>(libfnt::kInit, false, packagePath.c_str(), logMode);
  }
  if (!ok) showFailure();
  return ok;
}

bool TLibFnt::InitFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName) const {
  return invokeVoid<libfnt::InitFontSettingsFn>(libfnt::kInitFontSettings, packagePath.c_str(), refresh,
                                                catalogName.c_str());
}
