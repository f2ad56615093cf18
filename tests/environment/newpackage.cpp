// New packages made through the built library: the package layout, the schema written
// anew every time, the placeholder logo written once and then left to the package.
#include <gtest/gtest.h>

#include <string>

#include "commons/platform.h"
#include "tests/environment/envfixture.h"

namespace {

const char* const kLayout[] = {"logs", "output", "resources", "resources/fonts",
                               "resources/hyphenation", "resources/images", "resources/pdf",
                               "resources/profiles", "resources/xml"};

}  // namespace

TEST_F(EnvLibrary, NewPackageTwiceReplacesTheSchemaAndKeepsThePicture) {
  ASSERT_TRUE(init());
  TempDir work;
  const std::string folder = work.path() + "fresh";  // no trailing "/": one is added
  ASSERT_TRUE(initNewPackage(folder));
  for (const char* sub : kLayout) EXPECT_TRUE(folderExists(folder + "/" + sub)) << sub;
  const std::string schema = folder + "/resources/morvik.xsd";
  const std::string picture = folder + "/resources/images/preview-logo.svg";
  EXPECT_EQ(readFile(schema), sourceFile("resources/morvik.xsd"));
  EXPECT_EQ(readFile(picture), sourceFile("resources/preview-logo.svg"));
  EXPECT_TRUE(isValidPackageFolder(folder.c_str()));

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    work.write("fresh/resources/morvik.xsd", "<!-- Build 99999 -->\r\nchanged by the user\r\n");
    work.write("fresh/resources/images/preview-logo.svg", "<svg>our own logo</svg>");
    ASSERT_TRUE(initNewPackage(folder + "/"));
    EXPECT_EQ(readFile(schema), sourceFile("resources/morvik.xsd"));
    EXPECT_EQ(readFile(picture), "<svg>our own logo</svg>");
  }
}

TEST_F(EnvLibrary, NewPackageWorksWithoutInitialisation) {
  TempDir work;
  ASSERT_TRUE(initNewPackage(work.path() + "pkg/"));
  EXPECT_EQ(readFile(work.path() + "pkg/resources/morvik.xsd"), sourceFile("resources/morvik.xsd"));
}

// A package left without its schema fails every validation: that is no success.
TEST_F(EnvLibrary, NewPackageAnswersFalseWhenTheSchemaCannotBeWritten) {
  ASSERT_TRUE(init());
  TempDir work;
  work.write("pkg/resources/morvik.xsd/blocking", "a folder where the schema goes");
  EXPECT_FALSE(initNewPackage(work.path() + "pkg/"));
  EXPECT_NE(pkg.log().find("! Can not write the file '" + work.path() + "pkg/resources/morvik.xsd'"), std::string::npos)
      << pkg.log();
  // The rest of the package is made all the same, and the resources can be copied into it.
  EXPECT_EQ(readFile(work.path() + "pkg/resources/images/preview-logo.svg"), sourceFile("resources/preview-logo.svg"));
  TempDir source;
  source.write("resources/xml/vars.xml", "<variables/>");
  copyResource("xml", source.path());
  EXPECT_EQ(readFile(work.path() + "pkg/resources/xml/vars.xml"), "<variables/>");
}
