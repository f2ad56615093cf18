// Pages drawn through the paper, written as a PDF file with their fonts and checked with
// the real tools: qpdf finds the file clean, pdftoppm shows the ink where the top-left
// coordinates put it, pdftotext finds the words in order at their places and mutool
// renders the pages without a warning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/core/buffer.h"
#include "commons/indirectobj.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "fnt/fontcustom.h"
#include "fnt/fonthelveticastand.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/words/wordspace.h"
#include "tests/support/drawdoc.h"
#include "tests/support/pdffixture.h"
#include "tests/support/systemfiles.h"
#include "tests/support/testutil.h"

namespace {

// Draws one page with text, boxes, lines and views through a paper, turns it into a complete PDF
// file and lets external programs judge the result. A drawing helper owns the fonts, the document,
// the paper and the pages; its calls go in the order start page, draw, end page, write, because
// writing reads the content that ending a page stores. The finished file then goes through a
// syntax check, a rendering whose pixels are sampled, a word extraction whose boxes are compared,
// and a second renderer. Shapes are placed in whole points and rendered at 72 dpi, so the same
// numbers serve as drawing coordinates and pixel positions.
const std::string kFonts = "/usr/share/fonts/truetype/";

struct SPlacedWord {
  std::string text;
  float xMin, yMin, xMax, yMax;
};

// pdftotext -bbox: the words of the first page in reading order.
std::vector<SPlacedWord> wordsOf(const std::string& pdf, int page) {
  // The first and last page are set to the same number, which limits the output to that page, and
  // the final "-" sends it to standard output.
  const SToolRun run =
      runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::vector<SPlacedWord> words;
  std::size_t at = 0;
  // Skips the name plus the two characters =" and lets stof stop at the closing quote, so
  // xMin="50.5" gives 50.5. A missing attribute gives -1, which lies outside the page.
  auto attr = [](const std::string& tag, const char* name) {
    const std::size_t p = tag.find(std::string(name) + "=\"");
    return p == std::string::npos ? -1.0f : std::stof(tag.substr(p + std::string(name).size() + 2));
  };
  // Continues from the closing tag of the word just read, so the search always moves forward and
  // ends when no further word tag follows.
  while ((at = run.out.find("<word ", at)) != std::string::npos) {
    const std::size_t close = run.out.find('>', at);
    const std::size_t end = run.out.find("</word>", close);
    const std::string tag = run.out.substr(at, close - at);
    words.push_back({run.out.substr(close + 1, end - close - 1), attr(tag, "xMin"), attr(tag, "yMin"),
                     attr(tag, "xMax"), attr(tag, "yMax")});
    at = end;
  }
  return words;
}

// The paper keeps the address of the document, so the document is declared before it and outlives
// it. Pages are held through pointers, which keeps the address given to the paper valid when the
// list grows.
class TDrawnFile {
public:
  TDrawnFile() : paper_(&doc) {}

  TFont* load(const std::string& file, const std::string& styleKey) {
    auto font = std::make_unique<TFontCustom>();
    const std::string bytes = readFile(requireSystemFile(kFonts + file));
    font->parse(TBuffer(bytes.data(), bytes.size()));
    font->initialize(styleKey);
    return fonts.proxy->add(std::move(font));
  }
  TFont* helvetica() { return fonts.proxy->add(std::make_unique<TFontHelveticaStandard>()); }

  // Registers the text with the face, as measuring does, and selects the face.
  void font(TFont* face, FontSubset mode, float size, const std::string& text) {
    paper_.canvas()->font(SFont::create(doc.toSubsets(face, mode, text), size));
  }

  TPaper& startPage(float w, float h) {
    pages_.push_back(std::make_unique<SPage>());
    SPage& p = *pages_.back();
    p.width = p.mediaWidth = w;
    p.height = p.mediaHeight = h;
    paper_.setPage(&p);
    paper_.beginPaintOrigon(nullptr);
    return paper_;
  }
  // Closes the level opened by startPage, then checks that saves and restores of the graphics
  // state balance. The content is taken while the page is still set; write() later reads it from
  // the page.
  void endPage() {
    paper_.endPaint();
    EXPECT_TRUE(paper_.isQqSync());
    pages_.back()->content = paper_.data();
    paper_.setPage(nullptr);
  }

