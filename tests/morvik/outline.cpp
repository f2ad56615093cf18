// Lists, topics, line breaks and the outline through morvik and the real library, read
// back with real tools: markers and numbers with pdftotext, line positions with its
// boxes, the outline with qpdf's JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

// Pages of 300 x 300 points with 20 points of margin: 260 points of body.
const char* kStyle = R"(
document { make-bookmarks: true; }
frame { width: 300pt; height: 300pt; margin: 20pt; font-family: helvetica; font-size: 10pt; line-height: 12pt; }
ul.disc { list-style-type: disc; }
ul.circle { list-style-type: circle; }
ul.square { list-style-type: square; }
ul.none { list-style-type: none; }
ul.decimal { list-style-type: decimal; }
ol.lz { list-style-type: decimal-leading-zero; }
ol.alpha { list-style-type: lower-alpha; }
ol.upper { list-style-type: upper-alpha; }
ul.spaced { marker-space: 20pt; }
ul.padded { padding-left: 15pt; padding-right: 15pt; }
ol.five { start: 5; }
ol.minus { start: -2; }
ol.huge { list-style-type: lower-alpha; start: 1114100; }
ol.surrogate { list-style-type: upper-alpha; start: 55232; }
ol.g { group: g; }
ol.avoid { group: k; block-break: avoid; }
ol.k { group: k; }
p.gap { height: 200pt; }
p.tall { height: 240pt; }
p.near { height: 220pt; }
p.pb { page-break: before; }
br.twenty { line-height: 20pt; }
br.margins { line-height: 10pt; margin-top: 5pt; margin-bottom: 7pt; padding-top: 3pt; }
br.auto { height: auto; }
br.painted { line-height: 10pt; background-color: red; border: 2pt solid red; }
title.nohead { heading-number-format: hide; }
title.spaced { font-size: 14pt; margin-top: 10pt; margin-bottom: 4pt; }
)";

struct SWord {
  std::string text;
  int page = 0;
  float x = 0, y = 0;
};

class Outline : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  bool format(const std::string& content, const std::string& style = kStyle) {
    pkg.write("doc.css", style);
    const std::string doc =
        pkg.write("doc.xml", documentXml("<output name=\"doc\"/>\n<style location=\"doc.css\"/>\n" + content));
    pdf = out / "doc.pdf";
    run = runTool({kMorvik, doc, "-o", pdf, "-t", "0", "-v"});
    return run.code == 0;
  }
  bool body(const std::string& blocks) { return format("<frame><region-body>" + blocks + "</region-body></frame>"); }
  int pages() const { return std::stoi(runTool({"qpdf", "--show-npages", pdf}).out); }
  std::string text(int page = 0) const {
    std::vector<std::string> args{"pdftotext", "-layout"};
    if (page) args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    args.insert(args.end(), {pdf, "-"});
    return runTool(args).out;
  }
  // The lines of the text, blanks squeezed, empty lines left out.
  std::vector<std::string> lines(int page = 0) const {
    std::vector<std::string> outLines;
    std::istringstream in(text(page));
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string squeezed;
      for (std::string w; words >> w;) squeezed += (squeezed.empty() ? "" : " ") + w;
      if (!squeezed.empty()) outLines.push_back(squeezed);
    }
    return outLines;
  }
  // Every word with its page and the top-left corner of its box.
  std::vector<SWord> words() const {
    std::vector<SWord> found;
    const std::string html = runTool({"pdftotext", "-bbox", pdf, "-"}).out;
    int page = 0;
    for (std::size_t at = 0; at < html.size();) {
      const std::size_t nextPage = html.find("<page ", at);
      const std::size_t nextWord = html.find("<word ", at);
      if (nextWord == std::string::npos) break;
      if (nextPage != std::string::npos && nextPage < nextWord) {
        ++page;
        at = nextPage + 1;
        continue;
      }
      SWord w;
      w.page = page;
      std::sscanf(html.c_str() + nextWord, "<word xMin=\"%f\" yMin=\"%f\"", &w.x, &w.y);
      const std::size_t open = html.find('>', nextWord) + 1;
      w.text = html.substr(open, html.find("</word>", open) - open);
      found.push_back(w);
      at = open;
    }
    return found;
  }
  SWord word(const std::string& t) const {
    for (const SWord& w : words())
      if (w.text == t) return w;
    ADD_FAILURE() << "no word " << t;
    return {};
  }
  nlohmann::json outlines() const {
    const SToolRun q = runTool({"qpdf", "--json", "--json-key=outlines", pdf});
    EXPECT_EQ(q.code, 0) << q.err;
    EXPECT_EQ(q.err, "");  // no warnings
    return nlohmann::json::parse(q.out)["outlines"];
  }
  void clean() const {
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  }
  // What the library logged: warnings and, with -v, information lines.
  std::string log() const { return run.err; }
};

