// cmake --install into a temporary prefix, then the installed program formats a lone
// document from another folder: libraries found relative to the program, the schema
// and the example from the prefix's share folder, a manual page written from --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const char* kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<document>\n<frame>\n<region-body><p>Installed and formatted.</p></region-body>\n</frame>\n</document>\n";

class Install : public testing::Test {
protected:
  static void SetUpTestSuite() {
    prefix_ = new TempDir;
    SToolRun r = runTool({CMAKE_COMMAND, "--install", MORVIK_BUILD_DIR, "--prefix", prefix_->path()});
    installed_ = r.code == 0;
    report_ = r.out + r.err;
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << report_; }
  static std::string at(const std::string& rel) { return prefix_->path() + rel; }

  // A fresh home and profile, and no help from the loader's search path.
  TempDir profile;
  EnvGuard home{"HOME", profile.path().c_str()};
  EnvGuard userProfile{"USERPROFILE", nullptr};
  EnvGuard morvikHome{"MORVIK_HOME", (profile.path() + "made/on/demand").c_str()};
  EnvGuard loaderPath{"LD_LIBRARY_PATH", nullptr};

  static TempDir* prefix_;
  static bool installed_;
  static std::string report_;
};

TempDir* Install::prefix_ = nullptr;
bool Install::installed_ = false;
std::string Install::report_;

TEST_F(Install, PutsEachFileInItsPlace) {
  for (const char* rel : {"bin/morvik", "lib/morvik/LibMorvikPdf.so", "lib/morvik/LibMorvikFnt.so",
                          "lib/morvik/LibMorvikImg.so", "lib/morvik/glyphomat", "share/morvik/morvik.xsd", "share/morvik/examples/report/report.xml",
                          "share/morvik/examples/report/report.css",
                          "share/morvik/examples/report/resources/fonts/catalog.json",
                          "share/morvik/examples/report/resources/images/logo.svg", "share/man/man1/morvik.1"})
    EXPECT_TRUE(fileExists(at(rel))) << rel;
  EXPECT_FALSE(fileExists(at("bin/LibMorvikPdf.so")));
  // The one schema of the source tree is the one installed.
  EXPECT_EQ(readFile(at("share/morvik/morvik.xsd")), readFile(std::string(MORVIK_SOURCE_DIR) + "resources/morvik.xsd"));
}

TEST_F(Install, TheManualPageIsTheHelpText) {
  const std::string page = readFile(at("share/man/man1/morvik.1"));
  EXPECT_EQ(page.rfind(".TH MORVIK 1 ", 0), 0u) << page;
  for (const char* part : {".SH NAME\nmorvik \\- Formats XML documents", ".SH SYNOPSIS", ".SH OPTIONS",
                           "\\-t, \\-\\-time\\-limit SECS", ".SH \"EXIT STATUS\"", "Build: 10208"})
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  SToolRun man = runTool({"man", "-l", "-P", "cat", at("share/man/man1/morvik.1")});
  if (man.code == 0) {
    EXPECT_NE(man.out.find("time-limit"), std::string::npos) << man.out;
  }
}

TEST_F(Install, FormatsALoneDocumentFromAnotherFolder) {
  TempDir work;
  TempDir elsewhere;
  const std::string doc = work.write("doc.xml", kDocument);
  TCurrentDirGuard there(elsewhere.path());
  ASSERT_TRUE(there.ok());
  SToolRun r = runTool({at("bin/morvik"), doc});
  ASSERT_EQ(r.code, 0) << r.err;
  // Without an output element the library names the PDF itself; morvik says which.
  const std::string said = "morvik: wrote " + work.path() + "output/";
  const std::size_t from = r.err.find(said);
  ASSERT_NE(from, std::string::npos) << r.err;
  const std::string pdf = r.err.substr(from + 14, r.err.find('\n', from) - from - 14);
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  SToolRun text = runTool({"pdftotext", pdf, "-"});
  EXPECT_NE(text.out.find("Installed and formatted."), std::string::npos) << text.out;
  // The home was made on demand, and validation used the installed schema: an invalid
  // document is refused.
  EXPECT_TRUE(fileExists(profile / "made/on/demand/.conf.json"));
  work.write("bad.xml", "<document><frame><p>loose</p></frame></document>");
  r = runTool({at("bin/morvik"), work / "bad.xml"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("error: Line 1: Element 'p': This element is not expected"), std::string::npos) << r.err;
}

TEST_F(Install, FormatsTheInstalledExample) {
  TempDir work;
  std::filesystem::copy(at("share/morvik/examples/report"), work / "report",
                        std::filesystem::copy_options::recursive);
  SToolRun r = runTool({at("bin/morvik"), work / "report/report.xml", "-o", work / "report.pdf"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Its variables file, hyphenation patterns and logo came along: nothing is missing.
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(work / "report.pdf", &report)) << report;
  SToolRun fonts = runTool({"pdffonts", work / "report.pdf"});
  EXPECT_NE(fonts.out.find("LiberationSerif"), std::string::npos) << fonts.out;
  // The logo, drawn by the installed image library.
  SToolRun images = runTool({"pdfimages", "-list", work / "report.pdf"});
  EXPECT_NE(images.out.find(" image "), std::string::npos) << images.out;
}

}  // namespace
