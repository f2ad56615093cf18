// Pages drawn as soon as nothing changes them give the file of pages all drawn at the
// end: each document is generated both ways and the bytes compared. The regions that
// show the page count are drawn last, between the page's other parts; a region that
// waits for the count and also holds a link, or a table of contents that renumbers the
// pages, keeps the pages for the end, as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/morvik/reportdoc.h"
#include "commons/tags.h"
#include "pdf/document/document.h"
#include "pdf/production/layoutproduction.h"
#include "pdf/library/libmain.h"
#include "pdf/production/page.h"
#include "pdf/production/pageproduction.h"
#include "tests/production/forwardproduction.h"
#include "tests/pdf/loading.h"
#include "tests/support/pdffixture.h"
#include "tests/words/testfonts.h"

namespace {

// The layout engine's production, counting the pages it draws early.
class TWatchedProduction : public TForwardingProduction {
public:
  TWatchedProduction(TPDFDocument* doc, bool early, int* earlyPages)
      : TForwardingProduction(g_newLayoutProduction(doc), early), earlyPages_(earlyPages) {}

  bool drawEarly(SPage& page, TPaper& paper, TLinks& links, TPageRefMap& refs) override {
    const bool drawn = TForwardingProduction::drawEarly(page, paper, links, refs);
    if (drawn) ++*earlyPages_;
    return drawn;
  }

private:
  int* earlyPages_;
};

class TWatchedDocument : public TPDFDocument {
public:
  explicit TWatchedDocument(bool early) : TPDFDocument("report.xml", false, ""), early_(early) {}
  int earlyPages = 0;

protected:
  std::unique_ptr<TPageProduction> createPageProduction() override {
    return std::make_unique<TWatchedProduction>(this, early_, &earlyPages);
  }

private:
  bool early_;
};

// The dates "(D:YYYYMMDDhhmmss)" zeroed: two runs a second apart compare equal.
std::string withoutTimeStamps(std::string file) {
  for (std::size_t at = file.find("(D:"); at != std::string::npos; at = file.find("(D:", at + 3))
    for (std::size_t i = at + 3; i < file.size() && i < at + 17 && file[i] >= '0' && file[i] <= '9'; ++i)
      file[i] = '0';
  return file;
}

// A frame whose footer shows the page and the count, its body a run of pages.
std::string countedFrame(const std::string& footer, int pages, const std::string& lead = "") {
  std::string body;
  for (int p = 1; p <= pages; ++p)
    body += "<p style=\"page-break: after\">" + lead + "Sheet " + std::to_string(p) + " of the frame</p>";
  return "<frame><region-before><p>Head</p></region-before><region-after>" + footer +
         "</region-after><region-body>" + body + "</region-body></frame>";
}

// Titles kept with what follows, paragraphs that may not break and paragraphs that
// split across pages: blocks taken back onto the next page are placed again there.
std::string keptFrame(int sections) {
  std::string body;
  for (int s = 1; s <= sections; ++s) {
    body += "<title style=\"follow-next: always\">Part " + std::to_string(s) + "</title>";
    std::string words;
    for (int w = 0; w < 40 * (s % 5 + 1); ++w)
      words += std::string(reportdoc::kWords[(w * 7 + s) % reportdoc::kWordCount]) + " ";
    body += "<p>" + words + "</p>";
    body += "<p style=\"block-break: no\">" + words + "</p>";
    body += "<p>Before<br/>after, " + words + "</p>";
  }
  return "<frame><region-after><p>Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p></region-after>"
         "<region-body>" + body + "</region-body></frame>";
}

// The frames in a document styled as the benchmark's report.
std::string styled(const std::string& frames) {
  return documentXml("<output name=\"report\"/><style location=\"report.css\"/>" + frames);
}

const std::string kCountFooter = "<p>Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p>";

struct SCase {
  const char* name;
  std::string xml;
  bool earlyAll;  // every page drawn early, else none
};

class EarlyPages : public DocumentTest, public testing::WithParamInterface<SCase> {
protected:
  TempDir out;

