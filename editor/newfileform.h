#pragma once
// The file-name prompt: a single file name of letters, digits, "-", "." and "_".
#include <QDialog>

class QLineEdit;
class QPushButton;

class TNewFileForm : public QDialog {
  Q_OBJECT

public:
  explicit TNewFileForm(QWidget* parent = nullptr);
  QString FileName() const;
  QLineEdit* Edit() const { return edFilename_; }
  QPushButton* SaveButton() const { return btnSave_; }

private:
  QLineEdit* edFilename_;
  QPushButton* btnSave_;
};