// The titles of an outline level, with their pages and nesting: "A@1(A1@1)".
std::string shape(const nlohmann::json& level) {
  std::string s;
  for (const auto& e : level) {
    if (!s.empty()) s += " ";
    s += e["title"].get<std::string>() + "@" + std::to_string(e.value("destpageposfrom1", 0));
    if (!e["kids"].empty()) s += "(" + shape(e["kids"]) + ")";
  }
  return s;
}

std::string items(const std::string& cls, const std::vector<std::string>& texts, const char* tag = "ul") {
  std::string s = std::string("<") + tag + (cls.empty() ? "" : " class=\"" + cls + "\"") + ">";
  for (const std::string& t : texts) s += "<li>" + t + "</li>";
  return s + "</" + tag + ">";
}

}  // namespace

// ---- Markers ----

TEST_F(Outline, MarkersByListTypeStartAndGroup) {
  struct SCase {
    std::string list;
    std::vector<std::string> expected;
  };
  const SCase cases[] = {
      {items("", {"a", "b"}), {"– a", "– b"}},
      {items("disc", {"a"}), {"● a"}},
      {items("circle", {"a"}), {"❍ a"}},
      {items("square", {"a"}), {"■ a"}},
      {items("none", {"a"}), {"a"}},
      // A numbered type gives the same text on every item of a ul.
      {items("decimal", {"a", "b"}), {"1. a", "1. b"}},
      {items("", {"a", "b", "c"}, "ol"), {"1. a", "2. b", "3. c"}},
      {items("five", {"a", "b"}, "ol"), {"5. a", "6. b"}},
      {items("minus", {"a", "b", "c"}, "ol"), {"-2. a", "-1. b", "0. c"}},
      {items("lz", {"a", "b"}, "ol"), {"01. a", "02. b"}},
      {items("alpha", {"x", "y"}, "ol"), {"a. x", "b. y"}},
      {items("upper", {"x", "y"}, "ol"), {"A. x", "B. y"}},
      // No character has these codes: the number shows in decimal.
      {items("huge", {"x", "y"}, "ol"), {"1114100. x", "1114101. y"}},
      {items("surrogate", {"x"}, "ol"), {"55232. x"}},
      // Two lists of one group count on; without group each starts again.
      {items("g", {"a", "b"}, "ol") + items("g", {"c"}, "ol") + items("", {"d"}, "ol"),
       {"1. a", "2. b", "3. c", "1. d"}},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(body(c.list)) << run.err;
    clean();
    EXPECT_EQ(lines(), c.expected) << c.list;
    EXPECT_EQ(text().find('?'), std::string::npos) << c.list;
  }
}

// An item takes its number when it starts, whatever its first content: an empty item
// shows its marker on a line of its own, an item that opens with a list shows its marker
// on that list's first line, in front of the inner item's.
TEST_F(Outline, EveryItemTakesItsNumberAndShowsItsMarker) {
  struct SCase {
    std::string list;
    std::vector<std::string> expected;
  };
  const SCase cases[] = {
      {"<ol><li><ol><li>a</li></ol></li><li>b</li></ol>", {"1. 1. a", "2. b"}},
      {"<ol><li><ol><li>a</li><li>a2</li></ol></li><li>b</li></ol>", {"1. 1. a", "2. a2", "2. b"}},
      {"<ol><li><ol><li><ol><li>x</li></ol></li></ol></li><li>y</li></ol>", {"1. 1. 1. x", "2. y"}},
      {"<ol><li/><li>b</li><li><p/></li><li>c</li></ol>", {"1.", "2. b", "3.", "4. c"}},
      {"<ul><li><ul><li>in</li></ul></li><li/></ul>", {"– – in", "–"}},
      {"<ol><li>a<ol><li>inner</li></ol></li><li>b</li></ol>", {"1. a", "1. inner", "2. b"}},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(body(c.list)) << run.err;
    clean();
    EXPECT_EQ(lines(), c.expected) << c.list;
  }
  // The outer marker stands first on the line, the inner one after it.
  ASSERT_TRUE(body("<ol><li><ol class=\"alpha\"><li>a</li></ol></li></ol>")) << run.err;
  const SWord outer = word("1."), inner = word("a."), text = word("a");
  EXPECT_EQ(outer.y, inner.y);
  EXPECT_LT(outer.x, inner.x);
  EXPECT_LT(inner.x, text.x);
}