  void SetUp() override {
    DocumentTest::SetUp();
    g_fontsLib = std::make_unique<TTestFontsLib>();
    pkg.write("report.css", reportdoc::kStyle);
  }
  void TearDown() override {
    g_fontsLib.reset();
    DocumentTest::TearDown();
  }
  // The saved file, and the pages drawn early.
  std::string generated(bool early, int& earlyPages, int& pages) {
    TWatchedDocument d(early);
    const std::string& xml = GetParam().xml;
    EXPECT_TRUE(d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
    EXPECT_TRUE(d.generate()) << pkg.log();
    EXPECT_TRUE(d.make());
    const std::string path = out / (early ? "early.pdf" : "late.pdf");
    EXPECT_EQ(d.save(path, false), 1);
    earlyPages = d.earlyPages;
    pages = static_cast<int>(d.pages().size());
    return path;
  }
};

TEST_P(EarlyPages, GiveTheBytesOfPagesDrawnAtTheEnd) {
  int early = 0, none = 0, pages = 0, samePages = 0;
  const std::string a = generated(true, early, pages);
  const std::string b = generated(false, none, samePages);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(pages, samePages);
  EXPECT_GT(pages, 1);
  EXPECT_EQ(early, GetParam().earlyAll ? pages : 0);
  EXPECT_TRUE(qpdfCheckClean(a));
  EXPECT_TRUE(withoutTimeStamps(readFile(a)) == withoutTimeStamps(readFile(b))) << "cmp " << a << " " << b;
  // The count reached every page that shows it.
  const std::string text = runTool({"pdftotext", a, "-"}).out;
  if (GetParam().xml.find("of <ng style=\"mode: pages") != std::string::npos) {
    EXPECT_NE(text.find("of " + std::to_string(pages)), std::string::npos) << text;
  }
}

// Once their pages are drawn, paragraphs of plain text let go of their text; one that
// holds an element keeps it, and so does every paragraph when nothing is drawn early.
class PlacedText : public EarlyPages {};

TEST_P(PlacedText, PlainParagraphsLetGoOfTheirTextOnceDrawn) {
  for (const bool early : {true, false}) {
    TWatchedDocument d(early);
    const std::string& xml = GetParam().xml;
    ASSERT_TRUE(d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
    ASSERT_TRUE(d.generate()) << pkg.log();
    int released = 0, kept = 0, withElements = 0;
    for (const TPDFObjectPtr& frame : d.frames())
      for (const TPDFObjectPtr& region : frame->children())
        for (const TPDFObjectPtr& block : region->children()) {
          if (region->tag() != Tag::RegionBody || block->tag() != Tag::P) continue;
          const bool holdsElement = std::any_of(block->children().begin(), block->children().end(),
                                                [](const TPDFObjectPtr& c) { return !c->asContentString(); });
          if (holdsElement) ++withElements;
          else if (block->children().empty()) ++released;
          else ++kept;
        }
    EXPECT_EQ(withElements, 30) << "early " << early;
    EXPECT_EQ(released, early ? 60 : 0);
    EXPECT_EQ(kept, early ? 0 : 60);
  }
}

// In the topics of the full report, tables and lists of plain content let go of their
// rows and items once drawn; a table keeps its columns and every topic its title (the
// outline), and the file is the one made when every page is drawn at the end.
TEST_P(PlacedText, PlainTablesAndListsLetGoOfTheirRowsOnceDrawn) {
  pkg.write("report.css", reportdoc::kFullStyle);
  // The header's entries are bold.
  auto fonts = std::make_unique<TTestFontsLib>();
  fonts->alias("times", Weight::Bold, Style::Normal, "helvetica");
  g_fontsLib = std::move(fonts);
  const std::string xml = reportdoc::fullReportXml(12);
  std::string files[2];
  for (const bool early : {true, false}) {
    TWatchedDocument d(early);
    ASSERT_TRUE(d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
    ASSERT_TRUE(d.generate()) << pkg.log();
    std::size_t rows = 0, items = 0, columns = 0, titles = 0, topics = 0;
    for (const TPDFObjectPtr& frame : d.frames())
      for (const TPDFObjectPtr& region : frame->children())
        for (const TPDFObjectPtr& topic : region->children()) {
          if (region->tag() != Tag::RegionBody || topic->tag() != Tag::Topic) continue;
          ++topics;
          for (const TPDFObjectPtr& block : topic->children()) {
            if (block->tag() == Tag::Title) titles += block->children().size();
            if (block->tag() == Tag::Ul) items += block->children().size();
            if (block->tag() != Tag::Table) continue;
            for (const TPDFObjectPtr& group : block->children())
              (group->tag() == Tag::Columns ? columns : rows) += group->children().size();
          }
        }
    EXPECT_EQ(topics, 12u);
    EXPECT_EQ(titles, 12u) << "early " << early;
    EXPECT_EQ(columns, 12u * 3) << "early " << early;
    EXPECT_EQ(rows, early ? 0u : 12u * 16);
    EXPECT_EQ(items, early ? 0u : 12u * 5);
    ASSERT_TRUE(d.make());
    files[early] = out / (early ? "early.pdf" : "late.pdf");
    ASSERT_EQ(d.save(files[early], false), 1);
  }
  EXPECT_TRUE(withoutTimeStamps(readFile(files[1])) == withoutTimeStamps(readFile(files[0])))
      << "cmp " << files[1] << " " << files[0];
}

INSTANTIATE_TEST_SUITE_P(
    Documents, EarlyPages,
    testing::Values(
        SCase{"Report", reportdoc::reportXml(12), true},
        // More pages than the count's first guess has digits, in two frames.
        SCase{"TwoFrames", styled(countedFrame(kCountFooter, 7) + countedFrame(kCountFooter, 5)), true},
        // The body itself shows the count: the body region is drawn last.
        SCase{"CountInTheBody",
              styled(countedFrame("<p>Page <ng style=\"mode: page\"/></p>", 3,
                                       "<ng style=\"mode: pages\"/> pages, this <ng style=\"mode: next-page\"/>-1. ")),
              true},
        // A link beside the count: its records keep the page order, the pages wait.
        SCase{"LinkedCount",
              styled(countedFrame("<p link=\"top\">Page <ng style=\"mode: pages\"/></p>", 3,
                                       "<title linkref=\"top\">Top</title>")),
              false},
        // A table of contents renumbers what follows it.
        SCase{"WithToc",
              styled("<toc><region-body><title tagged=\"t1\">Contents</title></region-body></toc>" +
                          countedFrame(kCountFooter, 3)),
              false},
        SCase{"KeptTogether", styled(keptFrame(30)), true},
        // No count anywhere: nothing waits.
        SCase{"NoCount", styled(countedFrame("<p>Page <ng style=\"mode: page\"/></p>", 4)), true}),
    [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Documents, PlacedText, testing::Values(SCase{"KeptTogether", styled(keptFrame(30)), true}),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace
