/*
 * Sizes images from their style and pixel counts and paints them inside their paddings, for the
 * block view and the canvas view alike. Both views pass the pixel size from the image library to
 * g_imageBoxOf in setupDimensions and keep the resulting picture and outer sizes. Until that has
 * succeeded the picture size reads as 0. Painting goes through shared helpers that look the image
 * up by its source name in the paper's document. The canvas view also answers the geometry
 * questions about its sides, and does so for the picture's box without the paddings.
 */
#include "pdf/views/imageview.h"

#include <cmath>

#include "commons/files.h"
#include "commons/log.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/production/layout.h"
#include "pdf/views/boxborders.h"
#include "pdf/views/viewlength.h"

namespace {

// An image 400 pixels wide is 300 points wide at its natural size.
constexpr float kPointsPerPixel = 0.75f;

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// a x num / den; an image without pixels has no proportion at all.
float proportional(float a, float num, float den) { return den > 0.0f ? finite(a * num / den) : 0.0f; }

// Null stands for a missing library, an empty name or an unknown image; setupDimensions then
// leaves the sizes as they are.
const TImageFormat* knownImage(const std::string& name) {
  return g_imageLib && !name.empty() ? g_imageLib->getBySource(name) : nullptr;
}

// The view's paper's document, whose resource numbers the drawing uses.
TPDFDocument* paperDocument(TView* view) {
  TPaper* p = view->paper();
  return p ? p->doc() : nullptr;
}

// The picture at (x, y) of w x h, through the page painter.
void drawPicture(TView* view, const std::string& name, float x, float y, float w, float h) {
  TPaper* p = view->paper();
  TPDFDocument* d = paperDocument(view);
  if (!p || !d) return;
  // The number is asked from the document being painted, not taken from the view's number_, since
  // resource numbers belong to a document. A 0 means it has no such image: a line is logged and
  // nothing is drawn.
  const std::uint64_t number = d->getImageObjectNum(name);
  if (number == 0) {
    g_logExclamation(d->log(), "Can find image object by source name '%s'", name);
    return;
  }
  const TImageFormat* form = g_formImage(name);
  p->beginPaint();
  p->drawImage(x, y, w, h, number, form);
  p->endPaint();
}

void paintBackground(TView* view) {
  TPaper* p = view->paper();
  if (!p) return;
  SRectangle r = p->getDisplayRectForView(view, false);
  if (!r.isVisible()) return;
  p->beginPaint();
  p->fillRect(r);
  p->endPaint();
}

}  // namespace

// The sides are settled in steps, and later steps overwrite earlier ones: natural or column size
// first, then a given height, then a given width, and last an "auto" height. Without a view or
// style the sizes stay not-a-number; otherwise whatever could not be computed ends as 0.
SImageBox g_imageBoxOf(TView* view, TImageStyle* style, std::int32_t pixelW, std::int32_t pixelH) {
  SImageBox b;
  if (!view || !style) return b;
  const float pw = static_cast<float>(pixelW > 0 ? pixelW : 0);
  const float ph = static_cast<float>(pixelH > 0 ? pixelH : 0);
  const SCellBox p = view->getPaddings();
  const float hp = p.left + p.right, vp = p.top + p.bottom;
  const SUnit w = style->width(), h = style->height();
  const Unit wu = viewlength::unitOf(w), hu = viewlength::unitOf(h);

  // Natural size: 400 x 200 pixels give a picture of 300 x 150 points, and the paddings are added
  // outside it.
  if (wu == Unit::Inline) {
    b.imageW = pw * kPointsPerPixel;
    b.width = b.imageW + hp;
  } else if (wu == Unit::Auto) {
    b.width = finite(g_layoutResolveViewDisplayWidth(view));
    b.imageW = b.width - hp;
  }
  if (hu == Unit::Inline) {
    b.imageH = ph * kPointsPerPixel;
    b.height = b.imageH + vp;
  } else if (hu == Unit::Auto) {
    b.height = 0.0f;
    b.imageH = -vp;
  }
  if (viewlength::isSet(h) && hu != Unit::Inline) {
    // Relative heights are taken from the column's total space; other lengths are used as given.
    // The result is the outer height, so the paddings are taken off for the picture.
    const SUnit given = (hu == Unit::Percent || hu == Unit::Fs) ? h.isPercent(g_initColumnTotalSpace(view)) : h;
    b.height = finite(viewlength::pt(given));
    // The "inline" width follows the given height: 100 points for 400 x 200 pixels give a width of
    // 200.
    if (wu == Unit::Inline) {
      b.width = proportional(b.height, pw, ph);
      b.imageW = b.width - hp;
    }
    b.imageH = b.height - vp;
  }
  if (viewlength::isSet(w) && wu != Unit::Inline) {
    b.width = (wu == Unit::Percent || wu == Unit::Fs) ? g_layoutResolveViewDisplayWidth(view) : viewlength::pt(w);
    b.width = finite(b.width);
    // The same the other way round: a given width of 150 points for 400 x 200 pixels gives a
    // height of 75.
    if (hu == Unit::Inline) {
      b.height = proportional(b.width, ph, pw);
      b.imageH = b.height - vp;
    }
    b.imageW = b.width - hp;
  }
  // An "auto" height keeps the picture in the proportions of its pixels.
  if (hu == Unit::Auto) {
    b.imageH = proportional(b.imageW, ph, pw);
    b.height = b.imageH + vp;
  }
  b.width = finite(b.width);
  b.height = finite(b.height);
  b.imageW = finite(b.imageW);
  b.imageH = finite(b.imageH);
  return b;
}