TEST_F(Outline, TheTwentySeventhLowerAlphaItemShowsTheCharacterAfterZ) {
  std::vector<std::string> texts;
  for (int i = 0; i < 27; ++i) texts.push_back("i" + std::to_string(i + 1));
  ASSERT_TRUE(body(items("alpha", texts, "ol"))) << run.err;
  const std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 27u);
  EXPECT_EQ(l[25], "z. i26");
  EXPECT_EQ(l[26], "{. i27");
}

TEST_F(Outline, TheMarkerStandsOnTheFirstLineAndItsBoxOnTheLaterOnes) {
  const std::string longItem = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi "
                               "rho sigma tau upsilon phi chi psi omega";
  ASSERT_TRUE(body(items("", {longItem}, "ol") + "<ol><li><p>first para</p><p>second para</p></li></ol>")) << run.err;
  const std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0].rfind("1. alpha", 0), 0u) << l[0];
  EXPECT_EQ(l[1].find("1."), std::string::npos) << l[1];
  // The later lines start where the text of the first line starts: beside the marker.
  const SWord alpha = word("alpha");
  EXPECT_NEAR(word(l[1].substr(0, l[1].find(' '))).x, alpha.x, 0.5f);
  EXPECT_GT(alpha.x, word("1.").x);
  // The second paragraph of an item takes the box without mark.
  EXPECT_NEAR(word("second").x, word("first").x, 0.5f);
  EXPECT_EQ(lines().back(), "second para");
}

// Every marker takes on the first line the room its box keeps on the later ones, also
// one the standard font shows by a byte of its own code page (the en dash): the text
// of all lines starts at one place and ends inside the list.
TEST_F(Outline, TheFirstLineStandsWhereTheLaterLinesStand) {
  const std::string longItem = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi "
                               "rho sigma tau upsilon phi chi psi omega";
  struct SCase {
    const char* cls;
    const char* marker;
    float right;  // where the list's content ends
  };
  const SCase cases[] = {{"", "\u2013", 280.0f},
                         {"disc", nullptr, 280.0f},
                         {"spaced", "\u2013", 280.0f},
                         {"padded", "\u2013", 265.0f}};
  for (const SCase& c : cases) {
    ASSERT_TRUE(body(items(c.cls, {longItem}))) << run.err;
    const std::vector<std::string> l = lines();
    ASSERT_GE(l.size(), 2u) << c.cls;
    if (c.marker) {
      EXPECT_EQ(l[0].rfind(c.marker, 0), 0u) << c.cls << ": " << l[0];
    }
    const std::string second = l[1].substr(0, l[1].find(' '));
    EXPECT_NEAR(word(second).x, word("alpha").x, 0.5f) << c.cls;
    // The last word of the first line ends inside the list.
    const std::string last = l[0].substr(l[0].rfind(' ') + 1);
    const std::string html = runTool({"pdftotext", "-bbox", pdf, "-"}).out;
    const std::size_t at = html.find(">" + last + "</word>");
    ASSERT_NE(at, std::string::npos) << c.cls;
    const std::size_t from = html.rfind("xMax=\"", at);
    EXPECT_LE(std::stof(html.substr(from + 6)), c.right + 0.01f) << c.cls << ": " << last;
  }
}

TEST_F(Outline, AnItemWithoutListAroundItAndAnEmptyListShowNoMarker) {
  // Not valid against the schema: formatted without validation.
  pkg.write("doc.css", kStyle);
  const std::string doc = pkg.write(
      "doc.xml", documentXml("<output name=\"doc\"/>\n<style location=\"doc.css\"/>\n<frame><region-body>"
                             "<ul/><collection><li>lonely</li></collection><p>after</p></region-body></frame>"));
  pdf = out / "doc.pdf";
  run = runTool({kMorvik, doc, "-o", pdf, "-t", "0", "-v", "--no-validate"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(lines(), (std::vector<std::string>{"lonely", "after"}));
}

TEST_F(Outline, APageBreakAskedInsideAnItemIsIgnored) {
  ASSERT_TRUE(body("<ol><li><p>one</p><p class=\"pb\">two</p></li><li>three</li></ol>")) << run.err;
  EXPECT_EQ(pages(), 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"1. one", "two", "2. three"}));
  EXPECT_NE(log().find("Page break property does'nt work elements under <li>"), std::string::npos);
}

