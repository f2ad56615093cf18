/*
 * Turns the host widget's mouse events into thumb drags and draws the bar in its place. The event
 * filter asks the subclass for the position along its axis and passes it to state_ with the host's
 * length; the state's repaint callback then schedules an update of the host. The resulting paint
 * event returns through the same filter and ends in the subclass's Paint.
 */
#include "editor/customscrollbar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

const QColor kEdge(0x22, 0x22, 0x22);

void paintThumb(QPainter& p, const QRect& thumb, bool hover) {
  p.setPen(QPen(hover ? QColor(0x50, 0x60, 0x50) : QColor(0x44, 0x44, 0x44), 2));
  p.setBrush(hover ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xB0, 0xB0, 0xB0));
  p.drawRect(thumb);
}

}  // namespace

TCustomScrollBar::TCustomScrollBar(QWidget* host) : host_(host) {
  host_->setMouseTracking(true);
  host_->installEventFilter(this);
  state_.onRepaint = [this] { host_->update(); };
}

bool TCustomScrollBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != host_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton && state_.Enabled()) state_.StartDrag(along(m->position().toPoint()), extent());
      // Presses are consumed even when no drag starts, so the host never handles a click itself.
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (state_.Dragging()) state_.DragTo(along(m->position().toPoint()), extent());
      return true;
    }
    case QEvent::MouseButtonRelease:
      state_.EndDrag();
      return true;
    case QEvent::Enter:
      state_.SetHover(true);
      return false;
    case QEvent::Leave:
      state_.SetHover(false);
      return false;
    case QEvent::Paint: {
      QPainter p(host_);
      Paint(p);
      // Returning true keeps the host's own paintEvent from running after the bar is drawn.
      return true;
    }
    default:
      return false;
  }
}

int TCustomVerticalScrollBar::extent() const { return host_->height(); }

void TCustomVerticalScrollBar::Paint(QPainter& p) {
  p.fillRect(host_->rect(), QColor(0x44, 0x44, 0x44));
  p.fillRect(0, 0, 4, host_->height(), kEdge);
  if (!state_.Enabled()) return;
  const bool hover = state_.Hover();
  // Hover widens the thumb by two pixels on both sides. In a host 40 wide it runs from x 14 to 24
  // at rest and from 12 to 26 under the mouse.
  const int from = hover ? 12 : 14, to = host_->width() - (hover ? 14 : 16);
  paintThumb(p, QRect(QPoint(from, ThumbOffset()), QPoint(to, ThumbOffset() + state_.ThumbSize())), hover);
}

int TCustomHorizontalScrollBar::extent() const { return host_->width(); }

void TCustomHorizontalScrollBar::Paint(QPainter& p) {
  p.fillRect(host_->rect(), QColor(0x44, 0x44, 0x44));
  p.fillRect(0, 0, host_->width(), 4, kEdge);
  if (!state_.Enabled()) return;
  const bool hover = state_.Hover();
  // Across a horizontal bar is its height.
  const int from = hover ? 12 : 14, to = host_->height() - (hover ? 14 : 16);
  paintThumb(p, QRect(QPoint(ThumbOffset(), from), QPoint(ThumbOffset() + state_.ThumbSize(), to)), hover);
}
