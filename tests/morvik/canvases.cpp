// A canvas between two paragraphs formatted through morvik and the real library, read
// back with real tools: every shape kind with its border, background and text, a pen
// line and the canvas offset.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commons/files.h"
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
canvas {
    offset-x: 10pt;
}
rectangle, caption, ellipse, circle, diamond, doc {
    background-color: #808080;
    border: 1pt solid black;
    font-family: helvetica;
    font-size: 8pt;
}
pen {
    width: 2pt;
    color: black;
}
)";

// Shapes in canvas coordinates: (x, y, w, h).
const char* kCanvas = R"(
<p>Before the drawing</p>
<canvas>
  <rectangle x="0" y="0" w="60" h="40">Rect</rectangle>
  <caption x="70" y="0" w="60" h="40">Cap</caption>
  <ellipse x="140" y="0" w="60" h="40">Ell</ellipse>
  <circle x="210" y="0" w="50">Cir</circle>
  <diamond x="270" y="0" w="60">Dia</diamond>
  <doc x="0" y="70" w="60">Doc</doc>
  <pen><path x="80" y="100"/><path x="200" y="100"/></pen>
</canvas>
<p>After the drawing</p>
)";

using SWord = SPdfWord;

// The words of page 1 with their boxes, in points from the top left.
std::vector<SWord> wordsOf(const std::string& pdf) { return pdfWords(pdf, 1); }

class CanvasDocument : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  bool format(const std::string& content, std::vector<std::string> extra = {}) {
    pkg.write("report.css", kStyle);
    const std::string doc = pkg.write(
        "report.xml", documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n<frame><region-body>" +
                                  content + "</region-body></frame>"));
    pdf = out / "report.pdf";
    std::vector<std::string> args{kMorvik, doc, "-o", pdf, "-t", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    run = runTool(args);
    return run.code == 0;
  }
  void clean() const {
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  }
};

}  // namespace

TEST_F(CanvasDocument, EveryShapeKindBetweenTwoParagraphs) {
  ASSERT_TRUE(format(kCanvas)) << run.err;
  clean();
  const std::vector<SWord> words = wordsOf(pdf);
  auto find = [&](const std::string& t) -> const SWord* {
    for (const SWord& w : words)
      if (w.text == t) return &w;
    return nullptr;
  };
  for (const char* t : {"Before", "Rect", "Cap", "Ell", "Cir", "Dia", "Doc", "After"})
    ASSERT_NE(find(t), nullptr) << t << " missing from the page";
  // No two words overlap.
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const SWord &a = words[i], &b = words[j];
      const bool apart = a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
      EXPECT_TRUE(apart) << a.text << " overlaps " << b.text;
    }

  const SGrayImage img = renderPage(pdf, 1, 72);
  ASSERT_EQ(img.width, 400);
  const int left = 20 + 10;  // the body's margin and the canvas offset
  // The canvas's top: the border above the first row of the rectangle's fill.
  int top = -1;
  for (int y = 0; y < img.height && top < 0; ++y) {
    bool filled = true;
    for (int x = left + 5; x < left + 45 && filled; ++x) filled = img.at(x, y) > 100 && img.at(x, y) < 150;
    if (filled) top = y - 1;
  }
  ASSERT_GT(top, 20);
  const SWord* before = find("Before");
  EXPECT_LT(before->yMax, top + 1.0f);
  auto fill = [&](int x, int y) { return static_cast<int>(img.at(left + x, top + y)); };
  auto grey = [&](int x, int y) { return fill(x, y) > 100 && fill(x, y) < 150; };
  auto white = [&](int x, int y) { return fill(x, y) > 240; };
  // The fill inside each shape.
  EXPECT_TRUE(grey(5, 20)) << "rectangle " << fill(5, 20);
  EXPECT_TRUE(grey(75, 20)) << "caption " << fill(75, 20);
  EXPECT_TRUE(grey(170, 6)) << "ellipse " << fill(170, 6);
  EXPECT_TRUE(grey(235, 6)) << "circle " << fill(235, 6);
  EXPECT_TRUE(grey(300, 12)) << "diamond " << fill(300, 12);
  EXPECT_TRUE(grey(30, 90)) << "doc " << fill(30, 90);
  // None at the corners of the boxes of the ellipse, the circle, the diamond and the doc.
  for (auto [x, y] : {std::pair{143, 3}, {197, 37}, {213, 3}, {273, 3}, {327, 57}, {3, 73}})
    EXPECT_TRUE(white(x, y)) << "corner " << x << "," << y << ": " << fill(x, y);
  // The doc's fold is darker than its sheet.
  EXPECT_LT(fill(9, 79), fill(30, 90) - 5) << "fold " << fill(9, 79);
  EXPECT_LT(fill(9, 79), 150);
  // The offset: nothing of the rectangle left of it.
  EXPECT_TRUE(white(-7, 20));
  // The pen line.
  EXPECT_LT(fill(140, 100), 60);
  // The paragraph after the canvas is below the lowest shape (the doc, 90 points high).
  EXPECT_GE(find("After")->yMin, top + 160.0f - 1.0f);
}

