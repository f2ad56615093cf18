/*
 * Keeps event handling and state in one base class, while a subclass adds only its axis and its
 * drawing. The bar does not own its host, which must live as long as the bar is used.
 */
#pragma once
// The preview's own scroll bars, drawn on a host panel whose mouse and paint events they
// take over; the arithmetic is TScrollBarState's.
#include <QObject>
#include <QPoint>

#include "editor/core/scrollbarstate.h"

class QPainter;
class QWidget;

class TCustomScrollBar : public QObject {
public:
  explicit TCustomScrollBar(QWidget* host);
  TScrollBarState& State() { return state_; }
  const TScrollBarState& State() const { return state_; }
  QWidget* Host() const { return host_; }

  // Worked out from the host's current size at each call, so a resize leaves no stale value
  // behind.
  virtual int TrackLength() const { return state_.TrackLength(extent()); }
  virtual void Paint(QPainter& p) = 0;
  virtual int ThumbOffset() const { return state_.ThumbOffset(extent()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual int extent() const = 0;
  // Must pick the same axis as extent, because the filter hands both to the state together.
  virtual int along(const QPoint& p) const = 0;
  QWidget* host_;
  TScrollBarState state_;
};

class TCustomVerticalScrollBar : public TCustomScrollBar {
public:
  using TCustomScrollBar::TCustomScrollBar;
  void Paint(QPainter& p) override;

protected:
  int extent() const override;
  int along(const QPoint& p) const override { return p.y(); }
};

class TCustomHorizontalScrollBar : public TCustomScrollBar {
public:
  using TCustomScrollBar::TCustomScrollBar;
  void Paint(QPainter& p) override;

protected:
  int extent() const override;
  int along(const QPoint& p) const override { return p.x(); }
};
