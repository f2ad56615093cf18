// The C interface of LibMorvikPac.so. No exception leaves an export: each catches
// everything, reports it and answers its failure value. Exports that need the library's
// state answer their empty result before libpac_init and after lib_uninit.
#include <cstddef>
#include <exception>
#include <string>

#include "commons/exports.h"
#include "pac/libmainpac.h"
#include "pac/sessionhash.h"

namespace {

// Runs the body and returns its answer, or the failure value if it throws. The type of that value
// sets the return type, which is why callers cast it where a plain literal would give the wrong
// one.
template <class R, class F>
R guarded(const char* name, R failure, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    // Building or sending the report can throw as well, and in a noexcept function that would end
    // the process, so a failed report is dropped.
    try {
      pac::reportInterfaceProblem(std::string(name) + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      pac::reportInterfaceProblem(std::string(name) + ": unknown error");
    } catch (...) {
    }
  }
  return failure;
}

// False (and a report) when the library is not initialised.
bool ready(const char* name) {
  // Exports test this inside their guarded body, so a throwing report is caught there too.
  if (pac::isInitialised()) return true;
  pac::reportInterfaceProblem(std::string(name) + " called before libpac_init or after lib_uninit");
  return false;
}

// Callers in C may pass null, which a std::string cannot be built from; it is treated as an empty
// text.
std::string text(const char* s) { return s ? s : ""; }

// Keeps numbers outside the range from being cast to the enum: 3 is taken as it is, while -1 and 4
// both become None.
LogOut logMode(int value) { return value >= 0 && value <= 3 ? static_cast<LogOut>(value) : LogOut::None; }

// Owns the characters whose pointer is handed to the caller; one per thread, so threads do not
// overwrite each other's answer.
thread_local std::string g_sessionHashAnswer;

}  // namespace

MORVIK_EXPORT bool libpac_init(const char* packagePath, int logOut) {
  return guarded("libpac_init", false, [&] { return pac::libInit(packagePath, logMode(logOut)); });
}

MORVIK_EXPORT void lib_uninit(void) {
  // The body returns true only because guarded needs a value; the export itself answers nothing.
  guarded("lib_uninit", false, [] {
    pac::releaseInstances();
    return true;
  });
}

MORVIK_EXPORT bool libpac_setFontsLibHandler(void* fontsModule) {
  return guarded("libpac_setFontsLibHandler", false,
                 [&] { return ready("libpac_setFontsLibHandler") && pac::setFontsLibHandler(fontsModule); });
}

MORVIK_EXPORT std::size_t libpac_setTagsForLib(bool mode, const char* hashTags) {
  // Zero is the answer both when the library is not ready and when the call throws; the report
  // tells them apart.
  return guarded("libpac_setTagsForLib", std::size_t{0}, [&]() -> std::size_t {
    return ready("libpac_setTagsForLib") ? pac::setTagsForLib(mode, text(hashTags)) : 0;
  });
}

MORVIK_EXPORT std::size_t libpac_addXmlFile(const char* xmlFile) {
  return guarded("libpac_addXmlFile", std::size_t{0}, [&]() -> std::size_t {
    return ready("libpac_addXmlFile") ? pac::addXmlFile(text(xmlFile)) : 0;
  });
}

MORVIK_EXPORT void libpac_resetXmlFiles(void) {
  guarded("libpac_resetXmlFiles", false, [] {
    if (ready("libpac_resetXmlFiles")) pac::resetXmlFiles();
    return true;
  });
}

// With no return value, a failure shows up only in the report.
MORVIK_EXPORT void libpac_processXmlFiles(const char* zipFile, const char* sessionHash, const char* inventoryJson,
                                          bool validate) {
  guarded("libpac_processXmlFiles", false, [&] {
    if (ready("libpac_processXmlFiles"))
      pac::processXmlFiles(text(zipFile), text(sessionHash), text(inventoryJson), validate);
    return true;
  });
}

MORVIK_EXPORT bool libpac_compress(const char* zipFile, const char* sessionHash) {
  return guarded("libpac_compress", false,
                 [&] { return ready("libpac_compress") && pac::compress(text(zipFile), text(sessionHash)); });
}

MORVIK_EXPORT bool libpac_extract(const char* zipFile, const char* destFolder) {
  return guarded("libpac_extract", false,
                 [&] { return ready("libpac_extract") && pac::extract(text(zipFile), text(destFolder)); });
}

MORVIK_EXPORT bool libpac_makeInventory(const char* inventoryFile) {
  return guarded("libpac_makeInventory", false,
                 [&] { return ready("libpac_makeInventory") && pac::makeInventory(text(inventoryFile)); });
}

// The pointer holds until the same thread calls this again or ends, so a caller who needs the text
// longer must copy it. No ready test is made here, so it can be called before libpac_init.
MORVIK_EXPORT const char* libpac_generateSessionHash(void) {
  return guarded("libpac_generateSessionHash", static_cast<const char*>(""), [] {
    g_sessionHashAnswer = pac::generateSessionHash();
    return g_sessionHashAnswer.c_str();
  });
}

MORVIK_EXPORT void libpac_resetResources(void) {}
