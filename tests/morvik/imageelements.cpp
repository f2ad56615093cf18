// Image elements through morvik and the real libraries: block images of every pair of
// width and height units, inline images in a justified paragraph, images on a canvas
// joined by an arrow, a missing image and images in two columns, read back with qpdf,
// pdfimages, pdftotext and pdftoppm. Hostile sources still give a valid file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/img/imagemaker.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

using namespace imgtest;

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

const char* kStyle = R"(
frame {
    width: 400pt;
    height: 800pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
}
p { text-align: justify; }
image.w150 { width: 150pt; }
image.h30 { height: 30pt; }
image.both { width: 100pt; height: 10pt; }
image.auto { width: auto; height: auto; }
image.pad { padding: 5pt; }
image.half { width: 50%; }
image.top { vertical-align: top; }
image.middle { vertical-align: middle; }
image.bottom { vertical-align: bottom; }
region.two { columns: 2; column-gap: 20pt; }
image.framed { width: 150pt; padding: 2pt; }
)";

// One placed picture: the matrix of its "cm" and the XObject it draws.
struct SPlaced {
  float w = 0, h = 0, x = 0, y = 0;
  std::string name;
};

// Every "a 0 0 d e f cm /Name Do" of the uncompressed file, in order.
std::vector<SPlaced> placements(const std::string& file) {
  std::vector<SPlaced> out;
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t cm = line.find(" cm /");
    if (cm == std::string::npos || line.find(" Do", cm) == std::string::npos) continue;
    // The six numbers before "cm" (a form's own stream writes "q" before them).
    std::istringstream nums(line.substr(0, cm));
    std::vector<std::string> words;
    for (std::string t; nums >> t;) words.push_back(t);
    if (words.size() < 6) continue;
    std::vector<float> v;
    for (std::size_t i = words.size() - 6; i < words.size(); ++i) v.push_back(std::stof(words[i]));
    const std::size_t n = v.size();
    SPlaced p{v[n - 6], -v[n - 3], v[n - 2], v[n - 1], line.substr(cm + 5, line.find(" Do", cm) - cm - 5)};
    out.push_back(p);
  }
  return out;
}

// pdfimages -list: the distinct objects drawn, each with its pixel size ("40x20").
std::map<std::string, std::string> imageObjects(const std::string& pdf) {
  const SToolRun list = runTool({"pdfimages", "-list", pdf});
  std::map<std::string, std::string> out;
  std::istringstream in(list.out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::vector<std::string> v;
    for (std::string t; f >> t;) v.push_back(t);
    if (v.size() < 11 || (v[2] != "image" && v[2] != "smask")) continue;
    out[v[10]] = v[3] + "x" + v[4];
  }
  return out;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ImageElements : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  void SetUp() override {
    // 40 x 20 pixels: 30 x 15 points at their own size.
    pkg.write("red.png", makePng(40, 20, PngKind::Rgb, [](int, int) { return SRgba{255, 0, 0, 255}; }));
    pkg.write("photo.jpg", makeJpeg(40, 20, JpegKind::Rgb, [](int x, int y) { return redOverBlue(x, y, 20); }));
    pkg.write("dots.gif", makeGif(20, 20, [](int x, int y) { return redOverBlue(x, y, 20); }));
    pkg.write("logo.svg", makeSvg(40, 40));
  }

  bool format(const std::string& body, const std::string& extraStyle = "", bool verbose = false,
              const std::string& files = "") {
    pkg.write("report.css", std::string(kStyle) + extraStyle);
    const std::string doc =
        pkg.write("report.xml", documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n" + files +
                                            "<frame><region-body>" + body + "</region-body></frame>"));
    pdf = out / "report.pdf";
    std::vector<std::string> args{kMorvik, doc, "-o", pdf, "-t", "0"};
    if (verbose) args.push_back("-v");
    run = runTool(args);
    return run.code == 0;
  }
  std::string plain() {
    const std::string qdf = out / "plain.pdf";
    runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, qdf});
    return readFile(qdf);
  }
  std::string said() { return pkg.log() + run.out + run.err; }
};

TEST_F(ImageElements, BlockImagesTakeTheSizesOfTheirUnits) {
  ASSERT_TRUE(format("<image src='red.png'/><image class='w150' src='red.png'/><image class='h30' src='red.png'/>"
                     "<image class='both' src='red.png'/><image class='auto' src='red.png'/>"
                     "<image class='pad' src='red.png'/><image class='half' src='red.png'/>"))
      << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::vector<SPlaced> placed = placements(plain());
  ASSERT_EQ(placed.size(), 7u) << plain();
  struct SCase {
    const char* what;
    float w, h;
  } cases[] = {
      {"inline x inline: the pixels", 30, 15},
      {"a width scales an inline height", 150, 75},
      {"a height scales an inline width", 60, 30},
      {"two given sides distort", 100, 10},
      {"auto x auto: the column's width, the height in proportion", 360, 180},
      {"paddings around the pixels", 30, 15},
      {"50 % of the column, the height in proportion", 180, 90},
  };
  float bottom = 0.0f;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_NEAR(placed[i].w, cases[i].w, 0.02) << cases[i].what;
    EXPECT_NEAR(placed[i].h, cases[i].h, 0.02) << cases[i].what;
    EXPECT_EQ(placed[i].name, "I1") << cases[i].what;
    // One below the other, in the column (the region's corner is the origin here).
    const float top = placed[i].y - placed[i].h - (i == 5 ? 5.0f : 0.0f);
    EXPECT_NEAR(top, bottom, 0.02) << cases[i].what;
    bottom = placed[i].y + (i == 5 ? 5.0f : 0.0f);
  }
  // The padded picture stands 5 points in from the column's edge.
  EXPECT_NEAR(placed[5].x, placed[0].x + 5.0f, 0.02);
  // One source, one image object, whatever its uses.
  EXPECT_EQ(imageObjects(pdf), (std::map<std::string, std::string>{{"5", "40x20"}}));
}

TEST_F(ImageElements, InlineImagesStandInTheLineBetweenTheWords) {
  std::string words;
  for (int i = 0; i < 12; ++i) words += "word" + std::to_string(i) + " ";
  ASSERT_TRUE(format("<p>Alpha <image src='dots.gif'/> beta <image class='top' src='dots.gif'/> gamma "
                     "<image class='middle' src='photo.jpg'/> delta <image class='bottom' src='dots.gif'/> " +
                     words + "omega</p>"))
      << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const SToolRun text = runTool({"pdftotext", "-layout", pdf, "-"});
  const std::size_t a = text.out.find("Alpha"), b = text.out.find("beta"), g = text.out.find("gamma"),
                    d = text.out.find("delta"), o = text.out.find("omega");
  ASSERT_NE(a, std::string::npos) << text.out;
  EXPECT_LT(a, b);
  EXPECT_LT(b, g);
  EXPECT_LT(g, d);
  EXPECT_LT(d, o);
  // The GIF three times in the text, once in the file; the JPEG once.
  const std::map<std::string, std::string> objects = imageObjects(pdf);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects.begin()->second, "20x20");
  EXPECT_EQ(objects.rbegin()->second, "40x20");
  EXPECT_EQ(count(plain(), "/Subtype /Image"), 2);
  EXPECT_EQ(placements(plain()).size(), 4u);
}

// A paragraph of words and inline images that crosses a page: the line taken back at
// the page's end, one that starts with an image too, comes whole on the next page.
TEST_F(ImageElements, WordsAndInlineImagesCrossAPageWhole) {
  std::string pairs;
  for (int i = 1; i <= 30; ++i) pairs += "w" + std::to_string(i) + " <image src='dots.gif'/> ";
  // One-line paragraphs before it move the page's end over each of its lines in turn.
  for (int lead = 56; lead <= 62; ++lead) {
    std::string body;
    for (int i = 0; i < lead; ++i) body += "<p>x" + std::to_string(i) + "</p>";
    ASSERT_TRUE(format(body + "<p>" + pairs + "</p>")) << said();
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
    std::map<std::string, int> seen;
    std::istringstream text(runTool({"pdftotext", pdf, "-"}).out);
    for (std::string w; text >> w;) ++seen[w];
    for (int i = 1; i <= 30; ++i)
      EXPECT_EQ(seen["w" + std::to_string(i)], 1) << "w" << i << " after " << lead << " paragraphs";
    EXPECT_EQ(placements(plain()).size(), 30u) << "after " << lead << " paragraphs";
  }
}

// A line that starts with an inline image selects its font before it writes the
// image's room; a line of images alone writes no room at all.
TEST_F(ImageElements, ALineThatStartsWithAnImageHasItsFontFirst) {
  std::string spaced, packed;
  for (int i = 0; i < 300; ++i) spaced += "<image src='dots.gif'/> ";
  for (int i = 0; i < 40; ++i) packed += "<image src='dots.gif'/>";
  ASSERT_TRUE(format("<p>" + spaced + "</p><p>" + packed + "</p><p><image src='dots.gif'/> after</p>")) << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const SToolRun text = runTool({"pdftotext", pdf, "-"});
  EXPECT_EQ(text.err, "");
  EXPECT_NE(text.out.find("after"), std::string::npos);
  const SToolRun drawn = runTool({"mutool", "draw", "-o", "/dev/null", pdf});
  EXPECT_EQ(drawn.err.find("font"), std::string::npos) << drawn.err;
  // Every text object sets its font before it shows or moves anything.
  const std::string file = plain();
  int objects = 0;
  for (std::size_t at = file.find("\nBT\n"); at != std::string::npos; at = file.find("\nBT\n", at + 1)) {
    const std::string object = file.substr(at, file.find("\nET\n", at) - at);
    const std::size_t shown = std::min(object.find("TJ"), object.find("Tj"));
    if (shown != std::string::npos) {
      EXPECT_LT(object.find(" Tf\n"), shown) << object.substr(0, 200);
    }
    ++objects;
  }
  // A text object a line: the 300 spaced images take more than ten lines.
  EXPECT_GT(objects, 10);
  EXPECT_EQ(placements(file).size(), 341u);
}

TEST_F(ImageElements, CanvasImagesJoinedByAnArrow) {
  ASSERT_TRUE(format("<canvas><image id='a' src='red.png' x='10' y='10'/>"
                     "<image id='b' class='framed' src='photo.jpg' x='200' y='10'/>"
                     "<arrow from-right='a' to-left='b'/></canvas>"))
      << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::vector<SPlaced> placed = placements(plain());
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NEAR(placed[0].w, 30, 0.02);
  EXPECT_NEAR(placed[1].w, 146, 0.02);  // 150 less the paddings
  // Found by the arrow: no "object not found" line.
  EXPECT_EQ(said().find("not found with ID value"), std::string::npos) << said();
}

TEST_F(ImageElements, AMissingImageIsNamedOnceAndTakesNoSpace) {
  ASSERT_TRUE(format("<image src='nothere.png'/><image src='red.png'/><p>after</p>")) << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  EXPECT_EQ(count(said(), "Could not found image 'nothere.png'"), 1) << said();
  const std::vector<SPlaced> placed = placements(plain());
  ASSERT_EQ(placed.size(), 1u);
  // The found image stands at the top of the column, where the missing one would have.
  EXPECT_NEAR(placed[0].y - placed[0].h, 0, 0.02);
}

TEST_F(ImageElements, AFolderGivenAsAnImageIsToldAsAFolder) {
  pkg.write("pictures/keep.txt", "x");
  ASSERT_TRUE(format("<image src='pictures'/><p>after</p>")) << said();
  EXPECT_EQ(count(said(), "Image 'pictures' cannot be loaded: the path is a folder, not an image file"), 1) << said();
  EXPECT_EQ(said().find("too large"), std::string::npos) << said();
}

TEST_F(ImageElements, ImagesInTwoColumnsAndPicturesWhereTheirViewsAre) {
  ASSERT_TRUE(format("<region class='two'><image class='auto' src='red.png'/><p>right column text</p>"
                     "</region>"))
      << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::vector<SPlaced> placed = placements(plain());
  ASSERT_EQ(placed.size(), 1u);
  // A column is (360 - 20) / 2 = 170 points wide.
  EXPECT_NEAR(placed[0].w, 170, 0.02);
  EXPECT_NEAR(placed[0].h, 85, 0.02);
  const SGrayImage page = renderPage(pdf, 1, 72);
  ASSERT_GT(page.width, 300);
  EXPECT_LT(page.at(100, 60), 200);   // inside the red picture
  EXPECT_GT(page.at(300, 150), 240);  // nothing drawn there
}

TEST_F(ImageElements, AnImageTallerThanThePageStandsAlone) {
  ASSERT_TRUE(format("<p>first</p><image style='height: 2000pt' src='red.png'/><p>last</p>", "", true)) << said();
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  ASSERT_EQ(std::stoi(runTool({"qpdf", "--show-npages", pdf}).out), 3);
  auto page = [&](int i) {
    return runTool({"pdftotext", "-f", std::to_string(i), "-l", std::to_string(i), pdf, "-"}).out;
  };
  EXPECT_EQ(page(1), "first\n\n\f");
  EXPECT_EQ(page(3), "last\n\n\f");
  EXPECT_NE(said().find("The image height exceeds the document layout by"), std::string::npos) << said();
  const std::vector<SPlaced> placed = placements(plain());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0].h, 2000, 0.02);
}

