// A whole package folder through morvik, as the editor's package dialog asks for it:
// the documents chosen by hash tags, each formatted by a child morvik, their lines
// passed on whole in the documents' order, and the exit code over all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/workers.h"
#include "tests/morvik/fakemorvik.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

SToolRun morvik(std::vector<std::string> args, const std::string& program = kMorvik) {
  args.insert(args.begin(), program);
  return runTool(args);
}

// A document named after its file, with an optional "tags" element.
std::string taggedDocument(const std::string& name, const std::string& tags) {
  return documentXml("<output name=\"" + name + "\"/>\n" + (tags.empty() ? "" : "<tags>" + tags + "</tags>\n") +
                     "<frame>\n<region-body><p>Text of " + name + "</p></region-body>\n</frame>");
}

// Out of place for the schema: well-formed and a document, but it fails.
const std::string kInvalid = documentXml("<output name=\"bad\"/>\n<frame>\n<p>Loose</p>\n</frame>");

struct SFile {
  std::string name;
  std::string text;
};

// The four documents the tag cases choose among.
std::vector<SFile> tagged() {
  return {{"a.xml", taggedDocument("a", "#a #b")},
          {"b.xml", taggedDocument("b", "#b")},
          {"c.xml", taggedDocument("c", "")},
          {"d.xml", taggedDocument("d", "#a")}};
}

struct SPackageCase {
  const char* title;
  std::vector<SFile> files;
  std::vector<std::string> args;   // after "--pdf -i PACKAGE/"
  int code;
  std::set<std::string> written;   // the PDFs of the output folder afterwards
  std::vector<std::string> failed; // documents named with "formatting failed"
  std::string line;                // a line the output holds
};

std::ostream& operator<<(std::ostream& out, const SPackageCase& c) { return out << c.title; }

class PackageForm : public testing::TestWithParam<SPackageCase> {};

TEST_P(PackageForm, FormatsTheChosenDocuments) {
  const SPackageCase& c = GetParam();
  SPackage pkg;
  for (const SFile& f : c.files) pkg.write(f.name, f.text);
  std::vector<std::string> args = {"--pdf", "-i", pkg.path()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  SToolRun r = morvik(args);
  EXPECT_EQ(r.code, c.code) << r.out << r.err;

  std::set<std::string> pdfs;
  for (const std::string& name : g_listDir(pkg.home / "output")) pdfs.insert(name);
  EXPECT_EQ(pdfs, c.written) << r.out;
  // Each document's line, in the documents' order: the PDF it wrote, or its failure.
  std::size_t last = 0;
  for (const std::string& name : c.written) {
    SCOPED_TRACE(name);
    const std::size_t at = r.out.find("morvik: wrote " + pkg.home / "output/" + name + "\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_GE(at, last) << r.out;
    last = at;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pkg.home / "output/" + name, &report)) << report;
  }
  for (const std::string& name : c.failed)
    EXPECT_NE(r.out.find("morvik: " + pkg.home / name + ": formatting failed; no PDF was written\n"),
              std::string::npos)
        << r.out;
  std::string line = c.line;
  if (const std::size_t at = line.find("PACKAGE/"); at != std::string::npos) line.replace(at, 8, pkg.path());
  EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Morvik, PackageForm,
    testing::Values(
        // The editor's tags argument: words without "#", a blank after each.
        SPackageCase{"and-mode", tagged(), {"-tags-mode", "and", "--tags", "a b "}, 0, {"a.pdf"}, {},
                     "morvik: 1 of 1 documents of the package 'PACKAGE/' written\n"},
        SPackageCase{"or-mode", tagged(), {"-tags-mode", "or", "--tags", "#a #b"}, 0, {"a.pdf", "b.pdf", "d.pdf"}, {},
                     "morvik: 3 of 3 documents"},
        SPackageCase{"no tags: every document, tagged or not", tagged(), {}, 0,
                     {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}, {}, "morvik: 4 of 4 documents"},
        SPackageCase{"tags nothing has", tagged(), {"-tags-mode", "or", "--tags", "zzz"}, 0, {}, {},
                     "morvik: no document of the package 'PACKAGE/' matches the tags 'zzz' (or)\n"},
        SPackageCase{"non-document XML is passed over",
                     {{"a.xml", taggedDocument("a", "")},
                      {"template.xml", "<?xml version=\"1.0\"?>\n<template><p>x</p></template>\n"},
                      {"cut.xml", "<?xml version=\"1.0\"?>\n<template><p>x</p>"},
                      {"notes.txt", "not XML at all"}},
                     {}, 0, {"a.pdf"}, {}, "morvik: 1 of 1 documents"},
        // A document with an XML fault is not passed over in silence: its run names the fault.
        SPackageCase{"a document that is not well-formed fails",
                     {{"a.xml", taggedDocument("a", "")},
                      {"broken.xml", "<?xml version=\"1.0\"?>\n<!-- notes -->\n<!DOCTYPE document [<!ENTITY x \"<y>\">]>\n"
                                     "<document><output name=\"broken\"/>"}},
                     {}, 3, {"a.pdf"}, {"broken.xml"}, "morvik: 1 of 2 documents of the package 'PACKAGE/' written\n"},
        SPackageCase{"with tags a document that is not well-formed is told as left out",
                     {{"a.xml", taggedDocument("a", "#a")}, {"broken.xml", "<document><tags>#a</tags><p>"}},
                     {"--tags", "a"}, 0, {"a.pdf"}, {},
                     "morvik: PACKAGE/broken.xml: not well-formed XML, so its tags cannot be read; left out (format "
                     "it alone to see its fault)\n"},
        SPackageCase{"one fails among four, two at once",
                     {{"a.xml", taggedDocument("a", "")},
                      {"b.xml", kInvalid},
                      {"c.xml", taggedDocument("c", "")},
                      {"d.xml", taggedDocument("d", "")}},
                     {"--threads", "2"}, 3, {"a.pdf", "c.pdf", "d.pdf"}, {"b.xml"},
                     "morvik: 3 of 4 documents of the package 'PACKAGE/' written\n"},
        SPackageCase{"threads max in any letter case", tagged(), {"--threads", "MaX"}, 0,
                     {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}, {}, "morvik: 4 of 4 documents"},
        SPackageCase{"an empty folder", {}, {"--threads", "max"}, 0, {}, {},
                     "morvik: the package 'PACKAGE/' holds no document to format\n"}));

