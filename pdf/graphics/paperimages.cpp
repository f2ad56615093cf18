// Images on the paper: the placement of one image and the background images of a view.
#include <cmath>

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/log.h"
#include "commons/unit.h"
#include "css/viewstyle.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/document/document.h"
#include "pdf/graphics/backgroundimage.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/views/view.h"

namespace {

// Millimetres of a length as it is written, rounded to hundredths of a point first.
float millimetres(float points) {
  try {
    const float mm = SUnit(points).mm();
    // NaN is the one value unequal to itself. It becomes 0 here, as does a length that makes SUnit
    // throw, so no NaN reaches the scales.
    return mm != mm ? 0.0f : mm;
  } catch (const TException&) {
    return 0.0f;
  }
}

// 72 points to the inch over 25.4 millimetres to the inch.
constexpr float kPtPerMm = 2.8346457f;

}  // namespace

// A null image stands for a raster, which is placed by its lower edge, y + height. Any other image
// has to be a form object with a size and is scaled to the box.
void TPaper::drawImage(float x, float y, float width, float height, std::uint64_t number,
                       const TImageFormat* image) {
  if (!canvas_) return;
  if (!image) {
    *canvas_ += std::make_unique<TRasterImageOps>(width, height, x, y + height, number);
    return;
  }
  const float formWidth = static_cast<float>(image->origWidth());
  const float formHeight = static_cast<float>(image->origHeight());
  // A form of no size cannot be scaled to the box.
  if (!image->isFormObject() || !(formWidth > 0.0f) || !(formHeight > 0.0f)) {
    g_exclamation("Image '%s' is not form object", image->src());
    return;
  }
  // A box 100 points wide over a form 200 wide gives an sx of about 0.5. The vertical scale is
  // negative.
  const float sx = millimetres(width) * kPtPerMm / formWidth;
  const float sy = millimetres(height) * -kPtPerMm / formHeight;
  // The form's own offset is scaled before it is taken off: positionX 10 at sx 0.5 puts px 5 left
  // of x. As sy is negative, the plus below lowers py likewise.
  const float px = x - static_cast<float>(image->positionX()) * sx;
  const float py = y + static_cast<float>(image->positionY()) * sy;
  *canvas_ += std::make_unique<TVectorImageOps>(sx, sy, px, py, number);
}

void TPaper::drawBackgroundImage(TView* view) {
  TViewStyle* css = view ? view->css() : nullptr;
  TPDFDocument* document = doc();
  if (!css || !document) return;
  if (!drawnStyles_.backgroundImage(css)) return;
  const std::vector<std::string>& ids = css->backgroundImage();
  const SBackgroundBox box{view->left(), view->top(), view->width(), view->height()};
  // The index also picks the size, position and repeat of the same image, so an id that fails is
  // skipped without shifting the others.
  for (std::uint32_t i = 0; i < ids.size(); ++i) {
    const std::string file = document->getFileSrcNameByID(ids[i]);
    if (file.empty()) {
      g_exclamation("No background image file found by id '%s'", ids[i]);
      continue;
    }
    const std::string key = document->getImage(file);
    if (key.empty()) {
      g_exclamation("Image not found by source '%s'", file);
      continue;
    }
    const std::uint64_t number = document->getImageObjectNum(key);
    const TImageFormat* object = g_imageLib ? g_imageLib->getBySource(key) : nullptr;
    if (!object) continue;
    const auto [w, h] = backgroundImageSize(css->backgroundSizeWidth(i), css->backgroundSizeHeight(i),
                                            object->origWidth(), object->origHeight(), box);
    const SPoint origin =
        backgroundImageOrigin(box, w, h, css->backgroundPositionLeft(i), css->backgroundPositionTop(i));
    for (const SPoint& at : backgroundTiles(origin, w, h, box, css->backgroundRepeat(i))) {
      beginPaint();
      // Null selects the raster branch of drawImage; a raster handed over as a format would only
      // be logged there.
      drawImage(at.x, at.y, w, h, number, object->isFormObject() ? object : nullptr);
      endPaint();
    }
  }
}
