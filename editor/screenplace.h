#pragma once
// Secondary windows come up on the screen that holds most of the main window, and whole.
class QWidget;
class QScreen;

// The screen with the largest share of the widget's frame (the primary one when none).
QScreen* g_screenHolding(const QWidget* main);
// Moves, and where it must shrinks, the window so that its frame lies inside the
// available area of the main window's screen.
void g_keepOnScreen(QWidget* window, const QWidget* main);