  // The file: page tree (1), resources (2), pages with their streams, fonts, catalog.
  std::string write() {
    // Objects 1 and 2 are taken first because every page refers to them as "1 0 R" and "2 0 R"
    // before they are filled in. Later objects are added with 0 and their number is read back with
    // num().
    TObjects table;
    TIndirectObject* tree = table.add(1);
    TIndirectObject* resources = table.add(2);
    std::string kids;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const SPage& p = *pages_[i];
      TIndirectObject* page = table.add(0);
      page->args({"Type", "Page"});
      page->args("Parent").value = "1 0 R";
      page->args("MediaBox").value = "[0 0 " + fixedText(p.mediaWidth, 3) + " " + fixedText(p.mediaHeight, 3) + "]";
      page->args("Resources").value = "2 0 R";
      TIndirectObject* contents = table.add(0);
      page->args("Contents").value = std::to_string(contents->num()) + " 0 R";
      contents->setStream(p.content.get(), "");
      kids += std::to_string(page->num()) + " 0 R ";
    }
    std::string fontsDict = "<<";
    // Keys count up from 1 and the loop stops at the first key without a font, so key 1 becomes
    // /F1, key 2 /F2 and so on. This belongs after all drawing, since drawing can still add
    // characters to a subset.
    for (std::int32_t key = 1; TDocFont* f = doc.getFontByKey(key); ++key)
      fontsDict += " /F" + std::to_string(key) + " " + std::to_string(f->objSpecs(table)) + " 0 R";
    fontsDict += " >>";
    tree->args({"Type", "Pages"});
    tree->args("Kids").value = "[" + kids + "]";
    tree->args("Count").value = std::to_string(pages_.size());
    resources->args("ProcSet").value = "[/PDF /Text]";
    resources->args("Font").value = fontsDict;
    TIndirectObject* catalog = table.add(0);
    catalog->args({"Type", "Catalog"});
    catalog->args("Pages").value = "1 0 R";
    return assemblePdf(table, catalog->num());
  }

  SFontsLibGuard fonts;
  TDrawDocument doc;

private:
  TPaper paper_;
  std::vector<std::unique_ptr<SPage>> pages_;
};

// The mode is set before the rectangle because rectangle() writes the painting operator of the
// current brush along with the path. The own beginPaint and endPaint pair keeps the black brush
// from reaching what is drawn next.
void fillRect(TPaper& paper, float x, float y, float w, float h) {
  graphics::TCanvas* c = paper.beginPaint();
  c->brush().mode(BrushMode::Fill);
  c->brush().color(SColor("black"));
  paper.rectangle(x, y, w, h);
  paper.endPaint();
}

// Splits the grey range 0 to 255 in the middle, so a partly covered edge pixel could fall on
// either side. The sampled spots therefore keep some distance from the edges of the shapes.
bool ink(const SGrayImage& img, int x, int y) { return img.at(x, y) < 128; }