// ---- Numbering over pages ----

TEST_F(Outline, NumbersSurvivePageBreaks) {
  // 21 lines of 12 points fill a page: items 1..n over three pages, every number once.
  std::vector<std::string> texts;
  for (int i = 1; i <= 50; ++i) texts.push_back("item" + std::to_string(i));
  ASSERT_TRUE(body(items("", texts, "ol"))) << run.err;
  clean();
  EXPECT_EQ(pages(), 3);
  std::vector<std::string> expected;
  for (int i = 1; i <= 50; ++i) expected.push_back(std::to_string(i) + ". item" + std::to_string(i));
  EXPECT_EQ(lines(), expected);
}

TEST_F(Outline, AnItemThatBreaksOverAPageMovesOnWithItsNumber) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += " w" + std::to_string(i);
  ASSERT_TRUE(body("<p class=\"gap\">gap</p>" + items("", {"first", "second" + words, "third"}, "ol"))) << run.err;
  clean();
  std::string all;
  for (const std::string& l : lines()) all += l + "\n";
  for (const char* n : {"1. first", "2. second", "3. third"}) {
    const std::size_t at = all.find(n);
    EXPECT_NE(at, std::string::npos) << n << "\n" << all;
    EXPECT_EQ(all.find(n, at + 1), std::string::npos) << n << " twice\n" << all;
  }
  EXPECT_LT(all.find("1. first"), all.find("2. second"));
  EXPECT_LT(all.find("2. second"), all.find("3. third"));
}

TEST_F(Outline, AnItemTallerThanAPageIsSplitAtLast) {
  std::string words;
  for (int i = 0; i < 400; ++i) words += " w" + std::to_string(i);
  ASSERT_TRUE(body(items("", {"one", "two" + words, "three"}, "ol"))) << run.err;
  clean();
  std::string all = text();
  EXPECT_NE(all.find("w399"), std::string::npos);
  EXPECT_NE(all.find("3. three"), std::string::npos);
  EXPECT_EQ(all.find("4."), std::string::npos);
}

// Moved on, an item that starts its page would start the next one just the same: it is
// split there, at any depth (nested lists each moved it once more, leaving empty pages,
// and a list in an item's first line never found its page).
TEST_F(Outline, AnItemTallerThanThePageItStartsIsSplitThere) {
  std::string words;
  for (int i = 0; i < 400; ++i) words += " w" + std::to_string(i);
  for (const std::string& list : {"<ol><li>" + words + "</li></ol>", "<ul><li><ol><li>" + words + "</li></ol></li></ul>",
                                  "<ol><li><ul><li><ol><li>" + words + "</li></ol></li></ul></li></ol>"}) {
    ASSERT_TRUE(body(list)) << list << "\n" << run.err;
    clean();
    EXPECT_EQ(word("w0").page, 1) << list;
    EXPECT_EQ(word("w399").page, pages()) << list;
  }
}

TEST_F(Outline, AListKeptTogetherAndMovedWholeKeepsItsGroupsNumbers) {
  // The second list of group k continues the first; kept together, it moves to page 2
  // whole and still counts on from 3.
  ASSERT_TRUE(body(items("k", {"a", "b"}, "ol") + "<p class=\"gap\">gap</p>" +
                   items("avoid", {"c", "d", "e"}, "ol")))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 2);
  EXPECT_EQ(lines(2), (std::vector<std::string>{"3. c", "4. d", "5. e"}));
}

TEST_F(Outline, TenThousandItems) {
  std::string list = "<ol>";
  for (int i = 1; i <= 10000; ++i) list += "<li>n</li>";
  list += "</ol>";
  ASSERT_TRUE(body(list)) << run.err;
  const std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 10000u);
  EXPECT_EQ(l.front(), "1. n");
  EXPECT_EQ(l.back(), "10000. n");
}

// ---- Line breaks ----

