#pragma once
// The search bar: a small frame inside the editor it searches, with the search text,
// previous and next, and the match-case and whole-word toggles.
#include <QFrame>

class QLineEdit;
class QToolButton;
class QsciScintilla;

class TSearchBar : public QFrame {
  Q_OBJECT

public:
  explicit TSearchBar(QsciScintilla* editor);
  QsciScintilla* Editor() const { return editor_; }
  QString SearchText() const;
  void SetSearchText(const QString& text);
  bool MatchCase() const;
  bool WholeWord() const;
  void SetMatchCase(bool on);
  void SetWholeWord(bool on);
  // Keeps the bar in the editor's top right corner.
  void Place();
  QLineEdit* Edit() const { return edSearch_; }
  // Marks the search text as found nowhere (until it changes or a match is found).
  void SetNotFound(bool notFound);
  bool NotFound() const { return notFound_; }
  // Focus to the search text, all of it selected.
  void SelectSearchText();

Q_SIGNALS:
  void findNext(QsciScintilla* editor);
  void findPrevious(QsciScintilla* editor);
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void close();
  QsciScintilla* editor_;
  QLineEdit* edSearch_;
  QToolButton* btnPrev_;
  QToolButton* btnNext_;
  QToolButton* btnMatchCase_;
  QToolButton* btnWholeWord_;
  bool notFound_ = false;
};
