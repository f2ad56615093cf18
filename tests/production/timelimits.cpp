// The time limit on real documents, with a clock the test moves: running out while the
// frames are measured fails the document; running out while the pages are drawn leaves
// the rest of the pages blank in a file that is still whole.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "commons/platform.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/production/layoutproduction.h"
#include "pdf/library/libmain.h"
#include "pdf/production/page.h"
#include "pdf/production/pageproduction.h"
#include "tests/production/forwardproduction.h"
#include "tests/pdf/loading.h"
#include "tests/support/pdffixture.h"
#include "tests/words/testfonts.h"

namespace {

using TClock = std::chrono::steady_clock;

// Where the clock jumps an hour ahead: while measuring the frame at this position, or once
// this many pages are drawn (-1: never).
struct SJump {
  int whileMeasuringFrame = -1;
  int afterDrawnPages = -1;
};

// The layout engine's production, with its clock in the test's hand; every page is
// drawn at the end.
class TClockedProduction : public TForwardingProduction {
public:
  // pagesMeasured: the page count of each frame once measured, kept by the document.
  TClockedProduction(TPDFDocument* doc, SJump jump, std::vector<std::size_t>* pagesMeasured)
      : TForwardingProduction(g_newLayoutProduction(doc, [this] { return start_ + offset_; }), false),
        pagesMeasured_(pagesMeasured),
        jump_(jump) {}

  void measure(TFrame& frame) override {
    if (frames_++ == jump_.whileMeasuringFrame) offset_ = std::chrono::hours(1);
    inner_->measure(frame);
    pagesMeasured_->push_back(frame.pageCount());
  }
  void drawRegions(SPage& page, TPaper& paper, TDocumentStyle* style) override {
    inner_->drawRegions(page, paper, style);
    if (++drawn_ == jump_.afterDrawnPages) offset_ = std::chrono::hours(1);
  }

private:
  std::vector<std::size_t>* pagesMeasured_;
  SJump jump_;
  const TClock::time_point start_ = TClock::now();
  TClock::duration offset_{};
  int frames_ = 0;
  int drawn_ = 0;
};

class TClockedDocument : public TPDFDocument {
public:
  explicit TClockedDocument(SJump jump) : TPDFDocument("report.xml", false, ""), jump_(jump) {}
  std::vector<std::size_t> pagesMeasured;

protected:
  std::unique_ptr<TPageProduction> createPageProduction() override {
    return std::make_unique<TClockedProduction>(this, jump_, &pagesMeasured);
  }

private:
  SJump jump_;
};

class TimeLimit : public DocumentTest {
protected:
  TempDir out;
  std::unique_ptr<TClockedDocument> d;

  void SetUp() override {
    DocumentTest::SetUp();
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  void TearDown() override {
    d.reset();
    g_fontsLib.reset();
    DocumentTest::TearDown();
  }
  // A document of frames, each with one paragraph a page: "Frame f page p".
  bool generate(const std::vector<int>& pagesPerFrame, SJump jump) {
    std::string content;
    for (std::size_t f = 0; f < pagesPerFrame.size(); ++f) {
      content += "<frame><region-body>";
      for (int p = 1; p <= pagesPerFrame[f]; ++p)
        content += "<p style=\"page-break: after\">Frame " + std::to_string(f + 1) + " page " + std::to_string(p) +
                   "</p>";
      content += "</region-body></frame>";
    }
    const std::string xml = documentXml("<output name=\"report\"/>" + content);
    d = std::make_unique<TClockedDocument>(jump);
    EXPECT_TRUE(d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
    return d->generate();
  }
  std::string saved() {
    EXPECT_TRUE(d->make());
    const std::string path = out / "report.pdf";
    EXPECT_EQ(d->save(path, false), 1);
    return path;
  }
  static std::string pageText(const std::string& pdf, int i) {
    return runTool({"pdftotext", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out;
  }
};

}  // namespace

TEST_F(TimeLimit, WithTimeEnoughEveryPageIsDrawn) {
  ASSERT_TRUE(generate({3, 2}, {})) << pkg.log();
  const std::string pdf = saved();
  EXPECT_TRUE(qpdfCheckClean(pdf));
  EXPECT_EQ(runTool({"qpdf", "--show-npages", pdf}).out, "5\n");
  EXPECT_NE(pageText(pdf, 5).find("Frame 2 page 2"), std::string::npos);
  EXPECT_EQ(pkg.log().find("time limit"), std::string::npos) << pkg.log();
}

// The frame in hand ends after its page, the frames after it after their first; nothing is drawn.
TEST_F(TimeLimit, RunningOutWhileMeasuringFailsTheDocument) {
  EXPECT_FALSE(generate({3, 4, 2}, {1, -1}));
  EXPECT_EQ(d->pagesMeasured, (std::vector<std::size_t>{3, 1, 1}));
  EXPECT_NE(pkg.log().find("The time limit (10s) was exceeded during the production of Document"), std::string::npos)
      << pkg.log();
  EXPECT_TRUE(d->pages().empty());
  EXPECT_EQ(pkg.log().find("rendering"), std::string::npos) << pkg.log();
}

// Pages 1 and 2 are drawn; 3 to 5 stay in the file, blank, each with a content stream.
TEST_F(TimeLimit, RunningOutWhileDrawingLeavesTheLaterPagesBlank) {
  ASSERT_TRUE(generate({3, 2}, {-1, 2})) << pkg.log();
  const std::string log = pkg.log();
  EXPECT_NE(log.find("The time limit (10s) was exceeded during the generating of Document pages"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Pages 3 to 5 of 5 were not drawn and stay blank"), std::string::npos) << log;
  const std::string pdf = saved();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  EXPECT_EQ(runTool({"qpdf", "--show-npages", pdf}).out, "5\n");
  EXPECT_NE(pageText(pdf, 1).find("Frame 1 page 1"), std::string::npos);
  EXPECT_NE(pageText(pdf, 2).find("Frame 1 page 2"), std::string::npos);
  for (int i = 3; i <= 5; ++i) {
    EXPECT_EQ(pageText(pdf, i).find_first_not_of(" \n\f"), std::string::npos) << "page " << i;
    const std::string contents = runTool({"qpdf", "--show-object=" + std::to_string(2 * i + 2), "--filtered-stream-data", pdf}).out;
    EXPECT_EQ(contents, "\n") << "page " << i;
  }
}

// Running out on the last page leaves nothing blank and says nothing about blank pages.
TEST_F(TimeLimit, RunningOutOnTheLastPageLeavesNothingBlank) {
  ASSERT_TRUE(generate({2}, {-1, 2}));
  EXPECT_EQ(pkg.log().find("were not drawn"), std::string::npos) << pkg.log();
  const std::string pdf = saved();
  EXPECT_NE(pageText(pdf, 2).find("Frame 1 page 2"), std::string::npos);
}
