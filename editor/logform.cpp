/*
 * Shows the log file as read-only text, read whole at each Reload. The two exclusive sort buttons
 * are the only record of the order: a change of button triggers Reload, which asks for the text in
 * that order and scrolls to the newest line. Nothing here watches the file, so new entries appear
 * only after another Reload; showing the window scrolls but does not read.
 */
#include "editor/logform.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/core/logview.h"

TLogForm::TLogForm(std::function<std::string()> logFileName) : logFileName_(std::move(logFileName)) {
  resize(640, 420);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  auto* btnClear = new QToolButton(bar);
  btnClear->setText("Clear");
  btnClear->setToolTip("This will clear the whole log file!");
  btnSortAsc_ = new QToolButton(bar);
  btnSortAsc_->setText(QString::fromUtf8("\u2193"));
  btnSortAsc_->setToolTip("Sort ascentant");
  btnSortDesc_ = new QToolButton(bar);
  btnSortDesc_->setText(QString::fromUtf8("\u2191"));
  btnSortDesc_->setToolTip("Sort descentant");
  for (QToolButton* b : {btnSortAsc_, btnSortDesc_}) b->setCheckable(true);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  group->addButton(btnSortAsc_);
  group->addButton(btnSortDesc_);
  // Checked before the signal is connected, so building the window does not read the log.
  btnSortAsc_->setChecked(true);
  bar->addWidget(btnClear);
  bar->addWidget(btnSortAsc_);
  bar->addWidget(btnSortDesc_);
  box->addWidget(bar);
  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  memo_->setStyleSheet("QPlainTextEdit { background: black; color: #F1F1F1; }");
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->addWidget(memo_);
  connect(btnClear, &QToolButton::clicked, this, [this] { Clear(); });
  // Clicking the button already down changes nothing; the group keeps exactly one down.
  connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
    // A switch toggles two buttons, one off and one on; reacting to the second alone reloads once.
    if (on) Reload();
  });
}

void TLogForm::Reload() {
  // The file name is asked for at each use, so the log may move while the window exists.
  memo_->setPlainText(QString::fromStdString(g_logViewText(logFileName_(), SortDescending())));
  scrollToNewest();
}

void TLogForm::scrollToNewest() {
  // The newest line is the one wanted: at the end when the oldest come first. A window
  // not laid out yet has no scroll range: once it has, the end is taken again.
  auto scroll = [this] {
    QScrollBar* bar = memo_->verticalScrollBar();
    bar->setValue(SortDescending() ? bar->minimum() : bar->maximum());
  };
  scroll();
  // Runs once control is back in the event loop. The lambda captures only this, so it can run
  // after the method has returned, and the timer drops it if the window is destroyed first.
  QTimer::singleShot(0, this, scroll);
}

bool TLogForm::NewestLineShown() const {
  const QScrollBar* bar = memo_->verticalScrollBar();
  // Text that fits the window leaves minimum and maximum equal, which counts as shown in either
  // order.
  return SortDescending() ? bar->value() == bar->minimum() : bar->value() == bar->maximum();
}

void TLogForm::Clear() {
  g_clearLogFile(logFileName_());
  Reload();
}

// Checking the button that is already down sends no signal, so asking for the current order does
// not reload.
void TLogForm::SetSortDescending(bool newestFirst) { (newestFirst ? btnSortDesc_ : btnSortAsc_)->setChecked(true); }
bool TLogForm::SortDescending() const { return btnSortDesc_->isChecked(); }
QString TLogForm::Text() const { return memo_->toPlainText(); }

void TLogForm::showEvent(QShowEvent* event) {
  setWindowTitle(QString::fromStdString("Log: " + logFileName_()));
  QWidget::showEvent(event);
  scrollToNewest();
  // Sent on each showing, with hideEvent as its counterpart, so a listener can follow the window's
  // visibility.
  Q_EMIT shownChanged(true);
}

void TLogForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Q_EMIT shownChanged(false);
}