TEST(RealTools, DrawnPagesReadRight) {
  TDrawnFile file;
  TFont* sans = file.load("dejavu/DejaVuSans.ttf", "dejavu sans-normal-normal");
  TFont* bold = file.load("dejavu/DejaVuSans-Bold.ttf", "dejavu sans-bold-normal");
  TFont* liberation = file.load("liberation2/LiberationSans-Regular.ttf", "liberation sans-normal-normal");
  TFont* standard = file.helvetica();

  TPaper& paper = file.startPage(595, 842);
  fillRect(paper, 50, 50, 100, 60);

  // The clip spans 300 to 350 across and 50 to 100 down, while the box filled through it reaches
  // from 280 to 380 and from 30 to 130. Without the clip, the spots at (290, 40) and (325, 115)
  // would be black.
  SRectangle clip;
  clip.rect = SRect{300, 50, 50, 50};
  clip.clipping = true;
  paper.beginIfClip(clip);
  fillRect(paper, 280, 30, 100, 100);
  paper.endIfClip(clip);

  paper.beginPaint();
  // The first line runs along y = 200. The spots expect ink at 200 and 204 and a gap at 202, which
  // places the second line below the first for a path drawn from left to right.
  paper.canvas()->pen(SLine::byStyle("6pt double black"));
  paper.moveTo(50, 200);
  paper.lineTo(250, 200);
  paper.stroke();
  paper.endPaint();

  paper.beginPaint();
  paper.canvas()->brush().mode(BrushMode::Fill);
  paper.canvas()->brush().color(SColor("black"));
  *paper.canvas() += std::make_unique<TFilledCircleOps>(450, 300, 40, BrushMode::Fill);
  paper.endPaint();

  // The box is given in the view's own coordinates. A quarter turn counter-clockwise makes its 40
  // points run upwards from the lower left corner, covering 100 to 110 across and 410 to 450 down.
  // Unturned it would cover (130, 405), which has to stay white.
  TDrawView turned(100, 400, 100, 50, "reference-orientation: 90");
  paper.beginPaintOrigon(&turned);
  fillRect(paper, 0, 0, 40, 10);
  paper.endPaint();

  // Here the box is given in page coordinates and equals the view. Turned about its centre (350,
  // 425) it covers 325 to 375 across and 375 to 475 down, so (350, 380) turns black and (310, 425)
  // becomes white.
  TDrawView transformed(300, 400, 100, 50, "transform: rotate(90deg)");
  EXPECT_TRUE(paper.beginTransform(&transformed));
  fillRect(paper, 300, 400, 100, 50);
  paper.endTransform(&transformed);

  // One line per font kind, then a justified, a centred and a stretched line.
  paper.beginPaint();
  file.font(standard, FontSubset::Standard, 12, "Standard Helvetica");
  paper.textOut(50, 600, "Standard Helvetica", FontSubset::Standard);
  // The registered text also holds words of the later lines, because the same face is selected
  // again further down with an empty text.
  file.font(sans, FontSubset::Cid, 12, "Composite DejaVu \xC3\xA9t\xC3\xA9 AVATAR Wave To STRETCH");
  paper.textOut(50, 630, "Composite DejaVu \xC3\xA9t\xC3\xA9", FontSubset::Cid);
  file.font(bold, FontSubset::Ttf, 12, "Simple Bold \xC3\xBC" "ber");
  paper.textOut(50, 660, "Simple Bold \xC3\xBC" "ber", FontSubset::Ttf);
  file.font(liberation, FontSubset::Full, 12, "Whole Liberation");
  paper.textOut(50, 690, "Whole Liberation", FontSubset::Full);

  file.font(sans, FontSubset::Cid, 12, "");
  // This list owns the words; the line beside it holds plain pointers, and printing a justified
  // line empties that one. The words must live until the line is printed.
  std::vector<std::unique_ptr<TWord>> owned;
  std::vector<TWord*> line;
  for (const char* w : {"AVATAR", " ", "Wave", " ", "To"}) {
    if (*w == ' ') {
      owned.push_back(std::make_unique<TWordSpace>(&file.doc, paper.canvas()->structFont(), false));
      // Replaces the measured width of the space, as justifying a line would. At size 12, 40
      // points are a displacement of about 3333 thousandths of the font size.
      owned.back()->width(40);
    } else {
      owned.push_back(std::make_unique<TWordText>(&file.doc, w, paper.canvas()->structFont(), "", ""));
    }
    line.push_back(owned.back().get());
  }
  *paper.canvas() += std::make_unique<TBeginTextOp>();
  *paper.canvas() += std::make_unique<TTransform2PosOps>(50, 720, -1);
  // Printing a line writes the string operator alone, so the text object and the position have to
  // be written before it and the object closed after it.
  paper._printLine(line, TextAlign::Justify, FontSubset::Cid);
  *paper.canvas() += std::make_unique<TEndTextOp>();

  TWordText centred(&file.doc, "Wave", paper.canvas()->structFont(), "", "");
  // The alignment passed to _printLine does not move the text; the caller works out the start from
  // the page width of 595 and the measured word.
  const float x = (595 - centred.width()) / 2;
  std::vector<TWord*> one{&centred};
  *paper.canvas() += std::make_unique<TBeginTextOp>();
  *paper.canvas() += std::make_unique<TTransform2PosOps>(x, 750, -1);
  paper._printLine(one, TextAlign::Center, FontSubset::Cid);
  *paper.canvas() += std::make_unique<TEndTextOp>();

  TWordText right(&file.doc, "Right", paper.canvas()->structFont(), "", "");
  // 545 is the page width less a margin of 50, matching the left edge of the other lines.
  const float rightX = 545 - right.width();
  std::vector<TWord*> last{&right};
  *paper.canvas() += std::make_unique<TBeginTextOp>();
  *paper.canvas() += std::make_unique<TTransform2PosOps>(rightX, 765, -1);
  paper._printLine(last, TextAlign::Right, FontSubset::Cid);
  *paper.canvas() += std::make_unique<TEndTextOp>();

  // A little wider than measured: one point more between the letters.
  const float stretched = TWordText(&file.doc, "STRETCH", paper.canvas()->structFont(), "", "").width() + 6;
  paper.textOutStretch(50, 780, stretched, "STRETCH", FontSubset::Cid);
  paper.endPaint();
  file.endPage();

  TempDir dir;
  const std::string pdf = dir.write("drawn.pdf", file.write());
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;

  std::string err;
  const SGrayImage img = renderPage(pdf, 1, 72, &err);
  // A failed size check ends the test here, because the spots below would mean nothing on an image
  // of another size.
  ASSERT_EQ(img.width, 595) << err;
  ASSERT_EQ(img.height, 842);
  struct SInk {
    const char* what;
    int x, y;
    bool black;
  };
  // Black spots lie inside a shape and white ones just outside it or where a wrong clip or turn
  // would leave ink. The circle of radius 40 around x = 450 ends at 490, so 495 must be white.
  const SInk spots[] = {
      {"box", 100, 80, true},           {"above the box", 100, 45, false},
      {"left of the box", 45, 80, false}, {"clipped box", 325, 75, true},
      {"outside the clip", 290, 40, false}, {"outside the clip below", 325, 115, false},
      {"first line", 150, 200, true},   {"between the lines", 150, 202, false},
      {"second line", 150, 204, true},  {"above the lines", 150, 197, false},
      {"circle", 450, 300, true},       {"beside the circle", 495, 300, false},
      {"turned view", 105, 430, true},  {"not turned", 130, 405, false},
      {"rotated box", 350, 380, true},  {"outside the rotation", 310, 425, false},
  };
  for (const SInk& s : spots) EXPECT_EQ(ink(img, s.x, s.y), s.black) << s.what << " at " << s.x << ", " << s.y;

  const std::vector<SPlacedWord> words = wordsOf(pdf, 1);
  const std::vector<std::string> expected = {"Standard", "Helvetica", "Composite", "DejaVu", "\xC3\xA9t\xC3\xA9",
                                             "Simple",   "Bold",      "\xC3\xBC" "ber", "Whole", "Liberation",
                                             "AVATAR",   "Wave",      "To",        "Wave",   "Right",
                                             "STRETCH"};
  std::vector<std::string> found;
  for (const SPlacedWord& w : words) found.push_back(w.text);
  EXPECT_EQ(found, expected);
  struct SPlace {
    std::size_t index;
    float x, baseline;
  };
  // Each entry names the first word of a line by its index in the expected list. "Wave" occurs
  // twice: 11 is the justified one, 13 the centred one.
  const SPlace places[] = {{0, 50, 600},  {2, 50, 630},      {5, 50, 660}, {8, 50, 690},
                           {10, 50, 720}, {13, x, 750}, {14, rightX, 765}, {15, 50, 780}};
  for (const SPlace& p : places) {
    // A wrong word count does not stop the test, so this guards the access; the indices rise, so
    // leaving the loop skips nothing that exists.
    if (p.index >= words.size()) break;
    const SPlacedWord& w = words[p.index];
    EXPECT_NEAR(w.xMin, p.x, 1.5f) << w.text;
    // The boxes count y from the top like the drawing does, so the baseline must lie between the
    // top and the bottom of the word.
    EXPECT_LT(w.yMin, p.baseline) << w.text;
    EXPECT_GT(w.yMax, p.baseline) << w.text;
  }
  // The justified words are 40 points apart beyond their own width; the stretched word
  // covers the width it was given.
  if (words.size() == expected.size()) {
    // Words 10 and 11 are "AVATAR" and the justified "Wave", with one 40 point space between them.
    EXPECT_NEAR(words[11].xMin - words[10].xMax, 40, 2);
    EXPECT_NEAR(words[14].xMax, 545, 1.5f);
    EXPECT_NEAR(words[15].xMax - words[15].xMin, stretched, 1.5f);
  }

  // The images are not compared; the exit code and the messages count, so a low resolution is
  // enough.
  const SToolRun mutool = runTool({"mutool", "draw", "-q", "-o", dir / "page%d.png", "-r", "36", pdf});
  EXPECT_EQ(mutool.code, 0) << mutool.err;
  // What mutool says about its own build is no finding about the file.
  std::string said;
  // A last line without a line break ends at the end of the text, and stepping past it ends the
  // loop. Lines starting with "page " are progress output and are dropped too.
  for (std::size_t from = 0; from < mutool.err.size();) {
    std::size_t end = mutool.err.find('\n', from);
    if (end == std::string::npos) end = mutool.err.size();
    const std::string l = mutool.err.substr(from, end - from);
    if (l.find("ICC support is not available") == std::string::npos && l.rfind("page ", 0) != 0) said += l + "\n";
    from = end + 1;
  }
  EXPECT_EQ(said.find("warning"), std::string::npos) << said;
  EXPECT_EQ(said.find("error"), std::string::npos) << said;
}

}  // namespace