// Hostile sources: warnings where the element gives them, never a failure.
TEST_F(ImageElements, HostileSourcesStillGiveAValidFile) {
  pkg.write("huge.png", makePng(4000, 3000, PngKind::Gray, [](int, int) { return SRgba{0, 0, 0, 255}; }));
  pkg.write("sub/keep.txt", "x");
  pkg.write("paper.pdf", "%PDF-1.4\n%%EOF\n");
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "<image src='dots.gif'/> ";
  struct SCase {
    const char* what;
    std::string body;
  } cases[] = {
      {"src empty", "<image src=''/><p>x</p>"},
      {"src missing", "<image/><p>x</p>"},
      {"a folder", "<image src='sub'/><p>x</p>"},
      {"a PDF", "<image src='paper.pdf'/><p>x</p>"},
      {"an SVG and a GIF", "<image src='logo.svg'/><image src='dots.gif'/>"},
      {"a huge PNG", "<image src='huge.png'/>"},
      {"an image in a fig in a region", "<region><fig><image src='red.png'/></fig></region>"},
      {"a canvas image not found", "<canvas><image src='none.png'/></canvas>"},
      {"a paragraph of many inline images", "<p>" + many + "</p>"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(c.body)) << c.what << ": " << said();
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.what << ": " << report;
  }
}

// The file's content, not its name, makes an image a form or a raster: a drawing saved
// as ".png" and a picture saved as ".svg" are placed at their own size on every road.
TEST_F(ImageElements, FormOrRasterByContentOnEveryRoad) {
  pkg.write("drawing.png", makeSvg(40, 40));  // 30 x 30 points
  pkg.write("pngnamed.svg", makePng(40, 20, PngKind::Rgb, [](int, int) { return SRgba{255, 0, 0, 255}; }));
  const std::string files = "<files><file id='d' src='drawing.png'/><file id='r' src='pngnamed.svg'/></files>";
  const char* sheet = "p.bgd { background-image: d; background-size: 30pt 30pt; height: 40pt; }"
                      "p.bgr { background-image: r; background-size: 30pt 15pt; height: 40pt; }";
  struct SCase {
    const char* what;
    std::string body;
    const char* object;  // the XObject placed
    float w, h;          // its size on the page
  } cases[] = {
      {"a block drawing named .png", "<image src='drawing.png'/>", "FO", 30, 30},
      {"a block picture named .svg", "<image src='pngnamed.svg'/>", "I", 30, 15},
      {"an inline drawing named .png", "<p>a <image src='drawing.png'/> b</p>", "FO", 30, 30},
      {"an inline picture named .svg", "<p>a <image src='pngnamed.svg'/> b</p>", "I", 30, 15},
      {"a canvas drawing named .png", "<canvas><image src='drawing.png' x='5' y='5'/></canvas>", "FO", 30, 30},
      {"a canvas picture named .svg", "<canvas><image src='pngnamed.svg' x='5' y='5'/></canvas>", "I", 30, 15},
      {"a background drawing named .png", "<p class='bgd'>x</p>", "FO", 30, 30},
      {"a background picture named .svg", "<p class='bgr'>x</p>", "I", 30, 15},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(c.body, sheet, false, files)) << c.what << ": " << said();
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.what << ": " << report;
    EXPECT_EQ(said().find("is not form object"), std::string::npos) << c.what << ": " << said();
    const std::string file = plain();
    std::vector<SPlaced> placed = placements(file);
    // The picture a form draws inside itself is no placement on the page.
    std::erase_if(placed, [](const SPlaced& p) { return p.name.rfind("Im", 0) == 0; });
    ASSERT_EQ(placed.size(), 1u) << c.what;
    const bool form = std::string(c.object) == "FO";
    EXPECT_EQ(placed[0].name, std::string(c.object) + "1") << c.what;
    // A form's matrix scales its 40 units a side (its own stream turns it upright); a
    // raster's unit square takes the size.
    const float units = form ? 40.0f : 1.0f;
    EXPECT_NEAR(placed[0].w * units, c.w, 0.05) << c.what;
    EXPECT_NEAR(std::fabs(placed[0].h) * units, c.h, 0.05) << c.what;
    EXPECT_EQ(count(file, "/Subtype /Form"), form ? 1 : 0) << c.what;
    // Within the page: nothing is drawn over the whole of it.
    const SGrayImage page = renderPage(pdf, 1, 72);
    ASSERT_GT(page.width, 300) << c.what;
    EXPECT_GT(page.at(300, 700), 240) << c.what;
  }
}