// ---- The block image ----

TImageView::TImageView(TView* parent, Tag tag, const std::string& serial, TImageStyle* style, const std::string& name,
                       std::uint64_t number)
    : TView(parent, tag, serial, style, kNoNumber, kNoNumber), name_(name), number_(number) {}

// Must run before the view is measured or drawn, as imageW and imageH get their values only here.
// An unknown image changes nothing.
void TImageView::setupDimensions(SDocParser&) {
  const TImageFormat* image = knownImage(name_);
  if (!image) return;
  const SImageBox b = g_imageBoxOf(this, css(), image->origWidth(), image->origHeight());
  imageW_ = b.imageW;
  imageH_ = b.imageH;
  width_ = b.width;
  height_ = b.height;
}

// The outer width is rebuilt from the picture, so it follows the current paddings; for an image
// never sized it is the paddings alone.
void TImageView::updateWidth() {
  const SCellBox p = getPaddings();
  width_ = imageW() + p.left + p.right;
}

void TImageView::updateHeight() {
  const SCellBox p = getPaddings();
  height_ = imageH() + p.top + p.bottom;
}

// The image takes its full height and both vertical margins as one piece; nothing of it is split.
void TImageView::print() {
  const SCellBox m = getMargins();
  printedHeight_ = m.top + height() + m.bottom;
}

void TImageView::doPaintBackground() { paintBackground(this); }

void TImageView::doDraw(std::uint32_t) {
  // The picture starts inside the paddings, at the displayed corner moved by the left and top
  // ones.
  const SCellBox p = getPaddings();
  drawPicture(this, name_, dispLeft() + p.left, dispTop() + p.top, imageW(), imageH());
}

void TImageView::doDrawBorders() {
  if (TImageStyle* s = css()) drawBoxBorders(this, *s);
}

// ---- The canvas image ----

TImageCanvasView::TImageCanvasView(TView* parent, Tag tag, const std::string& serial, TImageStyle* style,
                                   const std::string& name, std::uint64_t number)
    : TObjectView(parent, tag, serial, style), name_(name), number_(number) {}

// Follows the same sizing rules as the block image, so one style gives both the same box when
// their paddings and available space agree.
void TImageCanvasView::setupDimensions(SDocParser&) {
  const TImageFormat* image = knownImage(name_);
  if (!image) return;
  const SImageBox b = g_imageBoxOf(this, css(), image->origWidth(), image->origHeight());
  imageW_ = b.imageW;
  imageH_ = b.imageH;
  width_ = b.width;
  height_ = b.height;
}

void TImageCanvasView::doPaintBackground() { paintBackground(this); }

void TImageCanvasView::doDraw(std::uint32_t) {
  const SCellBox p = getPaddings();
  drawPicture(this, name_, dispLeft() + p.left, dispTop() + p.top, imageW(), imageH());
}

void TImageCanvasView::doDrawBorders() {
  if (TImageStyle* s = css()) drawBoxBorders(this, *s);
}

// The paddings are turned with the view's orientation before the corner is moved. The three
// geometry methods below share this box, so an arrow meets the picture's edge and not the padding
// around it.
SRect TImageCanvasView::imageBox() const {
  const SCellBox p = getPaddings().referenceOrientation(orientation());
  return SRect{left() + p.left, top() + p.top, imageW(), imageH()};
}

bool TImageCanvasView::isLineIntersect(SPoint a, SPoint b) const { return _rectEdgesIntersect(imageBox(), a, b); }

SPoint TImageCanvasView::getPosOfSide(Sides side, float offset, const std::string& id) const {
  return _getPositionOfSideRect(imageBox(), side, offset, id);
}

Sides TImageCanvasView::getSideByPoint(SPoint p) const { return _rectSideByPoint(imageBox(), p); }
