/*
 * Lets the user set a memory optimization interval in pages and a time limit in seconds with two
 * sliders. Each setting is held twice: the cur fields follow the slider, while timeLimit_ and
 * memoryOpt_ change only through the setters or the Set button, so Cancel leaves them untouched.
 * Conversion between slider positions and real values is left to the core functions.
 */
#include "editor/optimizationsform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/core/optimizations.h"
#include "editor/core/ui.h"

namespace {

// Positions are whole steps from 0 to maximum, with a tick at each one; a page step of 1 makes a
// click beside the handle move one position as well.
QSlider* makeBar(QWidget* parent, int maximum) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setRange(0, maximum);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setTickInterval(1);
  bar->setPageStep(1);
  return bar;
}

void colour(QLabel* label, bool off) { label->setStyleSheet(off ? "color: #800000;" : "color: #008000;"); }

}  // namespace

TOptimizationsForm::TOptimizationsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Optimizations");
  auto* box = new QVBoxLayout(this);
  GrpMemoryOpt = new QGroupBox("Memory Optimization", this);
  auto* memBox = new QVBoxLayout(GrpMemoryOpt);
  BarMemoryOpt = makeBar(GrpMemoryOpt, kMemoryPositions);
  LabMemoryOpt = new QLabel("Set the number of pages at which memory optimization will be performed. This could be, "
                            "for example, every 200 pages.",
                            GrpMemoryOpt);
  LabMemoryOpt->setWordWrap(true);
  memBox->addWidget(BarMemoryOpt);
  memBox->addWidget(LabMemoryOpt);
  GrpTimeLimit = new QGroupBox("Time Limit", this);
  GrpTimeLimit->setToolTip("Specify how long it may take to prepare the document");
  auto* timeBox = new QVBoxLayout(GrpTimeLimit);
  BarTimeLimit = makeBar(GrpTimeLimit, kTimeLimitPositions);
  LabTimeLimit = new QLabel("Set a time limit by which the document must be completed", GrpTimeLimit);
  LabTimeLimit->setWordWrap(true);
  timeBox->addWidget(BarTimeLimit);
  timeBox->addWidget(LabTimeLimit);
  box->addWidget(GrpMemoryOpt);
  box->addWidget(GrpTimeLimit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtnCancel = new QPushButton("Cancel", this);
  BtnSet = new QPushButton("Set", this);
  BtnSet->setDefault(true);
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnSet);
  box->addLayout(buttons);
  resize(460, 300);
  // The sliders are set before their signals are connected, so the handlers do not run yet; titles
  // and colours are filled in by FormShow().
  BarTimeLimit->setValue(g_timeLimitPosition(timeLimit_));
  BarMemoryOpt->setValue(g_memoryPosition(memoryOpt_));
  connect(BarTimeLimit, &QSlider::valueChanged, this, [this] { BarTimeLimitChange(); });
  connect(BarMemoryOpt, &QSlider::valueChanged, this, [this] { BarMemoryOptChange(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnSet, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

void TOptimizationsForm::SetTimeLimit(int seconds) {
  // A negative value is ignored and the earlier setting stays.
  if (seconds < 0) return;
  timeLimit_ = curTimeLimit_ = seconds;
  // With the signal let through, BarTimeLimitChange() would at once replace curTimeLimit_ with the
  // value of the slider position. The title is therefore not refreshed here but at the next
  // showing.
  const QSignalBlocker quiet(BarTimeLimit);
  BarTimeLimit->setValue(g_timeLimitPosition(seconds));
}

void TOptimizationsForm::SetMemoryOptimization(int pages) {
  if (pages < 0) return;
  memoryOpt_ = curMemoryOpt_ = pages;
  const QSignalBlocker quiet(BarMemoryOpt);
  BarMemoryOpt->setValue(g_memoryPosition(pages));
}

void TOptimizationsForm::showEvent(QShowEvent* event) {
  // Runs before the base handler, so titles and colours match the sliders when the dialog appears.
  FormShow();
  QDialog::showEvent(event);
}

void TOptimizationsForm::FormShow() {
  // Both current values are derived afresh from the slider positions, so a setting that falls
  // between two positions is taken as the value of the position chosen for it. The stored setting
  // keeps its exact value until Set is pressed.
  BarTimeLimitChange();
  BarMemoryOptChange();
}

void TOptimizationsForm::BarTimeLimitChange() {
  curTimeLimit_ = g_timeLimitOfPosition(BarTimeLimit->value());
  GrpTimeLimit->setTitle(QString::fromStdString("Time Limit (" + g_timeLimitLabel(curTimeLimit_) + ")"));
  // Position 0 turns the text dark red, any other position green.
  colour(LabTimeLimit, BarTimeLimit->value() == 0);
}

void TOptimizationsForm::BarMemoryOptChange() {
  curMemoryOpt_ = g_memoryOfPosition(BarMemoryOpt->value());
  GrpMemoryOpt->setTitle(QString::fromStdString("Memory Optimization (" + g_memoryLabel(curMemoryOpt_) + ")"));
  colour(LabMemoryOpt, BarMemoryOpt->value() == 0);
}

void TOptimizationsForm::BtnCloseClick() {
  // The advice judges the values about to be set, yet it only informs: once the box is closed,
  // they are stored and the dialog is accepted.
  const std::string advice = g_optimizationAdvice(curMemoryOpt_, curTimeLimit_);
  if (!advice.empty()) g_messageBox(EBoxIcon::Information, "Recommendations for Optimization", advice);
  // Stored before accept(), so code reacting to the accepted signal already finds the new values.
  timeLimit_ = curTimeLimit_;
  memoryOpt_ = curMemoryOpt_;
  accept();
}
