// Generation: the order in which frames are measured, pages numbered and drawn, the
// time limit, the memory clean-ups and the progress the host sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "commons/platform.h"
#include "commons/progress.h"
#include "pdf/library/libmain.h"
#include "tests/pdf/package.h"
#include "tests/production/standin.h"

namespace {

// The text in more lands just before the closing brace, so it must be empty or start with its own
// comma, as in , "mem-opt-on-every-page": 200. The time limit of 10 set here is the one the tests
// expect in "begin 10" and in the "(10s)" messages.
std::string conf(const std::string& more) {
  return R"({"log": {"out": "file", "info": true, "warnings": true, "start-end": true, "auto-clear": false,)"
         R"( "path": "$DEFAULT"}, "pathout": "$DEFAULT", "time-limit": 10)" +
         more + "}";
}

class Generation : public TPackageTest {
protected:
  void start(const std::string& more = "") { TPackageTest::start(conf(more)); }
  // The output name is what the clean-up messages show as [report]. A failed load is recorded with
  // EXPECT only, so the document is still returned and the test goes on.
  std::unique_ptr<TStandInDocument> loaded(const std::string& body, SStandInScript script = {}) {
    auto doc = std::make_unique<TStandInDocument>(std::move(script));
    EXPECT_TRUE(doc->loadText(documentXml("<output name=\"report\"/>" + body)));
    return doc;
  }
  std::size_t count(const std::string& text) const {
    const std::string log = pkg->log();
    std::size_t n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
};

const char* kFrame = "<frame><region-body/></frame>";
const char* kPage = "<page><region-body/></page>";
const char* kToc = "<toc><region-body/></toc>";

// rfind with position 0 can match only at the start of a call, so this keeps the calls beginning
// with prefix, in their recorded order.
std::vector<std::string> only(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

}  // namespace

TEST_F(Generation, FramesAreMeasuredInOrderWithTheTableOfContentsLast) {
  start();
  SStandInScript script;
  // The keys are the frames' positions in the document: 0 is the table of contents, 1 the frame
  // and 2 the page. Together they give 1 + 2 + 1 = 4 pages.
  script.pagesPerFrame = {{0, 1}, {1, 2}, {2, 1}};
  auto doc = loaded(std::string(kToc) + kFrame + kPage, script);
  ASSERT_TRUE(doc->generate());
  // Cuts the record at the first taking of pages, leaving the measuring steps alone. If that call
  // is absent the slice is the whole record and the comparison below fails.
  const std::vector<std::string> measuring(doc->calls.begin(),
                                           std::find(doc->calls.begin(), doc->calls.end(), "pages toc#0"));
  EXPECT_EQ(measuring, (std::vector<std::string>{"begin 10", "topics frame#1", "measure frame#1", "measure page#2",
                                                 "postProcess toc#0", "measure toc#0"}));
  // Pages follow the document's order: the table of contents placed first comes first.
  EXPECT_EQ(only(doc->calls, "pages"), (std::vector<std::string>{"pages toc#0", "pages frame#1", "pages page#2"}));
  ASSERT_EQ(doc->pages().size(), 4u);
  // Numbering runs on across frames: the table of contents has page 1, the frame 2 and 3, the page
  // 4.
  for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(doc->pages()[i]->pageNumber, i + 1);
  EXPECT_EQ(doc->xmlDocument(), nullptr);  // freed once measured
}

TEST_F(Generation, PagesAreNumberedInThreePassesThenDrawnOnceEach) {
  start();
  SStandInScript script;
  script.pagesPerFrame = {{0, 3}};
  auto doc = loaded(kFrame, script);
  ASSERT_TRUE(doc->generate());
  const auto after = std::find(doc->calls.begin(), doc->calls.end(), "pages frame#0") + 1;
  // Each pass covers all the pages before the next pass begins, and the words pass already carries
  // the total, as in "words 1/3". Drawing and releasing alternate instead, so a page's views are
  // let go before the next page is drawn.
  EXPECT_EQ(std::vector<std::string>(after, doc->calls.end()),
            (std::vector<std::string>{"refs 1", "refs 2", "refs 3", "links 1", "links 2", "links 3", "words 1/3",
                                      "words 2/3", "words 3/3", "draw 1", "release 1", "draw 2", "release 2",
                                      "draw 3", "release 3"}));
  for (const auto& page : doc->pages()) {
    ASSERT_TRUE(page->content);
    const std::string stream = page->content->to_string();
    // This matrix turns y into 841.890 - y, so content is placed from the top of the page
    // downwards: y = 100 lands at 741.890 in PDF coordinates.
    EXPECT_NE(stream.find("q\n1 0 0 -1 0 841.890 cm\n"), std::string::npos) << stream;
  }
  EXPECT_NE(pkg->log().find("Let's start rendering the 3 pages"), std::string::npos);
  EXPECT_NE(pkg->log().find("Page 3/3"), std::string::npos);
}

TEST_F(Generation, BookmarksTreeIsABareRootWhenAskedFor) {
  start();
  auto off = loaded(kFrame);
  ASSERT_TRUE(off->generate());
  EXPECT_EQ(off->bookmarksTree(), nullptr);
  EXPECT_TRUE(only(off->calls, "bookmarks").empty());

  auto on = loaded(std::string("<style>document { make-bookmarks: true; }</style>") + kFrame + kPage);
  ASSERT_TRUE(on->generate());
  ASSERT_NE(on->bookmarksTree(), nullptr);
  EXPECT_EQ(on->bookmarksTree()->serial, "Root");
  EXPECT_EQ(on->bookmarksTree()->title, "");
  EXPECT_FALSE(on->bookmarksTree()->hasEntries());
  // One-page frames add no entries.
  EXPECT_EQ(only(on->calls, "bookmarks"), (std::vector<std::string>{"bookmarks frame#0 Root"}));
}

TEST_F(Generation, NoPageFailsWithAWarning) {
  start();
  SStandInScript script;
  script.pagesPerFrame = {{0, 0}};
  auto doc = loaded(kFrame, script);
  EXPECT_FALSE(doc->generate());
  EXPECT_NE(pkg->log().find("! No pages could be created in the PDF document"), std::string::npos);
  EXPECT_TRUE(only(doc->calls, "draw").empty());
}

// The frame stands before the table of contents, so the limit has passed by the time the latter's
// turn comes. The absence of postProcess, the step ahead of its measuring, shows that it was
// skipped.
TEST_F(Generation, TimeRunningOutWhileMeasuringFails) {
  start();
  SStandInScript script;
  script.exceedWhileMeasuring = 0;
  auto doc = loaded(std::string(kFrame) + kToc, script);
  EXPECT_FALSE(doc->generate());
  EXPECT_NE(pkg->log().find("The time limit (10s) was exceeded during the production of Document"),
            std::string::npos);
  // The other frames were still measured; the table of contents was not.
  EXPECT_TRUE(only(doc->calls, "postProcess").empty());
  EXPECT_TRUE(only(doc->calls, "draw").empty());
  EXPECT_TRUE(doc->pages().empty());
}

// Unlike a limit passed while measuring, this one still lets generate() succeed: the undrawn pages
// stay in the document without content.
TEST_F(Generation, TimeRunningOutWhileDrawingLeavesTheLaterPagesBlank) {
  start();
  SStandInScript script;
  script.pagesPerFrame = {{0, 10}};
  script.exceedAfterDrawing = 3;
  auto doc = loaded(kFrame, script);
  ASSERT_TRUE(doc->generate());
  EXPECT_EQ(only(doc->calls, "draw"), (std::vector<std::string>{"draw 1", "draw 2", "draw 3"}));
  ASSERT_EQ(doc->pages().size(), 10u);
  // i counts from 0, so i < 3 stands for pages 1 to 3, and the blank range in the log starts at 4.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(doc->pages()[i]->content != nullptr, i < 3) << i;
  EXPECT_NE(pkg->log().find("! The time limit (10s) was exceeded during the generating of Document pages"),
            std::string::npos);
  EXPECT_NE(pkg->log().find("! Pages 4 to 10 of 10 were not drawn and stay blank"), std::string::npos);
}

TEST_F(Generation, TimeRunningOutOnTheLastPageLeavesNothingBlank) {
  start();
  SStandInScript script;
  script.pagesPerFrame = {{0, 2}};
  // The limit passes right after page 2 of 2, so the warning about the time is logged but there is
  // no range of blank pages to report.
  script.exceedAfterDrawing = 2;
  auto doc = loaded(kFrame, script);
  ASSERT_TRUE(doc->generate());
  EXPECT_NE(pkg->log().find("exceeded during the generating of Document pages"), std::string::npos);
  EXPECT_EQ(pkg->log().find("stay blank"), std::string::npos);
}

struct SCleanUpCase {
  const char* setting;  // the configuration member, "" for the default
  std::uint32_t pages;
  std::vector<std::uint32_t> during;  // pages after which a periodic clean-up runs
  bool before;                        // the clean-up before drawing
};

class CleanUps : public Generation, public testing::WithParamInterface<SCleanUpCase> {};

TEST_P(CleanUps, Schedule) {
  const SCleanUpCase& c = GetParam();
  // The setting is spliced into the configuration as it stands, so each non-empty case brings its
  // leading comma.
  start(c.setting);
  SStandInScript script;
  script.pagesPerFrame = {{0, c.pages}};
  auto doc = loaded(kFrame, script);
  ASSERT_TRUE(doc->generate());
  EXPECT_EQ(count("Memory optimisation before rendering " + std::to_string(c.pages) + " pages - [report]"),
            c.before ? 1u : 0u);
  // The total is checked first and then each expected page, which together rule out a clean-up on
  // another page. The " - [report]" after the number keeps page 20 from matching page 200.
  EXPECT_EQ(count("Memory optimisation on rendering page"), c.during.size());
  for (std::uint32_t p : c.during)
    EXPECT_EQ(count("Memory optimisation on rendering page " + std::to_string(p) + " - [report]"), 1u) << p;
  // Compares the document's own counter with the log: 450 pages at an interval of 200 give
  // clean-ups at 200 and 400 plus the one before drawing, 3 in all.
  EXPECT_EQ(doc->cleanUps, static_cast<int>(c.during.size()) + (c.before ? 1 : 0));
}

// The default behaves like an interval of 200. In these cases the clean-up before drawing comes
// only when there are more pages than the interval: 250 pages at 100 have it, while 200 pages at
// 200 get just the periodic one.
INSTANTIATE_TEST_SUITE_P(
    Generation, CleanUps,
    testing::Values(SCleanUpCase{"", 450, {200, 400}, true}, SCleanUpCase{R"(, "mem-opt-on-every-page": 200)", 450, {200, 400}, true},
                    SCleanUpCase{R"(, "mem-opt-on-every-page": 100)", 250, {100, 200}, true},
                    SCleanUpCase{R"(, "mem-opt-on-every-page": 200)", 200, {200}, false},
                    // Below 100 the setting reads as 0: no clean-up at all.
                    SCleanUpCase{R"(, "mem-opt-on-every-page": 50)", 450, {}, false},
                    SCleanUpCase{R"(, "mem-opt-on-every-page": 0)", 450, {}, false},
                    SCleanUpCase{R"(, "mem-opt-on-every-page": 500)", 450, {}, false}));

namespace {

// Kept outside the test because the callback is a plain function with no argument through which to
// hand it a container.
std::vector<int> g_values;
void recordProgress(std::int32_t value, std::int32_t, const char*) { g_values.push_back(value); }

}  // namespace

TEST_F(Generation, DrawingProgressClimbsOneHundredWithTwoStepsAPage) {
  start();
  SStandInScript script;
  script.pagesPerFrame = {{0, 4}};
  auto doc = loaded(kFrame, script);
  g_values.clear();
  // The progress state is global, so it is reset first, and before the callback is set, which
  // keeps the reset itself out of the recorded values.
  resetProgressBar();
  g_progressBar = SProgressBar{};
  g_setStatusCallback(recordProgress);
  // The result is held until the callback has been removed. Asserting at once could leave the test
  // with recordProgress still installed for the tests that follow.
  const bool ok = doc->generate();
  g_setStatusCallback(nullptr);
  ASSERT_TRUE(ok);
  // Measuring ends at 100 (the stand-in makes no steps); then eight steps over four pages.
  EXPECT_EQ(g_values, (std::vector<int>{100, 113, 125, 138, 150, 163, 175, 188, 200, 200}));
}

TEST_F(Generation, TheLayoutEngineMakesThePagesOfAnEmptyBody) {
  start();
  TPDFDocument doc("report.xml", false, "");
  const std::string xml = documentXml("<frame><region-body/></frame>");
  ASSERT_TRUE(doc.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
  EXPECT_TRUE(doc.generate());
  EXPECT_EQ(doc.pages().size(), 1u);
}