// A negative width or height would mirror the picture out of its box: the image is left
// out, with a warning that names the element and its source.
TEST_F(ImageElements, NegativeSizesAreRefusedNamingTheElement) {
  const std::string warning = "The <image> of 'red.png' has a negative width or height and is left out";
  struct SCase {
    const char* what;
    std::string body;
    bool refused;
  } cases[] = {
      {"a block image of negative width", "<image style='width: -150pt' src='red.png'/>", true},
      {"a block image of negative height", "<image style='height: -30pt' src='red.png'/>", true},
      {"a negative percentage", "<image style='width: -50%' src='red.png'/>", true},
      {"an inline image of negative width", "<p>a <image style='width: -20pt' src='red.png'/> b</p>", true},
      {"a canvas image of negative height", "<canvas><image style='height: -10pt' src='red.png'/></canvas>", true},
      {"a width of 0 is no mirror", "<image style='width: 0pt' src='red.png'/>", false},
      {"positive sizes", "<image style='width: 60pt; height: 30pt' src='red.png'/>", false},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(c.body + "<p>after</p>")) << c.what << ": " << said();
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.what << ": " << report;
    EXPECT_EQ(count(said(), warning), c.refused ? 1 : 0) << c.what << ": " << said();
    const std::vector<SPlaced> placed = placements(plain());
    EXPECT_EQ(placed.size(), c.refused ? 0u : 1u) << c.what;
    for (const SPlaced& p : placed) {
      EXPECT_GE(p.w, 0.0f) << c.what;
      EXPECT_GE(p.h, 0.0f) << c.what;
    }
  }
}

// A page region's background images are drawn over its colour and clipped to its box, as
// a paragraph's are.
TEST_F(ImageElements, ARegionsBackgroundImageIsTiledOverItsColour) {
  const std::string files = "<files><file id='png' src='red.png'/></files>";
  const char* tiles = "background-color: #ffff80; background-image: png; background-size: 30pt 15pt; "
                      "background-repeat: repeat;";
  struct SCase {
    const char* what;
    std::string sheet;
    std::string body;
    std::size_t tiles;
    float corner;  // of the box: the page's margin for the region, the region's corner for the paragraph
  } cases[] = {
      // The body is 360 x 760 points: 12 columns of 51 rows.
      {"the region body", std::string("region-body { ") + tiles + " }", "<p>x</p>", 12 * 51, 20},
      {"a paragraph of the same background", std::string("p.tiled { height: 30pt; ") + tiles + " }",
       "<p class='tiled'>x</p>", 12 * 2, 0},
      {"the region body without a colour", "region-body { background-image: png; background-size: 30pt 15pt; }",
       "<p>x</p>", 1, 20},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(format(c.body, c.sheet, false, files)) << c.what << ": " << said();
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << c.what << ": " << report;
    const std::string file = plain();
    const std::vector<SPlaced> placed = placements(file);
    ASSERT_EQ(placed.size(), c.tiles) << c.what;
    // The first tile at the box's corner.
    EXPECT_NEAR(placed[0].x, c.corner, 0.02) << c.what;
    EXPECT_NEAR(placed[0].y - placed[0].h, c.corner, 0.02) << c.what;
    EXPECT_NEAR(placed[0].w, 30, 0.02) << c.what;
    EXPECT_NEAR(placed[0].h, 15, 0.02) << c.what;
    // The tiles are clipped to the box: none shows in the margin.
    EXPECT_NE(file.find(" re\nW n"), std::string::npos) << c.what;
    const SGrayImage page = renderPage(pdf, 1, 72);
    ASSERT_GT(page.width, 300) << c.what;
    EXPECT_LT(page.at(35, 27), 160) << c.what;   // a red tile
    EXPECT_GT(page.at(10, 10), 240) << c.what;   // the margin
    EXPECT_GT(page.at(10, 790), 240) << c.what;  // the margin below the last row
  }
}

}  // namespace
