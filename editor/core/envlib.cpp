/*
 * Wraps the environment library's exports as methods returning C++ values. Each call goes by
 * export name through the base class's invoke or invokeVoid, with the function type spelled out
 * here, so type and name must match the library's export. Returned texts are copied into
 * std::string at once, and callers hold no pointer into the library.
 */
#include "editor/core/envlib.h"

#include "commons/libnames.h"
#include "editor/core/ui.h"

namespace {
using TextFn = const char* (*)();
using TextOfTextFn = const char* (*)(const char*);
using BoolOfTextFn = bool (*)(const char*);

std::string copied(const char* s) { return s ? s : ""; }
}  // namespace

TLibEnv::TLibEnv(std::string folder) : TLibMorvik(std::move(folder), libnames::kEnv) {}

// The export is called only after a successful load; a failure of either step is shown to the user
// once.
bool TLibEnv::Init(const std::string& packagePath, int logMode) {
  bool ok = load() && invoke<bool (*)(const char*, int)>("libenv_init", false, packagePath.c_str(), logMode);
  if (!ok) showFailure();
  return ok;
}

// notLoaded also stands in when the export itself answers null, so a null never reaches
// std::string.
std::string TLibEnv::text(const char* name, const char* notLoaded) const {
  const char* s = invoke<TextFn>(name, static_cast<const char*>(nullptr));
  return s ? std::string(s) : std::string(notLoaded);
}

// An empty product text counts as a failure and is shown, but the empty text is still returned.
std::string TLibEnv::productText(const char* name) const {
  std::string s = text(name, "");
  if (s.empty()) showFailure();
  return s;
}

std::string TLibEnv::GetLogPathFilename() const { return text("libenv_getLogPathFilename", ""); }

// A null answer gives the name back as it was passed.
std::string TLibEnv::CheckResourceFile(const std::string& name) const {
  const char* s = invoke<TextOfTextFn>("libenv_checkResourceFile", static_cast<const char*>(nullptr), name.c_str());
  return s ? copied(s) : name;
}

std::string TLibEnv::MainProductName() const { return productText("libenv_mainProductName"); }
std::string TLibEnv::ProductName() const { return productText("libenv_productName"); }

std::uint32_t TLibEnv::BuildNumber() const {
  return invoke<unsigned (*)()>("libenv_buildNumber", 0u);
}

std::string TLibEnv::BuildDate() const { return text("libenv_buildDate", "?"); }
std::string TLibEnv::BuildTime() const { return text("libenv_buildTime", "?"); }

// A false answer, which is also the fallback handed to invoke, ends the call without a message.
void TLibEnv::CheckXsdFile(const std::string& path) const {
  if (!invoke<BoolOfTextFn>("libenv_checkMorvikXsdFile", false, path.c_str())) return;
  g_messageBox(EBoxIcon::Information, "Morvik Xml Schema",
               "The Morvik XML Schema file (morvik.xsd) has been updated to build version " +
                   std::to_string(BuildNumber()) + "\r\n" + path);
}

bool TLibEnv::InitNewPackage(const std::string& folder) const {
  return invoke<BoolOfTextFn>("libenv_initNewPackage", false, folder.c_str());
}

void TLibEnv::CopyResource(const std::string& resourceName, const std::string& sourcePackage) const {
  invokeVoid<void (*)(const char*, const char*)>("libenv_copyResource", resourceName.c_str(), sourcePackage.c_str());
}

bool TLibEnv::IsValidPackageFolder(const std::string& folder) const {
  return invoke<BoolOfTextFn>("libenv_isValidPackageFolder", false, folder.c_str());
}

// The fallback of 1 keeps the count usable as a thread number.
int TLibEnv::GetMaxSupportedThreads() const { return invoke<int (*)()>("libenv_getMaxSupportedThreads", 1); }

void TLibEnv::FreeResources() const { invokeVoid<void (*)()>("libenv_freeResources"); }
