// The command-line formatter run as a program through an argument vector: its usage,
// its exit codes and messages, and that it reports only a PDF this run wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

const std::string kFine = documentXml(
    "<output name=\"report\"/>\n<frame>\n<region-body><p>Text</p></region-body>\n</frame>");

SToolRun morvik(std::vector<std::string> args, const std::string& program = kMorvik) {
  args.insert(args.begin(), program);
  return runTool(args);
}

struct SUsageCase {
  std::vector<std::string> args;
  const char* message;
};

class Usage : public testing::TestWithParam<SUsageCase> {};

TEST_P(Usage, IsRefusedWithCodeTwoAndAHint) {
  SToolRun r = morvik(GetParam().args);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Try 'morvik --help'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Morvik, Usage,
    testing::Values(SUsageCase{{}, "no document given"},
                    SUsageCase{{"a.xml", "b.xml"}, "one document at a time"},
                    SUsageCase{{"a.xml", "-o"}, "option '-o' needs a value"},
                    SUsageCase{{"a.xml", "-o", ""}, "needs a value that is not empty"},
                    SUsageCase{{"a.xml", "--bogus"}, "unknown option '--bogus'"},
                    SUsageCase{{"a.xml", "-t", "ten"}, "whole number of seconds"},
                    SUsageCase{{"a.xml", "-t", "-1"}, "whole number of seconds"},
                    SUsageCase{{"a.xml", "--time-limit", "99999999999"}, "whole number of seconds"},
                    SUsageCase{{"a.xml", "-q", "--progress"}, "exclude each other"},
                    SUsageCase{{"--pdf", "-i", "a.xml", "-tags-mode", "maybe"}, "'and' or 'or'"},
                    SUsageCase{{"--pdf", "-i", "a.xml", "--threads", "many"}, "thread count"},
                    SUsageCase{{"--pdf", "-i"}, "option '-i' needs a value"}));

TEST(Morvik, HelpGoesToStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    SToolRun r = morvik({flag});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Usage: morvik DOCUMENT.xml [-o OUT.pdf]", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Exit status"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
}

// A document name after "--" may begin with a dash.
TEST(Morvik, NamesAfterTwoDashesAreDocuments) {
  SToolRun r = morvik({"--", "-x.xml"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("cannot read the document '-x.xml': no such file"), std::string::npos) << r.err;
}

class Real : public testing::Test {
protected:
  SPackage pkg;
  std::string doc(const std::string& text, const std::string& name = "report.xml") { return pkg.write(name, text); }
};

TEST_F(Real, MissingDocumentOrAFolder) {
  SToolRun r = morvik({pkg.home / "none.xml"});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("cannot read the document '" + pkg.home / "none.xml" + "': no such file"), std::string::npos)
      << r.err;
  r = morvik({pkg.home / "resources"});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("it is a folder"), std::string::npos) << r.err;
}

TEST_F(Real, ADocumentOutsideAPackageNeedsOneNamed) {
  TempDir loose;
  const std::string file = loose.write("report.xml", kFine);
  SToolRun r = morvik({file});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("is not a package folder: it needs the folders resources/, logs/ and output/ (name another"),
            std::string::npos)
      << r.err;
  r = morvik({file, "--package", loose.path()});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("is not a package folder"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("name another"), std::string::npos) << r.err;
  // Named, the package is used: the document is formatted into its output folder.
  r = morvik({file, "--package", pkg.path()});
  EXPECT_EQ(r.err.find("not a package"), std::string::npos) << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/report.pdf"), std::string::npos) << r.err;
}

TEST_F(Real, MalformedDocumentNamesLineAndColumn) {
  SToolRun r = morvik({doc("<?xml version=\"1.0\"?>\n<document>\n<p>\n</document>\n")});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("(line 4, column 12)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("report.xml: formatting failed; no PDF was written"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(Real, InvalidDocumentNamesTheLineUnlessValidationIsOff) {
  const std::string file =
      doc(documentXml("<output name=\"report\"/>\n<frame>\n<p>Loose</p>\n</frame>"));
  SToolRun r = morvik({file});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("warning: Line 5: Element 'p': This element is not expected"), std::string::npos) << r.err;
  r = morvik({file, "--no-validate"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err.find("This element is not expected"), std::string::npos) << r.err;
}

TEST_F(Real, MissingConfigurationIsFatalWithCodeOne) {
  removeFile(pkg.home / ".conf.json");
  SToolRun r = morvik({doc(kFine)});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("Config file is missing"), std::string::npos) << r.err;
}

