// The dynamic symbols of the built LibMorvikPdf.so are exactly its C interface.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/dynsymbols.h"

TEST(Symbols, ExactlyTheInterface) {
  std::string err;
  const std::set<std::string> names =
      namesOf(definedDynamicSymbols(std::string(MORVIK_OUT_DIR) + "LibMorvikPdf.so", &err));
  ASSERT_TRUE(err.empty()) << err;
  const std::set<std::string> expected = {"libpdf_init",
                                          "libpdf_processXMLData",
                                          "libpdf_setFontsLibHandler",
                                          "libpdf_setImageLibHandler",
                                          "libpdf_setPEXLibHandler",
                                          "libpdf_isRelease",
                                          "libpdf_resetResources",
                                          "lib_setCallbackOnStatusProc",
                                          "g_onCallbackProc",
                                          "g_xmlCallbackSchemaError",
                                          "lib_uninit"};
  EXPECT_EQ(names, expected);
}
