// A test that needs a file of a Debian package ends with one line naming the file and
// the package, so a machine set up without it says what to install.
#include "tests/support/systemfiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Covers both sides of the DejaVu split, the other font folders, and two paths that must stay
// unknown: a folder that merely begins like a known one, and a known file name in a foreign
// folder.
TEST(SystemFiles, PackageOfEachFontFolder) {
  struct SCase {
    const char* path;
    const char* package;
  };
  const SCase cases[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf", "fonts-dejavu-extra"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf", "fonts-dejavu-extra"},
      {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", "fonts-liberation2"},
      {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "fonts-urw-base35"},
      {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm", "fonts-urw-base35"},
      {"/usr/share/fonts/truetype/dejavu-other/DejaVuSans.ttf", ""},
      {"/tmp/DejaVuSans.ttf", ""},
  };
  // The path is printed on failure, since the loop's line number would not tell which case broke.
  for (const SCase& c : cases) EXPECT_EQ(packageOfSystemFile(c.path), c.package) << c.path;
}

// The invented style name lies in a known folder, so the package is found although no such file is
// installed.
TEST(SystemFiles, AMissingFileIsOneLineWithItsPackage) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-NoSuchStyle.ttf";
  const std::string line =
      "cannot read " + path + " (install the Debian package fonts-dejavu-extra; ./bootstrap.sh deps does)";
  EXPECT_EQ(missingSystemFile(path), line);
  try {
    requireSystemFile(path);
    // Reached only when the call returns normally; without it a missing exception would pass
    // unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), line);
  }
  // An unknown folder yields the message without the package hint.
  EXPECT_EQ(missingSystemFile("/nonexistent/file.ttf"), "cannot read /nonexistent/file.ttf");
}

// Needs the DejaVu core fonts on the machine that runs it.
TEST(SystemFiles, APresentFileIsItsPath) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  EXPECT_EQ(missingSystemFile(path), "");
  // Comparing addresses shows that the very same string comes back, not an equal copy.
  EXPECT_EQ(&requireSystemFile(path), &path);
}

}  // namespace
