#pragma once
// A control drawn from a bitmap that its owner paints: the page view and each thumbnail.
// Only the part of the control inside its window gets a bitmap, so a page at a large zoom
// never asks for more pixels than the window shows.
#include <QImage>
#include <QWidget>
#include <functional>

class TBitmapControl : public QWidget {
  Q_OBJECT

public:
  // part: the rectangle of the control the bitmap covers, in control coordinates.
  using RedrawFn = std::function<void(QImage& bitmap, const QRect& part)>;

  explicit TBitmapControl(QWidget* parent);
  RedrawFn onRedraw;
  std::function<void()> onClick;
  // The bitmap is made and painted again at the next paint.
  void RedrawBitmap();
  QSize LastBitmapSize() const { return lastSize_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QImage bitmap_;
  QRect part_;
  QSize lastSize_;
  bool stale_ = true;
};
