// The bars of a barcode: one filled rectangle per bar, widths rounded to thousandths of
// a millimetre like every barcode size.
#include "pdf/barcodes/barcodeobj.h"
#include "pdf/graphics/paper.h"

namespace {

float mmPoints(float mm) { return TBarcodeObj::millimetresToPoints(mm); }

}  // namespace

void TPaper::drawBarcode(float x, float y, const TBarcodeObj& barcode, const SColor& colour) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  c.pen().width(0.1f);
  c.pen().color(colour);
  // The mode before the colour: a brush that only strokes writes no fill colour.
  c.brush().mode(BrushMode::Fill);
  c.brush().color(colour);
  const float module = barcode.nomX() * barcode.size();
  const float top = y + barcode.lightTopMargin();
  const float h = barcode.height();
  float cx = x;
  for (const SBarLine& line : barcode.getBarLines()) {
    const float w = mmPoints(line.width * module);
    if (line.isBar) c += std::make_unique<TFillRectOps>(cx, top, w, h, BrushMode::Fill);
    cx += w;
  }
  if (!barcode.hasBearerBars()) return;
  // The quiet zone counts modules: the bearer bars start where the symbol's left quiet
  // zone does, so that they span the symbol and both zones and no more.
  const float left = x - mmPoints(barcode.lightLeftMargin() * module);
  const float width = barcode.width();
  c += std::make_unique<TFillRectOps>(left, top, width, -barcode.lightTopMargin(), BrushMode::Fill);
  c += std::make_unique<TFillRectOps>(left, top + h, width, barcode.lightBottomMargin(), BrushMode::Fill);
}
