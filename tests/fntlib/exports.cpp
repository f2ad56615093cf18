// The fonts library shows its C interface and nothing else.
#include "tests/fntlib/fntfixture.h"
#include "tests/support/pdffixture.h"

#include <set>
#include <sstream>

namespace {

TEST(FontsLibraryExports, OnlyTheCInterfaceIsVisible) {
  // Asks for dynamic symbols the library itself defines, so its imports do not appear.
  const SToolRun nm = runTool({"nm", "-D", "--defined-only", builtFontsLibrary()});
  ASSERT_EQ(nm.code, 0) << nm.err;
  std::set<std::string> found;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    // "<address> <type> <name>"
    const std::size_t name = line.rfind(' ');
    // Keeps the text after the last space and skips a line without one.
    if (name != std::string::npos) found.insert(line.substr(name + 1));
  }
  const std::set<std::string> intended = {
      libfnt::kInit,          libfnt::kInitFontSettings,  libfnt::kAddFontFamilyInfo,
      libfnt::kLoadFont,      libfnt::kGetFontByStyleKey, libfnt::kGetCopyOfFontByFontStyleKey,
      libfnt::kSaveLoadedFontsTo, libfnt::kSetInventory,  libfnt::kReset,
      libfnt::kUninit};
  // The sets must match exactly: an extra visible symbol fails the test just as a missing one
  // does.
  EXPECT_EQ(found, intended);
}

}  // namespace
