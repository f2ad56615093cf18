// Boxes drawn through the paper onto a real PDF page: qpdf finds the file clean and
// pdftoppm shows ink on the borders, fills and border-image tiles and none elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "commons/core/memory.h"
#include "commons/indirectobj.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "css/viewstyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/views/decorations.h"
#include "tests/support/drawdoc.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

// Side of the square page in points. Rendered at 72 dpi, one point is one pixel, so the spots
// checked below use the same coordinates as the drawing calls.
constexpr float kSide = 300;

// One image, 2 x 1 grey pixels: black on the left, white on the right, as "/I1".
class TOneImage : public IDecorationImages {
public:
  // NaN stands for a size the style does not give, and the image then falls back to 1.5 x 0.75. A
  // length of 0 is a number and is passed on unchanged, which the zero-length tile below depends
  // on. For another id the image is left untouched.
  bool find(const std::string& id, float width, float height, SDecorationImage& image) override {
    if (id != "halves") return false;
    image.number = 1;
    image.width = std::isnan(width) ? 1.5f : width;
    image.height = std::isnan(height) ? 0.75f : height;
    return true;
  }
};

// The page: its content stream, the image XObject and the page tree around them.
std::string writeFile(SPage& page) {
  TObjects table;
  // The page tree and the resources take the numbers 1 and 2 because "1 0 R" and "2 0 R" are
  // written out as text below. Objects added with 0 are referred to through num() instead.
  TIndirectObject* tree = table.add(1);
  TIndirectObject* resources = table.add(2);
  TIndirectObject* pageObj = table.add(0);
  pageObj->args({"Type", "Page"});
  pageObj->args("Parent").value = "1 0 R";
  pageObj->args("MediaBox").value = "[0 0 " + fixedText(kSide, 3) + " " + fixedText(kSide, 3) + "]";
  pageObj->args("Resources").value = "2 0 R";
  TIndirectObject* contents = table.add(0);
  pageObj->args("Contents").value = std::to_string(contents->num()) + " 0 R";
  contents->setStream(page.content.get(), "");

  TIndirectObject* image = table.add(0);
  image->args({"Type", "XObject"});
  image->args({"Subtype", "Image"});
  image->args("Width").value = "2";
  image->args("Height").value = "1";
  image->args({"ColorSpace", "DeviceGray"});
  image->args("BitsPerComponent").value = "8";
  // One byte a pixel, in a single row: black, then white.
  const unsigned char pixels[] = {0x00, 0xFF};
  TMemory bytes(pixels, sizeof pixels);
  image->setStream(&bytes, "");

  tree->args({"Type", "Pages"});
  tree->args("Kids").value = "[" + std::to_string(pageObj->num()) + " 0 R]";
  tree->args("Count").value = "1";
  resources->args("ProcSet").value = "[/PDF /ImageB]";
  resources->args("XObject").value = "<< /I1 " + std::to_string(image->num()) + " 0 R >>";
  TIndirectObject* catalog = table.add(0);
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = "1 0 R";
  return assemblePdf(table, catalog->num());
}

// Background, then borders, as a view paints itself.
void paintView(TPaper& paper, TView& view) {
  // The fill comes first so that the borders lie on top of it. Each step has its own paint pair,
  // and both nest inside the pair the test opens around the whole page.
  paper.beginPaint();
  paper.fillRect(paper.getDisplayRectForView(&view, false));
  paper.endPaint();
  paper.beginPaint();
  paper.drawRect(paper.getDisplayRectForView(&view, true));
  paper.endPaint();
}

}  // namespace

