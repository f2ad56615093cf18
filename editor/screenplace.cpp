/*
 * Picks the screen that holds the largest part of the main window and fits a secondary window into
 * that screen's available area, shrinking it first and moving it second.
 */
#include "editor/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QScreen* g_screenHolding(const QWidget* main) {
  QScreen* best = QGuiApplication::primaryScreen();
  if (!main) return best;
  const QRect frame = main->frameGeometry();
  // Starting below zero lets the first listed screen win even with no overlap; the strict
  // comparison below keeps the earlier screen on a tie.
  long long most = -1;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect part = s->geometry().intersected(frame);
    const long long area = part.isEmpty() ? 0 : static_cast<long long>(part.width()) * part.height();
    if (area > most) {
      most = area;
      best = s;
    }
  }
  return best;
}

void g_keepOnScreen(QWidget* window, const QWidget* main) {
  const QScreen* screen = g_screenHolding(main);
  if (!window || !screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  // The frame's borders and title bar stay as they are; the client part gives way.
  const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
  const int width = std::min(frame.width(), area.width()), height = std::min(frame.height(), area.height());
  if (width != frame.width() || height != frame.height())
    window->resize(std::max(1, width - extraW), std::max(1, height - extraH));
  // QRect::right() is left + width - 1, hence the + 1: with an area from 0 to 1919 and a width of
  // 800, left may reach 1120. Width was capped to the area above, so the clamp's bounds can't
  // cross.
  const int left = std::clamp(frame.left(), area.left(), area.right() + 1 - width);
  const int top = std::clamp(frame.top(), area.top(), area.bottom() + 1 - height);
  if (left != frame.left() || top != frame.top()) window->move(left, top);
}
