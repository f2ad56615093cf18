#include "outside/morvik/systemfonts.h"

#include <cstdio>
#include <exception>

#include "commons/files.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "fnt/libfnt.h"

namespace {

// The scan leaves the system's fonts as NAME.tmp beside the catalogue that names NAME.
void keepScannedFonts(const std::string& folder) {
  for (const std::string& name : g_listDir(folder, "tmp")) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) continue;
    std::rename((folder + name).c_str(), (folder + name.substr(0, at)).c_str());
  }
}

}  // namespace

std::string homeFontsCatalogue(const std::string& home) { return backSlash(home) + TSettings::fontsCatalogFileName(); }

bool fillHomeFontsCatalogue(const std::string& libraryPath, const std::string& home, std::size_t& families,
                            std::string& error) {
  families = 0;
  TDynLib lib;
  if (!lib.open(libraryPath)) {
    error = lib.error();
    return false;
  }
  auto init = reinterpret_cast<libfnt::InitFn>(lib.symbol("libfnt_init"));
  auto scan = reinterpret_cast<libfnt::InitFontSettingsFn>(lib.symbol("libfnt_initFontSettings"));
  auto uninit = reinterpret_cast<libfnt::UninitFn>(lib.symbol("lib_uninit"));
  if (!init || !scan || !uninit) {
    error = "its exports are missing";
    return false;
  }
  const std::string folder = backSlash(home);
  if (!init(folder.c_str(), static_cast<int>(LogOut::Quiet))) {
    uninit();
    error = "it could not be initialised for the home '" + folder + "'";
    return false;
  }
  scan(folder.c_str(), false, "");
  uninit();
  keepScannedFonts(folder + TSettings::getFontsFolder());
  const std::string catalogue = homeFontsCatalogue(folder);
  if (!fileExists(catalogue)) {
    error = "the scan wrote no catalogue";
    return false;
  }
  try {
    families = TSettings::readFontsCatalog(catalogue).size();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}
