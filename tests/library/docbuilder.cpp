// The document builder: output names and folders, saving, failure lines, worker count.
#include "pdf/library/docbuilder.h"

#include <stdexcept>

#include "commons/files.h"
#include "commons/workers.h"
#include "tests/pdf/loading.h"

namespace {

// A document whose layout and writer are stand-ins: the bytes of "make" are fixed.
class TStandInDocument : public TPDFDocument {
public:
  using TPDFDocument::TPDFDocument;
  bool generate() override {
    if (throwInGenerate) throw std::runtime_error("boom");
    return true;
  }
  bool make() override {
    _emit(bytes);
    return true;
  }
  int save(const std::string& path, bool append) const override {
    return failSave ? -1 : TPDFDocument::save(path, append);
  }
  static inline bool throwInGenerate = false;
  static inline bool failSave = false;
  static inline std::string bytes = "%PDF-1.5 stand-in";
};

class TStandInBuilder : public TDocBuilder {
public:
  using TDocBuilder::TDocBuilder;

protected:
  std::unique_ptr<TPDFDocument> createDocument(const std::string& fileName, bool validate,
                                               const std::string& extra) override {
    return std::make_unique<TStandInDocument>(fileName, validate, extra);
  }
};

class Builder : public DocumentTest {
protected:
  void TearDown() override {
    TStandInDocument::throwInGenerate = false;
    TStandInDocument::failSave = false;
    TStandInDocument::bytes = "%PDF-1.5 stand-in";
    DocumentTest::TearDown();
  }
  bool fromMemory(const std::string& xml, const std::string& fileName = "report.xml") {
    TStandInBuilder builder(pkg.path(), 1);
    builder.prepare(fileName, "", false, "");
    return builder.buildFromMemory(xml.data(), static_cast<std::int32_t>(xml.size()));
  }
  std::string built(const std::string& outputName, const std::string& folder) {
    pkg.write("report.xml", documentXml("<output name=\"$\"/>" + frame()));
    TStandInBuilder builder(folder, 7);
    builder.prepare("report.xml", outputName, false, "");
    builder.build();
    return builder.savedPath();
  }
  std::string outputFile(const std::string& name) const { return pkg.path() + "output/" + name; }
};

}  // namespace

struct SNameCase {
  const char* name;
  const char* output;
  const char* file;
};

class BuilderNames : public Builder, public testing::WithParamInterface<SNameCase> {};