TEST_F(Outline, ABreakInsideAParagraphEndsTheLine) {
  ASSERT_TRUE(body("<p>one two<br/>three</p><p><br/>four</p>")) << run.err;
  clean();
  EXPECT_EQ(lines(), (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_NEAR(word("three").y - word("one").y, 12.0f, 0.5f);
  EXPECT_EQ(word("three").x, word("one").x);
}

TEST_F(Outline, BreakHeightsBetweenBlocks) {
  struct SCase {
    const char* br;
    float height;
  };
  const SCase cases[] = {
      {"<br/>", 12},                         // the line height it inherits
      {"<br class=\"twenty\"/>", 20},        // its own line height
      {"<br class=\"margins\"/>", 5 + 3 + 10 + 7},
      {"<br class=\"painted\"/>", 10},       // its border takes no room
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(body(std::string("<p>a</p><p>b</p>") + c.br + "<p>c</p>")) << run.err;
    clean();
    const float line = word("b").y - word("a").y;
    EXPECT_NEAR(word("c").y - word("b").y - line, c.height, 0.5f) << c.br;
  }
  // A break whose own and whose parent's line height are auto is as high as the
  // parent's font.
  ASSERT_TRUE(format("<frame><region-body><collection class=\"big\"><p>a</p><p>b</p><br/><p>c</p></collection>"
                     "</region-body></frame>",
                     "frame { width: 300pt; height: 300pt; margin: 20pt; font-family: helvetica; }\n"
                     "collection.big { font-size: 18pt; }"))
      << run.err;
  EXPECT_NEAR(word("c").y - word("b").y - (word("b").y - word("a").y), 18.0f, 0.5f);
  // With height auto the break fills the rest of the column: what follows goes on.
  ASSERT_TRUE(body("<p>a</p><br class=\"auto\"/><p>b</p>")) << run.err;
  clean();
  EXPECT_EQ(pages(), 2);
  EXPECT_EQ(lines(2), (std::vector<std::string>{"b"}));
}

TEST_F(Outline, APaintedBreakDrawsNothing) {
  ASSERT_TRUE(body("<br class=\"painted\"/>")) << run.err;
  clean();
  const SGrayImage page = renderPage(pdf, 1, 72);
  ASSERT_GT(page.width, 0);
  for (unsigned char p : page.pixels) ASSERT_EQ(p, 255);
}

// ---- Topics and the outline ----

TEST_F(Outline, ThreeLevelsOfTopicsGiveAThreeLevelOutline) {
  ASSERT_TRUE(body("<topic><title>A</title><p>x</p><topic><title>A1</title><topic><title>A11</title></topic>"
                   "</topic><p>between</p><topic><title>A2</title></topic></topic><topic><title>B</title></topic>"))
      << run.err;
  clean();
  EXPECT_EQ(shape(outlines()), "A@1(A1@1(A11@1) A2@1) B@1");
}

TEST_F(Outline, EachFramesEntriesFollowTheEarlierFrames) {
  ASSERT_TRUE(format("<frame><region-body><topic><title>One</title></topic><topic><title>Two</title></topic>"
                     "</region-body></frame><frame><region-body><topic><title>Three</title>"
                     "<topic><title>Three.1</title></topic></topic></region-body></frame>"))
      << run.err;
  clean();
  EXPECT_EQ(shape(outlines()), "One@1 Two@1 Three@2(Three.1@2)");
}

TEST_F(Outline, AHeadingPushedToTheNextPageTakesThatPage) {
  // The title fits below the tall block but keeps with its text (follow-next), which
  // does not: both move to page 2.
  ASSERT_TRUE(body("<topic><title>First</title><p class=\"near\">tall</p></topic>"
                   "<topic><title>Pushed</title><p>its text</p></topic>"))
      << run.err;
  clean();
  ASSERT_EQ(pages(), 2);
  EXPECT_EQ(word("Pushed").page, 2);
  const nlohmann::json o = outlines();
  EXPECT_EQ(shape(o), "First@1 Pushed@2");
  // It points at the top of its page body: the page height less the top margin.
  EXPECT_NEAR(o[1]["dest"][3].get<double>(), 280.0, 0.01);
}

// A topic broken over a page stacks its first piece again: the title keeps the space
// above it, and the block after it stands where it stands without the topic around.
TEST_F(Outline, ATopicRunningOverAPageLaysOutAsItsBlocksAlone) {
  std::string rest = "<p>";
  for (int i = 0; i < 400; ++i) rest += " r" + std::to_string(i);
  rest += "</p>";
  const std::string title = "<title class=\"spaced\">Heading</title>";
  const std::string afterTitle[] = {
      "<p>next block</p>",
      "<ol><li>next item</li></ol>",
      "<table><columns count=\"2\"/><theader><trow><entry>next</entry><entry>head</entry></trow></theader>"
      "<tbody><trow><entry>a</entry><entry>b</entry></trow></tbody></table>",
  };
  // Where the words of page 1 stand, to a hundredth of a point.
  auto page1 = [this] {
    std::vector<std::string> at;
    char xy[40];
    for (const SWord& w : words())
      if (w.page == 1) {
        std::snprintf(xy, sizeof xy, " %.2f %.2f", w.x, w.y);
        at.push_back(w.text + xy);
      }
    return at;
  };
  const std::string outer = "<title class=\"nohead\">Outer</title>";
  for (const std::string& next : afterTitle) {
    // Alone, in a topic, and nested as in a report: the inner topic runs over the page
    // inside the outer one.
    const std::string blocks = title + next + rest;
    ASSERT_TRUE(body(blocks)) << run.err;
    ASSERT_GE(pages(), 2) << next;
    const std::vector<std::string> bare = page1();
    ASSERT_TRUE(body("<topic>" + blocks + "</topic>")) << run.err;
    clean();
    EXPECT_EQ(page1(), bare) << next;
    ASSERT_TRUE(body(outer + blocks)) << run.err;
    const std::vector<std::string> bareNested = page1();
    ASSERT_TRUE(body("<topic>" + outer + "<topic>" + blocks + "</topic></topic>")) << run.err;
    clean();
    EXPECT_EQ(page1(), bareNested) << next;
  }
}

TEST_F(Outline, ATopicWithoutTitleKeepsItsEntry) {
  ASSERT_TRUE(body("<topic><p>no title</p></topic><topic><title>Next</title></topic>")) << run.err;
  clean();
  const nlohmann::json o = outlines();
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0]["title"], "Title?");
  // No view points at it: it has no destination, and no reader warns about it.
  EXPECT_TRUE(o[0]["dest"].is_null()) << o[0];
  EXPECT_EQ(o[1]["title"], "Next");
  EXPECT_NE(log().find("Something went wrong, topic first child object should always be title!"), std::string::npos);
  EXPECT_NE(log().find("Invalid page number 0 for resoling page object"), std::string::npos);
  // Only a title looks its entry up: paragraphs of a topic do not.
  EXPECT_EQ(log().find("Bookmark not found"), std::string::npos);
}

