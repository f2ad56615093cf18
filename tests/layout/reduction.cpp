// The reducer shrinks a failing document to what its fault depends on: the fault it keeps
// is the same fault (its kind and the word it names, or the formatter's error), an element
// that shapes its line goes only with its block, and the rows a cell spans stay with it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/layout/layoutrun.h"
#include "tests/layout/reducer.h"
#include "tests/support/testutil.h"

namespace {

// Words of the body stand left of it: the check sees them outside the body region,
// a fault the reducer can be asked to keep.
SMadeDocument outOnTheLeft(const std::string& body) {
  SMadeDocument doc;
  doc.css = "frame { size: A6; margin: 9mm; font-family: times; font-size: 10pt; }\n"
            ".out { margin-left: -40pt; }\nentry.s { row-span: 2; }\n";
  doc.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><output name=\"report\"/>"
            "<style location=\"report.css\"/><frame><region-body>" +
            body + "</region-body></frame></document>\n";
  SLayoutExpect& e = doc.expect;
  for (std::string::size_type at = 0; at < body.size();) {
    const auto open = body.find('<', at);
    std::istringstream in(body.substr(at, open == std::string::npos ? std::string::npos : open - at));
    SLayoutExpect::SRun run{{}, false, false};
    for (std::string w; in >> w;) run.words.push_back(w);
    if (!run.words.empty()) e.body.push_back(run);
    if (open == std::string::npos) break;
    at = body.find('>', open) + 1;
  }
  const float margin = 9.0f * 72.0f / 25.4f;
  e.hasBody = true;
  e.bodyLeft = e.bodyTop = margin;
  e.bodyRight = 105.0f * 72.0f / 25.4f - margin;
  e.bodyBottom = 148.0f * 72.0f / 25.4f - margin;
  return doc;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Reduction : public testing::Test {
protected:
  SMadeDocument reduced(const std::string& body) {
    TempDir folder;
    return g_reduceDocument(outOnTheLeft(body), folder.path());
  }
  const SOwnProfile own;
};

}  // namespace

TEST(FaultSignature, NamesTheFaultNotItsPlace) {
  const std::string limit = "morvik failed (3): morvik: made the package home '/tmp/a/Morvik/'\n/tmp/a/report.xml: "
                            "error: The time limit (10s) was exceeded during the production of Document\n";
  const std::string stuck = "morvik failed (3): /tmp/b/report.xml: error: Line 14: Element 'topic': The element "
                            "[topic] cannot be placed: page after page it finds no room in the <frame>\n";
  struct SCase {
    std::string a, b;
    bool same;
  } const cases[] = {
      {limit, "morvik failed (3): /tmp/c/report.xml: error: The time limit (10s) was exceeded during the production "
              "of Document\n", true},
      {limit, stuck, false},
      {stuck, "morvik failed (3): /tmp/d/report.xml: error: Line 90: Element 'topic': The element [topic@class='k2'] "
              "cannot be placed: page after page it finds no room in the <frame>\n", true},
      {stuck, "morvik failed (134): /tmp/b/report.xml: error: Line 14: Element 'topic': The element [topic] cannot be "
              "placed: page after page it finds no room in the <frame>\n", false},
      {"body word outside the body region: 'a1' (page 1 at 10,20-30,40)",
       "body word outside the body region: 'a1' (page 3 at 12,22-32,42)", true},
      {"body word outside the body region: 'a1' (page 1 at 10,20-30,40)",
       "body word outside the body region: 'b2' (page 1 at 10,20-30,40)", false},
      {"words overlap: 'a1' (page 1 at 1,2-3,4) and 'b2' (page 1 at 2,2-4,4)",
       "words overlap: 'a1' (page 2 at 1,2-3,4) and 'c3' (page 2 at 2,2-4,4)", true},
      {"body word 'a1' is on no page", "body word outside the body region: 'a1' (page 1 at 10,20-30,40)", false},
      {"qpdf --check: '/tmp/a/output/report.pdf' is damaged", "qpdf --check: '/tmp/b/output/report.pdf' is damaged",
       true},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(g_faultSignature(c.a) == g_faultSignature(c.b), c.same) << c.a << "\n" << c.b;
}

// A leader or a line break among the words of the block at fault stays with it; the
// blocks that do not matter go.
TEST_F(Reduction, KeepsWhatShapesTheLineAtFault) {
  const SMadeDocument d = reduced("<p>a1 a2</p><p class=\"out\">w1 <leader/> w2<br/> w3</p><p>b1</p>");
  EXPECT_EQ(count(d.xml, "<leader/>"), 1) << d.xml;
  EXPECT_EQ(count(d.xml, "<br/>"), 1) << d.xml;
  EXPECT_EQ(count(d.xml, "a1"), 0) << d.xml;
  EXPECT_EQ(count(d.xml, "b1"), 0) << d.xml;
}

// The row under a cell that spans two stays while the cell does; the row after them goes.
TEST_F(Reduction, KeepsTheRowsACellSpans) {
  const SMadeDocument d =
      reduced("<p>a1</p><table class=\"out\"><columns count=\"2\"/><tbody><trow><entry class=\"s\">s1</entry>"
              "<entry>t1</entry></trow><trow><entry>u1</entry></trow><trow><entry>v1</entry><entry>v2</entry></trow>"
              "</tbody></table>");
  EXPECT_EQ(count(d.xml, "s1"), 1) << d.xml;
  EXPECT_EQ(count(d.xml, "<trow"), 2) << d.xml;
  EXPECT_EQ(count(d.xml, "v1"), 0) << d.xml;
}
