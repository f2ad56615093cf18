// A package made by the environment library as the packages dialog makes one: the new
// package, the example's fonts copied into it, the example document formatted in it by
// morvik and validated against the schema the library wrote; the placeholder logo drawn
// by a real renderer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "environment/libenv.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kExample = std::string(MORVIK_OUT_DIR) + "examples/report/";

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

}  // namespace

TEST(EndToEnd, NewPackageFormatsTheExampleAndDrawsItsLogo) {
  TempDir home, profile, work;
  home.write(".conf.json", R"({"log": {"out": "file", "info": true, "warnings": true}, "pathout": "$DEFAULT"})");
  home.mkdir("logs");
  home.mkdir("output");
  EnvGuard morvikHome("MORVIK_HOME", home.path().c_str());
  EnvGuard userProfile("USERPROFILE", profile.path().c_str());
  EnvGuard homeVar("HOME", profile.path().c_str());

  const std::string pkg = work.path() + "fresh/";
  {
    TDynLib lib(std::string(MORVIK_OUT_DIR) + libnames::kEnv);
    ASSERT_TRUE(lib.loaded()) << lib.error();
    ASSERT_TRUE(lib.function<libenv::InitFn>(libenv::kInit)(home.path().c_str(), 1));
    ASSERT_TRUE(lib.function<libenv::PathCheckFn>(libenv::kInitNewPackage)(pkg.c_str()));
    auto copy = lib.function<libenv::CopyResourceFn>(libenv::kCopyResource);
    copy("fonts", kExample.c_str());
    copy("hyphenation", kExample.c_str());
    EXPECT_TRUE(lib.function<libenv::PathCheckFn>(libenv::kIsValidPackageFolder)(pkg.c_str()));
    lib.function<libenv::VoidFn>(libenv::kUninit)();
  }
  EXPECT_TRUE(fileExists(pkg + "resources/fonts/catalog.json"));
  EXPECT_TRUE(fileExists(pkg + "resources/fonts/LiberationSerif-Regular.ttf"));
  for (const char* file : {"report.xml", "report.css"}) ASSERT_TRUE(copyFileKeep(kExample + file, pkg + file)) << file;

  // Checked against the package's own schema: the one the library wrote.
  const std::string pdf = work.path() + "report.pdf";
  const std::string morvik = std::string(MORVIK_OUT_DIR) + libnames::kFormatter;
  SToolRun run = runTool({morvik, pkg + "report.xml", "-o", pdf, "-t", "0"});
  ASSERT_EQ(run.code, 0) << run.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const SToolRun fonts = runTool({"pdffonts", pdf});
  EXPECT_NE(fonts.out.find("LiberationSerif"), std::string::npos) << fonts.out;
  EXPECT_NE(runTool({"pdftotext", pdf, "-"}).out.find("Morvik example report"), std::string::npos);

  // A document the schema does not allow fails in the same package.
  work.write("fresh/bad.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><no-such-element/></document>\n");
  run = runTool({morvik, pkg + "bad.xml", "-o", work.path() + "bad.pdf"});
  EXPECT_NE(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("Element 'no-such-element': This element is not expected"), std::string::npos) << run.err;

  const std::string png = work.path() + "logo.png";
  const SToolRun draw = runTool({"mutool", "draw", "-o", png, pkg + "resources/images/preview-logo.svg"});
  ASSERT_EQ(draw.code, 0) << draw.err;
  const std::string image = readFile(png);
  ASSERT_GE(image.size(), 24u);
  EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(image.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndian32(image, 16), 500u);  // width
  EXPECT_EQ(bigEndian32(image, 20), 500u);  // height
}