TEST_F(Outline, ManySiblingsAndDeepNesting) {
  std::string siblings;
  for (int i = 0; i < 2000; ++i) siblings += "<topic><title>t</title><p>.</p></topic>";
  std::string nested, closing;
  for (int i = 0; i < 100; ++i) {
    nested += "<topic><title>d" + std::to_string(i) + "</title><p>.</p>";
    closing += "</topic>";
  }
  ASSERT_TRUE(body(siblings + nested + closing)) << run.err;
  clean();
  const nlohmann::json o = outlines();
  ASSERT_EQ(o.size(), 2001u);
  // qpdf shows fifty levels: the nesting below them is read from mutool's outline.
  nlohmann::json level = o[2000];
  for (int i = 0; i < 49; ++i) {
    ASSERT_EQ(level["title"], "d" + std::to_string(i));
    ASSERT_EQ(level["kids"].size(), 1u);
    level = level["kids"][0];
  }
  const SToolRun m = runTool({"mutool", "show", pdf, "outline"});
  std::istringstream in(m.out);
  int depth = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos || line.compare(quote, 2, "\"d") != 0) continue;
    const int tabs = static_cast<int>(std::count(line.begin(), line.begin() + static_cast<long>(quote), '\t'));
    EXPECT_EQ(line.substr(quote + 1, line.find('"', quote + 1) - quote - 1), "d" + std::to_string(depth));
    EXPECT_EQ(tabs, depth + 1) << line;
    ++depth;
  }
  EXPECT_EQ(depth, 100);
}

TEST_F(Outline, WithoutEntriesThereIsNoOutline) {
  ASSERT_TRUE(body("<p>no topic</p>")) << run.err;
  clean();
  EXPECT_TRUE(outlines().empty());
  EXPECT_EQ(readFile(pdf).find("/Outlines"), std::string::npos);
}

