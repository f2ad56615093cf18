// The command-line formatter run as a program through an argument vector: its usage,
// its exit codes and messages, and that it reports only a PDF this run wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "tests/morvik/fakemorvik.h"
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
                    SUsageCase{{"--pdf", "-i", "a.xml", "b.xml"}, "the editor's form takes one document"},
                    SUsageCase{{"a.xml", "b.xml", "-o", "/nowhere/out.pdf"}, "-o names an existing folder"},
                    SUsageCase{{"a.xml", "-o"}, "option '-o' needs a value"},
                    SUsageCase{{"a.xml", "-o", ""}, "needs a value that is not empty"},
                    SUsageCase{{"a.xml", "--bogus"}, "unknown option '--bogus'"},
                    SUsageCase{{"a.xml", "-t", "ten"}, "whole number of seconds"},
                    SUsageCase{{"a.xml", "-t", "-1"}, "whole number of seconds"},
                    SUsageCase{{"a.xml", "--time-limit", "99999999999"}, "is more seconds than can be told apart: at most 2147483647"},
                    SUsageCase{{"a.xml", "-q", "--progress"}, "exclude each other"},
                    SUsageCase{{"--pdf", "-i", "a.xml", "-tags-mode", "maybe"}, "'and' or 'or'"},
                    SUsageCase{{"--pdf", "-i", "a.xml", "--threads", "many"}, "thread count"},
                    SUsageCase{{"--pdf", "-i"}, "option '-i' needs a value"}));

