/*
 * Holds one page's MuPDF handle and thumbnail widgets, and renders a page, whole or in part, into
 * an image. The handle may be missing at any time: DrawThumbnail then has the owner load it again,
 * while box and size stay valid for the layout. g_renderPagePart does the drawing.
 */
#include "editor/pagepreview.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "editor/bitmapcontrol.h"
#include "editor/pdfpreviewform.h"

TPagePreview::TPagePreview(fz_page* p, int i, const SPageBox& b, SPixelSize size)
    : page(p), index(i), box(b), width(size.width), height(size.height) {}

TPagePreview::~TPagePreview() { DropControls(); }

// Does nothing when a handle is already held. The old box stays if the page cannot be measured.
void TPagePreview::LoadPage(fz_context* ctx, fz_document* doc) {
  if (page || !ctx || !doc) return;
  page = g_mupdfLoadPage(ctx, doc, index);
  SPageBox b;
  if (page && g_mupdfBoundPage(ctx, page, &b)) box = b;
}

void TPagePreview::DropPage(fz_context* ctx) {
  if (!page) return;
  g_mupdfDropPage(ctx, page);
  page = nullptr;
}

void TPagePreview::DropControls() {
  delete thumbnail;
  thumbnail = nullptr;
  delete label;
  label = nullptr;
}

void TPagePreview::DrawThumbnail(QImage& bitmap, const QRect& part) {
  if (!owner || owner->Loading()) return;
  fz_context* ctx = owner->DrawingContext();
  if (!ctx) return;
  if (!page) owner->LoadRecordPage(*this);
  if (!page) return;
  g_renderPagePart(ctx, page, box, bitmap, part, thumbnail ? thumbnail->size() : QSize(width, height));
  if (!selected) return;
  QPainter p(&bitmap);
  // The frame is drawn in coordinates of the whole thumbnail, so the shift leaves just the piece
  // inside this part.
  p.translate(-part.topLeft());
  p.setPen(QPen(QColor::fromRgb(kSelectedFrameColour), g_framePenWidth(owner->SizeChoice())));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, thumbnail ? thumbnail->width() : width, thumbnail ? thumbnail->height() : height));
}

bool g_renderPagePart(fz_context* ctx, fz_page* page, const SPageBox& box, QImage& bitmap, const QRect& part,
                      const QSize& full) {
  if (bitmap.isNull() || bitmap.format() != QImage::Format_ARGB32_Premultiplied ||
      bitmap.bytesPerLine() != bitmap.width() * 4)
    return false;
  // Scaled by the full size, so neighbouring parts join. With x0 = 10, scale 2 and a part at x =
  // 30, tx is -50.
  const SRenderScale s = g_renderScale(box, full.width(), full.height());
  // The part's corner is the bitmap's origin: the page is moved by it, not drawn whole.
  const float tx = -box.x0 * s.sx - static_cast<float>(part.x());
  const float ty = -box.y0 * s.sy - static_cast<float>(part.y());
  return g_mupdfRenderPage(ctx, page, bitmap.bits(), bitmap.width(), bitmap.height(), s.sx, s.sy, tx, ty);
}
