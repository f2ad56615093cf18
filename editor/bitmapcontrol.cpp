/*
 * Caches the visible part of a control as an image and asks the owner to paint it only when
 * needed. RedrawBitmap marks the cache stale, and the next paintEvent renders it through onRedraw;
 * other paints reuse it.
 */
#include "editor/bitmapcontrol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "editor/core/ui.h"

// Qt doesn't erase the background under this attribute, so the white fill in paintEvent has to
// cover it.
TBitmapControl::TBitmapControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TBitmapControl::RedrawBitmap() {
  stale_ = true;
  update();
}

void TBitmapControl::paintEvent(QPaintEvent* event) {
  // What the window shows of the control bounds the bitmap, whatever the control's size.
  const QRect inWindow(mapFrom(window(), QPoint(0, 0)), window()->size());
  const QRect need = event->rect() & rect() & inWindow;
  if (need.isEmpty()) return;
  // Scrolling or uncovering can ask for an area outside the cached part, which then is rendered
  // anew even if nothing changed.
  if (stale_ || !part_.contains(need)) {
    part_ = need;
    bitmap_ = QImage(need.size(), QImage::Format_ARGB32_Premultiplied);
    if (bitmap_.isNull()) {
      g_editorLogWarning("The preview could not make a bitmap of " + std::to_string(need.width()) + " x " +
                         std::to_string(need.height()) + " pixels");
      // An empty part contains no area, so the next paint tries again.
      part_ = QRect();
      return;
    }
    bitmap_.fill(Qt::white);
    if (onRedraw) onRedraw(bitmap_, part_);
    lastSize_ = bitmap_.size();
    stale_ = false;
  }
  QPainter p(this);
  p.drawImage(part_.topLeft(), bitmap_);
}

void TBitmapControl::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged out of the control before the release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
  QWidget::mouseReleaseEvent(event);
}
