#pragma once
// The optimisation dialog: time limit and memory clean-up interval on two track bars.
// "Set" commits the values shown; "Cancel" keeps the committed ones.
#include <QDialog>

class QGroupBox;
class QLabel;
class QSlider;
class QPushButton;

class TOptimizationsForm : public QDialog {
  Q_OBJECT

public:
  explicit TOptimizationsForm(QWidget* parent = nullptr);
  // Ignored for a negative value; else current and committed, and the bar moves.
  void SetTimeLimit(int seconds);
  void SetMemoryOptimization(int pages);
  int TimeLimit() const { return timeLimit_; }
  int MemoryOptimization() const { return memoryOpt_; }

  void FormShow();
  void BarTimeLimitChange();
  void BarMemoryOptChange();
  void BtnCloseClick();

  QSlider* BarTimeLimit;
  QSlider* BarMemoryOpt;
  QGroupBox* GrpTimeLimit;
  QGroupBox* GrpMemoryOpt;
  QLabel* LabTimeLimit;
  QLabel* LabMemoryOpt;
  QPushButton* BtnCancel;
  QPushButton* BtnSet;

protected:
  void showEvent(QShowEvent* event) override;

private:
  int timeLimit_ = 10, memoryOpt_ = 200;        // committed
  int curTimeLimit_ = 10, curMemoryOpt_ = 200;  // shown
};
