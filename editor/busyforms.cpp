/*
 * Draws two frameless notices that stay on top of their owner. TCLIForm leaves the counting to its
 * ticker: Start, Finish and each timer timeout change the ticker's state, and apply then carries
 * that state over to the labels, the timer and the window. TSearchFontsForm has no state and only
 * has to be painted before the work starts.
 */
#include "editor/busyforms.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TCLIForm::TCLIForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  resize(160, 80);
  auto* box = new QVBoxLayout(this);
  labTime_ = new QLabel("0 s", this);
  labDone_ = new QLabel("Done", this);
  for (QLabel* l : {labTime_, labDone_}) {
    l->setAlignment(Qt::AlignCenter);
    box->addWidget(l);
  }
  labDone_->hide();
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
}

// Starts the timer but doesn't show the window; the first tick does.
void TCLIForm::Start() {
  ticker_.Start();
  apply();
}

// A visible window stays for two more ticks with "Done"; if no tick has come yet, the timer stops
// at once.
void TCLIForm::Finish() {
  ticker_.Finish();
  apply();
}

void TCLIForm::TimerTimer() {
  ticker_.Tick();
  apply();
}

void TCLIForm::apply() {
  labTime_->setText(QString::fromStdString(ticker_.TimeText()));
  labDone_->setVisible(ticker_.DoneShown());
  // Starting an active timer would begin its interval again, so it is started only when idle.
  if (ticker_.TimerOn() && !timer_.isActive()) timer_.start();
  if (!ticker_.TimerOn()) timer_.stop();
  if (ticker_.Visible() && !isVisible()) {
    // Centres the window on its owner: for an owner of 800 x 600 at (0, 0), (399, 299) - (79, 39)
    // puts it at (320, 260).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    show();
  }
  if (!ticker_.Visible() && isVisible()) hide();
}

QString TCLIForm::TimeText() const { return labTime_->text(); }
// Asks for the label's own hidden flag, since isVisible would also be false whenever the window
// itself isn't shown.
bool TCLIForm::DoneShown() const { return !labDone_->isHidden(); }

void TCLIForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 4));
  p.setBrush(QColor(0xCB, 0xD5, 0xDE));
  // The pen is 4 wide and centred on the edge, so an inset of 2 keeps the whole frame inside the
  // window.
  p.drawRect(rect().adjusted(2, 2, -2, -2));
}

TSearchFontsForm::TSearchFontsForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  resize(260, 90);
  auto* box = new QVBoxLayout(this);
  auto* label = new QLabel("Searching fonts ...", this);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setAlignment(Qt::AlignCenter);
  box->addWidget(label);
}

void TSearchFontsForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The search blocks the main thread next: paint the window first.
  QApplication::processEvents();
}

void TSearchFontsForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xD7, 0xE3, 0xD9));
  p.setPen(QPen(Qt::black, 10));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(5, 5, -5, -5));
}
