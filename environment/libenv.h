#pragma once
// The C interface of the environment library as its callers bind it: one function type
// and one export name per entry point. Texts cross as NUL-terminated UTF-8; the texts
// answered belong to the library, are never null, and are copied by the caller at once.
namespace libenv {

using InitFn = bool (*)(const char* packagePath, int logOut);
using VoidFn = void (*)();
using TextFn = const char* (*)();
using CheckResourceFileFn = const char* (*)(const char* fileName);
using IntFn = int (*)();
using UnsignedFn = unsigned (*)();
using PathCheckFn = bool (*)(const char* path);
using CopyResourceFn = void (*)(const char* resourceName, const char* sourcePackage);

inline constexpr const char* kInit = "libenv_init";                                    // InitFn
inline constexpr const char* kUninit = "lib_uninit";                                   // VoidFn
inline constexpr const char* kFreeResources = "libenv_freeResources";                  // VoidFn
inline constexpr const char* kReset = "libenv_reset";                                  // VoidFn
inline constexpr const char* kGetLogPathFilename = "libenv_getLogPathFilename";        // TextFn
inline constexpr const char* kCheckResourceFile = "libenv_checkResourceFile";          // CheckResourceFileFn
inline constexpr const char* kMainProductName = "libenv_mainProductName";              // TextFn
inline constexpr const char* kProductName = "libenv_productName";                      // TextFn
inline constexpr const char* kProductMajorVersion = "libenv_productMajorVersion";      // IntFn
inline constexpr const char* kBuildNumber = "libenv_buildNumber";                      // UnsignedFn
inline constexpr const char* kBuildDate = "libenv_buildDate";                          // TextFn
inline constexpr const char* kBuildTime = "libenv_buildTime";                          // TextFn
inline constexpr const char* kBuildString = "libenv_buildString";                      // TextFn
inline constexpr const char* kCheckMorvikXsdFile = "libenv_checkMorvikXsdFile";        // PathCheckFn
inline constexpr const char* kInitNewPackage = "libenv_initNewPackage";                // PathCheckFn
inline constexpr const char* kCopyResource = "libenv_copyResource";                    // CopyResourceFn
inline constexpr const char* kIsValidPackageFolder = "libenv_isValidPackageFolder";    // PathCheckFn
inline constexpr const char* kGetMaxSupportedThreads = "libenv_getMaxSupportedThreads";  // IntFn

}  // namespace libenv
