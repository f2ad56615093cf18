// The road of one document through the builder: loaded, generated, written and saved in
// the settings' output folder under the document's output name.
#include <gtest/gtest.h>

#include "commons/files.h"
#include "commons/platform.h"
#include "pdf/library/docbuilder.h"
#include "pdf/library/libmain.h"
#include "tests/pdf/package.h"
#include "tests/production/standin.h"
#include "tests/support/pdffixture.h"

namespace {

class TStandInBuilder : public TDocBuilder {
public:
  TStandInBuilder(const std::string& folder, SStandInScript script) : TDocBuilder(folder, 1), script_(std::move(script)) {}

protected:
  std::unique_ptr<TPDFDocument> createDocument(const std::string& fileName, bool, const std::string&) override {
    return std::make_unique<TStandInDocument>(script_, fileName);
  }

private:
  SStandInScript script_;
};

class Road : public TPackageTest {
protected:
  TempDir caller;

  void SetUp() override { start(); }
  bool build(const std::string& body, SStandInScript script = {}) {
    TStandInBuilder builder(caller.path(), std::move(script));
    builder.prepare("report.xml", "", false, "");
    const std::string xml = documentXml(body);
    const bool ok = builder.buildFromMemory(xml.data(), static_cast<std::int32_t>(xml.size()));
    savedPath = builder.savedPath();
    return ok;
  }
  std::string output(const std::string& name) const { return pkg->path() + "output/" + name; }
  std::string savedPath;
};

const char* kFrame = "<frame><region-body/></frame>";

}  // namespace

TEST_F(Road, TheFileGoesToTheOutputFolderUnderTheOutputName) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 2}};
  ASSERT_TRUE(build("<output name=\"annual\"/>" + std::string(kFrame), script));
  EXPECT_EQ(savedPath, output("annual.pdf"));
  const std::string pdf = readFile(savedPath);
  EXPECT_EQ(pdf.rfind("%PDF-1.5\n", 0), 0u);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(savedPath, &report)) << report;
  EXPECT_EQ(runTool({"qpdf", "--show-npages", savedPath}).out, "2\n");
  EXPECT_NE(pkg->log().find("'report.xml' -> End (" + std::to_string(pdf.size()) + ")"), std::string::npos)
      << pkg->log();
  // "$" is the document's own name.
  ASSERT_TRUE(build("<output name=\"$\"/>" + std::string(kFrame)));
  EXPECT_EQ(savedPath, output("report.pdf"));
  EXPECT_TRUE(qpdfCheckClean(savedPath));
}

TEST_F(Road, RunningOutOfTimeWhileMeasuringWritesNothing) {
  SStandInScript script;
  script.exceedWhileMeasuring = 0;
  EXPECT_FALSE(build("<output name=\"late\"/>" + std::string(kFrame), script));
  EXPECT_FALSE(fileExists(output("late.pdf")));
  EXPECT_TRUE(g_listDir(pkg->path() + "output/").empty());
}

TEST_F(Road, RunningOutOfTimeWhileDrawingWritesAValidFileWithEveryPage) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 5}};
  script.exceedAfterDrawing = 2;
  ASSERT_TRUE(build("<output name=\"late\"/>" + std::string(kFrame), script));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(output("late.pdf"), &report)) << report;
  EXPECT_EQ(runTool({"qpdf", "--show-npages", output("late.pdf")}).out, "5\n");
  EXPECT_NE(pkg->log().find("! Pages 3 to 5 of 5 were not drawn and stay blank"), std::string::npos);
}

TEST_F(Road, NoPagesWritesNothing) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 0}};
  EXPECT_FALSE(build(kFrame, script));
  EXPECT_TRUE(g_listDir(pkg->path() + "output/").empty());
  EXPECT_NE(pkg->log().find("No pages could be created in the PDF document"), std::string::npos);
}
