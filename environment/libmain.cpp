// The C interface of LibMorvikEnv.so: product and build facts, the log path and the
// thread count, checks of package folders, and new packages that already hold the
// document schema and a placeholder logo. No exception leaves an export: each catches
// everything, reports it and answers its failure value.
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "commons/buildinfo.h"
#include "commons/core/buffer.h"
#include "commons/core/cstr.h"
#include "commons/exports.h"
#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/product.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "environment/morvikxsd.h"
#include "environment/previewimg.h"

namespace {

constexpr int kProductMajorVersion = MORVIK_MAJOR_VERSION;

// The package that libenv_copyResource of this thread copies into; "" before the
// thread's first libenv_initNewPackage, and after one that made no package.
thread_local std::string t_newPackageFolder;

std::string text(const char* s) { return s ? std::string(s) : std::string(); }

void toStandardError(const std::string& message) noexcept {
  std::fprintf(stderr, "%s: %s\n", libnames::kEnv, message.c_str());
}

// A warning on the library's log; nothing without a log. A log that cannot be written
// does not stop the operation: the line goes to standard error instead.
void warnLine(const std::string& message) noexcept {
  try {
    g_exclamation("%s", message);
  } catch (...) {
    toStandardError(message);
  }
}

template <class... A>
void warn(const char* fmt, const A&... args) noexcept {
  try {
    warnLine(strFormat(fmt, args...));
  } catch (...) {
  }
}

// A problem of a C call: on the library's log, or on standard error without one.
void reportProblem(const std::string& message) noexcept {
  try {
    if (std::shared_ptr<TLog> log = g_log) {
      g_logExclamation(log, "%s", message);
      return;
    }
  } catch (...) {
  }
  toStandardError(message);
}

template <class R, class F>
R guarded(const char* name, R failure, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    try {
      reportProblem(std::string(name) + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      reportProblem(std::string(name) + ": unknown error");
    } catch (...) {
    }
  }
  return failure;
}

// The answer of a text export; the empty text when making the copy fails.
template <class F>
const char* textAnswer(const char* name, F&& body) noexcept {
  return guarded(name, "", [&] { return cStr(body()); });
}

unsigned buildNumber() {
  const std::string_view digits = MORVIK_BUILD;
  std::uint32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Decodes an embedded text and writes it to the file, replacing what is there. False,
// with a warning naming the file, when it could not be written.
bool writeEmbedded(const char* base64, const std::string& path) {
  const TBuffer bytes = TBuffer::createByBase64CodedString(TMemory::cleanBase64CodedData(base64));
  if (bytes.save(path, false) == 1) return true;
  warn("Can not write the file '%s'", path);
  return false;
}

void copyResource(const std::string& resource, const std::string& sourcePackage) {
  const std::string target = t_newPackageFolder;
  if (target.empty() || !folderExists(target)) {
    warn("No new package folder is defined to copy the resource '%s' into", resource);
    return;
  }
  // The name is one folder of the resources: anything else would reach outside both packages.
  const std::string source = backSlash(sourcePackage) + "resources/" + resource;
  if (sourcePackage.empty() || !isSafeFileName(resource) || !folderExists(source)) {
    warn("Undefined resource '%s'", resource);
    return;
  }
  const std::string from = backSlash(source);
  const std::string to = target + "resources/" + backSlash(resource);
  for (const std::string& name : g_listDir(from))
    if (!copyFileKeep(from + name, to + name)) warn("Can not copy the file '%s' to '%s'", from + name, to + name);
}

bool initNewPackage(const std::string& folder) {
  t_newPackageFolder.clear();
  const std::string made = TSettings::testPackageFolder(folder);
  t_newPackageFolder = made;
  if (made.empty() || !folderExists(made)) return false;
  // A package without its schema fails every validation: that is a failure of this call.
  const bool schema = writeEmbedded(MORVIK_XSD_BASE64, made + TSettings::schemaFileName());
  // The picture may already be the package's own logo.
  const std::string logo = made + TSettings::previewLogoFileName();
  if (!pathExists(logo)) writeEmbedded(MORVIK_PREVIEW_IMAGE_BASE64, logo);
  return schema;
}

}  // namespace

MORVIK_EXPORT bool libenv_init(const char* packagePath, int logOut) {
  return guarded("libenv_init", false, [&] {
    releaseLibrarySettings();
    std::string path = text(packagePath);
    if (!path.empty()) path = backSlash(absolutePath(path));
    std::shared_ptr<TSettings> settings = initLibrarySettings(path, logOutFromInt(logOut), -1);
    // A log that cannot be written does not undo the initialisation.
    if (path.empty()) {
      try {
        g_info("No package folder given: the package home '%s' serves", settings->packageHome());
      } catch (...) {
      }
    }
    return true;
  });
}

MORVIK_EXPORT void lib_uninit(void) {
  guarded("lib_uninit", 0, [] {
    releaseLibrarySettings();
    return 0;
  });
}

MORVIK_EXPORT void libenv_freeResources(void) {
  guarded("libenv_freeResources", 0, [] {
    cStrRelease();
    g_releaseFreeMemory();
    return 0;
  });
}

// One entry point under two names.
MORVIK_EXPORT void libenv_reset(void) __attribute__((alias("libenv_freeResources")));

MORVIK_EXPORT const char* libenv_getLogPathFilename(void) {
  return textAnswer("libenv_getLogPathFilename", [] {
    std::shared_ptr<TLog> log = g_log;
    return log ? log->logPathFilename() : std::string();
  });
}

MORVIK_EXPORT const char* libenv_checkResourceFile(const char* fileName) {
  return textAnswer("libenv_checkResourceFile", [&] {
    const std::string name = text(fileName);
    if (name.empty()) warn("No resource file name given");
    return g_checkFile2Resources(name);
  });
}

MORVIK_EXPORT const char* libenv_mainProductName(void) {
  return textAnswer("libenv_mainProductName", [] { return g_mainProductName(); });
}

MORVIK_EXPORT const char* libenv_productName(void) {
  return textAnswer("libenv_productName", [] { return g_productName(); });
}

MORVIK_EXPORT int libenv_productMajorVersion(void) { return kProductMajorVersion; }

MORVIK_EXPORT unsigned libenv_buildNumber(void) { return buildNumber(); }

MORVIK_EXPORT const char* libenv_buildDate(void) {
  return textAnswer("libenv_buildDate", [] { return std::string(MORVIK_BUILD_DATE); });
}

MORVIK_EXPORT const char* libenv_buildTime(void) {
  return textAnswer("libenv_buildTime", [] { return std::string(MORVIK_BUILD_TIME); });
}

MORVIK_EXPORT const char* libenv_buildString(void) {
  return textAnswer("libenv_buildString",
                    [] { return strFormat("Build: %u - %s %s", buildNumber(), MORVIK_BUILD_DATE, MORVIK_BUILD_TIME); });
}

MORVIK_EXPORT bool libenv_checkMorvikXsdFile(const char* xsdPath) {
  return guarded("libenv_checkMorvikXsdFile", false, [&] {
    const std::string path = text(xsdPath);
    if (path.empty()) {
      warn("No schema file name given");
      return false;
    }
    // True only for a file that was written: the caller tells the user it was updated.
    return g_checkMorvikXsdFile(path) && writeEmbedded(MORVIK_XSD_BASE64, path);
  });
}

MORVIK_EXPORT bool libenv_initNewPackage(const char* folder) {
  return guarded("libenv_initNewPackage", false, [&] { return initNewPackage(text(folder)); });
}

MORVIK_EXPORT void libenv_copyResource(const char* resourceName, const char* sourcePackage) {
  guarded("libenv_copyResource", 0, [&] {
    copyResource(text(resourceName), text(sourcePackage));
    return 0;
  });
}

MORVIK_EXPORT bool libenv_isValidPackageFolder(const char* folder) {
  return guarded("libenv_isValidPackageFolder", false, [&] {
    std::shared_ptr<TSettings> settings = g_settings;
    if (!settings) {
      reportProblem("libenv_isValidPackageFolder called before libenv_init or after lib_uninit");
      return false;
    }
    return settings->isValidPackageFolder(text(folder));
  });
}

MORVIK_EXPORT int libenv_getMaxSupportedThreads(void) {
  const unsigned count = processorCount();
  if (count < 2) return 1;
  return count > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}