TEST_P(BuilderNames, FromMemoryTheFileStaysInTheOutputFolder) {
  std::string element = GetParam().output ? std::string("<output name=\"") + GetParam().output + "\"/>" : "";
  EXPECT_TRUE(fromMemory(documentXml(element + frame())));
  EXPECT_EQ(readFile(outputFile(GetParam().file)), TStandInDocument::bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderNames,
    testing::Values(SNameCase{"Dollar", "$", "report.pdf"}, SNameCase{"NoOutput", nullptr, "out.pdf"},
                    SNameCase{"Named", "year.2024.pdf", "year.pdf"},
                    SNameCase{"UpOneFolder", "../escape.pdf", "escape.pdf"},
                    SNameCase{"Absolute", "/tmp/elsewhere/abs.pdf", "abs.pdf"},
                    SNameCase{"Dots", "..", "out.pdf"}, SNameCase{"Empty", "", "document-000000.pdf"}),
    [](const testing::TestParamInfo<SNameCase>& i) { return std::string(i.param.name); });

TEST_F(Builder, NothingIsWrittenOutsideTheOutputFolder) {
  EXPECT_TRUE(fromMemory(documentXml("<output name=\"../escape.pdf\"/>" + frame())));
  EXPECT_FALSE(fileExists(pkg.path() + "escape.pdf"));
}

TEST_F(Builder, StartAndEndLines) {
  EXPECT_TRUE(fromMemory(documentXml("<output name=\"$\"/>" + frame())));
  std::string log = pkg.log();
  EXPECT_NE(log.find("'report.xml' -> Start"), std::string::npos);
  EXPECT_NE(log.find("'report.xml' -> End (17)"), std::string::npos);
}

TEST_F(Builder, FailedLoadWritesNothing) {
  EXPECT_FALSE(fromMemory("<document>"));
  EXPECT_EQ(pkg.log().find("-> End"), std::string::npos);
  EXPECT_TRUE(g_listDir(pkg.path() + "output/").empty());
}

TEST_F(Builder, AFailedSaveIsFailureEvenOverAnOldFile) {
  pkg.write("output/report.pdf", "old pdf");
  TStandInDocument::failSave = true;
  EXPECT_FALSE(fromMemory(documentXml("<output name=\"$\"/>" + frame())));
  EXPECT_EQ(readFile(outputFile("report.pdf")), "old pdf");
  EXPECT_NE(pkg.log().find("'report.pdf' -> Fail (-1)!"), std::string::npos);
}

TEST_F(Builder, ASaveReplacesTheOldFileWhole) {
  pkg.write("output/report.pdf", "old pdf that is longer than the new one");
  TStandInDocument::bytes = "new";
  EXPECT_TRUE(fromMemory(documentXml("<output name=\"$\"/>" + frame())));
  EXPECT_EQ(readFile(outputFile("report.pdf")), "new");
  EXPECT_EQ(g_listDir(pkg.path() + "output/"), std::vector<std::string>{"report.pdf"});  // no temporary left
}

TEST_F(Builder, SaveIntoAMissingFolderFails) {
  TStandInDocument d("x.xml", false, "");
  d.addChars("abc");
  EXPECT_EQ(d.save(pkg.path() + "nowhere/x.pdf", false), -1);
  EXPECT_EQ(d.save(pkg.path() + "output/x.pdf", false), 1);
  EXPECT_EQ(readFile(pkg.path() + "output/x.pdf"), "abc");
  EXPECT_EQ(d.save(pkg.path() + "output/x.pdf", true), 1);
  EXPECT_EQ(readFile(pkg.path() + "output/x.pdf"), "abcabc");
}

TEST_F(Builder, ExceptionsAreLoggedAndFail) {
  TStandInDocument::throwInGenerate = true;
  EXPECT_FALSE(fromMemory(documentXml("<output name=\"$\"/>" + frame())));
  EXPECT_NE(pkg.log().find("Generating document failed: boom document - [report.pdf]"), std::string::npos);
  EXPECT_FALSE(fromMemory(documentXml("<frame><p/></frame>")));
  EXPECT_NE(pkg.log().find("Generating document failed: Undentified element under <frame> 'p' document - []"),
            std::string::npos);
}

TEST_F(Builder, WorkerCountComesBackOnEveryPath) {
  const auto before = gs_curThreads.load();
  fromMemory(documentXml(frame()));
  fromMemory("<broken");
  TStandInDocument::throwInGenerate = true;
  fromMemory(documentXml(frame()));
  {
    TStandInBuilder unused(pkg.path(), 1);
    unused.prepare("x.xml", "", false, "");
    EXPECT_EQ(gs_curThreads.load(), before + 1);
  }
  EXPECT_EQ(gs_curThreads.load(), before);
  built("", pkg.path());
  EXPECT_EQ(gs_curThreads.load(), before);
}

TEST_F(Builder, BuildFromTheFile) {
  EXPECT_EQ(built("", pkg.path()), outputFile("report.pdf"));
  EXPECT_EQ(readFile(outputFile("report.pdf")), TStandInDocument::bytes);
}

TEST_F(Builder, BuildIntoAFolderNamedByTheOutputName) {
  pkg.home.mkdir("drop");
  EXPECT_EQ(built("drop", "/unused/"), "drop/report.pdf");
  EXPECT_TRUE(fileExists(pkg.path() + "drop/report.pdf"));
}

TEST_F(Builder, BuildUnderABareOutputName) {
  EXPECT_EQ(built("plain", pkg.path() + "output"), outputFile("plain"));
  EXPECT_EQ(built("x%n.pdf", pkg.path() + "output/"), outputFile("x7.pdf"));
  EXPECT_EQ(built(pkg.path() + "output/abs.pdf", "/unused/"), outputFile("abs.pdf"));
}

TEST_F(Builder, FailedBuildLogsTheDefaultName) {
  pkg.write("broken.xml", "<document>");
  TStandInBuilder builder(pkg.path(), 1);
  builder.prepare("broken.xml", "", false, "");
  builder.build();
  EXPECT_NE(pkg.log().find("Failed to generate the document 'out.pdf'"), std::string::npos);
  EXPECT_NE(pkg.log().find("'broken.xml' -> End (0)"), std::string::npos);
}