// The whole output of a package run is the same, one document at a time or several.
TEST(PackageRun, ThreadsChangeNothingOfTheOutput) {
  SPackage pkg;
  // The standard fonts: the first run does not catalogue the system's.
  pkg.write("resources/fonts/catalog.json", "{\"catalog\":{}}\n");
  for (const SFile& f : tagged()) pkg.write(f.name, f.text);
  pkg.write("b.xml", kInvalid);
  auto withoutTimes = [](const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
      // The library's lines begin with the time they were written.
      if (line.size() > 22 && line[0] == '[') line.erase(0, 22);
      out += line + "\n";
    }
    return out;
  };
  const SToolRun one = morvik({"--pdf", "-i", pkg.path()});
  const SToolRun three = morvik({"--pdf", "-i", pkg.path(), "--threads", "3"});
  EXPECT_EQ(one.code, 3);
  EXPECT_EQ(three.code, 3);
  EXPECT_EQ(withoutTimes(one.out), withoutTimes(three.out));
}

struct SUsageCase {
  std::vector<std::string> args;
  const char* message;
};

class PackageUsage : public testing::TestWithParam<SUsageCase> {};

TEST_P(PackageUsage, IsRefusedWithCodeTwo) {
  SPackage pkg;
  pkg.write("a.xml", taggedDocument("a", ""));
  std::vector<std::string> args = {"--pdf", "-i", pkg.path()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  SToolRun r = morvik(args);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Try 'morvik --help'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Morvik, PackageUsage,
    testing::Values(
        SUsageCase{{"--threads", "abc"}, "the thread count must be a whole number from 1, or max, not 'abc'"},
        SUsageCase{{"--threads", "0"}, "not '0'"}, SUsageCase{{"--threads", "-2"}, "not '-2'"},
        SUsageCase{{"--threads", "maximum"}, "not 'maximum'"},
        SUsageCase{{"-o", "/tmp"}, "-o and --package do not go with"},
        SUsageCase{{"--package", "/tmp"}, "-o and --package do not go with"}));

TEST(PackageRun, AFolderThatIsGoneIsNamed) {
  SPackage pkg;
  const std::string gone = pkg.home / "gone/";
  SToolRun r = morvik({"--pdf", "-i", gone, "--threads", "2"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "morvik: the package folder '" + gone + "' does not exist\n");
  EXPECT_FALSE(folderExists(gone));
}

TEST(PackageRun, HelpDescribesThePackageForm) {
  SToolRun r = morvik({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("morvik --pdf -i PACKAGE/ [-tags-mode and|or --tags TAGS] [--threads N|max]"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("a package with no document chosen: 0"), std::string::npos) << r.out;
}

// morvik beside the stand-in library, whose documents say how long they take.
class FakePackage : public testing::Test {
protected:
  SPackage pkg;
  TempDir bin;
  void SetUp() override { ASSERT_FALSE(g_fakeMorvik(bin).empty()); }
  void document(const std::string& name, const std::string& says) {
    pkg.write(name + ".xml", "<document><output name=\"" + name + "\"/>" + says + "</document>");
  }
};

// The second document writes its PDF into the shared output folder while the slow
// first one runs: each still tells its own, and the first one's lines still come first.
TEST_F(FakePackage, ChildrenAtOnceTellTheirOwnPdfAndKeepTheOrder) {
  document("a", "ANSWER-TRUE PAUSE 1500 WRITE a.pdf WARN slow");
  document("b", "ANSWER-TRUE PAUSE 400 WRITE b.pdf WARN quick");
  SToolRun r = morvik({"--pdf", "-i", pkg.path(), "--threads", "2"}, bin / "morvik");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::size_t a = r.out.find("morvik: wrote " + pkg.home / "output/a.pdf\n");
  const std::size_t b = r.out.find("morvik: wrote " + pkg.home / "output/b.pdf\n");
  ASSERT_NE(a, std::string::npos) << r.out;
  ASSERT_NE(b, std::string::npos) << r.out;
  // Whole blocks: a's warning, a's line, then b's warning and b's line.
  EXPECT_LT(r.out.find("! slow"), a) << r.out;
  EXPECT_LT(a, r.out.find("! quick")) << r.out;
  EXPECT_LT(r.out.find("! quick"), b) << r.out;
}

// Two documents that write one PDF: both are formatted, and the run says that one PDF
// replaces the other.
TEST_F(FakePackage, DocumentsThatWriteOnePdfAreTold) {
  pkg.write("first.xml", "<document><output name=\"same\"/>ANSWER-TRUE WRITE same.pdf</document>");
  pkg.write("second.xml", "<document><output name=\"same\"/>ANSWER-TRUE WRITE same.pdf</document>");
  SToolRun r = morvik({"--pdf", "-i", pkg.path()}, bin / "morvik");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(pkg.home / "second.xml" + ": warning: it writes 'same.pdf', as " + pkg.home / "first.xml" +
                       " does: the one written last replaces the other"),
            std::string::npos)
      << r.out;
}

// Children formatting at once share the processors this run may use, whatever share
// the run itself was given; a child alone takes them all.
TEST_F(FakePackage, ChildrenShareTheProcessors) {
  EnvGuard given(kProcessorShareVariable, "4");
  const unsigned usable = usableProcessors();
  document("a", "ANSWER-TRUE SHARE WRITE a.pdf");
  document("b", "ANSWER-TRUE SHARE WRITE b.pdf");
  const struct {
    const char* threads;
    unsigned share;
  } cases[] = {{"1", usable}, {"2", std::max(1u, usable / 2)}, {"3", std::max(1u, usable / 2)}};
  for (const auto& c : cases) {
    SToolRun r = morvik({"--pdf", "-i", pkg.path(), "--threads", c.threads}, bin / "morvik");
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string line = "! share " + std::to_string(c.share) + "\n";
    const std::size_t first = r.out.find(line);
    ASSERT_NE(first, std::string::npos) << c.threads << " threads:\n" << r.out;
    EXPECT_NE(r.out.find(line, first + 1), std::string::npos) << c.threads << " threads:\n" << r.out;
  }
}

// A child that dies is that document's failure; the others are written.
TEST_F(FakePackage, AChildThatDiesIsItsDocumentsFailure) {
  document("a", "ANSWER-TRUE WRITE a.pdf");
  document("b", "CRASH");
  document("c", "ANSWER-TRUE WRITE c.pdf");
  SToolRun r = morvik({"--pdf", "-i", pkg.path(), "--threads", "3"}, bin / "morvik");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("morvik: " + pkg.home / "b.xml" + ": its formatter ended by signal 6"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("morvik: wrote " + pkg.home / "output/c.pdf\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 of 3 documents"), std::string::npos) << r.out;
}

// Once a child cannot run the library, the rest are not tried, but each is named.
TEST_F(FakePackage, ALibraryThatCannotStartStopsTheRun) {
  EnvGuard fails("FAKE_INIT_FAILS", "1");
  document("a", "ANSWER-TRUE WRITE a.pdf");
  document("b", "ANSWER-TRUE WRITE b.pdf");
  SToolRun r = morvik({"--pdf", "-i", pkg.path()}, bin / "morvik");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("the library could not be initialised"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("morvik: " + pkg.home / "b.xml" + ": not formatted"), std::string::npos) << r.out;
  EXPECT_TRUE(g_listDir(pkg.home / "output").empty());
}

}  // namespace
