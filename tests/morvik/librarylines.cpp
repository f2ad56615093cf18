// The library's log lines as morvik shows them: which line of a failed document is its
// error, the tails meant for the log file, the time limit's hint, and the catalogue.
#include "outside/morvik/librarylines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = SShownLine::Kind;

struct SCase {
  const char* name;
  std::vector<std::string> lines;  // as the library prints them, without the time stamp
  bool succeeded;
  std::vector<SShownLine> shown;
  bool drawingOutOfTime = false;
  bool convertingOutOfTime = false;
};

const std::string kHint = "; lift it with -t SECONDS, or -t 0 for no limit";

class LibraryLines : public testing::TestWithParam<SCase> {};

TEST_P(LibraryLines, ShowsWhatTheUserNeeds) {
  const SCase& c = GetParam();
  TLibraryLines lines;
  lines.startDocument();
  std::vector<SShownLine> shown;
  for (const std::string& l : c.lines)
    for (SShownLine& s : lines.take("[2026-01-01 00:00:00] " + l)) shown.push_back(std::move(s));
  for (SShownLine& s : lines.finish(c.succeeded)) shown.push_back(std::move(s));
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(lines.drawingOutOfTime(), c.drawingOutOfTime);
  EXPECT_EQ(lines.convertingOutOfTime(), c.convertingOutOfTime);
}

INSTANTIATE_TEST_SUITE_P(
    Morvik, LibraryLines,
    testing::Values(
        SCase{"WarningsOfASuccessStayWarnings",
              {": Page 1/1", "! first", "! second"},
              true,
              {{K::Info, "Page 1/1"}, {K::Warning, "first"}, {K::Warning, "second"}}},
        SCase{"TheLastWarningOfAFailureIsItsError",
              {"! Line 5: Element 'p': This element is not expected."},
              false,
              {{K::Error, "Line 5: Element 'p': This element is not expected."}}},
        SCase{"NotWellFormedShowsTheCauseOnly",
              {"! Could not load XML document 'report.xml'",
               "! Opening and ending tag mismatch: p line 3 and document (line 4, column 12)"},
              false,
              {{K::Error, "Opening and ending tag mismatch: p line 3 and document (line 4, column 12)"}}},
        SCase{"ALoadFailureAfterItsCauseIsDropped",
              {"! Xsd schema file if missing", "! Could not load xml document report.xml"},
              false,
              {{K::Error, "Xsd schema file if missing"}}},
        SCase{"GeneratingFailedLosesPrefixAndTail",
              {"! a warning", "! Generating document failed: The element <p> cannot be placed document - [report]",
               ": report.xml -> End"},
              false,
              {{K::Warning, "a warning"},
               {K::Info, "report.xml -> End"},
               {K::Error, "The element <p> cannot be placed"}}},
        SCase{"TheBuilderTailWithoutDocument",
              {"! Generating document failed: boom - [report.xml]"},
              false,
              {{K::Error, "boom"}}},
        SCase{"LibPdfTailIsDropped",
              {"! Failed to load CSS into the document (LibPDF)"},
              true,
              {{K::Warning, "Failed to load CSS into the document"}}},
        SCase{"TimeLimitWhileMeasuringIsTheErrorWithAHint",
              {"! The time limit (1s) was exceeded during the production of Document", "! later"},
              false,
              {{K::Warning, "later"},
               {K::Error, "The time limit (1s) was exceeded during the production of Document" + kHint}}},
        SCase{"TimeLimitWhileDrawingIsAWarningAndMarksTheRun",
              {"! The time limit (1s) was exceeded during the generating of Document pages",
               "! Pages 4 to 10 of 10 were not drawn and stay blank"},
              true,
              {{K::Warning, "The time limit (1s) was exceeded during the generating of Document pages" + kHint},
               {K::Warning, "Pages 4 to 10 of 10 were not drawn and stay blank"}},
              true},
        // Out of time as the last page was drawn: the PDF is whole.
        SCase{"TimeLimitAfterTheLastPageIsAWarningOnly",
              {"! The time limit (1s) was exceeded during the generating of Document pages"},
              true,
              {{K::Warning, "The time limit (1s) was exceeded during the generating of Document pages" + kHint}}},
        SCase{"TimeLimitWhileConvertingImagesIsAWarningAndMarksTheRun",
              {"! The time limit (1s) was exceeded while converting images: the others keep their own colours"},
              true,
              {{K::Warning,
                "The time limit (1s) was exceeded while converting images: the others keep their own colours" + kHint}},
              false,
              true},
        SCase{"NoCatalogueIsInformation",
              {"! File catalog.json doesn't exists", "! File catalog.json doesn't exists"},
              true,
              {{K::Info, "no fonts catalogue in the package or the home (resources/fonts/catalog.json): the "
                         "standard fonts are used"}}},
        SCase{"LinesWithoutAMarkPassAsTheyAre",
              {"plain text"},
              true,
              {{K::Plain, "plain text"}}}),
    [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

// A style sheet the library cannot load is named: the library's line does not say which.
TEST(LibraryLinesRun, NamesTheStyleSheetsTheLibraryLookedFor) {
  TLibraryLines lines;
  lines.startDocument({"url(http://127.0.0.1:9/x.css)"});
  EXPECT_TRUE(lines.take("! Failed to load CSS into the document (LibPDF)").empty());
  EXPECT_EQ(lines.finish(true),
            (std::vector<SShownLine>{{K::Warning, "Failed to load CSS into the document: the style sheet "
                                                  "'url(http://127.0.0.1:9/x.css)' cannot be read"}}));
  lines.startDocument({"res://a.css", "res://b.css"});
  lines.take("! Failed to load CSS into the document (LibPDF)");
  EXPECT_EQ(lines.finish(true), (std::vector<SShownLine>{{K::Warning, "Failed to load CSS into the document: one of "
                                                                      "the style sheets 'res://a.css', 'res://b.css' "
                                                                      "cannot be read"}}));
}

// The catalogue is mentioned once in a run of several documents; the drawing mark is
// the document's own.
TEST(LibraryLinesRun, CatalogueOncePerRunDrawingMarkPerDocument) {
  TLibraryLines lines;
  lines.startDocument();
  EXPECT_EQ(lines.take("! File catalog.json doesn't exists").size(), 1u);
  lines.take("! The time limit (1s) was exceeded during the generating of Document pages");
  lines.take("! Pages 2 to 3 of 3 were not drawn and stay blank");
  lines.finish(true);
  EXPECT_TRUE(lines.drawingOutOfTime());
  lines.startDocument();
  EXPECT_FALSE(lines.drawingOutOfTime());
  EXPECT_TRUE(lines.take("! File catalog.json doesn't exists").empty());
  EXPECT_TRUE(lines.finish(true).empty());
}

}  // namespace