TEST(Morvik, HelpGoesToStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    SToolRun r = morvik({flag});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Usage: morvik DOCUMENT.xml [DOCUMENT.xml ...] [-o OUT.pdf]", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Exit status"), std::string::npos);
    EXPECT_NE(r.out.find("the limit covers\n                          measuring and drawing"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("4 when the PDF was written incomplete"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST(Morvik, VersionNamesProductAndBuild) {
  SToolRun r = morvik({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "morvik (Morvik) Build: 10208 - 2026-09-08 17:26\n");
  EXPECT_EQ(r.err, "");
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

// A folder holding only the document: its layout is made, the schema that came with
// morvik validates it, the home's catalogue is filled from the system's fonts once, and
// no catalogue in the package is no warning.
TEST_F(Real, ALoneDocumentFormats) {
  TempDir loose;
  const std::string file = loose.write("report.xml", kFine);
  SToolRun r = morvik({file});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string catalogue = pkg.home / "resources/fonts/catalog.json";
  const std::size_t families = TSettings::readFontsCatalog(catalogue).size();
  EXPECT_EQ(r.err, "morvik: catalogued " + std::to_string(families) + " font families of the system's font folders in '" +
                       catalogue + "'\nmorvik: wrote " + loose / "output/report.pdf" + "\n");
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(loose / "output/report.pdf", &report)) << report;
  EXPECT_TRUE(folderExists(loose / "logs"));
  // Validated: an element out of place is refused.
  r = morvik({loose.write("loose.xml", documentXml("<frame>\n<p>Loose</p>\n</frame>"))});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("loose.xml: error: Line 4: Element 'p': This element is not expected"), std::string::npos)
      << r.err;
  // The home's catalogue serves: the package's absence is no warning, and no second scan.
  r = morvik({file, "-v"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("catalog.json doesn't exists"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("catalogued"), std::string::npos) << r.err;
}

TEST_F(Real, APackageNamedMustExist) {
  TempDir loose;
  const std::string file = loose.write("report.xml", kFine);
  SToolRun r = morvik({file, "--package", loose / "none"});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("the package folder '" + loose / "none/" + "' does not exist"), std::string::npos) << r.err;
  EXPECT_FALSE(folderExists(loose / "none"));
  // Named, the package is used: the document is formatted into its output folder.
  r = morvik({file, "--package", pkg.path()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/report.pdf"), std::string::npos) << r.err;
}

// Input that cannot be formatted: one line naming the path and the reason, status 3,
// and no PDF.
TEST_F(Real, BadInputIsOneLineNamingThePath) {
  TempDir blocked;
  blocked.write("output", "a file where the output folder belongs");
  const std::string inBlocked = blocked.write("report.xml", kFine);
  const std::string missingSheet =
      doc(documentXml("<style location=\"gone.css\"/>\n<frame>\n<region-body><p>x</p></region-body>\n</frame>"),
          "sheet.xml");
  const struct {
    std::string document;
    std::string line;
  } cases[] = {
      {pkg.home / "none.xml", "morvik: cannot read the document '" + pkg.home / "none.xml" + "': no such file\n"},
      {pkg.home / "resources", "morvik: cannot read the document '" + pkg.home / "resources" + "': it is a folder\n"},
      {missingSheet, "morvik: " + missingSheet + ": the style sheet 'gone.css' does not exist (looked for in '" +
                         pkg.path() + "')\n"},
      {inBlocked, "morvik: " + inBlocked + ": cannot create the folder '" + blocked / "output/" + "': File exists\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    SToolRun r = morvik({c.document});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, c.line);
  }
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

// The package home: made with its missing parents, its layout and a default
// configuration; one that cannot be made is named with the reason, status 1.
TEST(MorvikHome, IsMadeWholeOrNamedWithTheReason) {
  TempDir profile;
  TempDir work;
  const std::string file = work.write("report.xml", kFine);
  EnvGuard userProfile("USERPROFILE", nullptr);
  {
    EnvGuard morvikHome("MORVIK_HOME", nullptr);
    EnvGuard home("HOME", (profile.path() + "not/yet").c_str());
    SToolRun r = morvik({file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("morvik: made the package home '" + profile / "not/yet/Morvik/" +
                         "' with a default configuration\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fileExists(profile / "not/yet/Morvik/.conf.json"));
    EXPECT_TRUE(folderExists(profile / "not/yet/Morvik/resources/fonts"));
  }
  {
    EnvGuard morvikHome("MORVIK_HOME", (profile.path() + "given/home").c_str());
    SToolRun r = morvik({file, "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fileExists(profile / "given/home/.conf.json"));
  }
  {
    // Runs started at the same moment on a profile without a home: each finds it whole.
    EnvGuard morvikHome("MORVIK_HOME", nullptr);
    EnvGuard home("HOME", (profile.path() + "at/once").c_str());
    std::vector<SToolRun> runs(8);
    std::vector<std::thread> starts;
    for (SToolRun& r : runs) starts.emplace_back([&r, &file] { r = morvik({file, "-q"}); });
    for (std::thread& t : starts) t.join();
    for (const SToolRun& r : runs) EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fileExists(profile / "at/once/Morvik/.conf.json"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(profile / "at/once"))
      left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Morvik"});
  }
  {
    profile.write("plain", "a file");
    EnvGuard morvikHome("MORVIK_HOME", (profile.path() + "plain/home").c_str());
    SToolRun r = morvik({file});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "morvik: cannot create the package home '" + profile / "plain/home/" + "': Not a directory\n");
  }
}

TEST_F(Real, MalformedDocumentNamesLineAndColumn) {
  SToolRun r = morvik({doc("<?xml version=\"1.0\"?>\n<document>\n<p>\n</document>\n")});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("report.xml: error: Opening and ending tag mismatch"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(line 4, column 12)\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Could not load XML document"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("report.xml: formatting failed; no PDF was written"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(Real, InvalidDocumentNamesTheLineUnlessValidationIsOff) {
  const std::string file =
      doc(documentXml("<output name=\"report\"/>\n<frame>\n<p>Loose</p>\n</frame>"));
  SToolRun r = morvik({file});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("error: Line 5: Element 'p': This element is not expected"), std::string::npos) << r.err;
  r = morvik({file, "--no-validate"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err.find("This element is not expected"), std::string::npos) << r.err;
}

TEST_F(Real, MissingConfigurationIsFatalWithCodeOne) {
  removeFile(pkg.home / ".conf.json");
  SToolRun r = morvik({doc(kFine)});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("morvik: the package home '" + pkg.home / "" + "' has no configuration (.conf.json): write "
                       "the default one with morvik --create-conf"),
            std::string::npos)
      << r.err;
  // The message's advice works: the default configuration comes back, and stays as edited.
  r = morvik({"--create-conf"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("wrote the default configuration " + pkg.home / ".conf.json"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(pkg.home / ".conf.json"), TSettings::defaultConfigText());
  EXPECT_EQ(morvik({doc(kFine)}).code, 0);
  const std::string edited = "{ \"time-limit\": 20 }\n";
  filePutContents(pkg.home / ".conf.json", edited);
  r = morvik({"--create-conf"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("has its configuration already"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(pkg.home / ".conf.json"), edited);
}

// A configuration that cannot be read is named with its fault, as a configuration
// problem: it was told as an output folder that could not be written.
TEST_F(Real, AConfigurationThatCannotBeReadIsNamedWithCodeOne) {
  for (const char* conf : {"{ \"log\": {", "{ \"time-limit\": \"ten\" }"}) {
    filePutContents(pkg.home / ".conf.json", conf);
    const SToolRun r = morvik({doc(kFine)});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("the configuration cannot be read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(pkg.home / ".conf.json"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("output folder"), std::string::npos) << r.err;
  }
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
  void SetUp() override { ASSERT_FALSE(g_fakeMorvik(bin).empty()); }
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
  // A folder that does not exist is found before formatting: no PDF is written at all.
  removeFile(elsewhere / "report.pdf");
  removeFile(target);
  r = run("ANSWER-TRUE WRITE report.pdf", {"-o", elsewhere / "none/out.pdf"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("cannot write the PDF to '" + elsewhere / "none/out.pdf" + "': the folder '" +
                       elsewhere / "none/" + "' does not exist"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("init"), std::string::npos) << r.err;
  EXPECT_FALSE(fileExists(pkg.home / "output/report.pdf"));
}

// The PDF never replaces the document, its style sheet, a resource or the configuration.
TEST_F(Fake, OutputThatThePackageReadsIsRefused) {
  const std::string sheet = pkg.write("report.css", "p { color: red; }");
  const std::string font = pkg.write("resources/fonts/f.ttf", "font");
  const std::string text = "<document><style location=\"report.css\"/>ANSWER-TRUE WRITE report.pdf</document>";
  const std::string doc = pkg.write("report.xml", text);
  const struct {
    std::string target;
    const char* what;
  } cases[] = {{doc, "the document"},
               {pkg.home / "./report.xml", "the document"},
               {sheet, "the document's style sheet"},
               {font, "in the package's resources"},
               {pkg.home / "resources/new.pdf", "in the package's resources"},
               {pkg.home / ".conf.json", "the configuration"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    SToolRun r = morvik({doc, "-o", c.target}, bin / "morvik");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("the PDF must not replace '" + c.target + "': it is " + c.what + "; name another output"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fileExists(pkg.home / "output/report.pdf"));
  }
  EXPECT_EQ(readFile(doc), text);
  EXPECT_EQ(readFile(sheet), "p { color: red; }");
  EXPECT_EQ(readFile(font), "font");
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
  for (const char* line : {"morvik: report.xml: phase 1, 0%\n", "morvik: report.xml: phase 1, 50%\n",
                           "morvik: report.xml: phase 2, 0%\n", "morvik: report.xml: phase 3, 0%\n"})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  r = run("ANSWER-TRUE WRITE report.pdf PROGRESS WARN still-shown", {"-q"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: still-shown\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("phase"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("wrote"), std::string::npos) << r.err;
}

// The library's own lines when its time runs out: while measuring it writes nothing and
// answers false; while drawing it writes the whole file with the late pages blank.
TEST_F(Fake, ATimeLimitWhileMeasuringIsAnErrorThatSaysHowToLiftIt) {
  SToolRun r = run("WARN The time limit (1s) was exceeded during the production of Document\n", {"-t", "1"});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("report.xml: error: The time limit (1s) was exceeded during the production of Document; "
                       "lift it with -t SECONDS, or -t 0 for no limit\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("formatting failed; no PDF was written"), std::string::npos) << r.err;
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

TEST_F(Fake, ATimeLimitWhileDrawingIsWrittenIncompleteWithStatusFour) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf\n"
                   "WARN The time limit (1s) was exceeded during the generating of Document pages\n"
                   "WARN Pages 4 to 10 of 10 were not drawn and stay blank\n",
                   {"-t", "1"});
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: The time limit (1s) was exceeded during the generating of Document "
                       "pages; lift it with -t SECONDS"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: Pages 4 to 10 of 10 were not drawn and stay blank\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/report.pdf" +
                       ", incomplete: the time limit ran out while drawing and the late pages are blank"),
            std::string::npos)
      << r.err;
}

// Out of time as the last page was drawn: nothing is blank, and the PDF is written whole.
TEST_F(Fake, ATimeLimitAsTheLastPageIsDrawnLeavesThePdfWhole) {
  SToolRun r = run("ANSWER-TRUE WRITE report.pdf\n"
                   "WARN The time limit (1s) was exceeded during the generating of Document pages\n",
                   {"-t", "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("incomplete"), std::string::npos) << r.err;
}

// The library's fatal line is the one error the user sees, without the log file's tails.
TEST_F(Fake, TheFatalLineIsOneErrorWithoutTails) {
  SToolRun r = run("WARN a warning first\nWARN Generating document failed: The element p cannot be placed "
                   "document - [report]\n");
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("report.xml: warning: a warning first\n" + pkg.home / "report.xml" +
                       ": error: The element p cannot be placed\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("document - ["), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Generating document failed"), std::string::npos) << r.err;
}

// Several documents: each in turn, a failed one does not stop the rest, the worst
// status is the program's.
TEST_F(Fake, SeveralDocumentsInOneCall) {
  TempDir second;
  for (const char* sub : {"logs", "output", "resources"}) second.mkdir(sub);
  const std::string a = pkg.write("a.xml", "<document>ANSWER-TRUE WRITE a.pdf</document>");
  const std::string b = pkg.write("b.xml", "<document>WARN it broke</document>");
  const std::string c = second.write("c.xml", "<document>ANSWER-TRUE WRITE c.pdf</document>");
  SToolRun r = morvik({a, pkg.home / "none.xml", b, c, "--progress"}, bin / "morvik");
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("morvik: wrote " + pkg.home / "output/a.pdf"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot read the document '" + pkg.home / "none.xml" + "': no such file"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(b + ": error: it broke"), std::string::npos) << r.err;
  // Each in its own package.
  EXPECT_NE(r.err.find("morvik: wrote " + second / "output/c.pdf"), std::string::npos) << r.err;
  EXPECT_LT(r.err.find("a.pdf"), r.err.find("c.pdf"));
  // With --package, all in the one named; -o names a folder for all of them.
  TempDir out;
  r = morvik({a, c, "--package", pkg.path(), "-o", out.path()}, bin / "morvik");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fileExists(out / "a.pdf"));
  EXPECT_TRUE(fileExists(out / "c.pdf"));
  // Incomplete and written: four; failed outranks it.
  const std::string late = pkg.write(
      "late.xml", "<document>ANSWER-TRUE WRITE late.pdf\nWARN The time limit (1s) was exceeded during the "
                  "generating of Document pages\nWARN Pages 2 to 3 of 3 were not drawn and stay blank\n</document>");
  r = morvik({a, late}, bin / "morvik");
  EXPECT_EQ(r.code, 4) << r.err;
  r = morvik({late, b, a}, bin / "morvik");
  EXPECT_EQ(r.code, 3) << r.err;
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
