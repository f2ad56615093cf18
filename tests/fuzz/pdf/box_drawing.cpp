// Hostile border, corner, background and border-image declarations through the box
// drawing: the style's edges for one piece of a box, its fill, its borders, its clip, its
// decorations on both layers and its guides. The page must stay balanced, never hold "nan" or
// "inf", and the cost stays bounded whatever the sizes and counts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "commons/errors.h"
#include "css/viewstyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/views/decorations.h"
#include "tests/fuzz/pdf/streamcheck.h"
#include "tests/support/drawdoc.h"

namespace {

// Every identifier names an image of 40 x 20 pixels.
class TAnyImage : public IDecorationImages {
public:
  bool find(const std::string&, float width, float height, SDecorationImage& image) override {
    const bool w = !std::isnan(width), h = !std::isnan(height);
    image.number = 3;
    image.width = w ? width : h ? 2 * height : 30;
    image.height = h ? height : w ? width / 2 : 15;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Placement place = static_cast<Placement>(data[0] % 4);
  const std::string declarations(reinterpret_cast<const char*>(data) + 1, size - 1);

  TDrawDocument doc;
  SPage page;
  page.height = 842;
  TPaper paper(&doc);
  paper.setPage(&page);
  paper.beginPaintOrigon(nullptr);
  try {
    auto css = std::make_unique<TViewStyle>(nullptr, Tag::P);
    css->initialize(declarations);
    const SRect rect{10, 20, 200, 100};
    TAnyImage images;
    const SDecoratedBox box{rect.left, rect.top, rect.width, rect.height, {}, place, css.get()};
    SRectangle clip = TPaper::paintRect(rect, place, css.get());
    paper.beginIfClip(clip);
    paper.beginPaint();
    paper.fillRect(TPaper::displayRect(rect, place, css.get(), false));
    paper.endPaint();
    drawBorderDecorations(paper, box, 0, images);
    paper.endIfClip(clip);
    paper.beginPaint();
    paper.drawRect(TPaper::displayRect(rect, place, css.get(), true));
    paper.endPaint();
    drawBorderDecorations(paper, box, 1, images);
    drawHelppers(paper, SGuidedBox{rect, SCellBox{2, 3, 4, 5}, SCellBox{1, 2, 3, 4}, css.get()});
    SRectangle byCss = paper.getPaintRectByCSS(css.get());
    byCss.rect = rect;
    paper.beginIfClip(byCss);
    paper.endIfClip(byCss);
  } catch (const TException&) {
    // Values that do not read (EConvertError) end the box, as they end the document.
    return 0;
  }
  paper.endPaint();
  checkDrawnPage(paper);
  return 0;
}
