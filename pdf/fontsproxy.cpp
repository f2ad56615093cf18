#include "pdf/fontsproxy.h"

#include "commons/libnames.h"

std::unique_ptr<TFontsLib> g_fontsLib;

bool TFontsLib::initLibrary(void* module) {
  if (module) {
    module_ = module;
    return true;
  }
  if (module_) return true;
  if (!own_.open(libnames::kFnt)) {
    g_exclamation("Failed to activate fonts library]");
    return false;
  }
  module_ = own_.handle();
  return true;
}

// Font families are registered by the fonts library's own proxy, which joins this
// library with the fonts library; until then the package's fonts stay unregistered
// and text takes the standard fonts.
void TFontsLib::loadFontsFromPackage(bool) {
  if (fontsLoaded_) return;
  fontsLoaded_ = true;
  (void)logMode_;
}
