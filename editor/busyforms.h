#pragma once
// The two busy windows: the seconds counter of long package runs and the notice shown
// while fonts are searched.
#include <QTimer>
#include <QWidget>

#include "editor/core/busyticker.h"

class QLabel;

class TCLIForm : public QWidget {
  Q_OBJECT

public:
  explicit TCLIForm(QWidget* owner);
  void Start();
  void Finish();
  // One second passed (the timer's slot; tests call it themselves).
  void TimerTimer();
  QString TimeText() const;
  bool DoneShown() const;
  QTimer& Timer() { return timer_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void apply();
  TBusyTicker ticker_;
  QTimer timer_;
  QLabel* labTime_;
  QLabel* labDone_;
};

class TSearchFontsForm : public QWidget {
  Q_OBJECT

public:
  explicit TSearchFontsForm(QWidget* owner);

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
