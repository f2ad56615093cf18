/*
 * Calls the packaging library's functions by their exported names. Init loads the library, starts
 * it with the package folder and log mode, and then hands it the fonts library's handle; the other
 * methods each forward to one function. The fonts handle is read from the shared g_fontsModule at
 * that moment, so it has to be set before Init to be passed on.
 */
#include "editor/core/paclib.h"

#include "commons/libnames.h"
#include "commons/platform.h"

TLibPac::TLibPac(std::string folder) : TLibMorvik(std::move(folder), libnames::kPac) {}

bool TLibPac::Init(const std::string& packagePath, int logMode) {
  // A new package is bound before it is made: the packaging library refuses a folder that
  // is not there, and nothing is packed from it before the libraries are loaded again.
  if (!packagePath.empty() && !folderExists(packagePath)) return load();
  bool ok = load() && invoke<bool (*)(const char*, int)>("libpac_init", false, packagePath.c_str(), logMode);
  // Without a fonts handle this step is skipped and does not count as a failure.
  if (ok && g_fontsModule) ok = invoke<bool (*)(void*)>("libpac_setFontsLibHandler", false, g_fontsModule);
  if (!ok) showFailure();
  return ok;
}

void TLibPac::ResetResources() { invokeVoid<void (*)()>("libpac_resetResources"); }

void TLibPac::ResetXmlFiles() const { invokeVoid<void (*)()>("libpac_resetXmlFiles"); }

std::string TLibPac::GenerateSessionHash() const {
  const char* s = invoke<const char* (*)()>("libpac_generateSessionHash", static_cast<const char*>(nullptr));
  // The text is copied into a string of its own, and a null result becomes "", which std::string
  // could not be built from.
  return s ? s : "";
}

std::size_t TLibPac::AddXmlFile(const std::string& xmlFile) const {
  return invoke<std::size_t (*)(const char*)>("libpac_addXmlFile", std::size_t{0}, xmlFile.c_str());
}

void TLibPac::ProcessXmlFiles(const std::string& zipFile, const std::string& sessionHash,
                              const std::string& inventoryJson) const {
  invokeVoid<void (*)(const char*, const char*, const char*, bool)>(
      "libpac_processXmlFiles", zipFile.c_str(), sessionHash.c_str(), inventoryJson.c_str(), true);
}

bool TLibPac::Compress(const std::string& zipFile, const std::string& sessionHash) const {
  return invoke<bool (*)(const char*, const char*)>("libpac_compress", false, zipFile.c_str(), sessionHash.c_str());
}
