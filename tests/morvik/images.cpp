// Background and border images through morvik and the real libraries: PNG, JPEG, GIF
// and SVG files sized, positioned and repeated over their boxes, each written once, and
// seen with qpdf, pdfimages and pdftoppm; a missing file and a missing image library.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commons/libnames.h"
#include "tests/img/imagemaker.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

using namespace imgtest;

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

// One box a page: 260 x 100 points at (20, 20).
const char* kStyle = R"(
frame {
    width: 300pt;
    height: 300pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 10pt;
}
p {
    height: 100pt;
    page-break: after;
}
p.over {
    background-color: #00ff00;
    background-image: png;
    background-size: auto auto;
}
p.corner {
    background-image: jpg;
    background-size: 50%;
    background-position: end end;
}
p.tiles {
    background-image: gif;
    background-size: 20pt 20pt;
    background-repeat: repeat;
}
p.vector {
    background-image: svg;
    background-size: auto auto;
}
p.rows {
    background-image: png, gif, missing, jpg;
    background-size: 40pt, 10pt, auto, none;
    background-repeat: repeat-x, repeat-y, repeat, no-repeat;
    background-position: center center, end start, start, center;
    border-image-top: gif 10pt 10pt 0 start;
}
)";

struct SRgb {
  int r = 0, g = 0, b = 0;
};

// pdftoppm's colour picture of a page at 72 dpi: one pixel a point.
struct SPicture {
  int width = 0, height = 0;
  std::string bytes;
  SRgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]),
            static_cast<unsigned char>(bytes[i + 2])};
  }
};

SPicture picture(const std::string& pdf, int page) {
  TempDir dir;
  const SToolRun run = runTool({"pdftoppm", "-r", "72", "-f", std::to_string(page), "-l", std::to_string(page),
                                "-singlefile", pdf, dir / "page"});
  SPicture p;
  if (run.code != 0) return p;
  const std::string file = readFile(dir / "page.ppm");
  std::istringstream in(file);
  std::string magic;
  int max = 0;
  in >> magic >> p.width >> p.height >> max;
  in.get();
  p.bytes = file.substr(static_cast<std::size_t>(in.tellg()));
  return p;
}

bool red(SRgb c) { return c.r > 200 && c.g < 80 && c.b < 80; }
bool green(SRgb c) { return c.g > 200 && c.r < 80 && c.b < 80; }
bool blue(SRgb c) { return c.b > 200 && c.r < 80 && c.g < 80; }
bool white(SRgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }

