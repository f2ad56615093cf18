// A stand-in for each of the seven libraries the editor loads: built once per real file
// name, it records every call with its arguments through the test program's hook and
// answers what the test set. Built with STANDIN_PARTIAL it lacks a few exports.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <fenv.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using HookFn = const char* (*)(const char* lib, const char* call, const char* args);

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const std::string& self() {
  static const std::string name = [] {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&baseName), &info);
    return baseName(info.dli_fname ? info.dli_fname : "?");
  }();
  return name;
}

// The answer the test set for this call, or null for the default.
const char* hook(const char* call, const std::string& args) {
  auto h = reinterpret_cast<HookFn>(dlsym(RTLD_DEFAULT, "standin_hook"));
  return h ? h(self().c_str(), call, args.c_str()) : nullptr;
}

long long number(const char* call, const std::string& args, long long fallback) {
  const char* a = hook(call, args);
  return a ? std::atoll(a) : fallback;
}

bool yes(const char* call, const std::string& args) { return number(call, args, 1) != 0; }

// Texts stay valid until the next call of the same export.
const char* text(const char* call, const std::string& args, std::string& keep, const char* fallback) {
  const char* a = hook(call, args);
  keep = a ? a : fallback;
  return keep.c_str();
}

std::string s(const char* t) { return t ? std::string(t) : "null"; }
std::string b(bool v) { return v ? "1" : "0"; }
// snprintf, not std::to_string: the latter's inline tables are unique symbols, which
// would keep the library loaded after dlclose.
std::string n(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", v);
  return buf;
}

// The file name of the module behind a handle another library was given.
std::string module(void* handle) {
  if (!handle) return "null";
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return "?";
  return baseName(map->l_name);
}

std::string cwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : "?";
}

}  // namespace

STANDIN_EXPORT void lib_uninit(void) { hook("lib_uninit", ""); }

// ---- environment ---------------------------------------------------------------
STANDIN_EXPORT bool libenv_init(const char* path, int logOut) { return yes("libenv_init", s(path) + "," + n(logOut)); }
STANDIN_EXPORT const char* libenv_getLogPathFilename(void) {
  static std::string keep;
  return text("libenv_getLogPathFilename", "", keep, "/logs/env.log");
}
STANDIN_EXPORT const char* libenv_checkResourceFile(const char* name) {
  static std::string keep;
  return text("libenv_checkResourceFile", s(name), keep, "/resolved");
}
STANDIN_EXPORT const char* libenv_mainProductName(void) {
  static std::string keep;
  return text("libenv_mainProductName", "", keep, "Morvik");
}
STANDIN_EXPORT const char* libenv_productName(void) {
  static std::string keep;
  return text("libenv_productName", "", keep, "Folvane");
}
STANDIN_EXPORT unsigned libenv_buildNumber(void) { return static_cast<unsigned>(number("libenv_buildNumber", "", 10208)); }
#ifndef STANDIN_PARTIAL
STANDIN_EXPORT const char* libenv_buildDate(void) {
  static std::string keep;
  return text("libenv_buildDate", "", keep, "2026-09-08");
}
#endif
STANDIN_EXPORT const char* libenv_buildTime(void) {
  static std::string keep;
  return text("libenv_buildTime", "", keep, "17:26");
}
STANDIN_EXPORT bool libenv_checkMorvikXsdFile(const char* path) {
  return number("libenv_checkMorvikXsdFile", s(path), 0) != 0;
}
STANDIN_EXPORT bool libenv_initNewPackage(const char* folder) { return yes("libenv_initNewPackage", s(folder)); }
STANDIN_EXPORT void libenv_copyResource(const char* name, const char* source) {
  hook("libenv_copyResource", s(name) + "," + s(source));
}
STANDIN_EXPORT bool libenv_isValidPackageFolder(const char* folder) {
  return yes("libenv_isValidPackageFolder", s(folder));
}
STANDIN_EXPORT int libenv_getMaxSupportedThreads(void) {
  return static_cast<int>(number("libenv_getMaxSupportedThreads", "", 4));
}
STANDIN_EXPORT void libenv_freeResources(void) { hook("libenv_freeResources", ""); }

