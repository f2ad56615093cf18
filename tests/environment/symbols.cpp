// The dynamic symbols of the built LibMorvikEnv.so are exactly its C interface.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commons/libnames.h"
#include "tests/support/dynsymbols.h"

TEST(Symbols, ExactlyTheInterface) {
  std::string err;
  const auto symbols = definedDynamicSymbols(std::string(MORVIK_OUT_DIR) + libnames::kEnv, &err);
  // A library that can't be read would otherwise show up as a long list of missing names; stopping
  // here reports the cause.
  ASSERT_TRUE(err.empty()) << err;
  const std::set<std::string> names = namesOf(symbols);
  // libenv_reset and libenv_freeResources share one address but are two names, so both need a row.
  const std::set<std::string> expected = {"libenv_init",
                                          "lib_uninit",
                                          "libenv_freeResources",
                                          "libenv_reset",
                                          "libenv_getLogPathFilename",
                                          "libenv_checkResourceFile",
                                          "libenv_mainProductName",
                                          "libenv_productName",
                                          "libenv_productMajorVersion",
                                          "libenv_buildNumber",
                                          "libenv_buildDate",
                                          "libenv_buildTime",
                                          "libenv_buildString",
                                          "libenv_checkMorvikXsdFile",
                                          "libenv_initNewPackage",
                                          "libenv_copyResource",
                                          "libenv_isValidPackageFolder",
                                          "libenv_getMaxSupportedThreads"};
  // Equality works in both directions: a lost export fails, and so does an internal function that
  // becomes visible. Adding or removing an export therefore means editing the set above.
  EXPECT_EQ(names, expected);
  // In the letters of nm, T is a global symbol in the code section, so exported data or a weak
  // function would fail here.
  for (const auto& [name, symbol] : symbols) EXPECT_EQ(symbol.kind, 'T') << name;
}