TEST(BoxTools, InkWhereTheBoxesAre) {
  TDrawDocument doc;
  TPaper paper(&doc);
  SPage page;
  page.width = page.mediaWidth = page.height = page.mediaHeight = kSide;
  paper.setPage(&page);
  paper.beginPaintOrigon(nullptr);

  TDrawView framed(20, 20, 100, 60, "border: 4pt solid black");
  TDrawView rounded(150, 20, 100, 60, "background-color: black; corner: arc 20pt");
  TDrawView underlined(20, 120, 100, 60, "border-bottom: 6pt solid black");
  // With corner-inherit off the corners get no line, so the sides stop 15 short of each corner and
  // leave it open.
  TDrawView corners(150, 120, 100, 60, "border: 2pt solid black; corner: arc 15pt; corner-inherit: no");
  for (TDrawView* v : {&framed, &rounded, &underlined, &corners}) paintView(paper, *v);

  // Tiles of 30 x 10 filling the top edge of a 100 wide box: the fourth is cut at its end.
  auto css = std::make_unique<TViewStyle>(nullptr, Tag::P);
  // Four tiles start at 20, 50, 80 and 110; the last would reach 140 but the box ends at 120. In
  // each tile the first 15 points are black and the rest white.
  css->initialize("border-image-top: halves 30pt 10pt 0");
  TOneImage images;
  drawBorderDecorations(paper, SDecoratedBox{20, 220, 100, 60, {}, Placement::Only, css.get()}, 1, images);
  // Length 0: nothing, and no endless loop.
  auto zero = std::make_unique<TViewStyle>(nullptr, Tag::P);
  zero->initialize("border-image-top: halves 0pt 10pt 0");
  // Makes sure the 0 was read as a length of zero, since any other value would leave the loop
  // guard untested.
  ASSERT_EQ(zero->borderTop().image.width, 0);
  drawBorderDecorations(paper, SDecoratedBox{150, 220, 100, 60, {}, Placement::Only, zero.get()}, 1, images);

  // Closes the outer pair from beginPaintOrigon; the content is taken only after that, when the
  // begin and end calls match.
  paper.endPaint();
  ASSERT_TRUE(paper.isQqSync());
  page.content = paper.data();

  TempDir dir;
  const std::string pdf = dir.write("boxes.pdf", writeFile(page));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;

  std::string err;
  const SGrayImage img = renderPage(pdf, 1, 72, &err);
  // Stops the test if rendering failed or the scale is not one pixel a point, before any spot is
  // looked up.
  ASSERT_EQ(img.width, 300) << err;
  struct SInk {
    const char* what;
    int x, y;
    bool black;
  };
  // Borders are centred on the box edge, so the 4pt left border covers x 18 to 22 and the spot at
  // 20 hits its middle. The cut corner at 152, 22 is about 25 from the arc's centre at 170, 40,
  // beyond the radius of 20. The open corner is checked at y 123, above the start of the left side
  // at 135.
  const SInk spots[] = {
      {"framed: left border", 20, 50, true},
      {"framed: top border", 70, 20, true},
      {"framed: right border", 120, 50, true},
      {"framed: bottom border", 70, 80, true},
      {"framed: inside", 70, 50, false},
      {"framed: outside", 12, 50, false},
      {"rounded: middle", 200, 50, true},
      {"rounded: edge middle", 151, 50, true},
      {"rounded: cut corner", 152, 22, false},
      {"rounded: cut bottom right corner", 248, 78, false},
      {"underlined: bottom", 70, 180, true},
      {"underlined: no top", 70, 120, false},
      {"underlined: no left", 20, 150, false},
      {"corners without lines: side", 150, 150, true},
      {"corners without lines: gap at the corner", 150, 123, false},
      {"corners without lines: inside", 200, 150, false},
      {"tile 1, black half", 25, 225, true},
      {"tile 1, white half", 45, 225, false},
      {"tile 2, black half", 55, 225, true},
      {"tile 4, black half inside the edge", 115, 225, true},
      {"tile 4, cut by the clip", 125, 225, false},
      {"below the tiles", 25, 235, false},
      {"tile of length 0", 160, 225, false},
  };
  // Half grey is the limit, so slight smoothing at the edges does not change a result.
  for (const SInk& s : spots)
    EXPECT_EQ(img.at(s.x, s.y) < 128, s.black) << s.what << " at " << s.x << ", " << s.y;
}