// A document that fails (here a malformed one) never has an old PDF of the same name, in
// the output folder or at -o, reported as this run's.
TEST_F(Real, AFailedDocumentNeverTakesAnOldPdfForNew) {
  const std::string old = pkg.write("output/report.pdf", "%PDF-1.5 old\n");
  TempDir elsewhere;
  const std::string target = elsewhere.write("out.pdf", "%PDF-1.5 old target\n");
  for (std::vector<std::string> extra : {std::vector<std::string>{}, std::vector<std::string>{"-o", target}}) {
    std::vector<std::string> args{doc("<?xml version=\"1.0\"?>\n<document>\n<p>\n</document>\n")};
    args.insert(args.end(), extra.begin(), extra.end());
    SToolRun r = morvik(args);
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.err.find("wrote"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no PDF was written"), std::string::npos) << r.err;
  }
  EXPECT_EQ(readFile(old), "%PDF-1.5 old\n");
  EXPECT_EQ(readFile(target), "%PDF-1.5 old target\n");
}

TEST(Morvik, WithoutTheLibraryBesideItItFailsWithCodeOne) {
  SPackage pkg;
  TempDir bin;
  ASSERT_TRUE(copyFileKeep(kMorvik, bin / "morvik"));
  SToolRun r = morvik({pkg.write("report.xml", kFine)}, bin / "morvik");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot load library LibMorvikPdf.so: "), std::string::npos) << r.err;
}

// morvik beside the stand-in library, which does what the document's text says.
class Fake : public testing::Test {
protected:
  SPackage pkg;
  TempDir bin;
  void SetUp() override {
    ASSERT_TRUE(copyFileKeep(kMorvik, bin / "morvik"));
    ASSERT_TRUE(copyFileKeep(MORVIK_FAKE_PDF, bin / "LibMorvikPdf.so"));
  }
  SToolRun run(const std::string& text, std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), pkg.write("report.xml", "<document>" + text + "</document>"));
    return morvik(extra, bin / "morvik");
  }
};

TEST_F(Fake, ReportsThePathItWrote) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf WARN careful");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/report.pdf"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: careful"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("process"), std::string::npos) << "information lines need -v: " << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(Fake, OutputOptionMovesTheNewFileOverAnOldOne) {
  TempDir elsewhere;
  const std::string target = elsewhere.write("out.pdf", "old");
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf", {"-o", target});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + target), std::string::npos) << r.err;
  EXPECT_EQ(readFile(target), "%PDF-1.5 new\n");
  EXPECT_FALSE(fileExists(pkg.home / "output/report.pdf"));
  // An existing folder takes the file under its own name.
  r = run("ANSWER-TRUE WRITE report.pdf", {"-o", elsewhere.path()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(elsewhere / "report.pdf"), "%PDF-1.5 new\n");
  // A folder that does not exist is an error; the PDF stays where it was written.
  r = run("ANSWER-TRUE WRITE report.pdf", {"-o", elsewhere / "none/out.pdf"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("cannot be moved to"), std::string::npos) << r.err;
  EXPECT_TRUE(fileExists(pkg.home / "output/report.pdf"));
}

TEST_F(Fake, SuccessWithoutANewFileIsAFailure) {
  const std::string old = pkg.write("output/report.pdf", "old");
  SToolRun r = run("ANSWER-TRUE");
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("the library answered success, but no new PDF is in"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(old), "old");
  // A file written while the library answers false is no success either.
  r = run("WRITE report.pdf");
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("formatting failed"), std::string::npos) << r.err;
}

TEST_F(Fake, OptionsReachTheLibrary) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf", {"-v"});
  EXPECT_NE(r.err.find("report.xml: init 2 -1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("report.xml: process report.xml validate=1"), std::string::npos) << r.err;
  r = run("ANSWER-TRUE WRITE report.pdf", {"-v", "-t", "0", "--no-validate"});
  EXPECT_NE(r.err.find("init 2 0"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("validate=0"), std::string::npos) << r.err;
}

TEST_F(Fake, ProgressOnRequestAndQuietOnRequest) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf PROGRESS", {"--progress"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* line : {"morvik: phase 1, 0%\n", "morvik: phase 1, 50%\n", "morvik: phase 2, 0%\n",
                           "morvik: phase 3, 0%\n"})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  r = run("ANSWER-TRUE WRITE report.pdf PROGRESS WARN still-shown", {"-q"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: still-shown\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("phase"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("wrote"), std::string::npos) << r.err;
}

// The library's own lines when its time runs out: while measuring it writes nothing and
// answers false; while drawing it writes the whole file with the late pages blank.
TEST_F(Fake, ATimeLimitWhileMeasuringIsAFailureWithTheLibrarysReason) {
  SToolRun r = run("WARN The time limit (1s) was exceeded during the production of Document\n", {"-t", "1"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: The time limit (1s) was exceeded during the production of Document\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("formatting failed; no PDF was written"), std::string::npos) << r.err;
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

TEST_F(Fake, ATimeLimitWhileDrawingWritesThePdfAndSaysWhichPagesAreBlank) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf\n"
                   "WARN The time limit (1s) was exceeded during the generating of Document pages\n"
                   "WARN Pages 4 to 10 of 10 were not drawn and stay blank\n",
                   {"-t", "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: Pages 4 to 10 of 10 were not drawn and stay blank\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/report.pdf"), std::string::npos) << r.err;
}

TEST_F(Fake, AFailedInitialisationIsCodeOne) {
  EnvGuard fails("FAKE_INIT_FAILS", "1");
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("the library could not be initialised"), std::string::npos) << r.err;
}

// The editor reads standard output: there its messages go, and its arguments are taken.
TEST_F(Fake, EditorFormWritesMessagesToStandardOutput) {
  const std::string file = pkg.write("report.xml", "<document>ANSWER-TRUE WRITE report.pdf WARN w</document>");
  SToolRun r = morvik({"--pdf", "-i", file, "-tags-mode", "or", "--tags", "#a #b", "--threads", "2"}, bin / "morvik");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("! w"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("morvik: wrote "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("hash tags and the thread count"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

}  // namespace
