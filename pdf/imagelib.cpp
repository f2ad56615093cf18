/*
 * Obtains the image library's module handle, taken over from the host or loaded and initialised
 * here. module_ is set only on success, so a failed attempt can be repeated.
 */
#include "pdf/imagelib.h"

#include "commons/libnames.h"
#include "commons/settings.h"

std::unique_ptr<TImageLib> g_imageLib;

bool TImageLib::initLibrary(void* module) {
  // The first handle held stays: a different one given later is ignored, still with true.
  if (module_) return true;
  if (module) {
    module_ = module;
    return true;
  }
  if (!own_.open(libnames::kImg)) {
    g_exclamation("Cannot load library %s: '%s'", libnames::kImg, own_.error());
    return false;
  }
  using TInit = bool (*)(const char*, int);
  auto init = own_.function<TInit>("libimg_init");
  std::shared_ptr<TSettings> settings = g_settings;
  std::string home = settings ? settings->packageHome() : std::string();
  if (!init || !init(home.c_str(), static_cast<int>(logMode_))) {
    g_exclamation("Initializing library %s failed", libnames::kImg);
    own_.close();
    return false;
  }
  module_ = own_.handle();
  return true;
}
