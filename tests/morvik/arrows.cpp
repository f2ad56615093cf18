// A flow chart formatted through morvik and the real library, read back with real
// tools: five boxes, a diamond and a caption joined by arrows of every line form, route
// choice and head, one along its own points and one naming a shape that is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

const char* kStyle = R"(
frame {
    width: 400pt;
    height: 400pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 8pt;
}
rectangle, diamond, caption {
    border: 1pt solid black;
    font-family: helvetica;
    font-size: 8pt;
}
arrow.plain { head: arrow; }
arrow.round { draw: round; head: triangle; }
arrow.far { draw: direct; route: longest; head: filled filled; }
arrow.bare { head: none; }
arrow.own { draw: round; head: arrow triangle; }
)";

// Canvas coordinates (x, y, w, h). a and b side by side; c to d with e in the way; the
// diamond f below b's right; the caption g at the left.
const char* kChart = R"(
<canvas>
  <rectangle id="a" x="0" y="0" w="60" h="30">Start</rectangle>
  <rectangle id="b" x="120" y="0" w="60" h="30">Next</rectangle>
  <rectangle id="c" x="0" y="80" w="60" h="30">Read</rectangle>
  <rectangle id="e" x="110" y="85" w="40" h="25"/>
  <rectangle id="d" x="200" y="110" w="60" h="30">Write</rectangle>
  <diamond id="f" x="250" y="170" w="40">Ok</diamond>
  <caption id="g" x="0" y="170" w="60" h="30">Note</caption>
  <arrow class="plain" from-right="a" to-left="b"/>
  <arrow class="round" from-right="c" to-left="d"/>
  <arrow class="far" from-bottom="b" to-top="f"/>
  <arrow class="bare" from-left="f" to-right="g"/>
  <arrow class="own"><path x="300" y="0"/><path x="340" y="0"/><path x="340" y="60"/></arrow>
  <arrow from-right="a" to-left="nowhere"/>
</canvas>
)";

class ArrowsDocument : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  bool format(const std::string& content) {
    pkg.write("chart.css", kStyle);
    const std::string doc = pkg.write(
        "chart.xml", documentXml("<output name=\"chart\"/>\n<style location=\"chart.css\"/>\n<frame><region-body>" +
                                 content + "</region-body></frame>"));
    pdf = out / "chart.pdf";
    run = runTool({kMorvik, doc, "-o", pdf, "-t", "0", "-v"});
    return run.code == 0;
  }
  // The page's content, uncompressed.
  std::string content() {
    const std::string plain = out / "plain.pdf";
    runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, plain});
    return readFile(plain);
  }
};

}  // namespace

TEST_F(ArrowsDocument, AFlowChart) {
  ASSERT_TRUE(format(kChart)) << run.err;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::string log = run.out + run.err;
  EXPECT_NE(log.find("'To' object not found with ID value 'nowhere' when drawing arrow"), std::string::npos) << log;
  EXPECT_EQ(log.find("Can not draw arrow"), std::string::npos) << log;

  const std::string stream = content();
  for (const char* bad : {" nan", " inf", "\nnan", "\ninf", " -nan", " -inf"})
    EXPECT_EQ(stream.find(bad), std::string::npos) << bad;
  // Side by side: from the middle of a's right side straight to the middle of b's left.
  EXPECT_NE(stream.find("60.00 15.00 m\n120.00 15.00 l\nS\n"), std::string::npos);
  // Around e, below it (the shorter way), with rounded corners.
  EXPECT_NE(stream.find("60.00 95.00 m\n"), std::string::npos);
  EXPECT_NE(stream.find("65.00 95.00 70.00 95.00 70.00 100.00 c\n"), std::string::npos);
  EXPECT_NE(stream.find("70.00 112.00 70.00 120.00 78.00 120.00 c\n"), std::string::npos);
  // The longest route of b to f, straight corners, heads at both ends filled.
  EXPECT_NE(stream.find("150.00 30.00 m\n150.00 40.00 l\n270.00 40.00 l\n270.00 170.00 l\nS\n"), std::string::npos);
  // f to the caption: nearly level, so one line at the height of the start.
  EXPECT_NE(stream.find("250.00 190.00 m\n60.00 190.00 l\nS\n"), std::string::npos);
  // The arrow along its own points.
  EXPECT_NE(stream.find("300.00 0.00 m\n332.00 0.00 l\n"), std::string::npos);

  const SGrayImage img = renderPage(pdf, 1, 72);
  ASSERT_EQ(img.width, 400);
  // The canvas's top left: a's top border.
  const int left = 20;
  int top = -1;
  for (int y = 0; y < img.height && top < 0; ++y)
    if (img.at(left + 30, y) < 128) top = y;
  ASSERT_GT(top, 10);
  // Ink within a pixel of the canvas point.
  auto ink = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (img.at(left + x + dx, top + y + dy) < 160) return true;
    return false;
  };
  for (int x = 70; x <= 110; x += 10) EXPECT_TRUE(ink(x, 15)) << "between a and b at " << x;
  // Nothing inside e, which the arrow of c goes around below, not above.
  for (int y = 88; y <= 107; ++y)
    for (int x = 113; x <= 147; ++x) ASSERT_GT(img.at(left + x, top + y), 200) << "inside e at " << x << "," << y;
  EXPECT_TRUE(ink(130, 120));
  EXPECT_FALSE(ink(130, 75));
}

// A head is stroked solid whatever the line's style: a dashed outline would break its
// short sides into stubs.
TEST_F(ArrowsDocument, HeadsAreSolidOnBrokenLines) {
  struct SCase {
    const char* style;
    const char* dash;  // the line's dash pattern, 1pt wide
  } cases[] = {{"dashed", "[6.000] 0 d"}, {"dotted", "[1.0 2.0] 0 d"}, {"solid", nullptr}};
  for (const SCase& c : cases) {
    const std::string chart = std::string("<canvas style='width: 300pt; height: 100pt'>") +
                              "<arrow style='width: 1pt; style: " + c.style + "; head: triangle; head-size: 20pt'>"
                              "<path x='10' y='50'/><path x='250' y='50'/></arrow></canvas>";
    ASSERT_TRUE(format(chart)) << run.err;
    const std::string stream = content();
    const std::string drawn = "10.00 50.00 m\n250.00 50.00 l\nS\n";
    const std::size_t line = stream.find(drawn);
    ASSERT_NE(line, std::string::npos) << c.style;
    const std::size_t head = stream.find(" l\nS\n", line + drawn.size());
    ASSERT_NE(head, std::string::npos) << c.style;
    const std::string between = stream.substr(line, head - line);
    if (c.dash) {
      EXPECT_NE(stream.rfind(c.dash, line), std::string::npos) << c.style;
      EXPECT_NE(between.find("[] 0 d"), std::string::npos) << c.style << ": " << between;
    } else {
      EXPECT_EQ(between.find(" d\n"), std::string::npos) << c.style << ": " << between;
    }
    // At 150 dpi the head's upper side, from its tip back to its corner 20 points behind
    // and 20 points above, is inked along its whole length.
    const SGrayImage img = renderPage(pdf, 1, 150);
    const float scale = 150.0f / 72.0f;
    auto inked = [&](float x, float y) {
      const int px = static_cast<int>((20.0f + x) * scale), py = static_cast<int>((20.0f + y) * scale);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (img.at(px + dx, py + dy) < 160) return true;
      return false;
    };
    for (float t = 0.1f; t < 0.95f; t += 0.05f)
      EXPECT_TRUE(inked(250.0f - 20.0f * t, 50.0f - 20.0f * t)) << c.style << " at " << t;
  }
}
