/*
 * Remembers a paint state's fill colour and writes its operator to the canvas only when the colour
 * changes and the brush may fill.
 */
#include "pdf/graphics/canvas/brush.h"

#include "pdf/graphics/canvas/canvas.h"

namespace graphics {

TBrush::TBrush(TCanvas* canvas, const SLine& /*line*/) : TBrush(canvas) {}

TBrush::TBrush(TCanvas* canvas) : canvas_(canvas), color_(SColor::absent()) {}

void TBrush::color(const SColor& c) {
  if (color_ == c) return;
  color_ = c;
  if (c.enabled() && mode_ != BrushMode::Stroke) canvas_->operations(canvas_->fillColourText(c));
}

}  // namespace graphics
