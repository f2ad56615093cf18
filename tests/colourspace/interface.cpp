// The colour-space library as the editor and an image library meet it: loaded with
// TDynLib, every call answered at once, in any order, and nothing ever converted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colourspace/libwnd.h"
#include "commons/libnames.h"
#include "commons/platform.h"

namespace {

// What an image library may pass: an image, a colour space, a profile name, a flag.
using TConvertWithArguments = int (*)(void* image, int colorSpace, const char* profile, bool flag);

class ColourSpace : public testing::Test {
protected:
  TDynLib lib{std::string(MORVIK_OUT_DIR) + libnames::kWnd};

  void SetUp() override { ASSERT_TRUE(lib.loaded()) << lib.error(); }
  void call(const char* name) {
    auto f = lib.function<libwnd::VoidFn>(name);
    ASSERT_TRUE(f) << name;
    f();
  }
  bool inited() const {
    auto* flag = static_cast<const bool*>(lib.symbol(libwnd::kInited));
    EXPECT_TRUE(flag);
    return flag ? *flag : true;
  }
  // Both conversions answer 0 with no arguments and with an image library's arguments.
  void expectNothingConverted() {
    int image = 7;
    for (const char* name : {libwnd::kSetImageColorSpace, libwnd::kTransformImageColorSpace}) {
      auto bare = lib.function<libwnd::ConvertFn>(name);
      ASSERT_TRUE(bare) << name;
      EXPECT_EQ(bare(), 0) << name;
      auto withArguments = reinterpret_cast<TConvertWithArguments>(lib.symbol(name));
      EXPECT_EQ(withArguments(&image, 2, "profile.icc", true), 0) << name;
      EXPECT_EQ(withArguments(nullptr, -1, nullptr, false), 0) << name;
    }
    EXPECT_EQ(image, 7);
  }
};

TEST_F(ColourSpace, FalseAndNothingConvertedInAnyOrderOfCalls) {
  struct SCase {
    const char* what;
    std::vector<const char*> calls;
  };
  const SCase cases[] = {
      {"just loaded", {}},
      {"as the editor: init, then uninit", {libwnd::kInit, libwnd::kUninit}},
      {"uninit before init", {libwnd::kUninit, libwnd::kInit}},
      {"uninit twice", {libwnd::kUninit, libwnd::kUninit}},
      {"init twice, reset between", {libwnd::kInit, libwnd::kResetResources, libwnd::kInit}},
      {"reset alone", {libwnd::kResetResources}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : c.calls) call(name);
    EXPECT_FALSE(inited());
    expectNothingConverted();
    EXPECT_FALSE(inited());
  }
}

// The editor unloads and loads the library again at every reload of the libraries.
TEST_F(ColourSpace, ReloadedLibraryStartsFalseAgain) {
  call(libwnd::kInit);
  lib.close();
  ASSERT_TRUE(lib.open(std::string(MORVIK_OUT_DIR) + libnames::kWnd)) << lib.error();
  EXPECT_FALSE(inited());
  expectNothingConverted();
}

}  // namespace