std::string describe(SRgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class Images : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;
  std::string pdf;

  void SetUp() override {
    pkg.write("red.png", makePng(40, 20, PngKind::Rgba, [](int x, int) {
                return x < 20 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 0, 0};
              }));
    pkg.write("photo.jpg", makeJpeg(40, 20, JpegKind::Rgb, [](int x, int y) { return redOverBlue(x, y, 20); }));
    pkg.write("dots.gif", makeGif(20, 20, [](int x, int y) { return redOverBlue(x, y, 20); }, true));
    pkg.write("logo.svg", makeSvg(40, 40));
  }

  bool format(const std::string& program = kMorvik) {
    pkg.write("report.css", kStyle);
    const std::string doc = pkg.write(
        "report.xml",
        documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n"
                    "<files><file id=\"png\" src=\"red.png\"/><file id=\"jpg\" src=\"photo.jpg\"/>"
                    "<file id=\"gif\" src=\"dots.gif\"/><file id=\"svg\" src=\"logo.svg\"/>"
                    "<file id=\"missing\" src=\"nothere.png\"/></files>\n"
                    "<frame><region-body><p class=\"over\">One</p><p class=\"corner\">Two</p>"
                    "<p class=\"tiles\">Three</p><p class=\"vector\">Four</p><p class=\"rows\">Five</p>"
                    "<p class=\"over\">Six</p></region-body></frame>"));
    pdf = out / "report.pdf";
    run = runTool({program, doc, "-o", pdf, "-t", "0"});
    return run.code == 0;
  }
  // The file with its streams uncompressed.
  std::string plain() {
    const std::string qdf = out / "plain.pdf";
    runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, qdf});
    return readFile(qdf);
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(Images, BackgroundImagesAreSizedPositionedAndRepeated) {
  ASSERT_TRUE(format()) << run.err << run.out;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;

  // The colour first, the image over it; its see-through half shows the colour.
  const SPicture one = picture(pdf, 1);
  ASSERT_GT(one.width, 280);
  EXPECT_TRUE(red(one.at(80, 70))) << describe(one.at(80, 70));
  EXPECT_TRUE(green(one.at(220, 70))) << describe(one.at(220, 70));

  // Half the box each way (one value serves both sides): 130 x 50 in its bottom-right corner.
  const SPicture two = picture(pdf, 2);
  EXPECT_TRUE(red(two.at(215, 80))) << describe(two.at(215, 80));
  EXPECT_TRUE(blue(two.at(215, 110))) << describe(two.at(215, 110));
  EXPECT_TRUE(white(two.at(100, 40))) << describe(two.at(100, 40));

  // 20-point tiles over the whole box, each red above blue.
  const SPicture three = picture(pdf, 3);
  for (int x : {25, 135, 255}) {
    EXPECT_TRUE(red(three.at(x, 25))) << x << ": " << describe(three.at(x, 25));
    EXPECT_TRUE(blue(three.at(x, 35))) << x << ": " << describe(three.at(x, 35));
    EXPECT_TRUE(red(three.at(x, 105))) << x << ": " << describe(three.at(x, 105));
  }

  // The SVG over the box: red on its top half.
  const SPicture four = picture(pdf, 4);
  EXPECT_TRUE(red(four.at(150, 30))) << describe(four.at(150, 30));
  EXPECT_TRUE(blue(four.at(150, 110))) << describe(four.at(150, 110));

  // Every source is one XObject, however often it is drawn; the SVG is a form.
  const std::string file = plain();
  EXPECT_EQ(count(file, "/Subtype /Image"), 6);  // PNG and its mask, JPEG, GIF, SVG picture and its mask
  EXPECT_EQ(count(file, "/Subtype /Form"), 1);
  EXPECT_EQ(count(file, "/SMask"), 2);
  EXPECT_EQ(count(file, "/DCTDecode"), 1);
  // The missing file is named and the rest of its list is still drawn.
  const std::string said = pkg.log() + run.out + run.err;
  EXPECT_NE(said.find("No background image file found by id 'missing'"), std::string::npos) << said;
  EXPECT_GE(count(file, "/I2 Do"), 2);  // the JPEG: page 2 and page 5

  const SToolRun list = runTool({"pdfimages", "-list", pdf});
  EXPECT_NE(list.out.find("jpeg"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("index"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("smask"), std::string::npos) << list.out;
}

TEST_F(Images, WithoutTheImageLibraryTheDocumentIsStillWritten) {
  // The programs and libraries beside each other, the image library left out.
  TempDir bin;
  for (const char* name : {libnames::kFormatter, libnames::kPdf, libnames::kFnt, libnames::kFontScanner})
    std::filesystem::copy_file(std::string(MORVIK_OUT_DIR) + name, bin / name);
  std::filesystem::permissions(bin / libnames::kFormatter, std::filesystem::perms::owner_all);
  ASSERT_TRUE(format(bin / libnames::kFormatter)) << run.err << run.out;
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::string log = pkg.log() + run.out + run.err;
  EXPECT_NE(log.find("Cannot load library LibMorvikImg.so"), std::string::npos) << log;
  EXPECT_NE(log.find("Image not found by source 'red.png'"), std::string::npos) << log;
  EXPECT_EQ(count(plain(), "/Subtype /Image"), 0);
}

// The image library is loaded at the first image: a document without one never maps it
// (the dynamic linker names every library it loads when asked to).
TEST_F(Images, TheImageLibraryIsLoadedOnlyForADocumentWithImages) {
  pkg.write("plain.css", "frame { width: 200pt; height: 200pt; margin: 20pt; font-family: helvetica; }\n");
  const std::string doc = pkg.write(
      "plain.xml", documentXml("<output name=\"plain\"/>\n<style location=\"plain.css\"/>\n"
                               "<frame><region-body><p>No picture here.</p></region-body></frame>"));
  {
    EnvGuard debug("LD_DEBUG", "files");
    run = runTool({kMorvik, doc, "-o", out / "plain.pdf", "-t", "0"});
  }
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find(libnames::kPdf), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(libnames::kImg), std::string::npos) << run.err;
  {
    EnvGuard debug("LD_DEBUG", "files");
    ASSERT_TRUE(format()) << run.err << run.out;
  }
  EXPECT_NE(run.err.find(libnames::kImg), std::string::npos);
}

// A run that draws no picture lets the image library go again (the formatter unloads it):
// nothing the library made stays behind for a leak checker to find. The LeakSanitizer
// runtime of the compiler is preloaded into morvik alone.
TEST_F(Images, ARunWithoutPicturesLeavesNothingOfTheImageLibraryBehind) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer build checks for leaks in every run already";
#endif
  const char* lsan = "/usr/lib/x86_64-linux-gnu/liblsan.so.0";
  if (!fileExists(lsan)) GTEST_SKIP() << lsan << " is missing (Debian package liblsan0)";
  pkg.write("plain.css", "frame { width: 200pt; height: 200pt; margin: 20pt; font-family: helvetica; }\n");
  const std::string doc = pkg.write(
      "plain.xml", documentXml("<output name=\"plain\"/>\n<style location=\"plain.css\"/>\n"
                               "<frame><region-body><p>No picture here.</p></region-body></frame>"));
  EnvGuard preload("LD_PRELOAD", lsan);
  EnvGuard options("LSAN_OPTIONS", "exitcode=23");
  run = runTool({kMorvik, doc, "-o", out / "plain.pdf", "-t", "0"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
}

}  // namespace