// The whole road: three levels of topics over two frames, headings pushed on, lists of
// every kind and a break inside a paragraph. Every outline entry points at the page
// where its heading stands.
TEST_F(Outline, EndToEnd) {
  ASSERT_TRUE(format(
      "<frame><region-body>"
      "<topic><title>Lists</title><p>Lines<br/>broken</p>" +
      items("", {"dash"}) + items("disc", {"disc"}) + items("circle", {"circle"}) + items("square", {"square"}) +
      items("", {"one", "two"}, "ol") + items("alpha", {"x", "y"}, "ol") +
      "<topic><title>Deeper</title><p class=\"gap\">gap</p>"
      "<topic><title>Deepest</title><p>pushed text</p></topic></topic></topic>"
      "</region-body></frame>"
      "<frame><region-body><topic><title>Second frame</title><p class=\"near\">tall</p>"
      "<topic><title>Late</title><p>late text</p></topic></topic></region-body></frame>"))
      << run.err;
  clean();
  const nlohmann::json o = outlines();
  EXPECT_EQ(o.size(), 2u);
  std::vector<std::pair<std::string, int>> entries;
  std::vector<const nlohmann::json*> todo;
  for (auto it = o.rbegin(); it != o.rend(); ++it) todo.push_back(&*it);
  while (!todo.empty()) {
    const nlohmann::json& e = *todo.back();
    todo.pop_back();
    entries.emplace_back(e["title"].get<std::string>(), e.value("destpageposfrom1", 0));
    for (auto it = e["kids"].rbegin(); it != e["kids"].rend(); ++it) todo.push_back(&*it);
  }
  const std::vector<std::string> order{"Lists", "Deeper", "Deepest", "Second frame", "Late"};
  ASSERT_EQ(entries.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(entries[i].first, order[i]);
    EXPECT_NE(text(entries[i].second).find(order[i]), std::string::npos)
        << order[i] << " is not on page " << entries[i].second;
  }
  EXPECT_EQ(entries[4].second, entries[3].second + 1);  // the last heading was pushed on
  const std::string all = text();
  for (const char* s : {"– dash", "● disc", "❍ circle", "■ square", "1. one", "2. two", "a. x", "b. y"})
    EXPECT_NE(all.find(s), std::string::npos) << s;
  EXPECT_EQ(all.find('?'), std::string::npos);
}

// ---- Templates ----

// Topics a template brings in are those topics written where the template stands: the
// same heading numbers, outline, contents lines and styles by path, whether the template
// is at the top of the body, inside a topic, holds content of its own or names another.
TEST_F(Outline, TopicsOfATemplateAreThoseTopicsWrittenOut) {
  const std::string style = std::string(kStyle) + R"(
frame, toc { width: 300pt; height: 300pt; margin: 20pt; font-family: helvetica; font-size: 10pt; line-height: 12pt; }
frame/region-body/topic/title { heading-number-format: n1.; font-size: 14pt; }
frame/region-body/topic/topic/title { heading-number-format: n1.n2; }
toc/region-body/collection/title { heading-number-format: n1.; }
collection.sub/title { heading-number-format: n1.n2; margin-left: 10pt; }
leader { pattern: dots; }
ng { mode: toc; }
)";
  const std::string contents =
      "<toc><region-body><collection select=\"/frame/region-body/topic\">"
      "<title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>"
      "<collection class=\"sub\" select=\"topic\"><title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>"
      "</collection></collection></region-body></toc>";
  auto topic = [](const std::string& t, const std::string& inner = "") {
    return "<topic><title linkref=\"%%\">" + t + "</title><p>text " + t + "</p>" + inner + "</topic>";
  };
  pkg.write("resources/xml/pair.xml", "<template>" + topic("T1", topic("T1a")) + topic("T2") + "</template>");
  pkg.write("resources/xml/sub.xml", "<template>" + topic("S1") + "</template>");
  pkg.write("resources/xml/outer.xml", "<template>" + topic("O1") + "<template src=\"res://sub.xml\"/></template>");
  const struct {
    const char* name;
    std::string withTemplate;
    std::string written;
  } cases[] = {
      {"at the top", topic("A") + "<template src=\"res://pair.xml\"/>" + topic("B"),
       topic("A") + topic("T1", topic("T1a")) + topic("T2") + topic("B")},
      {"inside a topic", topic("A", topic("A1") + "<template src=\"res://pair.xml\"/>" + topic("A2")),
       topic("A", topic("A1") + topic("T1", topic("T1a")) + topic("T2") + topic("A2"))},
      {"own content first", "<template src=\"res://sub.xml\">" + topic("Own") + "</template>" + topic("B"),
       topic("Own") + topic("S1") + topic("B")},
      {"a template in a template", topic("A") + "<template src=\"res://outer.xml\"/>",
       topic("A") + topic("O1") + topic("S1")},
  };
  for (const auto& c : cases) {
    const auto made = [&](const std::string& blocks) {
      EXPECT_TRUE(format(contents + "<frame><region-body>" + blocks + "</region-body></frame>", style)) << run.err;
      clean();
      EXPECT_EQ(text().find('?'), std::string::npos) << c.name;
      EXPECT_EQ(text().find("0."), std::string::npos) << c.name;  // no topic left unnumbered
      std::vector<SWord> placed = words();
      for (SWord& w : placed) w.x = std::round(w.x * 100) / 100;  // the words as they stand
      return std::make_tuple(lines(), shape(outlines()), placed);
    };
    const auto [linesT, outlineT, wordsT] = made(c.withTemplate);
    const auto [linesW, outlineW, wordsW] = made(c.written);
    EXPECT_EQ(linesT, linesW) << c.name;
    EXPECT_EQ(outlineT, outlineW) << c.name;
    ASSERT_EQ(wordsT.size(), wordsW.size()) << c.name;
    for (std::size_t i = 0; i < wordsT.size(); ++i)
      EXPECT_TRUE(wordsT[i].text == wordsW[i].text && wordsT[i].page == wordsW[i].page &&
                  wordsT[i].x == wordsW[i].x && wordsT[i].y == wordsW[i].y)
          << c.name << ": " << wordsT[i].text << " / " << wordsW[i].text;
  }
}

