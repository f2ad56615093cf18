/*
 * Builds a find bar as a child of the editor and turns clicks and keys into signals; the searching
 * itself is left to whoever receives findNext and findPrevious. The receiver reports a failed
 * search through SetNotFound, and the next edit of the text clears that mark. Closing hides the
 * bar, emits closed and then schedules its deletion, so a bar is used once.
 */
#include "editor/searchbar.h"

#include "editor/qsci.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& hint, bool toggle = false) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setCheckable(toggle);
  return b;
}

}  // namespace

TSearchBar::TSearchBar(QsciScintilla* editor) : QFrame(editor), editor_(editor) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(2);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(new QLabel("Find:", this));
  edSearch_ = new QLineEdit(this);
  row->addWidget(edSearch_);
  btnPrev_ = toolButton(this, QString::fromUtf8("\u2191"), "Previous Match (Shift Enter)");
  btnNext_ = toolButton(this, QString::fromUtf8("\u2193"), "Next Match (Enter)");
  btnMatchCase_ = toolButton(this, "Mm", "Match Case", true);
  btnWholeWord_ = toolButton(this, "Ww", "Whole Word", true);
  auto* btnClose = toolButton(this, "X", "Close");
  for (QWidget* w : {static_cast<QWidget*>(btnPrev_), static_cast<QWidget*>(btnNext_),
                     static_cast<QWidget*>(btnMatchCase_), static_cast<QWidget*>(btnWholeWord_),
                     static_cast<QWidget*>(btnClose)})
    row->addWidget(w);
  btnPrev_->setEnabled(false);
  btnNext_->setEnabled(false);
  // Runs for typed text and for SetSearchText alike, so the two arrows are enabled exactly while
  // there is text to find.
  connect(edSearch_, &QLineEdit::textChanged, this, [this](const QString& t) {
    SetNotFound(false);
    btnPrev_->setEnabled(!t.isEmpty());
    btnNext_->setEnabled(!t.isEmpty());
  });
  connect(btnNext_, &QToolButton::clicked, this, [this] { Q_EMIT findNext(editor_); });
  connect(btnPrev_, &QToolButton::clicked, this, [this] { Q_EMIT findPrevious(editor_); });
  connect(btnClose, &QToolButton::clicked, this, [this] { close(); });
  edSearch_->installEventFilter(this);
  // Place reads width(), so the bar must take its final size first.
  adjustSize();
  Place();
  show();
  edSearch_->setFocus();
}

QString TSearchBar::SearchText() const { return edSearch_->text(); }
void TSearchBar::SetSearchText(const QString& text) { edSearch_->setText(text); }
bool TSearchBar::MatchCase() const { return btnMatchCase_->isChecked(); }
bool TSearchBar::WholeWord() const { return btnWholeWord_->isChecked(); }
void TSearchBar::SetMatchCase(bool on) { btnMatchCase_->setChecked(on); }
void TSearchBar::SetWholeWord(bool on) { btnWholeWord_->setChecked(on); }

// Leaves 40 pixels free on the right: an 800 wide editor and a 300 wide bar give x = 460. An
// editor too narrow for that gets x = 0, which keeps the bar's left end visible.
void TSearchBar::Place() { move(std::max(0, editor_->width() - width() - 40), 0); }

bool TSearchBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edSearch_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    // With an empty text, Enter falls through to the default handling, matching the disabled
    // arrows.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !edSearch_->text().isEmpty()) {
      if (key->modifiers() & Qt::ShiftModifier)
        Q_EMIT findPrevious(editor_);
      else
        Q_EMIT findNext(editor_);
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void TSearchBar::SetNotFound(bool notFound) {
  notFound_ = notFound;
  edSearch_->setStyleSheet(notFound ? "QLineEdit { background: #FFD0D0; }" : QString());
  edSearch_->setToolTip(notFound ? "Not found" : QString());
}

void TSearchBar::SelectSearchText() {
  edSearch_->setFocus();
  edSearch_->selectAll();
}

// Deletion is deferred because this runs inside the bar's own event filter or its button's click
// handler, which must return to a live object.
void TSearchBar::close() {
  hide();
  Q_EMIT closed();
  deleteLater();
}
