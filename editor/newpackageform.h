#pragma once
// The new-package prompt of the fonts dialog: where the package goes and which resource
// folders of the current package it gets copies of.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TNewPackageForm : public QDialog {
  Q_OBJECT

public:
  TNewPackageForm(const std::string& currentPackage, QWidget* parent = nullptr);

  // The location as typed or chosen; "" when none.
  std::string Location() const;
  // The ticked resource folders in copying order: "fonts", "hyphenation", "images",
  // "pdf", "profiles", "xml".
  std::vector<std::string> Resources() const;
  void BtnNewLocClick();

  QLineEdit* EdLocation() const { return edLocation_; }
  QPushButton* CreateButton() const { return btnCreate_; }
  QCheckBox* Resource(int index) const { return checks_[index]; }
  QLabel* CurrentLabel() const { return current_; }

  // The folder chooser (tests answer it); "" when cancelled.
  std::function<QString(const QString& start)> ChooseFolder;

private:
  QLabel* current_;
  QLineEdit* edLocation_;
  QPushButton* btnCreate_;
  QCheckBox* checks_[6];
};
