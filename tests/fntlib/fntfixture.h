#pragma once
// The fonts library as its callers see it: the built LibMorvikFnt.so opened with
// dlopen, a package home with a configuration that logs to a file, and a package.
#include "commons/libnames.h"
#include "fnt/libfnt.h"
#include "tests/support/systemfiles.h"
#include "tests/support/testutil.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The exports of one loaded copy of the library.
struct SFntApi : libfnt::SExports {
  void* handle = nullptr;

  // Opens the library at path; never closed (as its real callers do).
  bool open(const std::string& path) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    static_cast<libfnt::SExports&>(*this) = libfnt::resolveExports(handle);
    return complete();
  }
};

inline std::string builtFontsLibrary() { return std::string(MORVIK_OUT_DIR) + libnames::kFnt; }

// A copy of the built library in a folder of its own: a fresh registry, and a place
// to put a stand-in scanner beside it.
inline std::string copyFontsLibrary(const std::string& folder) {
  const std::string to = folder + libnames::kFnt;
  std::filesystem::copy_file(builtFontsLibrary(), to, std::filesystem::copy_options::overwrite_existing);
  return to;
}

inline const char* kLoggingConf =
    "{\"log\": {\"out\": \"file\", \"info\": true, \"warnings\": true}}";

inline std::string systemFont(const std::string& rel) { return "/usr/share/fonts/truetype/" + rel; }

// A package home with a logging configuration, a package folder inside it and a
// fresh copy of the library.
class FntLibTest : public testing::Test {
protected:
  TempDir home;
  TempDir libDir;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  std::string pkg;
  SFntApi fnt;

  virtual std::string conf() const { return kLoggingConf; }

  void SetUp() override {
    home.write(".conf.json", conf());
    pkg = home.mkdir("pkg");
    for (const char* sub : {"logs", "output", "resources/fonts"}) home.mkdir(std::string("pkg/") + sub);
    ASSERT_TRUE(fnt.open(copyFontsLibrary(libDir.path()))) << dlerror();
  }

  std::string fontsFolder() const { return pkg + "resources/fonts/"; }
  std::string logText() const { return readFile(pkg + "logs/morvik.log"); }
  int logCount(const std::string& line) const {
    const std::string text = logText();
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  }
  // Copies a system font into the package's fonts folder; the copy's path.
  std::string addFont(const std::string& from, const std::string& name) const {
    const std::string to = fontsFolder() + name;
    std::filesystem::copy_file(requireSystemFile(from), to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
};
