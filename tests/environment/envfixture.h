#pragma once
// The environment library loaded with TDynLib as the editor loads it, a package that is
// also the package home (with a configuration that logs everything to logs/morvik.log),
// and the library's exports by name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "environment/libenv.h"
#include "tests/pdf/package.h"

class EnvLibrary : public testing::Test {
protected:
  SPackage pkg;
  TDynLib lib{std::string(MORVIK_OUT_DIR) + libnames::kEnv};

  void SetUp() override { ASSERT_TRUE(lib.loaded()) << lib.error(); }
  void TearDown() override {
    if (lib.loaded()) uninit();
  }

  template <class F>
  F fn(const char* name) const {
    F f = lib.function<F>(name);
    if (!f) throw std::runtime_error(std::string(name) + " is not exported");
    return f;
  }
  bool init(const char* path, int logOut = 1) const { return fn<libenv::InitFn>(libenv::kInit)(path, logOut); }
  bool init() const { return init(pkg.path().c_str()); }
  void uninit() const { fn<libenv::VoidFn>(libenv::kUninit)(); }
  std::string text(const char* name) const {
    const char* answer = fn<libenv::TextFn>(name)();
    EXPECT_NE(answer, nullptr) << name;
    return answer ? answer : "(null)";
  }
  bool checkXsd(const char* path) const { return fn<libenv::PathCheckFn>(libenv::kCheckMorvikXsdFile)(path); }
  bool checkXsd(const std::string& path) const { return checkXsd(path.c_str()); }
  bool initNewPackage(const char* folder) const { return fn<libenv::PathCheckFn>(libenv::kInitNewPackage)(folder); }
  bool initNewPackage(const std::string& folder) const { return initNewPackage(folder.c_str()); }
  void copyResource(const char* name, const char* source) const {
    fn<libenv::CopyResourceFn>(libenv::kCopyResource)(name, source);
  }
  void copyResource(const char* name, const std::string& source) const { copyResource(name, source.c_str()); }
  bool isValidPackageFolder(const char* folder) const {
    return fn<libenv::PathCheckFn>(libenv::kIsValidPackageFolder)(folder);
  }
  std::string checkResourceFile(const char* name) const {
    const char* answer = fn<libenv::CheckResourceFileFn>(libenv::kCheckResourceFile)(name);
    EXPECT_NE(answer, nullptr);
    return answer ? answer : "(null)";
  }
};

// How often a text occurs in another.
inline int occurrences(const std::string& in, const std::string& what) {
  int n = 0;
  for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + what.size())) ++n;
  return n;
}

inline std::string sourceFile(const std::string& rel) { return readFile(std::string(MORVIK_SOURCE_DIR) + rel); }