// The lines a contents page makes by select are made from the written collection and
// title: their classes style every made line as they style a line written out.
TEST_F(Outline, ClassesOfARepeatedContentsLineStyleTheMadeLines) {
  const std::string style = std::string(kStyle) + R"(
toc { width: 300pt; height: 300pt; margin: 20pt; font-family: helvetica; font-size: 10pt; line-height: 12pt; }
toc/region-body/collection/title { font-size: 8pt; }
collection.outer { margin-left: 30pt; }
title.big { font-size: 20pt; }
collection.inner/title { margin-left: 40pt; font-size: 16pt; }
)";
  ASSERT_TRUE(format("<toc><region-body><collection class=\"outer\" select=\"/frame/region-body/topic\">"
                     "<title class=\"big\"><var select=\"../title\"/></title>"
                     "<collection class=\"inner\" select=\"topic\"><title><var select=\"../title\"/></title>"
                     "</collection></collection>"
                     "<collection class=\"outer\"><title class=\"big\">Written</title><collection class=\"inner\">"
                     "<title>Written2</title></collection></collection></region-body></toc>"
                     "<frame><region-body><topic><title>First</title><topic><title>Sub</title></topic></topic>"
                     "</region-body></frame>",
                     style))
      << run.err;
  clean();
  const std::vector<SWord> all = words();
  auto box = [&](const std::string& t) {
    for (const SWord& w : all)
      if (w.text == t && w.page == 1) return w;
    ADD_FAILURE() << "no word " << t;
    return SWord{};
  };
  EXPECT_NEAR(box("First").x, 50.0f, 0.01f);  // the margin of 20 and the outer collection's 30
  EXPECT_NEAR(box("Sub").x, 90.0f, 0.01f);    // and the inner title's 40
  EXPECT_NEAR(box("First").x, box("Written").x, 0.01f);
  EXPECT_NEAR(box("Sub").x, box("Written2").x, 0.01f);
  // Lines of 20 and 16 points: their words' boxes are as high as the written ones'.
  const std::string bbox = runTool({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).out;
  auto height = [&](const std::string& t) {
    const std::size_t at = bbox.rfind("<word ", bbox.find(">" + t + "<"));
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::sscanf(bbox.c_str() + at, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &x0, &y0, &x1, &y1);
    return y1 - y0;
  };
  EXPECT_NEAR(height("First"), height("Written"), 0.01f);
  EXPECT_NEAR(height("Sub"), height("Written2"), 0.01f);
  EXPECT_GT(height("First"), height("Sub"));
  EXPECT_GT(height("Sub"), 12.0f);
}
