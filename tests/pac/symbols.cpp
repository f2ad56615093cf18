// The dynamic symbols of the built LibMorvikPac.so are exactly its C interface.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/pdffixture.h"

// Comparing whole sets makes the test fail both for a missing function and for an extra symbol
// that leaks out of the library.
TEST(Symbols, ExactlyTheInterface) {
  // MORVIK_OUT_DIR must end in a slash, since the file name is appended directly. --defined-only
  // leaves out the symbols that the library merely imports.
  const SToolRun nm = runTool({"nm", "-D", "--defined-only", std::string(MORVIK_OUT_DIR) + "LibMorvikPac.so"});
  ASSERT_EQ(nm.code, 0) << nm.err;
  std::set<std::string> names;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    // A line with fewer than three fields leaves the name empty and is skipped.
    if (!name.empty()) names.insert(name);
  }
  const std::set<std::string> expected = {"libpac_init",          "libpac_setFontsLibHandler", "libpac_setTagsForLib",
                                          "libpac_addXmlFile",    "libpac_resetXmlFiles",      "libpac_processXmlFiles",
                                          "libpac_compress",      "libpac_extract",            "libpac_makeInventory",
                                          "libpac_generateSessionHash", "libpac_resetResources",
                                          "g_xmlCallbackSchemaError", "lib_uninit"};
  EXPECT_EQ(names, expected);
}
