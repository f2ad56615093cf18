/*
 * Filters repeated font settings: a new key only resets the size to -1, and setting a size calls
 * the canvas.
 */
#include "pdf/graphics/canvas/font.h"

#include <memory>

#include "commons/nonumber.h"
#include "pdf/graphics/canvas/canvas.h"

namespace graphics {

void TFontC::fontKey(std::int32_t k) {
  if (k == fontKey_) return;
  fontKey_ = k;
  size_ = -1.0f;
}

void TFontC::size(float s) {
  if (isNoNumber(s) || s == size_) return;
  size_ = s;
  canvas_->fontAndSize(fontKey_, s);
}

}  // namespace graphics