// ---- colour space, image, extractor ---------------------------------------------
STANDIN_EXPORT void libwnd_init(void) { hook("libwnd_init", ""); }
STANDIN_EXPORT bool libimg_init(const char* path, int logOut) { return yes("libimg_init", s(path) + "," + n(logOut)); }
STANDIN_EXPORT void libimg_setWandaLibHandler(void* handle) { hook("libimg_setWandaLibHandler", module(handle)); }
STANDIN_EXPORT bool libpex_init(const char* path, int logOut) { return yes("libpex_init", s(path) + "," + n(logOut)); }

// ---- fonts --------------------------------------------------------------------
#ifndef STANDIN_PARTIAL
STANDIN_EXPORT bool libfnt_init(const char* path, int logOut) { return yes("libfnt_init", s(path) + "," + n(logOut)); }
#endif
STANDIN_EXPORT void libfnt_initFontSettings(const char* path, bool refresh, const char* catalog) {
  hook("libfnt_initFontSettings", s(path) + "," + b(refresh) + "," + s(catalog));
}

// ---- packaging ------------------------------------------------------------------
STANDIN_EXPORT bool libpac_init(const char* path, int logOut) { return yes("libpac_init", s(path) + "," + n(logOut)); }
STANDIN_EXPORT bool libpac_setFontsLibHandler(void* handle) { return yes("libpac_setFontsLibHandler", module(handle)); }
STANDIN_EXPORT void libpac_resetXmlFiles(void) { hook("libpac_resetXmlFiles", ""); }
STANDIN_EXPORT const char* libpac_generateSessionHash(void) {
  static std::string keep;
  return text("libpac_generateSessionHash", "", keep, "0123456789ABCDEF0123456789ABCDEF");
}
STANDIN_EXPORT std::size_t libpac_addXmlFile(const char* file) {
  static std::size_t count = 0;
  return static_cast<std::size_t>(number("libpac_addXmlFile", s(file), static_cast<long long>(++count)));
}
STANDIN_EXPORT void libpac_processXmlFiles(const char* zip, const char* hash, const char* inventory, bool validate) {
  hook("libpac_processXmlFiles", s(zip) + "," + s(hash) + "," + s(inventory) + "," + b(validate) + ",fpe=" +
                                     n(fegetexcept()));
}
#ifndef STANDIN_PARTIAL
STANDIN_EXPORT bool libpac_compress(const char* zip, const char* hash) {
  return yes("libpac_compress", s(zip) + "," + s(hash));
}
#endif
STANDIN_EXPORT void libpac_resetResources(void) { hook("libpac_resetResources", ""); }

// ---- formatting -------------------------------------------------------------------
STANDIN_EXPORT bool libpdf_init(const char* path, void* reserved1, void* reserved2, int logOut, int timeLimit) {
  return yes("libpdf_init", s(path) + "," + (reserved1 ? "set" : "null") + "," + (reserved2 ? "set" : "null") + "," +
                                n(logOut) + "," + n(timeLimit));
}
STANDIN_EXPORT void lib_setCallbackOnStatusProc(void (*proc)(int, int, const char*)) {
  hook("lib_setCallbackOnStatusProc", proc ? "set" : "null");
}
STANDIN_EXPORT bool libpdf_setFontsLibHandler(void* handle) { return yes("libpdf_setFontsLibHandler", module(handle)); }
#ifndef STANDIN_PARTIAL
STANDIN_EXPORT bool libpdf_setImageLibHandler(void* handle) { return yes("libpdf_setImageLibHandler", module(handle)); }
#endif
STANDIN_EXPORT bool libpdf_setPEXLibHandler(void* handle) { return yes("libpdf_setPEXLibHandler", module(handle)); }
STANDIN_EXPORT bool libpdf_processXMLData(const char* file, const char* data, int size, bool validate) {
  const std::string xml = data && size > 0 ? std::string(data, static_cast<std::size_t>(size)) : "";
  return yes("libpdf_processXMLData", s(file) + "," + n(size) + "," + b(validate) + ",cwd=" + cwd() +
                                          ",fpe=" + n(fegetexcept()) + ",xml=" + xml);
}
STANDIN_EXPORT void libpdf_resetResources(void) { hook("libpdf_resetResources", ""); }