// Hostile canvases still give a valid file.
TEST_F(CanvasDocument, HostileCanvasesGiveValidFiles) {
  struct SCase {
    const char* what;
    std::string content;
  };
  const SCase cases[] = {
      {"an empty canvas", "<p>a</p><canvas/><p>b</p>"},
      {"shapes without anything", "<canvas><rectangle/><caption/><ellipse/><circle/><diamond/><doc/><pen/><arrow/></canvas>"},
      {"an arrow naming itself", "<canvas><arrow id='a' from-top='a' to-left='a'/></canvas>"},
      {"huge and negative sizes", "<canvas><rectangle x='-50' w='-30' h='1" + std::string(30, '0') +
                                      "'/><doc w='3" + std::string(38, '0') + "'/><ellipse w='" +
                                      std::string(45, '9') + "'/></canvas>"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(c.content)) << c.what << ": " << run.err;
    clean();
    // The content streams, uncompressed: no number that is not one.
    const std::string plain = out / "plain.pdf";
    runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, plain});
    const std::string file = readFile(plain);
    ASSERT_FALSE(file.empty()) << c.what;
    for (const char* bad : {" nan", " inf", " -nan", " -inf", "\nnan", "\ninf", "\n-nan", "\n-inf"})
      EXPECT_EQ(file.find(bad), std::string::npos) << c.what << ": " << bad;
  }
}

// A canvas taller than the page stands on a page of its own, with the oversize line.
TEST_F(CanvasDocument, ACanvasTallerThanThePageTakesAPageOfItsOwn) {
  ASSERT_TRUE(format("<p>first</p><canvas><rectangle h='900'/><caption y='10'>tall</caption></canvas><p>last</p>",
                     {"-v"}))
      << run.err;
  clean();
  ASSERT_EQ(std::stoi(runTool({"qpdf", "--show-npages", pdf}).out), 3);
  auto page = [&](int i) {
    return runTool({"pdftotext", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out;
  };
  EXPECT_EQ(page(1), "first\n\n\f");
  EXPECT_EQ(page(2), "tall\n\n\f");
  EXPECT_EQ(page(3), "last\n\n\f");
  EXPECT_NE((run.out + run.err).find("The canvas height exceeds the document layout by"), std::string::npos)
      << run.out << run.err;
}

// A canvas takes its top margin, its height and its bottom margin, whatever the margin:
// the paragraph after it starts below, as far from the one before as the margin and the
// canvas make, plus the line of the first.
TEST_F(CanvasDocument, ACanvasWithATopMarginTakesItsRoom) {
  float spanWithoutMargin = -1;
  for (const float margin : {0.0f, 10.0f, 14.0f, 16.0f, 30.0f, 100.0f}) {
    const std::string m = std::to_string(static_cast<int>(margin));
    // The canvas is 50 points high, by its style or by its shapes.
    for (const std::string& canvas :
         {"<canvas style=\"height: 50pt; margin-top: " + m + "pt\"><caption w='60' h='20'>Drawn</caption></canvas>",
          "<canvas style=\"margin-top: " + m + "pt\"><caption w='60' h='50'>Drawn</caption></canvas>"}) {
      ASSERT_TRUE(format("<p>Before</p>" + canvas + "<p>After</p>")) << run.err;
      clean();
      const std::vector<SWord> words = wordsOf(pdf);
      auto find = [&](const std::string& t) {
        for (const SWord& w : words)
          if (w.text == t) return w;
        ADD_FAILURE() << t << " missing: " << canvas;
        return SWord{};
      };
      const SWord before = find("Before"), drawn = find("Drawn"), after = find("After");
      EXPECT_GE(drawn.yMin, before.yMax + margin) << canvas;
      EXPECT_GE(after.yMin, drawn.yMax) << canvas;
      const float span = after.yMin - before.yMin - margin;
      if (spanWithoutMargin < 0) spanWithoutMargin = span;
      EXPECT_NEAR(span, spanWithoutMargin, 0.01f) << canvas;
      EXPECT_GT(span, 50.0f) << canvas;
    }
  }
}
