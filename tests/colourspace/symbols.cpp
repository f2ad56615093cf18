// The dynamic symbols of the built LibMorvikWnd.so are exactly its C interface, and
// g_inited is one byte of data.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commons/libnames.h"
#include "tests/support/dynsymbols.h"

// Names are compared as whole sets, so a missing export and an unplanned extra one both fail.
TEST(Symbols, ExactlyTheInterface) {
  std::string err;
  const auto symbols = definedDynamicSymbols(std::string(MORVIK_OUT_DIR) + libnames::kWnd, &err);
  ASSERT_TRUE(err.empty()) << err;
  const std::set<std::string> names = namesOf(symbols);
  const std::set<std::string> expected = {"libwnd_init",
                                          "libwnd_resetResources",
                                          "lib_uninit",
                                          "libwnd_setImageColorSpace",
                                          "libwnd_transformImageColorSpace",
                                          "g_inited"};
  EXPECT_EQ(names, expected);
  // Checked first, because at() below needs the key to exist.
  ASSERT_TRUE(symbols.count("g_inited"));
  const SDynSymbol& inited = symbols.at("g_inited");
  EXPECT_EQ(inited.size, 1u);
  // In nm's letters B is zero-filled data and D is initialised data; a false flag may sit in
  // either.
  EXPECT_TRUE(inited.kind == 'B' || inited.kind == 'D') << inited.kind;
  // A missing name yields '?', which fails the comparison with 'T' (code) and still lets the loop
  // report the remaining names.
  for (const char* code : {"libwnd_init", "libwnd_resetResources", "lib_uninit", "libwnd_setImageColorSpace",
                           "libwnd_transformImageColorSpace"})
    EXPECT_EQ(symbols.count(code) ? symbols.at(code).kind : '?', 'T') << code;
}
