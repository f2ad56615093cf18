#pragma once
// The log window: the editor's log file, oldest or newest line first, and its clearing.
#include <QWidget>
#include <functional>
#include <string>

class QPlainTextEdit;
class QToolButton;

class TLogForm : public QWidget {
  Q_OBJECT

public:
  explicit TLogForm(std::function<std::string()> logFileName);
  void Reload();
  void Clear();
  void SetSortDescending(bool newestFirst);
  bool SortDescending() const;
  QString Text() const;
  // Whether the newest line is in view (the end when the oldest come first).
  bool NewestLineShown() const;

Q_SIGNALS:
  void shownChanged(bool shown);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void scrollToNewest();
  std::function<std::string()> logFileName_;
  QPlainTextEdit* memo_;
  QToolButton* btnSortAsc_;
  QToolButton* btnSortDesc_;
};
