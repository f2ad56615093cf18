// The dynamic symbols of the built LibMorvikPdf.so are exactly its C interface.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/pdffixture.h"

TEST(Symbols, ExactlyTheInterface) {
  const SToolRun nm = runTool({"nm", "-D", "--defined-only", std::string(MORVIK_OUT_DIR) + "LibMorvikPdf.so"});
  ASSERT_EQ(nm.code, 0) << nm.err;
  const std::string& out = nm.out;
  std::set<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    if (!name.empty()) names.insert(name);
  }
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
